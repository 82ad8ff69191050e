// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// A watchdog over each case of a test program. A case that runs longer than
// the limit is taken as hung: the watchdog names it on the standard error
// output, ends the programs the case started, and ends the test program at
// once with exit code 124. A slow machine only has to finish each case
// within the limit, not the whole program within a time meant for a fast
// one; the program's own time-out in CTest (cmake/Tavelcor.cmake) is left
// for a hang outside any case.
//
// The limit is $TAVELCOR_CASE_TIMEOUT seconds (CTest sets it for each test
// program; 120 when unset or not a number of seconds from 0 to a day); 0
// switches the watchdog off, for a debugger.
//
// A case lasts until the listeners that work after it (the resets and
// checks after every case) are done: those are added with
// addAfterCaseListener(), which places them behind the watchdog, as
// GoogleTest tells its listeners of a case's end in the reverse order of
// their addition.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class CaseWatchdog final : public testing::EmptyTestEventListener {
public:
    /// Watches the cases of this program with `limit` (no watch when zero);
    /// `beforeEnding` runs when a hung case ends the program, after the
    /// programs the case started have gone (the program's destructors do
    /// not run then: what they would remove, it removes).
    explicit CaseWatchdog(std::chrono::milliseconds limit, std::function<void()> beforeEnding = {});
    /// Takes itself out of GoogleTest's listeners and stops its thread.
    ~CaseWatchdog() override;
    CaseWatchdog(const CaseWatchdog&) = delete;
    CaseWatchdog& operator=(const CaseWatchdog&) = delete;

    /// The limit $TAVELCOR_CASE_TIMEOUT gives.
    static std::chrono::milliseconds limitFromEnvironment();

    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

private:
    void watch();
    [[noreturn]] void endHungCase(const std::string& name) const;

    const std::chrono::milliseconds mLimit;
    const std::function<void()> mBeforeEnding;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::string mCase;  // the case running, "" between cases
    std::chrono::steady_clock::time_point mDeadline;
    bool mStopping = false;
    std::thread mThread;
};

/// Hands `listener`, whose OnTestEnd works after each case (a reset, a
/// check), to GoogleTest's listeners behind the watchdog: a hang in
/// it counts as a hang of the case. One added before the watchdog exists
/// waits for it.
void addAfterCaseListener(std::unique_ptr<testing::TestEventListener> listener);

}  // namespace testing_support
