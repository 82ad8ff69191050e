// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/processes.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {

class SystemProcessStarter final : public ProcessStarter {
public:
    bool isStartable(const QString& program) const override
    {
        const QFileInfo file(program);
        // A folder is refused even when its execute bit is set.
        return file.isFile() && file.isExecutable();
    }

    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(QFileInfo(program).absolutePath());
        // The detached program reads from the null device, never from this program's input.
        process.setStandardInputFile(QProcess::nullDevice());
        return process.startDetached();
    }
};

ProcessStarter*& installedStarter()
{
    static SystemProcessStarter system;
    // Returned by reference so that ScopedProcessStarter can swap the pointer. It starts at the
    // system starter, which is built on first use.
    static ProcessStarter* current = &system;
    return current;
}

}  // namespace

ProcessStarter& processStarter()
{
    return *installedStarter();
}

// Keeps the starter it replaces, so nested scopes put each one back in reverse order.
ScopedProcessStarter::ScopedProcessStarter(ProcessStarter& starter) : mPrevious(installedStarter())
{
    installedStarter() = &starter;
}

ScopedProcessStarter::~ScopedProcessStarter()
{
    installedStarter() = mPrevious;
}

}  // namespace platform
