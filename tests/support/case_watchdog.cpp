// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "case_watchdog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

constexpr std::chrono::seconds kDefaultLimit{120};
// A limit beyond this is no limit to one case; 0 is the way to switch the
// watch off.
constexpr double kLongestLimitS = 24.0 * 60.0 * 60.0;
constexpr int kHungExitCode = 124;  // as timeout(1) ends

// The listeners that work after each case, waiting until the watchdog has
// taken its place before them.
struct AfterCaseListeners {
    std::vector<std::unique_ptr<testing::TestEventListener>> waiting;
    bool watchdogPlaced = false;
};

AfterCaseListeners& afterCaseListeners()
{
    static AfterCaseListeners listeners;
    return listeners;
}

// The watchdog is in its place (or there is none): the listeners that
// waited for it follow it, in the order they came.
void placeAfterCaseListeners()
{
    AfterCaseListeners& listeners = afterCaseListeners();
    listeners.watchdogPlaced = true;
    for (std::unique_ptr<testing::TestEventListener>& listener : listeners.waiting)
        testing::UnitTest::GetInstance()->listeners().Append(listener.release());
    listeners.waiting.clear();
}

// The processes whose parent is `parent`, from /proc/<pid>/stat (the
// parent is the second field after the command name in parentheses).
std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == parent)
            children.push_back(pid);
    }
    return children;
}

// Ends the programs a hung case started (servers, X servers, the programs
// under test), theirs first, so that none outlives the test program and
// holds CTest's output pipe open.
void endDescendantsOf(pid_t parent)
{
    for (const pid_t child : childrenOf(parent)) {
        endDescendantsOf(child);
        ::kill(child, SIGKILL);
    }
}

}  // namespace

void addAfterCaseListener(std::unique_ptr<testing::TestEventListener> listener)
{
    AfterCaseListeners& listeners = afterCaseListeners();
    if (listeners.watchdogPlaced)
        testing::UnitTest::GetInstance()->listeners().Append(listener.release());
    else
        listeners.waiting.push_back(std::move(listener));
}

CaseWatchdog::CaseWatchdog(std::chrono::milliseconds limit, std::function<void()> beforeEnding)
    : mLimit(limit), mBeforeEnding(std::move(beforeEnding))
{
    if (mLimit.count() > 0) {
        mThread = std::thread([this] { watch(); });
        testing::UnitTest::GetInstance()->listeners().Append(this);
    }
    placeAfterCaseListeners();
}

CaseWatchdog::~CaseWatchdog()
{
    if (!mThread.joinable())
        return;
    testing::UnitTest::GetInstance()->listeners().Release(this);
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mThread.join();
}

std::chrono::milliseconds CaseWatchdog::limitFromEnvironment()
{
    bool number = false;
    const double seconds = qEnvironmentVariable("TAVELCOR_CASE_TIMEOUT").toDouble(&number);
    // Qt reads "inf" and "nan" as numbers; neither converts to a count.
    if (!number || !std::isfinite(seconds) || seconds < 0.0 || seconds > kLongestLimitS)
        return kDefaultLimit;
    if (seconds == 0.0)
        return std::chrono::milliseconds(0);
    // A limit below a millisecond is a millisecond, not the watch off.
    return std::max(std::chrono::milliseconds(1), std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
}

void CaseWatchdog::OnTestStart(const testing::TestInfo& info)
{
    {
        const std::lock_guard lock(mMutex);
        mCase = std::string(info.test_suite_name()) + '.' + info.name();
        mDeadline = std::chrono::steady_clock::now() + mLimit;
    }
    mChanged.notify_all();
}

void CaseWatchdog::OnTestEnd(const testing::TestInfo&)
{
    {
        const std::lock_guard lock(mMutex);
        mCase.clear();
    }
    mChanged.notify_all();
}

void CaseWatchdog::watch()
{
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        if (mCase.empty()) {
            mChanged.wait(lock);
            continue;
        }
        const std::string watched = mCase;
        const auto deadline = mDeadline;
        // Woken by the end of the case (or the start of the next one), or
        // by the deadline with the same case still running.
        const auto moved = [&] { return mStopping || mCase != watched || mDeadline != deadline; };
        if (!mChanged.wait_until(lock, deadline, moved))
            endHungCase(watched);
    }
}

void CaseWatchdog::endHungCase(const std::string& name) const
{
    const double seconds = static_cast<double>(mLimit.count()) / 1000.0;
    std::fprintf(stderr,
                 "\n[ HUNG     ] %s is still running after %g s, the longest one case may take "
                 "(TAVELCOR_CASE_TIMEOUT): it is taken as hung, and the test program ends here.\n",
                 name.c_str(), seconds);
    std::fflush(stderr);
    std::fflush(stdout);
    endDescendantsOf(::getpid());
    if (mBeforeEnding)
        mBeforeEnding();
    std::_Exit(kHungExitCode);
}

}  // namespace testing_support
