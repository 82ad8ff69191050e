// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/background/kiyaku.h"

#include "main/core/background/web_services.h"
#include "main/gui/window/plot.h"
#include "platform/core/system/documents.h"

namespace tavelcor {

namespace {

// The gap, in twips, that the notice keeps from the main window's right edge and from its top edge
// when it is placed on activation.
constexpr double kInset = 100.0;
const QString kBathymetryAddress = QStringLiteral("https://www.gebco.net/");

}  // namespace

// The text is built from scratch on each call, so every load shows it once; lines end in CR LF for
// the multi-line text box, and the chart-usage sentence follows the bathymetry credit's address
// with no line break between them.
QString kiyakuText()
{
    QString text = QStringLiteral("地理院地図の利用にあたっては、「国土地理院コンテンツ利用規約」に従ってください。\r\n");
    text += QStringLiteral("小縮尺地図について\r\n");
    text += QStringLiteral("The bathymetric contours are derived from those contained within the GEBCO Digital ");
    text += QStringLiteral("Atlas, published by the BODC on behalf of IOC and IHO (2003) ");
    text += u'(' + kBathymetryAddress + u')';
    text += QStringLiteral("海域部は海上保安庁の承認を得て、同庁の海図を基に作成しています"
                           "（水路業務法第25条に基づく海図の複製の承認による）。");
    return text;
}

Kiyaku::Kiyaku() : platform::Form(QStringLiteral("kiyaku"))
{
    setCaption(QStringLiteral("地理院タイル利用規約"));
    setBorderStyle(platform::FormBorder::FixedToolWindow);
    setClientSize(kClientWidth, kClientHeight);
    Text1.setMultiLine(true);
    Text1.Move(120.0, 120.0, 4935.0, 1575.0);
    Command1.setCaption(QStringLiteral("国土地理院コンテンツ利用規約"));
    Command1.Move(120.0, 1800.0, 4935.0, 375.0);
    // The text is set in Load, not in the constructor, so it is written anew each time the form is
    // loaded.
    Load = [this] { Text1.setText(kiyakuText()); };
    Activate = [this] { Form_Activate(); };
    // The page opens in the browser; a failure to start it is passed over.
    Command1.Click = [] { static_cast<void>(platform::openUrl(webServices().termsPage)); };
}

void Kiyaku::Form_Activate()
{
    // Puts the notice into the main window's top-right corner, kInset in from both edges; when the
    // main window is not loaded, the notice stays where it is.
    if (Plot* window = plotForm().ifLoaded())
        Move(window->Left() + window->Width() - Width() - kInset, window->Top() + kInset);
}

// One holder for the whole run; kiyaku() reaches the form through it.
platform::FormHolder<Kiyaku>& kiyakuForm()
{
    static platform::FormHolder<Kiyaku> holder;
    return holder;
}

}  // namespace tavelcor
