// SPDX-License-Identifier: LicenseRef-Tavelcor
// For the helper programs of the tests that run the main window in a
// process of their own: private folders, and a site opened through the
// chooser as a user would open it, the chooser's answer coming from a
// scripted prompter (not from any switch of the program).
#pragma once

#include "main/app/app_context.h"
#include "main/app/wirings.h"
#include "main/core/state/tables.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace tavelcor::helperprogram {

// The program folder, the system temporary folder and the user's runtime
// folder become folders inside root; call before the application starts.
// The runtime folder is its owner's alone, as Qt expects of one (it warns
// otherwise).
inline void usePrivateFolders(const QTemporaryDir& root)
{
    const QString temp = root.path() + QStringLiteral("/tmp");
    qputenv("TAVELCOR_HOME", (root.path() + QStringLiteral("/home")).toUtf8());
    QDir().mkpath(temp);
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TMPDIR", temp.toUtf8());
    qputenv("XDG_RUNTIME_DIR", temp.toUtf8());
}

// A scripted prompter that writes any prompt it was not told about to the
// standard error output.
class Script {
public:
    Script()
        : mScript([](const QString& failure) {
              std::fprintf(stderr, "unexpected prompt: %s\n", failure.toUtf8().constData());
          })
    {
    }
    platform::ScriptedPrompter& operator*() { return *mScript; }
    platform::ScriptedPrompter* operator->() { return &*mScript; }

private:
    platform::ScopedScriptedPrompter mScript;
};

// Loads the main window, whose start-up opens `file` from the chooser; true
// when the site was drawn and nothing unexpected was asked.
inline bool openThroughChooser(Script& script, const QString& file)
{
    script->expectOpenFile(file, QStringLiteral("TVX SIMA 呼び出し"));
    allocateTables();
    resetTables();
    registerPlotWirings();
    plot();
    return plotRunState().startupEnd == StartupEnd::Drawn && script->failures().isEmpty();
}

}  // namespace tavelcor::helperprogram
