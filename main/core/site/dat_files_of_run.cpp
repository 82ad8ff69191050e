// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/dat_files_of_run.h"

#include "main/core/state/state_resets.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tavelcor {
namespace {

// The paths, absolute and cleaned, of the files this run read rows from or
// wrote. A run reads and saves a few folders: the set stays small.
QSet<QString>& filesOfRun()
{
    static QSet<QString> files;
    static const bool registered =
        registerStateReset({"DAT files of the run", [] { files.clear(); }, [] { return files.isEmpty(); }});
    (void)registered;
    return files;
}

QString keyOf(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

void noteDatFileOfRun(const QString& path)
{
    filesOfRun().insert(keyOf(path));
}

bool isDatFileOfRun(const QString& path)
{
    return filesOfRun().contains(keyOf(path));
}

}  // namespace tavelcor
