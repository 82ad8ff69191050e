// SPDX-License-Identifier: LicenseRef-Tavelcor
// The services structs' defaults (state_resets.h): what a struct held at its
// first use comes back with restoreServiceDefaults(), whatever was put in
// it since; resetTables() leaves services alone.
#include "main/core/state/state_resets.h"
#include "main/core/state/tables.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace tavelcor {
namespace {

struct SampleServices {
    QString base = QStringLiteral("http://127.0.0.1:9");
    std::function<QString()> answer;
    int* counter = nullptr;
};

// As the program's accessors do: registered with its value at first use.
SampleServices& sampleServices()
{
    static SampleServices services;
    static const bool registered = registerServiceDefault(services);
    (void)registered;
    return services;
}

TEST(ServiceDefaults, RestoreGivesTheValueOfTheFirstUseBack)
{
    int count = 0;
    SampleServices& services = sampleServices();
    services.base = QStringLiteral("http://127.0.0.1:40000");
    services.answer = [] { return QStringLiteral("ok"); };
    services.counter = &count;

    restoreServiceDefaults();
    EXPECT_EQ(sampleServices().base, QStringLiteral("http://127.0.0.1:9"));
    EXPECT_FALSE(sampleServices().answer);
    EXPECT_EQ(sampleServices().counter, nullptr);
}

TEST(ServiceDefaults, TheTablesResetKeepsServices)
{
    sampleServices().base = QStringLiteral("http://127.0.0.1:40001");
    resetTables();
    EXPECT_EQ(sampleServices().base, QStringLiteral("http://127.0.0.1:40001"));
    restoreServiceDefaults();
    EXPECT_EQ(sampleServices().base, QStringLiteral("http://127.0.0.1:9"));
}

}  // namespace
}  // namespace tavelcor
