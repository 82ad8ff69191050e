// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "case_watchdog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testing_support {
namespace {

constexpr std::chrono::seconds kDefaultLimit{120};
constexpr int kHungExitCode = 124;  // as timeout(1) ends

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

CaseWatchdog::CaseWatchdog(std::chrono::milliseconds limit) : mLimit(limit)
{
    if (mLimit.count() <= 0)
        return;
    mThread = std::thread([this] { watch(); });
    testing::UnitTest::GetInstance()->listeners().Append(this);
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
    if (!number || seconds < 0.0)
        return kDefaultLimit;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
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
    std::_Exit(kHungExitCode);
}

}  // namespace testing_support
