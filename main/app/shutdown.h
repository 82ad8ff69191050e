// SPDX-License-Identifier: LicenseRef-Tavelcor
// Shut-down of the main program: the main window's unload handler.
//
// Closing the main window (its close box, or the Unload statement) asks
// "プログラムを終了します。よろしいですか？" (OK/Cancel); Cancel keeps the
// program, the site and every file as they were. OK marks the data as
// changed, stops the GPS poll and runs the save command when a site was
// opened through the chooser (the map-only view included; not after a
// clipboard start). A save that fails (its message names the file and the
// reason) keeps the program running as it was, the GPS poll, the local
// raster copies and the results window included, so the user can save
// elsewhere; a save that does not happen (the dialog cancelled, No to a
// question such as the overwrite, an existing file of another name chosen,
// which the save says it does not write) closes all the same. Either way, what the save left unwritten (all the edits, or the
// coordinates after No to writing them) is then kept in a copy of its own
// as at the end of the session (keepSessionCopy: nothing is written when
// nothing is unsaved, nothing is asked). A copy that cannot be made (the
// site's folder renamed or its drive gone, a full disk, a read-only share)
// while the run holds edits that the site's files do not hold
// (siteHasUnsavedEdits; site_state.h says when the site counts as saved)
// is said on screen as
// a question: "終了時のバックアップに失敗しました", the file and the reason,
// then "保存していない編集があります。保存しないでプログラムを終了しますか？"
// and "いいえ: 終了せずに、保存先を選んで保存できます" (Yes/No, No by
// default). No keeps the program running as after a failed save, so that
// the edits are saved elsewhere; Yes ends it without them. Without such
// edits nothing is lost, nothing is said and the close goes on. A close
// that goes on deletes the folder of local raster copies, unloads the calculation
// results window (stdisp), rewrites the work folder's tile list when it
// holds names, removes the wheel hook and unloads every other window. A
// raster folder that cannot be deleted or a tile list that cannot be written
// is named in a message ("<path> を削除できませんでした", "<path>/Eld.AR2 に
// 書き込めませんでした") and the shut-down goes on. The main window's own
// unload then completes, and the program ends once no window is left (the
// executable ends its event loop).
#pragma once

namespace tavelcor {

class Plot;

/// The unload handler; sets cancel to 1 when the user keeps the program.
void Form_Unload(Plot& window, int& cancel);

/// Keeps the open site's unsaved edits, asking nothing: when the site was
/// opened through the chooser (the map-only view included; never after a
/// clipboard start), holds anything and holds edits that neither its saved
/// files nor the last copy of this run hold, the whole site goes into a copy
/// of its own beside the hour folders of its backups
/// (SiteFolder/TVXBAK<yyyymmdd>/SESSION-<hhmmss>, session_copy.h), which
/// opens as a site. A copy that fails is written to the standard error
/// output with the file and the reason, and leaves nothing behind. The
/// session manager's request to save runs this; the program goes on.
void keepSessionCopy();

/// The end of the desktop session (SIGTERM, SIGHUP or SIGINT, as at log-out),
/// also while a dialog is open: stops the GPS poll, keeps the site's unsaved
/// edits (keepSessionCopy), then writes the tile list, removes
/// the local raster copies and the wheel hook without a message, and ends
/// every event loop, those of open dialogs included, so the program ends.
void endSession();

/// The end of the desktop session when the display went first and the
/// process ends right after: the steps of endSession that need no display,
/// without a message: the site's unsaved edits kept (keepSessionCopy), then
/// the tile list written and the local raster copies removed.
void endSessionWithoutDisplay();

/// Wires Form_Unload to the window's Unload event.
void wireShutdown(Plot& window);

}  // namespace tavelcor
