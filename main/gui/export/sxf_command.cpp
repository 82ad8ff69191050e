// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/export/export_commands.h"

#include "main/core/export/sxf_file.h"
#include "main/core/site/site_file_result.h"
#include "main/core/state/settings.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"

namespace tavelcor {
namespace {

// The switches and marker buttons of the main window the sections read.
sxf::SxfView sxfViewOf(Plot& window, bool includeHidden)
{
    // The view is a snapshot of the window's switches and marker buttons, taken when the file is
    // written. The checks copied are the ones the SXF sections read.
    const WindowPlotFace face(window);
    sxf::SxfView view;
    view.includeHidden = includeHidden;
    view.check1 = face.checkValue(1);
    view.check2 = face.checkValue(2);
    view.check6 = face.checkValue(6);
    view.check12 = face.checkValue(12);
    view.check14 = face.checkValue(14);
    view.check15 = face.checkValue(15);
    view.check16 = face.checkValue(16);
    view.markMode = SxfMarkMode;
    // The symbol arrays are filled from 1 to kSymbolCount; entry 0 keeps its default value.
    for (int m = 1; m <= kSymbolCount; ++m) {
        view.symbolCaption[std::size_t(m)] = face.symbolCaption(m);
        view.symbolColorRgb[std::size_t(m)] = face.symbolColor(m);
    }
    return view;
}

}  // namespace

void sxfmake(Plot& window)
{
    // Only Yes includes hidden elements; any other answer leaves them out.
    const bool includeHidden =
        platform::MsgBox(QStringLiteral("非表示要素も出力しますか？　する＝「はい」 　しない＝「いいえ」"),
                         platform::MsgButtons::YesNo)
        == platform::MsgResult::Yes;
    // Unlike the SIMA command, this one does not ask about replacing a file itself. A cancelled
    // choice ends the command with no message.
    const std::optional<QString> path =
        chooseExportFile(window, QStringLiteral("SXF ファイル|*.SFC"), QStringLiteral("TAVELCOR.SFC"),
                         ReplaceQuestion::Asked);
    if (!path)
        return;
    // Only a failure is reported; a successful write ends silently.
    if (const WriteResult written = sxf::writeSxfFile(*path, sxfViewOf(window, includeHidden)); written.failed())
        platform::MsgBox(saveFailedMessage(written));
}

}  // namespace tavelcor
