// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copy of the whole open site (written through site_writer.h) that
// the end of the desktop session keeps.
//
// Session copies lie beside the hour folders of the backups, in the day
// folder of the session's end:
//   SiteFolder + "TVXBAK<yyyymmdd>/SESSION-<hhmmss>"
// and, for a further copy of the same second, "SESSION-<hhmmss>-2", "-3",
// ... No backup writes these names, and no copy replaces another: each
// session end with unsaved edits keeps its own. A copy opens as a site
// through its TAVELCOR.TVX. Session copies of a run on a copy of a site
// go into that site's day folders (backupSiteFolder, copy_worked_on.h).
#pragma once

#include "main/core/site/site_file_result.h"
#include "main/core/site/site_files.h"

#include <QDateTime>
#include <QString>

namespace tavelcor {

class Plot;

/// The session's end at `when`: the whole site, built aside and put in place
/// under a name of its own (see above), when it holds unsaved edits: a data
/// file (POINT.DAT, LINE.DAT, TEGAKI.DAT, TEXT.DAT, ZAHYO.SIM, 画地属性.txt)
/// or a display settings file (HAIKEI.JKN, LINEWID.JKN, COLSELECT.JKN) that
/// the site folder does not hold as the copy would, nor the last copy this
/// run kept. That is decided before anything is written, each data file's
/// lines compared with the saved ones while they are made, as its reader
/// reads them and its writer would write that again (the keys beside the
/// readers: pointDatRowAsRead, lineDatRowAsRead, tegakiDatRowAsRead,
/// textDatRowAsRead in dat_files.h, zahyoSimRowAsRead in sima_file.h): rows
/// the readers pass over (TEXT.DAT's rows of a blank text, ZAHYO.SIM's
/// header rows, empty lines and short rows of the other DAT files) are left
/// out, and fields they pass over (the index of LINE.DAT and TEXT.DAT, the
/// names in ZAHYO.SIM's vertex rows), blanks around numbers, the form of a
/// number and decimals beyond the writer's do not count, so a file another
/// program wrote counts as the data it reads as, and a change counts when the
/// save would write it. A data file the copy would not hold (its table is
/// empty) is held only where there is no such file either, or one that reads
/// as no rows. The parcel attribute file, which the save never replaces, is
/// also held where it reads as the attributes are (parcelAttributesReadAs,
/// parcel_attr_file.h: a file naming some parcels only, with any number of
/// fields). The coordinates are compared with the file that holds them
/// (coordinatesFileOfRun, app_context.h). The display settings are held
/// where their files read as the settings are (displaySettingsHeldBy,
/// display_settings.h).
/// The copy holds the note of this run's copies, and a copy that holds work
/// at risk is registered before it is made (own_copies.h).
/// Written: the path is the copy's folder. Skipped: nothing was unsaved and
/// nothing was written. Failed: the result names the file as it would have
/// been in the copy and the system's reason; nothing stays of the copy,
/// unless it stood in place already when its day folder could not be synced
/// to the disk.
WriteResult keepSessionCopyAt(Plot& window, const QDateTime& when);

/// Moves the folder `from` to the first name of first, first + "-2",
/// first + "-3", ... that nothing holds yet (at most 100 tried), in the same
/// file system. Written: the path is the new name; Failed: the name tried
/// and the system's reason.
WriteResult moveFolderToFreeName(const QString& from, const QString& first);

}  // namespace tavelcor
