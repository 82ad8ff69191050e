// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/files_of_run.h"

#include "main/core/site/site_files.h"
#include "main/core/state/state_resets.h"
#include "platform/core/system/files.h"

#include <QFileInfo>
#include <QHash>

namespace tavelcor {
namespace {

// The files of the run by platform::sameFileKey, true for those that hold
// rows. A run reads and saves a few folders and writes a few files per
// backup: the table stays small.
QHash<QString, bool>& filesOfRun()
{
    static QHash<QString, bool> files;
    static const bool registered =
        registerStateReset({"site files of the run", [] { files.clear(); }, [] { return files.isEmpty(); }});
    (void)registered;
    return files;
}

}  // namespace

void noteFileOfRun(const QString& path, RunFile held)
{
    const QString key = platform::sameFileKey(path);
    if (key.isEmpty())
        return;
    bool& rows = filesOfRun()[key];
    rows = rows || held == RunFile::Rows;
}

void noteDatFilesOfRun(const QString& folder)
{
    for (const char16_t* name : sitefiles::kDatFiles) {
        const QString path = platform::findFileNoCase(folder, sitefiles::name(name));
        if (platform::fileExists(path))
            noteFileOfRun(path, RunFile::Rows);
    }
}

bool holdsRowsOfRun(const QString& path)
{
    const QString key = platform::sameFileKey(path);
    return !key.isEmpty() && filesOfRun().value(key, false);
}

bool isFileOfRun(const QString& path)
{
    const QString key = platform::sameFileKey(path);
    return !key.isEmpty() && filesOfRun().contains(key);
}

bool isAnotherSitesFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.size() > 0 && !isFileOfRun(path);
}

}  // namespace tavelcor
