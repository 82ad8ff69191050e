// SPDX-License-Identifier: LicenseRef-Tavelcor
// Main of the GUI tests: a QApplication on the offscreen platform, so no test
// needs a display and tests can run side by side. A prompt that reaches a
// real dialog fails the test at once (real_dialogs.h). The program runs on a
// desktop of its own (host_isolation.h), each case under the watchdog
// (case_watchdog.h), and what a case leaves open on the platform goes when
// it ends (gui_case_guard.cpp). A run that asks for refused calls without
// their library fails at once (refusing_calls_loaded.h).
#include <QApplication>
#include <gtest/gtest.h>

#include "case_watchdog.h"
#include "gui_case_guard.h"
#include "host_isolation.h"
#include "no_outside_services.h"
#include "refusing_calls_loaded.h"
#include "self_as_child.h"
#include "real_dialogs.h"

int main(int argc, char** argv)
{
    if (!testing_support::refusedCallsAsAsked())
        return 1;
    testing_support::IsolatedHost host;
    testing::InitGoogleTest(&argc, argv);
    testing_support::keepChildCasesForTheChild();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing_support::keepWebServicesOnThisMachine();
    testing_support::failOnRealDialogs();
    QApplication app(argc, argv);
    testing_support::installGuiCaseGuard();
    testing_support::CaseWatchdog watchdog(testing_support::CaseWatchdog::limitFromEnvironment(),
                                           [&host] { host.removeNow(); });
    return RUN_ALL_TESTS();
}
