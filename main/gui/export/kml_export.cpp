// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/export/kml_export.h"

#include "main/core/export/kml_handover.h"
#include "main/core/site/site_file_result.h"
#include "main/core/state/program_state.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "main/gui/window/start_form.h"
#include "platform/core/prompt/prompter.h"
#include "platform/gui/canvas/canvas.h"

#include <exception>
#include <optional>

namespace tavelcor {

QString kmlFailureMessage()
{
    return QStringLiteral("データが多すぎます。表示範囲を絞ってください。");
}

KmlInput kmlInputOf(render::PlotFace& face, const QString& header)
{
    KmlInput input;
    input.header = header;
    KmlSwitches& s = input.switches;
    s.check1 = face.checkValue(1);
    s.check2 = face.checkValue(2);
    s.check3 = face.checkValue(3);
    s.check6 = face.checkValue(6);
    s.check12 = face.checkValue(12);
    s.check13 = face.checkValue(13);
    s.check15 = face.checkValue(15);
    s.check17 = face.checkValue(17);
    input.scaleLeft = face.picture().ScaleLeft();
    input.scaleTop = face.picture().ScaleTop();
    input.pointShown = [&face](int i) { return PointShown(face, i); };
    return input;
}

void Kml_SAVE(Plot& window)
{
    WindowPlotFace face(window);
    Start& splash = start();
    splash.setCaption(QStringLiteral("KMLを作成しています"));
    splash.Label1.setVisible(false);
    splash.Show();
    const QString path = SiteFolder + QStringLiteral("Tavelcor.KML");
    QString reason;
    const bool written = justsc(face) && saveKmlDocument(path, kmlInputOf(face, window.Label4.Caption()), &reason);
    if (!written) {
        // A file that could not be written (a full disk) is named as the
        // saves name it; a document that could not be made gets the
        // export's own message.
        platform::MsgBox(reason.isEmpty() ? kmlFailureMessage()
                                          : saveFailedMessage({WriteOutcome::Failed, path, reason}));
        splash.Hide();
        return;
    }
    splash.Hide();
    if (handOverToGlobeViewer(path) == HandOver::OpenFailed) {
        platform::MsgBox(kmlFailureMessage());
        splash.Hide();
    }
}

void Command82_Click(Plot& window)
{
    try {
        Kml_SAVE(window);
    } catch (const std::exception&) {
        // Memory ran out while the document was built: the file was not
        // written, and the export ends as any other failed export.
        platform::MsgBox(kmlFailureMessage());
        if (startForm().isLoaded())
            start().Hide();
    }
    window.Picture1.SetFocus();
}

}  // namespace tavelcor
