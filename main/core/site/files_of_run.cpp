// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/files_of_run.h"

#include "main/core/site/site_files.h"
#include "main/core/state/state_resets.h"
#include "platform/core/system/files.h"

#include <QFileInfo>
#include <QHash>

namespace tavelcor {
namespace {

// The files of the run by platform::sameFileKey, with what they hold of
// it. A run reads and saves a few folders and writes a few files per
// backup: the table stays small.
QHash<QString, RunFile>& filesOfRun()
{
    static QHash<QString, RunFile> files;
    static const bool registered =
        registerStateReset({"site files of the run", [] { files.clear(); }, [] { return files.isEmpty(); }});
    (void)registered;
    return files;
}

// The paths of the files the run keeps as they are, as first noted.
QStringList& keptPaths()
{
    static QStringList paths;
    static const bool registered =
        registerStateReset({"files the run keeps as they are", [] { paths.clear(); }, [] { return paths.isEmpty(); }});
    (void)registered;
    return paths;
}

}  // namespace

void noteFileOfRun(const QString& path, RunFile held)
{
    const QString key = platform::sameFileKey(path);
    if (key.isEmpty())
        return;
    // Read < Rows < Kept: a note never takes back a stronger one.
    const auto it = filesOfRun().constFind(key);
    if (it == filesOfRun().constEnd() || static_cast<int>(held) > static_cast<int>(*it)) {
        filesOfRun().insert(key, held);
        if (held == RunFile::Kept)
            keptPaths() << path;
    }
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
    return !key.isEmpty() && filesOfRun().value(key, RunFile::Read) == RunFile::Rows;
}

bool isKeptAsItIs(const QString& path)
{
    const QString key = platform::sameFileKey(path);
    return !key.isEmpty() && filesOfRun().value(key, RunFile::Read) == RunFile::Kept;
}

QStringList filesKeptAsTheyAre(const QString& folder)
{
    QStringList kept;
    for (const char16_t* name : sitefiles::kDatFiles) {
        const QString file = sitefiles::name(name);
        if (isKeptAsItIs(platform::findFileNoCase(folder, file)))
            kept << file;
    }
    return kept;
}

QStringList keptFilesOfRun()
{
    return keptPaths();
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
