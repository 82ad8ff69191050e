// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// What a window of the three programs needs around it in a test: a program
// folder, a temporary folder and a runtime folder of its own, a scripted
// prompter, no serial devices and a desktop in memory for the keypad; and
// the main window with the sample site opened through the chooser, with
// every part's handlers wired as the program wires them.

#include "keypad/gui/module1.h"
#include "main/app/app_context.h"
#include "main/app/wirings.h"
#include "main/core/state/tables.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/testing.h"
#include "platform/gui/desktop/fake_desktop.h"
#include "platform/gui/forms/fonts.h"
#include "platform/gui/forms/form_holder.h"
#include "tests/platform/core/serial/scoped_env.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace windows_test {

struct Surroundings {
    QTemporaryDir root;
    std::optional<testing_support::ScopedEnv> home;
    std::optional<testing_support::ScopedEnv> temp;
    std::optional<testing_support::ScopedEnv> runtime;
    std::vector<std::unique_ptr<testing_support::ScopedEnv>> ports;
    platform::FakeDesktop desktop;
    platform::testing::GTestScriptedPrompter script;

    Surroundings()
    {
        home.emplace("TAVELCOR_HOME", root.path() + QStringLiteral("/home"));
        QDir().mkpath(root.path() + QStringLiteral("/tmp"));
        temp.emplace("TMPDIR", root.path() + QStringLiteral("/tmp"));
        runtime.emplace("XDG_RUNTIME_DIR", root.path() + QStringLiteral("/tmp"));
        for (int port = 1; port <= 16; ++port) {
            const QByteArray name = "ORBELA_PORT" + QByteArray::number(port);
            ports.push_back(std::make_unique<testing_support::ScopedEnv>(name.constData(), QString()));
        }
    }
};

/// The main window with the sample site (tests/data/main/app/site: parcels
/// 101 and 102, among others) opened through the chooser, as the program
/// starts it.
inline tavelcor::Plot& mainWindowWithSite(Surroundings& s)
{
    const QString site = s.root.path() + QStringLiteral("/genba");
    QDir().mkpath(site);
    const QString fixture = QStringLiteral(TAVELCOR_TEST_DATA "/main/app/site");
    for (const QString& name : QDir(fixture).entryList(QDir::Files))
        QFile::copy(fixture + u'/' + name, site + u'/' + name);
    s.script->expectOpenFile(site + QStringLiteral("/TAVELCOR.TVX"), QStringLiteral("TVX SIMA 呼び出し"));
    tavelcor::allocateTables();
    tavelcor::resetTables();
    tavelcor::registerPlotWirings();
    tavelcor::Plot& window = tavelcor::plot();
    EXPECT_EQ(tavelcor::plotRunState().startupEnd, tavelcor::StartupEnd::Drawn);
    return window;
}

/// A test whose windows open among `surroundings`: the fonts substituted
/// first; at its end the windows go before their surroundings (their
/// program folder), and with them the main window's wirings, the run's
/// state and the keypad's services.
template <class Base = ::testing::Test>
class WindowsTest : public Base {
protected:
    void SetUp() override
    {
        platform::installFontSubstitutions();
        ASSERT_TRUE(surroundings.root.isValid());
    }

    void TearDown() override
    {
        platform::destroyAllForms();
        tavelcor::clearPlotWirings();
        tavelcor::resetAppContext();
        kintab::installServices({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Surroundings surroundings;
};

}  // namespace windows_test
