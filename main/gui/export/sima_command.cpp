// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/export/export_commands.h"

#include "main/core/export/sima_registration.h"
#include "main/core/site/site_file_result.h"
#include "main/core/state/export_state.h"
#include "main/core/state/pointer_state.h"
#include "main/gui/export/simasave.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/text/numbers.h"

#include <optional>

namespace tavelcor {
namespace {

// Chooses what the target writes (steps up to the redraw); false when the
// registration ends there.
bool chooseForTarget(int target, bool renumber, sima::Selection& selection)
{
    // When chooseParcels finds nothing to write for this target, the user is asked to select
    // parcels first and the registration ends before any file dialog opens.
    if (!sima::chooseParcels(target, selection)) {
        platform::MsgBox(QStringLiteral("先に画地を選択してください"));
        return false;
    }
    // Only the whole-site target skips the redraw between choosing parcels and choosing
    // coordinates; every target gets the redraw after the coordinates.
    if (target != sima::kTargetAll)
        crtplot();
    sima::chooseCoordinates(target, renumber, selection);
    // Only the target that takes selected parcels with nearby points reads the radius from the
    // dialog's Text1. The dialog's 登録 button puts 50 back into Text1 when the value is outside 1
    // to 999.
    if (target == sima::kTargetSelectedNear)
        sima::addNearCoordinates(platform::Val(simasave().Text1.Text()), selection);
    crtplot();
    DragZoomArmed = 0;
    return true;
}

// Writes the file after the questions; false when the user declined to
// replace an existing file.
bool writeChosen(int target, bool renumber, const sima::Selection& selection, const QString& path)
{
    // Cancel on the replace question returns false, so Command1_Click returns without moving the
    // focus back to the picture.
    if (platform::fileExists(path)
        && platform::MsgBox(existingFileQuestion(path), platform::MsgButtons::OkCancel)
               == platform::MsgResult::Cancel)
        return false;
    sima::SimaFileOptions options;
    // The view-coordinates target writes no parcels. The && then skips the location question
    // entirely.
    options.writeParcels = target != sima::kTargetViewCoordinates;
    options.withLocation = options.writeParcels && platform::askYesNo(QStringLiteral("所在を追記しますか?"));
    options.renumber = renumber;
    // Numbering starts from the stored start numbers. Only a successful write advances them to
    // written.next, so the next registration continues where this one ended.
    options.numbers = {SimaZahyoStart, SimaKakuchiStart};
    const sima::SimaWriteResult written = sima::writeSimaRegistration(path, selection, options);
    // A failed write still returns true: the caller restores the focus, and the start numbers stay
    // as they were.
    if (written.file.failed()) {
        platform::MsgBox(saveFailedMessage(written.file));
        return true;
    }
    SimaZahyoStart = written.next.zahyoStart;
    SimaKakuchiStart = written.next.kakuchiStart;
    return true;
}

}  // namespace

QString renumberingTooLargeMessage()
{
    return QStringLiteral("座標登録番号が500000を超えます。座標登録開始番号を小さくしてください");
}

void Command1_Click(Plot& window)
{
    // SimaCancel is cleared before the dialog opens. The dialog's CANCEL button and its close box
    // both set it to 9.
    SimaCancel = 0;
    simasave().ShowModal();
    if (SimaCancel == 9)
        return;
    // Any stored target outside 1 to 6 is treated as the whole site. For example, 0 or 7 both
    // become kTargetAll.
    const int target = SimaTarget >= 1 && SimaTarget <= 6 ? SimaTarget : int(sima::kTargetAll);
    const bool renumber = SimaCompress == 1;
    sima::Selection selection;
    if (!chooseForTarget(target, renumber, selection))
        return;
    // The check runs only when renumbering. It uses the coordinate start number and the count of
    // coordinates the selection would write.
    if (renumber && !sima::renumberingFits(SimaZahyoStart, sima::writtenCoordinateCount(selection))) {
        platform::MsgBox(renumberingTooLargeMessage());
        window.Picture1.SetFocus();
        return;
    }
    // The command asks before it replaces a file itself; Cancel there ends it.
    const std::optional<QString> path = chooseExportFile(
        window, QStringLiteral("SIMA ファイル|*.SIM"), QStringLiteral("TAVELCOR.SIM"), ReplaceQuestion::ByTheCommand);
    // With no path chosen, nothing is written and the focus still returns to the picture.
    if (path && !writeChosen(target, renumber, selection, *path))
        return;
    window.Picture1.SetFocus();
}

}  // namespace tavelcor
