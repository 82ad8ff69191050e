// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/shared_utilities.h"

#include "main/core/state/program_state.h"
#include "platform/core/system/drive_type.h"
#include "platform/core/system/files.h"
#include "platform/core/system/network_state.h"
#include "platform/core/text/cp932.h"

#include <QDir>
#include <QFileInfo>

namespace tavelcor {

std::optional<int> DriveType(const QString& path)
{
    return platform::driveType(path);
}

bool ClearWorkFolder()
{
    QString folder = QDir::cleanPath(WorkFolder);
    if (folder.isEmpty() || folder == QStringLiteral("/"))
        return false;
    const QString renamed = folder + QStringLiteral("old");
    // A leftover of the new name makes the rename fail, as it must: on this
    // file system a rename would silently replace an empty folder.
    if (!QFileInfo(folder).isDir() || QFileInfo::exists(renamed) || QFileInfo(renamed).isSymLink())
        return false;
    if (!QDir().rename(folder, renamed))
        return false;
    platform::removeFolderTree(renamed);
    return true;
}

QString NetState()
{
    return platform::queryNetState();
}

WideCount CountWide(const QString& s)
{
    // A character outside the basic plane (a surrogate pair) is one
    // character, as it is one "?" in the file.
    const auto characters = static_cast<int>(QStringView(s).toUcs4().size());
    const auto wide = static_cast<int>(platform::cp932Length(s)) - characters;
    return {wide, characters - wide};
}

}  // namespace tavelcor
