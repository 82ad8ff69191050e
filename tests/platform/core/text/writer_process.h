// SPDX-License-Identifier: LicenseRef-Tavelcor
// Test helper: a writer of a file (platform::TextFileWriter) in a process
// of its own, which starts writing and waits there until it is killed, as a
// save that a session manager, a crash or a power cut ends; and the
// temporary files of writers in a folder (platform/core/text/aside_file.h).
#pragma once

#include "platform/core/text/aside_file.h"
#include "platform/core/text/textfile.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace testing_support {

class WriterProcess {
public:
    /// Starts the writer of path; started() tells whether it began writing.
    explicit WriterProcess(const QString& path)
    {
        int ready[2] = {-1, -1};
        if (::pipe(ready) != 0)
            return;
        std::fflush(nullptr);
        mChild = ::fork();
        if (mChild == 0) {
            ::close(ready[0]);
            platform::TextFileWriter writer(path);
            writer.writeLine(u"1,書きかけ,,0,0,2");
            const char started = writer.isOpen() ? 'w' : 'x';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &started, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char started = 0;
        mStarted = mChild > 0 && ::read(ready[0], &started, 1) == 1 && started == 'w';
        ::close(ready[0]);
    }
    ~WriterProcess() { kill(); }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool started() const { return mStarted; }

    /// Kills the writer before its commit: its lock goes with it, and
    /// whatever its file system kept of its file stays.
    void kill()
    {
        if (mChild <= 0)
            return;
        ::kill(mChild, SIGKILL);
        int status = 0;
        ::waitpid(mChild, &status, 0);
        mChild = -1;
    }

private:
    pid_t mChild = -1;
    bool mStarted = false;
};

/// The temporary files of writers of the file `target` (a bare name) in
/// folder.
inline QStringList temporaryFilesOf(const QString& folder, const QString& target)
{
    QStringList found;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (platform::asideFileTarget(name) == target)
            found << name;
    }
    return found;
}

}  // namespace testing_support
