// SPDX-License-Identifier: LicenseRef-Tavelcor
// Opening and ending the point panel, its symbol picker, and the site's
// modified mark.
#include "point_panel_fixture.h"

#include "main/app/plot_procedures.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/gui/edit/plist.h"
#include "main/gui/render/plot_painter.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/window/panel_place.h"

namespace tavelcor::edittest {
namespace {

// The caption Label28 shows once 追加 is chosen; the CR LF pair puts "追加" on a second line below
// "POINT".
const QString kAddCaption = QStringLiteral("POINT\r\n追加");

// Two named points, P6 and P7, so that opening the panel has a highest point whose name gives the
// next one: P7 leads to P8.
class OpenPanel : public PointPanelTest {
protected:
    void SetUp() override
    {
        PointPanelTest::SetUp();
        putPoint(1, QStringLiteral("P6"), -20.0, -20.0);
        putPoint(2, QStringLiteral("P7"), 20.0, 10.0);
    }
};

// Frame2 is moved first so the test can see the panel take the idle panel's place. The other
// values are set away from their rest state so their reset by Command20_Click shows.
TEST_F(OpenPanel, TakesTheIdlePanelsPlaceAndProposesTheNextName)
{
    Plot& w = shownPlot();
    w.Frame2.setTop(480);
    w.Frame2.setLeft(12000);
    PointChanged = 0;
    LineSubState = 2;
    TxtEdit = 4;
    TxtPick = 5;
    w.Command85.setVisible(true);
    w.Text7.setText(QStringLiteral("old"));
    Command20_Click(w);
    EXPECT_TRUE(w.Frame4.Visible());
    EXPECT_FALSE(w.Frame2.Visible());
    EXPECT_FALSE(w.Frame6.Visible());
    EXPECT_EQ(w.Frame4.Top(), 480);
    EXPECT_EQ(w.Frame4.Left(), 12000);
    EXPECT_EQ(w.Label28.Caption(), kAddCaption);
    // The highest point is 2, named P7, so the proposed name is P8.
    EXPECT_EQ(w.Text6.Text(), QStringLiteral("P8"));
    EXPECT_EQ(w.Text7.Text(), QString());
    EXPECT_EQ(PointChanged, 1);
    EXPECT_EQ(LineSubState, 0);
    EXPECT_EQ(TxtEdit, 0);
    EXPECT_EQ(TxtPick, 0);
    EXPECT_FALSE(w.Command85.Visible());
    EXPECT_TRUE(w.Command48.Visible());
    EXPECT_FALSE(w.Command31.Visible());
    EXPECT_FALSE(w.Command32.Visible());
    EXPECT_FALSE(w.Command43.Visible());
    EXPECT_EQ(w.Command20.BackColor(), platform::QBColor(11)) << "the ポイント button is marked";
    EXPECT_EQ(w.Command24.Caption(), QStringLiteral(" なし")) << "symbol 1 has no glyph";
}

// The label of the window named `name`, or null when it has none.
const platform::Label* labelNamed(const Plot& w, const QString& name)
{
    // Looks through every control of the window and casts each to a label; the first label with a
    // matching name is returned. The other controls are skipped.
    for (const platform::ControlBase* control : w.controls()) {
        if (const auto* label = dynamic_cast<const platform::Label*>(control); label && label->Name() == name)
            return label;
    }
    return nullptr;
}

// Each name field has its caption in front of it on the same row: 名１ for
// the name, 名２ for the second name.
TEST_F(OpenPanel, ShowsTheCaptionsOfTheTwoNameFieldsInFrontOfThem)
{
    Plot& w = openPanel();
    // Each row pairs a label's name with the field it should head and the caption it should carry.
    // The field is held by reference, so the row sees the live control.
    const struct {
        const char* label;
        const platform::TextBox& field;
        const char* text;
    } rows[] = {{"Label22", w.Text6, "名１"}, {"Label23", w.Text7, "名２"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const platform::Label* caption = labelNamed(w, QString::fromUtf8(row.label));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->Caption(), QString::fromUtf8(row.text));
        // Both widgets must share one container. Only then are the two geometries below in the
        // same coordinates and comparable.
        EXPECT_EQ(&caption->container(), &row.field.container());
        EXPECT_TRUE(caption->widget()->isVisible());
        const QRect place = caption->widget()->geometry();
        const QRect field = row.field.widget()->geometry();
        // The caption's right edge lies left of the field's left edge. The two vertical checks
        // that follow only ask that the boxes overlap in height, not that they line up exactly.
        EXPECT_LT(place.right(), field.left()) << "the caption stands in front of its field";
        EXPECT_GT(place.bottom(), field.top()) << "on the field's row";
        EXPECT_LT(place.top(), field.bottom()) << "on the field's row";
    }
}

// Reopening an open panel keeps the place the user gave it. The caption, proposed name and buttons
// are still set anew, so typed text and a shown 確定 are replaced.
TEST_F(OpenPanel, OpeningTheOpenPanelMovesNothingAndRepeatsTheRest)
{
    Plot& w = openPanel();
    w.Frame4.setTop(705);
    w.Frame4.setLeft(300);
    w.Label28.setCaption(QStringLiteral("x"));
    w.Text6.setText(QStringLiteral("typed"));
    w.Command48.setVisible(false);
    w.Command32.setVisible(true);
    Command20_Click(w);
    EXPECT_EQ(w.Frame4.Top(), 705);
    EXPECT_EQ(w.Frame4.Left(), 300);
    EXPECT_TRUE(w.Frame4.Visible());
    EXPECT_FALSE(w.Frame2.Visible());
    EXPECT_EQ(w.Label28.Caption(), kAddCaption);
    EXPECT_EQ(w.Text6.Text(), QStringLiteral("P8"));
    EXPECT_TRUE(w.Command48.Visible());
    EXPECT_FALSE(w.Command32.Visible());
}

// The message at 591 reads the click as reaching the handler twice. The second run finds Frame4
// open and, as the previous test shows, leaves its place, so the outcome is that of one opening.
TEST_F(OpenPanel, AClickOnTheButtonOpensThePanelOnceInEffect)
{
    Plot& w = shownPlot();
    w.Frame2.setTop(480);
    w.Frame2.setLeft(12000);
    click(w.Command20);
    EXPECT_TRUE(w.Frame4.Visible());
    EXPECT_EQ(w.Frame4.Top(), 480) << "the second run finds the panel open";
    EXPECT_EQ(w.Frame4.Left(), 12000);
    EXPECT_FALSE(w.Frame2.Visible());
    EXPECT_EQ(w.Text6.Text(), QStringLiteral("P8"));
}

TEST_F(OpenPanel, FromTheLinePanelADraggedLineEndIsDroppedAndTheLinesDrawn)
{
    putLine(1, 0.0, -40.0, 0.0, 40.0, 9);
    Plot& w = shownPlot();
    w.Check13.setValue(1);
    crtplot();
    for (platform::Frame* frame : operationPanels(w))
        frame->setVisible(false);
    w.Frame10.setTop(900);
    w.Frame10.setLeft(150);
    w.Frame10.setVisible(true);
    ASSERT_EQ(colorAt(0.0, -30.0), platform::QBColor(9));
    // The line as the drag leaves it: wiped from the picture.
    {
        // The painter exists only inside the braces, so it is gone before the picture is read at
        // 615.
        render::PlotPainter p(w.Picture1.canvas());
        p.setDrawWidth(3);
        p.line(-40.0, 0.0, 40.0, 0.0, platform::QBColor(15));
    }
    ASSERT_EQ(colorAt(0.0, -30.0), platform::QBColor(15));
    LineDragging = 1;
    LineRubber = 1;
    Command20_Click(w);
    EXPECT_EQ(LineDragging, 0);
    EXPECT_EQ(LineRubber, 0);
    EXPECT_EQ(colorAt(0.0, -30.0), platform::QBColor(9)) << "the line layer drawn again";
    EXPECT_FALSE(w.Frame10.Visible());
    EXPECT_EQ(w.Frame4.Top(), 900);
    EXPECT_EQ(w.Frame4.Left(), 150);
}

// The phrase list belongs to the text panel; leaving that panel for the point panel must hide the
// list along with Frame11.
TEST_F(OpenPanel, FromTheTextPanelThePhraseListIsHidden)
{
    Plot& w = shownPlot();
    for (platform::Frame* frame : operationPanels(w))
        frame->setVisible(false);
    w.Frame11.setVisible(true);
    plist().Show();
    ASSERT_TRUE(plist().Visible());
    Command20_Click(w);
    EXPECT_FALSE(plist().Visible());
    EXPECT_FALSE(w.Frame11.Visible());
    EXPECT_TRUE(w.Frame4.Visible());
}

// One case per setting and mode: the BackToAdd value, the mode chosen before reopening, whether 追加
// (Option12) is chosen afterwards, and the caption then expected.
struct BackToAddCase {
    const char* name;
    int backToAdd;
    int chosen;  // 11 移動, 10 削除
    bool addChosenAfter;
    const char16_t* caption;
};

class BackToAddTest : public OpenPanel, public ::testing::WithParamInterface<BackToAddCase> {};

TEST_P(BackToAddTest, ChoosesAddOnlyAsTheSettingSays)
{
    const BackToAddCase& c = GetParam();
    Plot& w = openPanel();
    (c.chosen == 11 ? w.Option11 : w.Option10).setValue(true);
    BackToAdd = static_cast<std::uint8_t>(c.backToAdd);
    Command20_Click(w);
    EXPECT_EQ(w.Option12.Value(), c.addChosenAfter);
    EXPECT_EQ(w.Label28.Caption(), QString::fromUtf16(c.caption));
    EXPECT_EQ(w.Command48.Visible(), c.addChosenAfter);
}

// The cases trace the setting. With 2, 削除 goes back to 追加 but 移動 stays. With 1, 移動 goes back. With
// 0, neither changes.
INSTANTIATE_TEST_SUITE_P(
    Settings, BackToAddTest,
    ::testing::Values(BackToAddCase{"two_keeps_move", 2, 11, false, u"POINT\r\n移動"},
                      BackToAddCase{"two_leaves_delete", 2, 10, true, u"POINT\r\n追加"},
                      BackToAddCase{"zero_keeps_delete", 0, 10, false, u"POINT\r\n削除"},
                      BackToAddCase{"zero_keeps_move", 0, 11, false, u"POINT\r\n移動"},
                      BackToAddCase{"one_leaves_move", 1, 11, true, u"POINT\r\n追加"}),
    [](const ::testing::TestParamInfo<BackToAddCase>& paramInfo) { return std::string(paramInfo.param.name); });

// RecordMain swaps the captions of Command31 and Command43: 1 gives 記録 then 観測, 0 gives 観測 then
// 記録. All three buttons show either way.
TEST_F(OpenPanel, AttributeModeShowsTheWorkbookButtonsByTheMainAction)
{
    for (const int recordMain : {0, 1}) {
        SCOPED_TRACE(recordMain);
        Plot& w = openPanel();
        w.Option9.setValue(true);
        RecordMain = static_cast<std::uint8_t>(recordMain);
        Command20_Click(w);
        EXPECT_EQ(w.Label28.Caption(), QStringLiteral("属性変更"));
        EXPECT_TRUE(w.Command31.Visible());
        EXPECT_TRUE(w.Command43.Visible());
        EXPECT_TRUE(w.Command48.Visible());
        EXPECT_EQ(w.Command31.Caption(), recordMain == 1 ? QStringLiteral("記録") : QStringLiteral("観測"));
        EXPECT_EQ(w.Command43.Caption(), recordMain == 1 ? QStringLiteral("観測") : QStringLiteral("記録"));
    }
}

// Both rounds leave no name to derive the next one from: no points at all, or a highest point (2)
// with an empty name. The fields then keep what they hold.
TEST_F(OpenPanel, WithoutANameOnTheHighestPointTheFieldsKeepTheirText)
{
    for (const bool noPoints : {true, false}) {
        SCOPED_TRACE(noPoints);
        Plot& w = shownPlot();
        if (noPoints)
            PointCount = 0;
        else
            PointName[2].clear();
        w.Text6.setText(QStringLiteral("K3"));
        w.Text7.setText(QStringLiteral("second"));
        Command20_Click(w);
        EXPECT_EQ(w.Text6.Text(), QStringLiteral("K3"));
        EXPECT_EQ(w.Text7.Text(), QStringLiteral("second"));
    }
}

// The clipboard is left alone while WembraOff is 1 and emptied when it is 0.
TEST_F(OpenPanel, TheClipboardIsEmptiedOnlyWhileTheWorkbookIsInUse)
{
    Plot& w = shownPlot();
    clipboard.setText(QStringLiteral("kept"));
    WembraOff = 1;
    Command20_Click(w);
    EXPECT_EQ(clipboard.text(), QStringLiteral("kept"));
    WembraOff = 0;
    Command20_Click(w);
    EXPECT_EQ(clipboard.text(), QString());
}

// The point layer's box is cleared and the plot redrawn, so point 2's label is absent before the
// panel opens.
TEST_F(OpenPanel, AHiddenPointLayerIsSwitchedOnAndDrawn)
{
    Plot& w = shownPlot();
    w.Check12.setValue(0);
    crtplot();
    ASSERT_FALSE(printedAt(20.0, 10.0, label(2), platform::QBColor(0)));
    Command20_Click(w);
    EXPECT_EQ(w.Check12.Value(), 1);
    EXPECT_TRUE(printedAt(20.0, 10.0, label(2), platform::QBColor(0)));
}

// Opening turns DiagonalArmed off and sets both buttons back from colour 12 to 15.
TEST_F(OpenPanel, TheDiagonalZoomIsDisarmed)
{
    Plot& w = shownPlot();
    DiagonalArmed = 1;
    w.Command13.setBackColor(platform::QBColor(12));
    w.Command74.setBackColor(platform::QBColor(12));
    Command20_Click(w);
    EXPECT_EQ(DiagonalArmed, 0);
    EXPECT_EQ(w.Command13.BackColor(), platform::QBColor(15));
    EXPECT_EQ(w.Command74.BackColor(), platform::QBColor(15));
}

TEST_F(OpenPanel, ThePickerOpensClosesAndIsHiddenByTheNextOpening)
{
    Plot& w = openPanel();
    click(w.Command24);
    EXPECT_TRUE(w.Frame6.Visible());
    // The open picker lies in front of the panel's bottom row.
    QWidget* panel = w.Frame4.widget();
    // The centre of Command26 is read as a point of the panel, so childAt reports whichever widget
    // lies on top there.
    const QPoint onEnd = w.Command26.widget()->geometry().center();
    QWidget* seen = panel->childAt(onEnd);
    ASSERT_NE(seen, nullptr);
    // A hit on Frame6 itself or on any widget inside it shows the picker covers the button.
    EXPECT_TRUE(seen == w.Frame6.widget() || w.Frame6.widget()->isAncestorOf(seen));
    click(w.Command25);
    EXPECT_FALSE(w.Frame6.Visible());
    click(w.Command24);
    w.Option13(3).setValue(true);
    Command20_Click(w);
    EXPECT_FALSE(w.Frame6.Visible());
    EXPECT_EQ(w.Command24.Caption(), w.Option13(3).Caption() + QLatin1Char(' ') + w.Label24(3).Caption());
}

// A full move pick and an open picker are set up. Ending must give the panel's place to Frame2,
// clear the pick and redraw, while the typed name, CurPoint and the history stay.
TEST_F(OpenPanel, EndingBringsBackTheIdlePanelAndDropsTheMovePick)
{
    putLine(1, 0.0, 0.0, 10.0, 10.0);
    Plot& w = openPanel();
    w.Frame4.setTop(600);
    w.Frame4.setLeft(240);
    click(w.Command24);
    w.Text6.setText(QStringLiteral("N1"));
    CurPoint = 2;
    MovePoint = 1;
    MovedPoint = 2;
    // Entries in both rows of MoveLines are set so the end can be seen clearing each row.
    MoveLines(0, 1) = 1;
    MoveLines(1, 100) = 1;
    const int before = UndoPos;
    // A stray mark far from the site shows whether the plot is drawn anew.
    const auto strayMark = [&w] {
        render::PlotPainter p(w.Picture1.canvas());
        p.setDrawWidth(5);
        p.line(40.0, -40.0, 42.0, -40.0, platform::QBColor(13));
    };
    strayMark();
    ASSERT_EQ(colorAt(40.0, 41.0), platform::QBColor(13));
    click(w.Command26);
    EXPECT_TRUE(w.Frame2.Visible());
    EXPECT_FALSE(w.Frame4.Visible());
    EXPECT_FALSE(w.Frame6.Visible());
    EXPECT_EQ(w.Frame2.Top(), 600);
    EXPECT_EQ(w.Frame2.Left(), 240);
    EXPECT_EQ(MovePoint, 0);
    EXPECT_EQ(MovedPoint, 0);
    EXPECT_EQ(MoveLines(0, 1), 0);
    EXPECT_EQ(MoveLines(1, 100), 0);
    EXPECT_EQ(colorAt(40.0, 41.0), platform::QBColor(15)) << "the pick's highlight goes with a full redraw";
    EXPECT_EQ(w.Text6.Text(), QStringLiteral("N1"));
    EXPECT_EQ(CurPoint, 2);
    EXPECT_EQ(UndoPos, before);
    // The ポイント button loses its mark and matches Command21, which carries none.
    EXPECT_EQ(w.Command20.BackColor(), w.Command21.BackColor()) << "no layer button marked";

    // Without a pick nothing is redrawn.
    Command20_Click(w);
    strayMark();
    Command26_Click(w);
    EXPECT_EQ(colorAt(40.0, 41.0), platform::QBColor(13));
}

// Zero, a positive and a negative argument each set DataDirty to -1.
TEST(ModifiedMark, AnyArgumentMarksTheSiteModified)
{
    for (const int sw : {0, 1, -1}) {
        DataDirty = 0;
        Bbc(sw);
        EXPECT_EQ(DataDirty, -1);
    }
}

}  // namespace
}  // namespace tavelcor::edittest
