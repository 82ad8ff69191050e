// SPDX-License-Identifier: LicenseRef-Tavelcor
// The hour folders and copies that earlier runs left in the site's backup
// folders: kept before this run's backups replace them, and said when the
// site is opened while they hold work its files lack.
//
// An hour folder that an earlier run left holding data the open site lacks
// is kept whole before this run backs up into that hour (backup.h says
// when): it is moved, inside its day folder, to
//   SiteFolder + "TVXBAK<yyyymmdd>/EARLIER-<hour>"
// and, for a further one of the same hour, "EARLIER-<hour>-2", "-3", ...
// No backup writes these names and no sweep removes them; a kept folder
// opens as a site through its TAVELCOR.TVX, as the hour folder did.
//
// When a site is opened, the newest day folder of its backups is looked at:
// its hour folders, kept hour folders and session copies (session_copy.h)
// whose data files were written since the site's files were (a data file
// there as new as the newest of the site's sign file, data files and
// coordinates file, or newer), the newest first. The first of them that
// holds data the site as read lacks (holdsDataTheSiteLacks, session_copy.h)
// is said once: "保存されていない作業が残っています" and its folder on a line
// of its own. An hour folder is kept as above before it is named, so that
// the folder named stays as it is. Copies older than the site's files (the
// site saved since) and copies that hold nothing more are not said.
#pragma once

#include "main/core/site/site_file_result.h"

#include <QString>

namespace tavelcor {

/// Keeps the hour folder at hourFolder as above when it exists and holds
/// data the open site lacks. Written: the path is the kept folder's;
/// Skipped: nothing to keep (the hour folder stays); Failed: the name tried
/// and the system's reason, and the hour folder stays as it was.
WriteResult keepEarlierHourFolder(const QString& hourFolder);

/// The look at the earlier runs' work when a site has been opened (above).
void sayWhereEarlierWorkLies();

}  // namespace tavelcor
