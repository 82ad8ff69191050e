// SPDX-License-Identifier: LicenseRef-Tavelcor
// The calculation report window stdisp, driven as a user does: shown by a
// calculation that left its lines in MsgText, its menu bar clicked, the
// distance panel typed into.
#include "survey_fixture.h"
#include "tests/platform/gui/forms/menu_bar_click.h"

#include "main/core/state/print_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/survey_state.h"
#include "main/gui/render/print_dialog.h"


namespace tavelcor::surveytest {
namespace {

// Every report line, and the empty line between two header blocks, ends in CR LF; the expected
// strings are compared exactly, so building them with "\n" alone would never match.
const QString kCrLf = QStringLiteral("\r\n");

// Each test starts with the main window on screen, because report() activates it and the report
// window is placed against its corner.
class ReportWindow : public SurveyTest {
protected:
    void SetUp() override
    {
        SurveyTest::SetUp();
        shownPlot();
    }

    // A calculation step: its lines in MsgText, then the window shown over
    // the main window the user worked in.
    static Stdisp& report(const QString& lines)
    {
        activate(plot());
        // MsgText must hold the lines before showReportWindow() runs, since that call collects
        // them from there; tests then check whether MsgText was emptied or kept.
        MsgText = lines;
        showReportWindow();
        // While the window stays loaded, stdisp() gives the same form, so a reference kept from an
        // earlier report() call sees the text that later calls append.
        return stdisp();
    }

    // Clicks the menu bar item with the caption, as a user does.
    static void chooseFromBar(const QString& caption) { formstest::clickMenuBarItem(stdisp(), caption); }

    // Clears the field, focuses it and sends real key clicks so that the field's change handling
    // runs as for typed input; processEvents lets the results settle before the test reads the
    // other fields.
    static void typeInto(platform::TextBox& field, const QString& text)
    {
        field.setText(QString());
        field.SetFocus();
        QTest::keyClicks(field.widget(), text);
        QCoreApplication::processEvents();
    }
};

// Trace: mode 1 twice writes its header once, then R1 and R2; switching to mode 2 adds one empty
// line, the mode-2 header and C1. HeaderMode keeps the mode whose header was written last, and a
// repeat of that mode writes no header.
TEST_F(ReportWindow, HeadersAreWrittenOncePerModeWithAnEmptyLineBetween)
{
    RclickMode = 1;
    report(QStringLiteral("R1") + kCrLf);
    Stdisp& w = report(QStringLiteral("R2") + kCrLf);
    const QString radial = QStringLiteral("TAVELCOR 放射状逆計算") + kCrLf + QStringLiteral("R1") + kCrLf
                           + QStringLiteral("R2") + kCrLf;
    EXPECT_EQ(w.ResultText, radial);
    RclickMode = 2;
    report(QStringLiteral("C1") + kCrLf);
    const QString both = radial + kCrLf + QStringLiteral("TAVELCOR 連続逆計算") + kCrLf + QStringLiteral("C1") + kCrLf;
    EXPECT_EQ(w.ResultText, both);
    EXPECT_EQ(w.Text1.Text(), both);
    EXPECT_EQ(w.Text1.SelStart(), both.size()) << "the caret at the end, the newest lines in view";
    EXPECT_TRUE(MsgText.isEmpty()) << "taken over";
    EXPECT_EQ(w.HeaderMode, 2);
}

// reportHeader maps a mode number to its header line; of the values tried, only 1, 2, 3 and 34
// have one, and 0, 4, 5 and 32 give an empty string, which the other tests treat as a mode without
// a header.
TEST_F(ReportWindow, HeadersOfEveryMode)
{
    EXPECT_EQ(reportHeader(1), QStringLiteral("TAVELCOR 放射状逆計算"));
    EXPECT_EQ(reportHeader(2), QStringLiteral("TAVELCOR 連続逆計算"));
    EXPECT_EQ(reportHeader(3), QStringLiteral("TAVELCOR 垂線チェック"));
    EXPECT_EQ(reportHeader(34), QStringLiteral("TAVELCOR ４点交点"));
    for (int mode : {0, 4, 5, 32})
        EXPECT_TRUE(reportHeader(mode).isEmpty()) << mode;
}

// Mode 3 writes its header and A; the switch to mode 0 adds the empty line but no header before B.
// A second report in mode 0 appends C straight after B, with no further empty line, because the
// mode did not change.
TEST_F(ReportWindow, AModeWithoutHeaderOnlyAppends)
{
    RclickMode = 3;
    report(QStringLiteral("A") + kCrLf);
    RclickMode = 0;
    Stdisp& w = report(QStringLiteral("B") + kCrLf);
    EXPECT_EQ(w.ResultText, QStringLiteral("TAVELCOR 垂線チェック") + kCrLf + QStringLiteral("A") + kCrLf + kCrLf
                                + QStringLiteral("B") + kCrLf);
    report(QStringLiteral("C") + kCrLf);
    EXPECT_TRUE(w.ResultText.endsWith(QStringLiteral("B") + kCrLf + QStringLiteral("C") + kCrLf));
}

// When the first report has no header, nothing comes before X; a later switch to mode 34 writes
// its header directly after X, with no empty line between them.
TEST_F(ReportWindow, OpenedWithoutAHeaderModeNoEmptyLineComesFirst)
{
    RclickMode = 0;
    Stdisp& w = report(QStringLiteral("X") + kCrLf);
    EXPECT_EQ(w.ResultText, QStringLiteral("X") + kCrLf);
    RclickMode = 34;
    report(QStringLiteral("Y") + kCrLf);
    EXPECT_EQ(w.ResultText, QStringLiteral("X") + kCrLf + QStringLiteral("TAVELCOR ４点交点") + kCrLf
                                + QStringLiteral("Y") + kCrLf);
}

// The same scenario runs once with Option5 and once with Option4 chosen; with either one, a later
// report() leaves the shown text and ResultText as they were and leaves the new lines waiting in
// MsgText.
TEST_F(ReportWindow, WithParcelOrCopyChosenActivationLeavesTheReportAndTheLines)
{
    for (platform::OptionButton* option : {&plot().Option5, &plot().Option4}) {
        RclickMode = 1;
        Stdisp& w = report(QStringLiteral("R1") + kCrLf);
        const QString before = w.Text1.Text();
        option->setValue(true);
        RclickMode = 2;
        report(QStringLiteral("keep") + kCrLf);
        EXPECT_EQ(w.Text1.Text(), before) << option->Name().toStdString();
        EXPECT_EQ(w.ResultText, before);
        EXPECT_EQ(MsgText, QStringLiteral("keep") + kCrLf) << option->Name().toStdString();
        // Selecting Option33 and unloading the window resets both the choice and the report, so
        // the next pass opens a fresh window.
        plot().Option33.setValue(true);
        platform::Unload(w);
        platform::destroyPendingForms();
    }
}

// Font size to expected width: sizes of 9 and below share 8200 and sizes of 14 and above share
// 12800, so the rows for 6 and 20 check both clamped ends of the table.
TEST_F(ReportWindow, WidthFollowsTheLetterSize)
{
    const struct {
        int fontSize;
        double width;
    } rows[] = {{13, 11600}, {12, 10460}, {11, 10300}, {10, 9450}, {9, 8200}, {6, 8200}, {14, 12800}, {20, 12800}};
    for (const auto& row : rows) {
        // FontSize is set before stdisp() builds the window, and each window is unloaded at the
        // end of its pass, so every pass measures a window built for its own size.
        FontSize = static_cast<std::int16_t>(row.fontSize);
        EXPECT_EQ(reportWindowWidth(row.fontSize), row.width);
        Stdisp& w = stdisp();
        EXPECT_NEAR(w.Width(), row.width, 15.0) << row.fontSize;
        // The expected size is the font size turned into pixels and back into points, so any
        // rounding in that round trip is part of the expected value.
        EXPECT_EQ(w.Text1.FontSize(), platform::fontPointsOfPixels(platform::fontPixels(row.fontSize)));
        EXPECT_NEAR(w.Text1.Width(), w.ScaleWidth(), 15.0) << "the report fills the client area";
        EXPECT_NEAR(w.Text1.Height(), w.ScaleHeight(), 15.0);
        platform::Unload(w);
        platform::destroyPendingForms();
    }
}

TEST_F(ReportWindow, OpensAtTheMainWindowsBottomLeftCornerAboveTheOtherWindows)
{
    // An empty report still opens the window, which is all the placement checks need: the left
    // edges line up and the bottom edges line up with the main window.
    Stdisp& w = report(QString());
    EXPECT_EQ(w.Caption(), QStringLiteral("KESTRO 計算結果"));
    EXPECT_TRUE(w.TopMost());
    EXPECT_NEAR(w.Left(), plot().Left(), 15.0);
    EXPECT_NEAR(w.Top() + w.Height(), plot().Top() + plot().Height(), 15.0);
    EXPECT_NEAR(w.ScaleHeight(), Stdisp::kClientHeight, 15.0) << "the menu bar lies above the client area";
    EXPECT_FALSE(w.Frame1.Visible()) << "the distance panel opens hidden";
    EXPECT_EQ(w.Text1.FontName(), QStringLiteral("ＭＳ ゴシック"));
}

// The copy takes ResultText and not what the text box shows: the box is overwritten before the
// copy, yet the clipboard still gets the header and the collected line.
TEST_F(ReportWindow, CopyPutsTheCollectedReportOnTheClipboard)
{
    RclickMode = 1;
    Stdisp& w = report(QStringLiteral("S= 12.345") + kCrLf);
    w.Text1.setText(QStringLiteral("edited by the user"));
    clipboard.setText(QStringLiteral("old"));
    // The confirmation that the copy raises is scripted before the click, with its exact text, and
    // is answered with Ok.
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("計算結果をクリップボードにコピーしました"));
    chooseFromBar(QStringLiteral("全てコピー"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("TAVELCOR 放射状逆計算") + kCrLf + QStringLiteral("S= 12.345") + kCrLf);
}

// Closing takes the window and its HeaderMode with it, so the next report() loads a new window
// whose ResultText starts with a header again, even though the mode is unchanged.
TEST_F(ReportWindow, ClosingDiscardsTheReportAndTheNextOneStartsWithAFreshHeader)
{
    RclickMode = 1;
    report(QStringLiteral("first") + kCrLf);
    chooseFromBar(QStringLiteral("閉じる"));
    platform::destroyPendingForms();
    EXPECT_FALSE(stdispForm().isLoaded());
    EXPECT_TRUE(plot().Visible());
    // An empty MsgText still gets the header written, and the text box shows the same text as
    // ResultText.
    report(QString());
    EXPECT_EQ(stdisp().ResultText, QStringLiteral("TAVELCOR 放射状逆計算") + kCrLf);
    EXPECT_EQ(stdisp().Text1.Text(), stdisp().ResultText);
}

// The simple-print item fills the shared PrintKind and PrintText and then shows the print window;
// PrintText is the whole collected report.
TEST_F(ReportWindow, PrintingHandsTheReportToThePrintWindowAsPlainText)
{
    RclickMode = 2;
    report(QStringLiteral("line") + kCrLf);
    chooseFromBar(QStringLiteral("簡易印刷"));
    EXPECT_EQ(PrintKind, 2);
    EXPECT_EQ(PrintText, stdisp().ResultText);
    ASSERT_TRUE(prtoutForm().isLoaded());
    EXPECT_TRUE(prtout().Visible());
}

// Opening the panel copies the clipboard value into Text2; typing into Text3 recomputes Text4 and
// Text5 from the two values.
TEST_F(ReportWindow, TheDistancePanelTellsHowFarAndWhichWay)
{
    Stdisp& w = report(QString());
    clipboard.setText(QStringLiteral("10.000"));
    chooseFromBar(QStringLiteral("距離計算"));
    ASSERT_TRUE(w.Frame1.Visible());
    EXPECT_EQ(w.Text2.Text(), QStringLiteral("10.000"));
    // The panel's left edge lies kPanelWidth plus 600 in from the window's right side.
    EXPECT_NEAR(w.Frame1.Left(), w.Width() - Stdisp::kPanelWidth - 600.0, 15.0);
    // The widget found at the panel's centre must be the panel or one of its children, which shows
    // that the panel is stacked above the report text box.
    QWidget* inFront = w.window()->childAt(w.Frame1.widget()->geometry().center());
    EXPECT_TRUE(inFront == w.Frame1.widget() || w.Frame1.widget()->isAncestorOf(inFront))
        << "the panel lies over the report";
    // The difference is shown as a magnitude, right-aligned to 11 characters with three decimals:
    // 10.000 against 9.990 and the reverse both give 0.010, but with opposite way words. Equal
    // values give 0.000 with the first word. In "12.5m" only the leading number is read, "abc"
    // reads as 0, and so the difference is 12.500.
    const struct {
        const char16_t* computed;
        const char16_t* measured;
        const char16_t* difference;
        const char16_t* way;
    } rows[] = {
        {u"10.000", u"9.990", u"      0.010", u"むこう"},
        {u"9.990", u"10.000", u"      0.010", u"こっち"},
        {u"10.000", u"10", u"      0.000", u"むこう"},
        {u"12.5m", u"abc", u"     12.500", u"むこう"},  // leading numbers; none reads 0
    };
    for (const auto& row : rows) {
        w.Text2.setText(QString::fromUtf16(row.computed));
        typeInto(w.Text3, QString::fromUtf16(row.measured));
        EXPECT_EQ(w.Text4.Text(), QString::fromUtf16(row.difference)) << QString::fromUtf16(row.measured).toStdString();
        EXPECT_EQ(w.Text5.Text(), QString::fromUtf16(row.way)) << QString::fromUtf16(row.measured).toStdString();
    }
    // Command1 hides the panel again.
    click(w.Command1);
    EXPECT_FALSE(w.Frame1.Visible());
}

// The background settings window of the background part, as far as the
// report window sees it: a window of that name.
class Haikei : public platform::Form {
public:
    // A form with no content, registered under the name Haikei; the tests only check whether it is
    // still loaded.
    Haikei() : platform::Form(QStringLiteral("Haikei")) {}
};

platform::FormHolder<Haikei>& haikeiForm()
{
    // A function-local static, so every call and every test works with one and the same holder.
    static platform::FormHolder<Haikei> holder;
    return holder;
}

// The form is shown twice because the window must close it at every activation and not only at the
// first.
TEST_F(ReportWindow, ActivationClosesTheBackgroundSettingsWindow)
{
    haikeiForm().instance().Show();
    report(QString());
    platform::destroyPendingForms();
    EXPECT_FALSE(haikeiForm().isLoaded());
    haikeiForm().instance().Show();
    report(QString());
    platform::destroyPendingForms();
    EXPECT_FALSE(haikeiForm().isLoaded()) << "at every activation";
}

TEST_F(ReportWindow, AKeyInTheReportBringsTheMainWindowToTheFront)
{
    Stdisp& w = report(QStringLiteral("x") + kCrLf);
    activate(w);
    // Waiting until the report window is active makes sure the key goes to the report and not to
    // the main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    w.Text1.SetFocus();
    QTest::keyClick(w.Text1.widget(), Qt::Key_A);
    QCoreApplication::processEvents();
    // After one key in the report's text box, the main window becomes the active one.
    EXPECT_TRUE(QTest::qWaitForWindowActive(plot().window()));
}

}  // namespace
}  // namespace tavelcor::surveytest
