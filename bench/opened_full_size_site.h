// SPDX-License-Identifier: LicenseRef-Tavelcor
// The full-size site saved into a folder of its own (saved_full_size_site.h)
// and opened in the main window through the chooser from its TAVELCOR.TVX,
// as a user opens it: for benchmarks that link main_app and time what the
// open program does with the site.
#pragma once

#include "saved_full_size_site.h"

#include "main/app/app_context.h"
#include "main/app/wirings.h"
#include "main/core/state/tables.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/scripted_prompter.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tavelcor::benchsupport {

struct OpenedSite {
    QTemporaryDir root;
    QString site;  // the site folder, ending in "/"
    std::unique_ptr<platform::ScopedScriptedPrompter> script;
    Plot* window = nullptr;
};

// Saves the full-size site into a new folder and opens it; ends the process
// with a message when either fails. Kept in a function-local static made
// from what this returns, the site outlives the program's state it used
// (the prompter's slot among it), which came first.
inline OpenedSite openSavedFullSizeSite()
{
    OpenedSite open;
    useProgramFoldersIn(open.root.path());
    open.site = open.root.path() + QStringLiteral("/site/");
    if (!QDir().mkpath(open.site) || !saveFullSizeSite(open.site)) {
        std::fprintf(stderr, "cannot save the site into %s\n", qPrintable(open.site));
        std::exit(1);
    }
    open.script = std::make_unique<platform::ScopedScriptedPrompter>(
        [](const QString& failure) { std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(failure)); });
    (*open.script)->expectOpenFile(open.site + QStringLiteral("TAVELCOR.TVX"), QStringLiteral("TVX SIMA 呼び出し"));
    allocateTables();
    resetTables();
    registerPlotWirings();
    open.window = &plot();
    if (plotRunState().startupEnd != StartupEnd::Drawn) {
        std::fprintf(stderr, "the site did not open\n");
        std::exit(1);
    }
    return open;
}

}  // namespace tavelcor::benchsupport
