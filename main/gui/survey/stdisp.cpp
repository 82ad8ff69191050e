// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/survey/stdisp.h"

#include "geodesy/format_fixed.h"
#include "main/core/state/settings.h"
#include "main/core/state/survey_state.h"
#include "main/gui/render/print_dialog.h"
#include "main/gui/render/wheel_zoom.h"
#include "main/gui/survey/survey_services.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/clipboard.h"
#include "platform/core/text/numbers.h"

#include <cmath>

namespace tavelcor {

namespace {

// Set on the window and on every control in design, and again on Text1 at each load and
// activation.
const QString kFontName = QStringLiteral("ＭＳ ゴシック");
const QString kCrLf = QStringLiteral("\r\n");
// The background settings window, closed whenever this window is activated.
const QString kBackgroundWindowName = QStringLiteral("Haikei");
// The panel stands this far left of the window's right edge.
constexpr double kPanelRightGap = 600.0;

// True only for modes 1, 2, 3 and 34, the modes reportHeader names.
bool headedMode(int mode)
{
    return !reportHeader(mode).isEmpty();
}

// Looks the window up by its form name and unloads it only if it is loaded; otherwise it does
// nothing.
void unloadBackgroundWindow()
{
    if (platform::FormHolderBase* holder = platform::holderOfLoadedForm(kBackgroundWindowName))
        platform::Unload(*holder->loadedForm());
}

}  // namespace

// Header line of each right-click mode; any other mode gets an empty string, so its lines are
// appended without a header.
QString reportHeader(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("TAVELCOR 放射状逆計算");
    case 2: return QStringLiteral("TAVELCOR 連続逆計算");
    case 3: return QStringLiteral("TAVELCOR 垂線チェック");
    case 34: return QStringLiteral("TAVELCOR ４点交点");
    default: return {};
    }
}

// Window width for a report font size: 12 gives 10460, 9 gives 8200, 14 gives 12800.
double reportWindowWidth(int fontSize)
{
    switch (fontSize) {
    case 13: return 11600.0;
    case 12: return 10460.0;
    case 11: return 10300.0;
    case 10: return 9450.0;
    default: return fontSize < 10 ? 8200.0 : 12800.0;
    }
}

Stdisp::Stdisp() : platform::Form(QStringLiteral("stdisp"))
{
    design();
    wire();
}

Stdisp::~Stdisp() = default;

void Stdisp::design()
{
    setCaption(QStringLiteral("KESTRO 計算結果"));
    setBorderStyle(platform::FormBorder::Sizable);
    setClientSize(kClientWidth, kClientHeight);
    setMenuBar({&p_out, &get_txt, &stclose, &hikizan});
    Text1.setMultiLine(true);
    Text1.Move(0.0, 0.0, kClientWidth, kClientHeight);
    Text1.ZOrder(1);  // the distance panel opens over the report
    designPanel();
    setFontName(kFontName);
    // Bases that are not platform::Control are skipped by the dynamic_cast and keep their own
    // font.
    for (platform::ControlBase* base : controls()) {
        if (auto* control = dynamic_cast<platform::Control*>(base))
            control->setFontName(kFontName);
    }
}

// The distance panel: three labelled fields in a row (computed, measured,
// difference), the direction word beside them, its close button and a rule
// under them.
void Stdisp::designPanel()
{
    // Hidden until "hikizan" opens it; it stands over the report because Text1 is sent to the
    // back.
    Frame1.Move(0.0, 120.0, kPanelWidth, kPanelHeight);
    Frame1.setCaption(QString());
    Frame1.setVisible(false);
    const struct {
        platform::Label* label;
        platform::TextBox* field;
        const char16_t* caption;
    } columns[] = {{&Label1, &Text2, u"計算距離"}, {&Label2, &Text3, u"測定距離"}, {&Label3, &Text4, u"補正距離"}};
    // Column lefts step by 1620, giving 120, 1740 and 3360; after the loop left is 4980, where
    // Text5 goes.
    double left = 120.0;
    for (const auto& column : columns) {
        column.label->setCaption(QString::fromUtf16(column.caption));
        column.label->Move(left, 200.0, 1500.0, 255.0);
        column.field->Move(left, 500.0, 1500.0, 330.0);
        left += 1620.0;
    }
    Text5.Move(left, 500.0, 1000.0, 330.0);
    Command1.setCaption(QStringLiteral("閉じる"));
    Command1.Move(6120.0, 460.0, 1095.0, 420.0);
    // The rule runs from 120 to 7215, the right edge of the close button (6120 + 1095).
    Line1.setX1(120.0);
    Line1.setY1(1050.0);
    Line1.setX2(7215.0);
    Line1.setY2(1050.0);
}

void Stdisp::wire()
{
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    get_txt.Click = [this] { get_txt_Click(); };
    p_out.Click = [this] { p_out_Click(); };
    stclose.Click = [this] { stclose_Click(); };
    hikizan.Click = [this] { hikizan_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Text3.Change = [this] { Text3_Change(); };
    Text1.KeyPress = [this](int& keyAscii) { Text1_KeyPress(keyAscii); };
}

void Stdisp::SetWindowTop(platform::Form& window)
{
    SetTopMost(window);
}

void Stdisp::Form_Load()
{
    SetWindowTop(*this);
    // At the main window's bottom-left corner; without a main window the
    // window keeps its designed place.
    if (const Plot* main = plotForm().ifLoaded())
        Move(main->Left(), main->Top() + main->Height() - Height());
    // The width follows the font size and replaces the designed width.
    setWidth(reportWindowWidth(tavelcor::FontSize));
    Text1.setFontSize(tavelcor::FontSize);
    Text1.setFontName(kFontName);
    // Assigns rather than appends, so a headed mode starts the report afresh with its header;
    // HeaderMode records the mode so takeMessages does not add the header twice.
    if (headedMode(RclickMode))
        ResultText = reportHeader(RclickMode) + kCrLf;
    HeaderMode = RclickMode;
}

void Stdisp::Form_Activate()
{
    // A minimized window is left as it is, and no pending lines are taken.
    if (windowState() == platform::WindowState::Minimized)
        return;
    unloadBackgroundWindow();
    setWindowState(platform::WindowState::Normal);
    Text1.setFontSize(tavelcor::FontSize);
    Text1.setFontName(kFontName);
    const Plot* main = plotForm().ifLoaded();
    // While the main window has Option4 or Option5 set, pending lines stay in MsgText; with no
    // main window loaded they are taken.
    const bool keepsLines = main != nullptr && (main->Option4.Value() || main->Option5.Value());
    if (!keepsLines)
        takeMessages();
}

// Appends the pending lines under the header of the current mode, shows the
// report with the newest lines in view and empties MsgText.
void Stdisp::takeMessages()
{
    // A mode change separates blocks: going from mode 1 to mode 2 adds a blank line and then mode
    // 2's header, while coming from mode 0 adds no blank line.
    if (RclickMode != HeaderMode) {
        if (HeaderMode > 0)
            ResultText += kCrLf;
        HeaderMode = RclickMode;
        if (headedMode(RclickMode))
            ResultText += reportHeader(RclickMode) + kCrLf;
    }
    ResultText += MsgText;
    Text1.setText(ResultText);
    // The caret goes to the end so the newest lines are in view.
    Text1.setSelStart(static_cast<int>(ResultText.size()));
    // Emptied so the next activation does not append the same lines again.
    MsgText.clear();
}

void Stdisp::Form_Resize()
{
    // Keeps the report filling the whole client area.
    Text1.Move(0.0, 0.0, ScaleWidth(), ScaleHeight());
}

void Stdisp::get_txt_Click()
{
    platform::Clipboard& clipboard = surveyClipboard();
    clipboard.clear();
    clipboard.setText(ResultText);
    platform::MsgBox(QStringLiteral("計算結果をクリップボードにコピーしました"));
}

void Stdisp::p_out_Click()
{
    openPrintDialog(2, ResultText);
}

void Stdisp::stclose_Click()
{
    // A refused unload leaves the main window as it is; it is shown only once this window has
    // closed.
    if (!platform::Unload(*this))
        return;
    if (Plot* main = plotForm().ifLoaded())
        main->Show();
}

void Stdisp::hikizan_Click()
{
    // The computed distance is the clipboard text; Text3_Change reads its leading number with Val.
    Text2.setText(surveyClipboard().text());
    // Right-aligns the panel 600 left of the window's right edge, however wide the window is now.
    Frame1.setLeft(Width() - Frame1.Width() - kPanelRightGap);
    Frame1.setVisible(true);
    Frame1.ZOrder(0);
}

void Stdisp::Command1_Click()
{
    Frame1.setVisible(false);
}

void Stdisp::Text3_Change()
{
    const double computed = platform::Val(Text2.Text());
    const double measured = platform::Val(Text3.Text());
    Text4.setText(QString::fromStdString(geodesy::FormatFixed(std::fabs(computed - measured), 11, 3)));
    // The point must go further away while the computed distance is not
    // shorter than the measured one, else come nearer.
    Text5.setText(computed >= measured ? QStringLiteral("むこう") : QStringLiteral("こっち"));
}

// Any key typed in the report brings the main window up; the key itself is passed on unchanged.
void Stdisp::Text1_KeyPress(int&)
{
    if (Plot* main = plotForm().ifLoaded())
        main->Show();
}

// One holder for the whole run, created on first call.
platform::FormHolder<Stdisp>& stdispForm()
{
    static platform::FormHolder<Stdisp> holder;
    return holder;
}

void showReportWindow()
{
    Stdisp& window = stdisp();
    // A minimized report is restored only while a right-click mode is active (RclickMode above 0);
    // otherwise Show leaves it minimized.
    if (window.windowState() == platform::WindowState::Minimized && RclickMode > 0)
        window.setWindowState(platform::WindowState::Normal);
    window.Show();
}

}  // namespace tavelcor
