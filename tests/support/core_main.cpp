// SPDX-License-Identifier: LicenseRef-Tavelcor
// Main of the pure-logic tests: a QCoreApplication exists for the few Qt Core
// facilities that want one (codecs, temporary folders), nothing else. The
// program runs on a desktop of its own (host_isolation.h), each case under
// the watchdog (case_watchdog.h). A run that asks for refused calls
// without their library fails at once (refusing_calls_loaded.h).
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "case_watchdog.h"
#include "host_isolation.h"
#include "no_outside_services.h"
#include "refusing_calls_loaded.h"
#include "self_as_child.h"

int main(int argc, char** argv)
{
    if (!testing_support::refusedCallsAsAsked())
        return 1;
    testing_support::IsolatedHost host;
    testing::InitGoogleTest(&argc, argv);
    testing_support::keepChildCasesForTheChild();
    testing_support::keepWebServicesOnThisMachine();
    QCoreApplication app(argc, argv);
    testing_support::CaseWatchdog watchdog(testing_support::CaseWatchdog::limitFromEnvironment(),
                                           [&host] { host.removeNow(); });
    return RUN_ALL_TESTS();
}
