// SPDX-License-Identifier: LicenseRef-Tavelcor
// The save command 保存 (Command23): writes the whole site to a site folder
// chosen in a save dialog (so it is also the "save as"): the site sign file
// with the current view window, the four DAT files, ZAHYO.SIM when needed,
// the parcel attribute file when missing and the site's settings files.
//
// Questions, in this order within one save: when the site folder is gone
// (renamed, its drive pulled out), "現場のフォルダが見つかりません" with the
// folder and "保存先を選んでください" (OK); the dialog "TVX 現場登録"; for an
// existing sign file "<path>　に上書き保存しますか"; then, once this run knows
// a sign file time (SignFileDate), either "作業中に他からデータが書き換えられ
// ました。無視して更新しますか ?" (the current site's sign file changed since
// this run opened or last saved it) or "他の現場に登録しようとしています。登録
// しますか ?" (another site's sign file); the latter also, whatever the sign
// file's name and however the run began, when the chosen folder holds data
// of another site: a ZAHYO.SIM or DAT file that holds something and that this
// run neither read nor wrote (files_of_run.h; another site's files, a
// ZAHYO.SIM beside the SIMA file of another name the run was opened from).
// A folder of the run's own data, or without site data, asks nothing more.
// No writes nothing there. Yes registers the site there whole: the folder
// then reads back as the run's site, each table of the run written and the
// DAT file of a table that is empty in the run emptied, ZAHYO.SIM written,
// and the attribute file replaced by the run's attributes; later saves and
// backups treat those files as the run's own.
//
// The road back from a copy (road_back.h): a run opened from a copy
// of a folder's own site that saves into that folder saves the site itself.
// Nothing asks whether the folder is another site's (its sign file is the
// site's own, and asks "作業中に他からデータが書き換えられました。無視して更新
// しますか ?" only where the site was saved after the copy's last backup),
// and the site is written whole as the copy holds it, as registered above,
// but that an attribute file of the site that reads as the copy's
// attributes stays as it is, and so does each attribute or settings file
// that the copy does not hold (road_back.h).
//
// The files are written through the one list of the files a save writes
// (sitefiles::savedFiles, site_files.h), which the hour folders and the
// session copies write through too.
//
// An existing file of another name than TAVELCOR.TVX is not written over:
// the save says "TAVELCOR.TVX 以外の既にあるファイルには保存できません。保存
// していません" with the file on a line of its own, writes nothing, and the
// run stays on its site (its folder, caption and copies), so that a close
// after it keeps the edits as a close without a save does.
//
// ZAHYO.SIM is written without a question where it is written in any case:
// the folder has none, a kept SIMA text is there, or the folder's ZAHYO.SIM
// is not the file that holds the run's coordinates (coordinatesFileOfRun,
// app_context.h), which from then on it is. Otherwise, when coordinates were
// added or changed since they were last written (coordinatesUnwritten,
// site_state.h: temporary coordinates never count), the save asks
// "sima座標が追加されています。上書きしますか？" when a coordinate numbered
// above ZahyoSaved is one the file holds, else "sima座標が変更されています。
// 上書きしますか？"; Yes writes every change, No leaves the file as it was.
// Nothing changed, nothing is asked and the file stays. ZahyoSaved follows
// ZahyoMax whenever the file is written.
//
// The chosen name is matched without regard to letter case: "tavelcor.tvx"
// typed in a folder holding "TAVELCOR.TVX" is that sign file; the site's own
// sign file reached through a link to its folder is the site's own
// (platform::isSameFile). The run moves
// to the chosen folder (SiteFolder, the caption, SignFileDate, the site its
// copies name) only once the sign file there is written: a save whose sign
// file cannot be written leaves the run, its later saves and its backups on
// the site it had.
//
// Every file goes through the atomic writers of the site files, so a save
// cut short leaves each file either as it was or complete; what a save
// killed part-way left beside them (a hidden temporary file) goes at the
// next save into that folder, before it writes there, where its writer has
// ended (removeAbandonedSiteWrites, site_writer.h). A table emptied
// in the run (a text added, saved and undone) empties the DAT file it was
// read from or written to, so that nothing taken away comes back at the
// next start; a DAT file of an empty table that the run never read nor
// wrote stays (dat_files.h), unless the site is registered over it as above.
// A save that wrote every file notes the site as saved as its files hold it
// (noteSiteStateSaved, site_state.h), and, with the coordinates written,
// the copies whose work it holds: the run's own, and on the road back the
// copy's and its run's earlier ones (noteSavedWorkHeld). A failure shows
// "保存に失敗しました" with the file that could not be written and the
// system's reason on lines of their own, and ends the save; the files
// written before stay. A save that fails after its sign file was written
// keeps that file's time as this run's own (SignFileDate), so the retry asks
// nothing about another program's change; coordinates count as written
// only once ZAHYO.SIM holds them, so a ZAHYO.SIM that failed is asked about
// and written again at the next save.
#pragma once

#include "main/core/site/site_file_result.h"

#include <QString>

namespace tavelcor {

class Plot;

/// How a save ended.
enum class SaveEnd {
    Cancelled,  // the dialog was cancelled, or a question answered No
    NotASite,   // an existing file of another name was chosen: nothing was
                // written, and the message said so
    Saved,      // every file was written
    Failed,     // a write failed; "保存に失敗しました" (with file and reason) was shown
};

/// The save command; see above.
SaveEnd saveSite(Plot& window);

/// The button's handler.
void Command23_Click(Plot& window);

/// Wires the save button.
void wireSaveCommand(Plot& window);

}  // namespace tavelcor
