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
// program; 120 when unset); 0 switches the watchdog off, for a debugger.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class CaseWatchdog final : public testing::EmptyTestEventListener {
public:
    /// Watches the cases of this program with `limit` (no watch when zero).
    explicit CaseWatchdog(std::chrono::milliseconds limit);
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
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::string mCase;  // the case running, "" between cases
    std::chrono::steady_clock::time_point mDeadline;
    bool mStopping = false;
    std::thread mThread;
};

}  // namespace testing_support
