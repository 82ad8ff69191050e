// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copy this run was opened from (copy_places.h), while the run stays
// on the copy's folder.
//
// A run opened from a copy, while it stays on the copy's folder, works on
// that copy's site: its copies go into the site's own day folders
// (backupSiteFolder), name the site and what its files held as the copy's
// note says, and name the copy opened (fromrun, fromseq). An earlier
// version kept them within the copy instead; such copies are the site's
// too, found through the registers within its copies (earlier_backups.h),
// and their site is that of the outermost copy.
#pragma once

#include "main/app/app_context.h"
#include "main/core/site/copy_note.h"

#include <QDateTime>
#include <QString>

namespace tavelcor {

/// The copy this run was opened from while the run is still on its folder
/// (not saved elsewhere since); nullptr otherwise.
const PlotRunState::SeenCopy* copyWorkedOn();

/// The site folder (ending in "/") whose day folders hold this run's
/// copies: the open site's, or, for a run on a copy of a site still on the
/// copy's folder, that site's (above).
QString backupSiteFolder();

/// The day folder and the hour folder of this run's backup at `when`:
/// backupSiteFolder() + "TVXBAK" + yyyymmdd, and that + "/" + the hour (the
/// first name a backup of that hour tries).
QString backupDayFolder(const QDateTime& when);
QString backupHourFolder(const QDateTime& when);

/// The file this run's notes name as their site.
QString siteFileOfCopies();

/// For a note this run writes while on a copy: what the copy's note says
/// of the site's files (sign=, files=, held=, and whether it could tell),
/// the files its run kept as they are, and the copy itself (fromrun,
/// fromseq). False, note unchanged, when the run is not on a copy.
bool noteWhatTheCopyWorkedOnSays(CopyNote& note);

/// True when folder is the site folder of the copy this run was opened
/// from, and the copy holds that folder's own site: the road back
/// (road_back.h).
bool isSiteOfOpenedCopy(const QString& folder);

/// True when a save into folder is the road back itself: the site folder
/// of the copy this run was opened from, whose work is not yet back there
/// (the run's later saves there are saves of the site).
bool isRoadBackInto(const QString& folder);

}  // namespace tavelcor
