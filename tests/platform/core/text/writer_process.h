// SPDX-License-Identifier: LicenseRef-Tavelcor
// Test helper: a writer of a file (platform::TextFileWriter) in a process
// of its own (the program aside_writer), which starts writing and waits
// there until it is killed, as a save that a session manager, a crash or a
// power cut ends; and the temporary files of writers in a folder
// (platform/core/text/aside_file.h). The writer runs with this program's
// environment, the calls it refuses (refused_calls.h) among it.
#pragma once

#include "platform/core/text/aside_file.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

class WriterProcess {
public:
    /// Starts the writer of path; started() tells whether it began writing.
    explicit WriterProcess(const QString& path)
    {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(QStringLiteral(TAVELCOR_ASIDE_WRITER), {path});
        mStarted = mProcess.waitForStarted() && mProcess.waitForReadyRead(kStartMs) && mProcess.read(1) == "w";
    }
    ~WriterProcess() { kill(); }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool started() const { return mStarted; }

    /// Kills the writer before its commit: its lock goes with it, and
    /// whatever its file system kept of its file stays.
    void kill()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        mProcess.kill();
        mProcess.waitForFinished();
    }

private:
    // How long the writer may take to begin (a loaded machine, a build
    // with the sanitizers).
    static constexpr int kStartMs = 30000;

    QProcess mProcess;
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
