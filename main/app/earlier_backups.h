// SPDX-License-Identifier: LicenseRef-Tavelcor
// What a start names of the copies that earlier runs left in a site's
// backup folders, and where a backup writes (the copies' other rooms:
// copy_places.h).
//
// A start whose register (copy_places.h) does not say "ALL-COPIES-READ"
// (a first start of this version, a register removed), holds a file that
// does not read or cannot be listed, reads every day folder and the
// registers within their copies once (registerEarlierCopies), writing the
// mark only where the register could be listed: the notes are what counts.
//
// Named at start-up (sayWhereEarlierWorkLies): every copy of this site at
// risk (own_copies.h) whose run has ended, newest first (by the time its
// note was written, then by the day and time of its name; one run's copies
// by its seq alone, whatever times a copy or sync tool left):
// "保存されていない作業が残っています", each folder on a line of its own, then what
// to do with them: the road back and the dismissal (kTakeBackLine), or, for
// a site with no road back, the dismissal once its work is safe
// (kDismissLine). An hour folder named is first set aside whole as
// "EARLIER-<name>" (a free name of that), which no backup writes and no
// sweep removes; it opens as a site through its TAVELCOR.TVX.
//
// Where a backup writes (hourFolderForBackup): "TVXBAK<yyyymmdd>/<hour>",
// or, where that is another site's, nobody's, of a run that may be open or
// the copy this run has open, the first free or free-to-take of
// "<hour>-2", "<hour>-3", ... It writes into a folder only while the
// folder's note is still this run's (or its last backup's folder has lost
// its note, and is completed). A folder of this site whose run has ended is
// written over whole when held, set aside first when unsaved or when it
// holds copies of its own.
#pragma once

#include "main/core/site/site_file_result.h"

#include <QDateTime>
#include <QString>

namespace tavelcor {

/// Where this run's backup at `when` goes (above). ofThisRun: the folder
/// holds this run's own last backup, its note still this run's, to be
/// written into; otherwise a folder there is written over whole. failure:
/// an unsaved copy could not be set aside (the name tried and the reason);
/// then nothing may be written.
struct HourFolderChoice {
    QString folder;
    bool ofThisRun = false;
    WriteResult failure;
};
HourFolderChoice hourFolderForBackup(const QDateTime& when);

/// The last line of the start's message where a copy named is of the
/// folder's own site: how to take its work back (open the copy's sign file,
/// save it over the site's) and how to dismiss it (delete its folder or
/// move it out of its day folder).
inline constexpr char16_t kTakeBackLine[] =
    u"作業を戻すには、そのフォルダの TAVELCOR.TVX を開き、保存で現場のフォルダの TAVELCOR.TVX に上書きしてください。"
    u"不要なら、そのフォルダを削除するか、TVXBAK で始まるフォルダの外へ移してください";

/// The last line of the start's message where a copy named is of a SIMA,
/// map XML or format-2000 file's site, which a save never writes: the copy
/// can be looked at, and how to dismiss it once its work is safe.
inline constexpr char16_t kDismissLine[] =
    u"この現場へは保存で戻せません（そのフォルダの TAVELCOR.TVX を開けば作業は見られます）。"
    u"作業を保存し終えたら、そのフォルダを削除するか、TVXBAK で始まるフォルダの外へ移してください";

/// The look at the earlier runs' work when a site has been opened (above).
void sayWhereEarlierWorkLies();

}  // namespace tavelcor
