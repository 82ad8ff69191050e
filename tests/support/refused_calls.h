// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// Test helper: system calls that fail as a network share fails them, through
// the preloaded library of refusing_calls.cpp (the test program's target
// gets its path with tavelcor_use_refusing_calls()).
//
// A case that needs the library starts with
//     if (testing_support::ranWithRefusingCalls())
//         return;
// In the test program as started, that runs the case again in a child
// process with the library preloaded, checks that it passed there and
// returns true; in that child it returns false and the case goes on. The
// case then says what fails with ScopedRefusal. A child whose library did
// not load fails (refusing_calls_loaded.h) and starts no child of its own.

#include "refusing_calls_loaded.h"
#include "self_as_child.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

inline const QString kRefusingCalls = QStringLiteral(TAVELCOR_REFUSING_CALLS);

/// The environment that preloads the library into a child process and
/// refuses the calls of `refuse` ("exchange=EINVAL,flock=ENOLCK", the items
/// of refusing_calls.cpp) there.
inline std::vector<std::pair<QString, QString>> refusingEnvironment(const QString& refuse = {})
{
    return {{QStringLiteral("LD_PRELOAD"), kRefusingCalls}, {QStringLiteral("TAVELCOR_REFUSE"), refuse}};
}

/// See the top of this file. `library` is the library to preload (another
/// only in the tests of this net).
inline bool ranWithRefusingCalls(const QString& library = kRefusingCalls)
{
    if (refusingCallsLoaded())
        return false;
    if (refusedCallsMissing()) {
        // This is the child, and its library did not load: another child
        // would fare no better.
        ADD_FAILURE() << kRefusedCallsMissing;
        return true;
    }
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name());
    const ChildRun run =
        runSelfAsChild(name, {{QStringLiteral("LD_PRELOAD"), library}, {QStringLiteral("TAVELCOR_REFUSE"), {}}});
    EXPECT_TRUE(run.finished) << "the case did not end with the calls refused";
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(run.output);
    return true;
}

/// While it lives, the calls of `refuse` fail on the files below `under`
/// (every file when it is empty); what was refused before comes back after.
class ScopedRefusal {
public:
    explicit ScopedRefusal(const QString& refuse, const QString& under = {})
        : mRefuse(saved("TAVELCOR_REFUSE")), mUnder(saved("TAVELCOR_REFUSE_UNDER"))
    {
        qputenv("TAVELCOR_REFUSE", refuse.toUtf8());
        qputenv("TAVELCOR_REFUSE_UNDER", under.toUtf8());
    }
    ~ScopedRefusal()
    {
        restore("TAVELCOR_REFUSE", mRefuse);
        restore("TAVELCOR_REFUSE_UNDER", mUnder);
    }
    ScopedRefusal(const ScopedRefusal&) = delete;
    ScopedRefusal& operator=(const ScopedRefusal&) = delete;

private:
    static std::optional<QByteArray> saved(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    std::optional<QByteArray> mRefuse;
    std::optional<QByteArray> mUnder;
};

}  // namespace testing_support
