// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/plot_procedures.h"

#include "main/core/site/site_messages.h"
#include "main/core/state/site_tables.h"
#include "main/gui/window/plot.h"
#include "platform/core/system/files.h"

#include <QFileInfo>

namespace tavelcor {

// The sw argument is ignored: every call sets DataDirty to -1.
void Bbc(int /*sw*/)
{
    DataDirty = -1;
}

bool NMEACOPY(const QString& from, const QString& to)
{
    // A missing source returns false with no message; only a copy that fails is shown to the user.
    if (!platform::fileExists(from))
        return false;
    if (platform::copyFile(from, to))
        return true;
    showSiteMessage(QStringLiteral("nmeacopyでエラーがかかりました"));
    return false;
}

QString siteFolderOf(const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    // absolutePath ends in a slash only at a root such as "/", so this check keeps it from
    // doubling there; "/x/a.dat" gives "/x/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}


}  // namespace tavelcor
