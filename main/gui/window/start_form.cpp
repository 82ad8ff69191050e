// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/window/start_form.h"

#include "platform/gui/desktop/screen.h"

namespace tavelcor {

namespace {

// The splash client area in the same units as the screen's twips below; the label inside it keeps
// 200 at each side, so 4500 - 400 gives a label 4100 wide.
constexpr double kStartWidth = 4500.0;
constexpr double kStartHeight = 1500.0;

}  // namespace

Start::Start() : platform::Form(QStringLiteral("START"))
{
    setCaption(QStringLiteral("背景ラスター準備中"));
    setBorderStyle(platform::FormBorder::FixedDialog);
    setClientSize(kStartWidth, kStartHeight);
    Label1.setCaption(QStringLiteral("起動準備中です"));
    Label1.setAlignment(2);
    Label1.Move(200.0, 500.0, kStartWidth - 400.0, 400.0);
    // Centred only when the primary screen's metrics are known, otherwise the form keeps its
    // default place; e.g. a 19200-wide screen and a 4600-wide form give left (19200 - 4600) / 2 =
    // 7300.
    if (const auto screen = platform::primaryScreenMetrics())
        Move((screen->widthTwips - Width()) / 2.0, (screen->heightTwips - Height()) / 2.0);
}

platform::FormHolder<Start>& startForm()
{
    // One holder for the whole run, built on the first call.
    static platform::FormHolder<Start> holder;
    return holder;
}

}  // namespace tavelcor
