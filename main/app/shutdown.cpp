// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/shutdown.h"

#include "main/app/app_context.h"
#include "main/app/own_copies.h"
#include "main/app/plot_procedures.h"
#include "main/app/save_command.h"
#include "main/app/session_copy.h"
#include "main/app/site_state.h"
#include "main/core/site/sima_file.h"
#include "main/core/site/tile_list.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/site_tables.h"
#include "main/gui/render/wheel_zoom.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/system/folders.h"
#include "platform/gui/forms/form_holder.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tavelcor {

namespace {

const QString kResultsWindowName = QStringLiteral("stdisp");

// The numeric style's part that makes the second button the one Enter
// presses.
constexpr int kSecondButtonByDefault = 256;

// Yes and No, No pressed by Enter: ending without the edits is never the
// answer of a key pressed in haste.
constexpr int kUnsavedEditsQuestionStyle = static_cast<int>(platform::MsgButtons::YesNo)
                                           + static_cast<int>(platform::MsgIcon::Exclamation)
                                           + kSecondButtonByDefault;

// The calculation results window goes once the site is saved (or the save
// given up) and the close goes on: after a failed save it stays with the
// program. It belongs to the survey part and is found by its name among the
// loaded windows, so nothing here depends on that part.
void unloadResultsWindow()
{
    platform::FormHolderBase* holder = platform::holderOfLoadedForm(kResultsWindowName);
    if (holder != nullptr && !platform::Unload(*holder->loadedForm()))
        holder->destroy();
}

// The local copies of network rasters go at every close. A folder that
// cannot be removed (a file in use) is named in a message; closing goes on.
void removeRasterCopies()
{
    const QString rasterCopies = platform::localRasterFolder();
    if (platform::folderExists(rasterCopies) && !platform::removeFolderTree(rasterCopies))
        platform::MsgBox(rasterCopies + QStringLiteral(" を削除できませんでした"));
}

// The tile list is rewritten when it holds names; a list that cannot be
// written is named in a message, with why, and the old file stays.
void saveTileList()
{
    QString reason;
    if (TileCacheCount > 0 && !writeTileList(&reason))
        platform::MsgBox(WorkFolder + QStringLiteral("/Eld.AR2 に書き込めませんでした") + u'\n' + reason);
}

// Every loaded window but the main window, which is unloading already. A
// window that refuses is destroyed: the program ends all the same.
void unloadOtherWindows(const Plot& window)
{
    for (platform::FormHolderBase* holder = platform::FormHolderBase::first(); holder != nullptr;
         holder = holder->next()) {
        platform::Form* form = holder->loadedForm();
        if (form == nullptr || form == &window)
            continue;
        if (!platform::Unload(*form))
            holder->destroy();
    }
}

// True when the open site holds anything to keep: a named coordinate that
// the site's ZAHYO.SIM would hold, a parcel, or a row of any table. A
// map-only view that nobody drew on holds nothing (its two unnamed corner
// coordinates only span the map).
bool siteHoldsData()
{
    if (KakuchiCount > 0 || PointCount > 0 || LineNext > 1 || TegakiCount > 0 || TxtCount > 0)
        return true;
    const int top = std::min(ZahyoMax, kZahyoTop);
    for (int n = 1; n <= top; ++n) {
        const QString& name = std::as_const(ZahyoName)[n];
        if (!name.trimmed().isEmpty() && isWrittenZahyoName(name))
            return true;
    }
    return false;
}

// The copy of the site as the session leaves it, whichever way it was opened
// (its sign file, a SIMA file, a map XML file, a format-2000 set, the
// map-only view), when it holds unsaved edits; nothing is asked. Skipped
// when there is nothing to keep; Failed with the file and the reason.
WriteResult keepCopyOf(Plot& window)
{
    if (SiteMode != 1 || SiteFolder.isEmpty() || !siteHoldsData())
        return {WriteOutcome::Skipped, {}, {}};
    return keepSessionCopyAt(window, currentDateTime());
}

// After the copy of an end: a copy kept holds all of the run's work, and an
// end with nothing unsaved leaves none at risk; either way this run's other
// copies that say "unsaved" are noted "held" (own_copies.h).
void noteWorkHeldAfter(const WriteResult& kept)
{
    if (plotRunState().copiesAtRisk.isEmpty())
        return;
    if (kept.outcome == WriteOutcome::Written)
        noteWorkHeld(kept.path);
    else if (kept.outcome == WriteOutcome::Skipped && !siteHasUnsavedEdits())
        noteWorkHeld();
}

// The end of the session keeps the copy with nobody there to read a
// message: a failure is written to the standard error output, where the
// session's log keeps it.
void keepCopyAtTheSessionEnd(Plot& window)
{
    const WriteResult kept = keepCopyOf(window);
    noteWorkHeldAfter(kept);
    if (!kept.failed())
        return;
    const QString report = QStringLiteral("tavelcor: セッション終了時のバックアップに失敗しました: ") + kept.path
                           + QStringLiteral(": ") + kept.error + QStringLiteral("\n");
    std::fputs(report.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// A close that goes on keeps what its save left unwritten (all of it when
// the dialog was cancelled, a question answered No or a file of another
// name chosen; the coordinates when No was answered to writing them) as at
// the end of the session; after a save that wrote everything the
// comparison finds nothing and writes nothing. A copy that cannot be made
// (the site's folder gone with its drive or renamed, a full disk, a
// read-only share) matters only where the run holds edits its files do not
// hold (siteHasUnsavedEdits): then the file and the reason
// are said on screen with the question whether to end without the edits,
// and No (the default) keeps the program, so that the user can save them
// elsewhere; Yes ends it knowingly, so that nobody is kept from ending by a
// stray edit on media that take none. With no such edits nothing is lost
// and the close goes on. False keeps the program.
bool keptAtTheClose(Plot& window)
{
    const WriteResult kept = keepCopyOf(window);
    noteWorkHeldAfter(kept);
    if (!kept.failed() || !siteHasUnsavedEdits())
        return true;
    const QString question = failureMessage(QStringLiteral("終了時のバックアップに失敗しました"), kept)
                             + QStringLiteral("\n保存していない編集があります。保存しないでプログラムを終了しますか？"
                                              "\nいいえ: 終了せずに、保存先を選んで保存できます");
    return platform::MsgBox(question, kUnsavedEditsQuestionStyle) == platform::MsgResult::Yes;
}

// The save command of a site at the close, with the GPS poll stopped while
// it writes, then the copy of what it left unwritten. A save that failed
// (its message is shown) or a copy that could not be made (keptAtTheClose)
// leaves the poll as it was and returns false: the program then stays, so
// that the user can save elsewhere rather than lose the edits since the
// last save.
bool saveBeforeClosing(Plot& window)
{
    const bool polling = window.Timer1.Enabled();
    window.Timer1.setEnabled(false);
    const bool goesOn = saveSite(window) != SaveEnd::Failed && keptAtTheClose(window);
    if (!goesOn)
        window.Timer1.setEnabled(polling);
    return goesOn;
}

}  // namespace

void Form_Unload(Plot& window, int& cancel)
{
    if (platform::MsgBox(QStringLiteral("プログラムを終了します。よろしいですか？"), platform::MsgButtons::OkCancel)
        != platform::MsgResult::Ok) {
        cancel = 1;
        return;
    }
    Bbc(0);
    if (SiteMode == 1 && !saveBeforeClosing(window)) {
        cancel = 1;
        return;
    }
    // Only a close that goes on to the end gives up the local raster copies
    // and the results window: after a failed save or copy the program
    // stays, and its backgrounds and results with it.
    removeRasterCopies();
    unloadResultsWindow();
    saveTileList();
    UnhookWheel();
    unloadOtherWindows(window);
}

namespace {

// The steps of the end that need no display, after the copy of the edits:
// the quiet steps of a close (nobody is there to read a message).
void endWithoutDisplay(Plot& window)
{
    keepCopyAtTheSessionEnd(window);
    if (TileCacheCount > 0)
        static_cast<void>(writeTileList());
    platform::removeFolderTree(platform::localRasterFolder());
}

}  // namespace

void keepSessionCopy()
{
    if (Plot* window = plotForm().ifLoaded())
        keepCopyAtTheSessionEnd(*window);
}

void endSessionWithoutDisplay()
{
    if (Plot* window = plotForm().ifLoaded())
        endWithoutDisplay(*window);
}

void endSession()
{
    if (Plot* window = plotForm().ifLoaded()) {
        window->Timer1.setEnabled(false);
        endWithoutDisplay(*window);
        UnhookWheel();
    }
    // Every event loop ends, those of open dialogs too; what a dialog's
    // caller does next sees it cancelled, and a dialog shown after this
    // returns at once. The executable then unloads every window and ends.
    QCoreApplication::exit(0);
}

void wireShutdown(Plot& window)
{
    window.Unload = [&window](int& cancel) { Form_Unload(window, cancel); };
}

}  // namespace tavelcor
