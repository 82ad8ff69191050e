// SPDX-License-Identifier: LicenseRef-Tavelcor
// The check after every case of the main program's test programs (linked
// into each test program that links main_core_site, see tavelcor_add_test):
// resetTables() puts the shared tables, values and every registered state
// object back, and the case fails when a sample of them is not at its start
// value afterwards. A reset that misses something a case changed would hand
// it on to whichever case runs next in the shuffled order; here it fails
// the case that changed it, by name.
//
// It looks at every plain value of every group of the shared state and a
// sample of the cells of each table (state_samples.h). It costs what
// resetTables() costs after the case (microseconds after a small one) plus
// a few hundred comparisons and page map reads: a sample cell on a page the
// reset gave back is not read, so that the check brings no page in.
//
// Before that, every services struct of the program's parts gets the value
// it had at its first use back (restoreServiceDefaults(), state_resets.h):
// a case that replaced a service (a local server's address, a forced
// network state, a stand-in window) and ended before putting it back hands
// it to no other case.
#include "main/core/state/state_resets.h"
#include "main/core/state/tables.h"
#include "case_watchdog.h"
#include "state_samples.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {
namespace {

class StateCheck final : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override
    {
        tavelcor::restoreServiceDefaults();
        tavelcor::resetTables();
        for (const char* name : tavelcor::statesNotAtStart())
            ADD_FAILURE() << "resetTables() left the " << name << " away from its start values";
        for (const char* name : groupsNotAtStart())
            ADD_FAILURE() << "resetTables() left the " << name << " away from their start values";
    }
};

// Added as the program starts, as GoogleTest registers its cases; it runs
// under the watchdog over the case.
[[maybe_unused]] const bool installed = [] {
    addAfterCaseListener(std::make_unique<StateCheck>());
    return true;
}();

}  // namespace
}  // namespace testing_support
