// SPDX-License-Identifier: LicenseRef-Tavelcor
// The whole open site written into a folder, and the copy of it that the
// end of the desktop session keeps.
//
// A whole-site folder holds what the site needs to open as it was: the sign
// file with the current view, POINT.JKN and TEXT.JKN copied when the site
// has them, ZAHYO.SIM with the coordinates and parcels in memory, the DAT
// file of every table that has rows (as the save command writes them), the
// parcel attribute file when parcels have attributes, and the settings:
// tavelcor.jkn (the coordinate zone among them; for a site opened from a
// map XML file it exists nowhere else) and HAIKEI.JKN, LINEWID.JKN,
// COLSELECT.JKN.
//
// Session copies lie beside the hour folders of the backups, in the day
// folder of the session's end:
//   SiteFolder + "TVXBAK<yyyymmdd>/SESSION-<hhmmss>"
// and, for a further copy of the same second, "SESSION-<hhmmss>-2", "-3",
// ... No backup writes these names, and no copy replaces another: each
// session end with unsaved edits keeps its own. A copy opens as a site
// through its TAVELCOR.TVX.
//
// When the site counts as saved: as far as its files hold it. Start-up
// notes the site as it read it; a save that wrote every file notes it
// again, its coordinates only as ZAHYO.SIM holds them: coordinates the user
// chose not to write (No to the save's question) stay unsaved. What differs
// from the state noted is unsaved (siteHasUnsavedEdits), so that a close
// whose copy cannot be made asks before it ends (shutdown.h), and each copy
// notes whether it holds work at risk (earlier_backups.h).
#pragma once

#include "main/core/site/site_file_result.h"

#include <QDateTime>
#include <QString>

#include <cstddef>

namespace tavelcor {

class Plot;

/// Writes the whole site (see above) into folder, which exists. The first
/// failure ends it and is returned; the backup change marks stay as they
/// are.
WriteResult writeWholeSite(Plot& window, const QString& folder);

/// The parcel attribute file and the settings (tavelcor.jkn, HAIKEI.JKN,
/// LINEWID.JKN, COLSELECT.JKN) as the run holds them, into folder, which
/// exists: the attribute file from the parcels' attributes (one there is
/// replaced, emptied when no parcel has any; none is made then), the
/// settings as they are. The first failure ends it and is returned.
WriteResult writeSiteSettingsInto(const QString& folder);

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
/// The copy holds the note of this run's copies (earlier_backups.h).
/// Written: the path is the copy's folder. Skipped: nothing was unsaved and
/// nothing was written. Failed: the result names the file as it would have
/// been in the copy and the system's reason; nothing stays of the copy,
/// unless it stood in place already when its day folder could not be synced
/// to the disk.
WriteResult keepSessionCopyAt(Plot& window, const QDateTime& when);

/// A digest of the site as a copy would hold it: each data file as its
/// writer would write it now (as the comparison above makes it) and the
/// display settings. The tables change only as a save would change them
/// (commas taken out of the point names).
std::size_t siteStateDigest();

/// A digest of the DAT file `name` (POINT.DAT, LINE.DAT, TEGAKI.DAT or
/// TEXT.DAT) as the save would write it now: it changes with every change
/// of its table that the file shows.
std::size_t tableDigest(const char16_t* name);

/// A digest of ZAHYO.SIM as its writer would write it now: the coordinates
/// and parcels, free and temporary coordinates left out (sima_file.h).
std::size_t coordinatesDigest();

/// Notes that the file of the run's coordinates (coordinatesFileOfRun,
/// app_context.h) holds them as they are now: start-up once it has read
/// them, a save once it wrote ZAHYO.SIM (PlotRunState::writtenCoordinates).
void noteCoordinatesWritten();

/// True when the coordinates differ from those their file was last noted
/// to hold (noteCoordinatesWritten), or none were noted: coordinates added
/// or changed since they were last written. Temporary coordinates alone
/// never make them differ: ZAHYO.SIM never holds them.
bool coordinatesUnwritten();

/// Notes the site as its files hold it now (start-up once it has read a
/// site, a save that wrote every file): the whole site as it is, but the
/// coordinates as last noted written (PlotRunState::savedState).
void noteSiteStateSaved();

/// True when the site holds edits that its files do not hold as last noted
/// (noteSiteStateSaved), wherever its folder went; true when nothing was
/// noted. Used where the saved files cannot be compared (their folder gone).
bool siteHasUnsavedEdits();

/// Moves the folder `from` to the first name of first, first + "-2",
/// first + "-3", ... that nothing holds yet (at most 100 tried), in the same
/// file system. Written: the path is the new name; Failed: the name tried
/// and the system's reason.
WriteResult moveFolderToFreeName(const QString& from, const QString& first);

}  // namespace tavelcor
