// SPDX-License-Identifier: LicenseRef-Tavelcor
// Marking of the layer buttons and operation options, the view buttons
// disabled together, the hover label and the focus probe, on the shown main
// window.
#include "tests/main/gui/ui/ui_fixture.h"

#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"
#include "main/gui/window/mode_marks.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"

#include <QPalette>

#include <array>
#include <vector>

namespace tavelcor::uitest {
namespace {

// The background of an unmarked button.
const std::uint32_t kGrey = platform::RGB(224, 224, 224);
// The background of a marked button or option.
const std::uint32_t kCyan = platform::RGB(0, 255, 255);

class ModeMarks : public UiTest {};

// One Commandcolor call: the number passed in and the index of the button that should end up
// marked.
struct LayerRow {
    int number;
    int marked;  // index into the four buttons; -1 none
};

TEST_F(ModeMarks, CommandcolorMarksOnlyTheNumberedLayerButton)
{
    Plot& w = shownPlot();
    // The order of the array matches LayerRow::marked: index 0 is Command20 and index 3 is
    // Command33.
    const std::array<platform::CommandButton*, 4> buttons{&w.Command20, &w.Command21, &w.Command22, &w.Command33};
    // The numbers 20, 21, 22 and 33 each mark their own button. The numbers 0, 99 and −20 mark
    // none, and they also clear an earlier mark; for example, after 21 the call with 0 leaves all
    // four grey.
    const std::vector<LayerRow> rows{{20, 0}, {33, 3}, {21, 1}, {0, -1}, {22, 2}, {99, -1}, {-20, -1}};
    for (const LayerRow& row : rows) {
        Commandcolor(w, row.number);
        for (int k = 0; k < 4; ++k) {
            // Each button is checked after every call, so a mark left over from an earlier row
            // also fails the test.
            EXPECT_EQ(buttons[k]->BackColor(), k == row.marked ? kCyan : kGrey)
                << "Commandcolor(" << row.number << "), button " << buttons[k]->Name().toStdString();
        }
    }
}

TEST_F(ModeMarks, MarkedButtonIsPaintedInTheMarkingColour)
{
    Plot& w = shownPlot();
    Commandcolor(w, 33);
    // The marking colour reaches the widget's palette too, in its Button role, not just BackColor.
    EXPECT_EQ(w.Command33.widget()->palette().color(QPalette::Button), QColor(0, 255, 255));
    EXPECT_EQ(w.Command20.widget()->palette().color(QPalette::Button), QColor(224, 224, 224));
}

TEST_F(ModeMarks, OpcolMarksTheChosenOptionOfEachPanel)
{
    Plot& w = shownPlot();
    // One option is chosen in each of four panels before Opcol paints the marks.
    w.Option11.setValue(true);
    w.Option18.setValue(true);
    w.Option6.setValue(true);
    w.Option17.setValue(true);
    Opcol(w);
    const std::vector<platform::OptionButton*> marked{&w.Option11, &w.Option18, &w.Option6, &w.Option17};
    // Fourteen options across the panels; only the four chosen ones should be cyan.
    const std::vector<platform::OptionButton*> all{&w.Option12, &w.Option11, &w.Option10, &w.Option9,  &w.Option22,
                                                   &w.Option18, &w.Option24, &w.Option19, &w.Option20, &w.Option21,
                                                   &w.Option25, &w.Option6,  &w.Option16, &w.Option17};
    for (platform::OptionButton* option : all) {
        const bool isMarked = std::find(marked.begin(), marked.end(), option) != marked.end();
        EXPECT_EQ(option->BackColor(), isMarked ? kCyan : kGrey) << option->Name().toStdString();
    }
    // A panel's options exclude each other, so a new choice moves the mark.
    w.Option12.setValue(true);
    // After Option12 is chosen, Opcol paints it cyan and its panel's earlier mark, Option11, grey.
    Opcol(w);
    EXPECT_EQ(w.Option12.BackColor(), kCyan);
    EXPECT_EQ(w.Option11.BackColor(), kGrey);
}

TEST_F(ModeMarks, ChoosingAnOperationKeepsTheChosenSymbol)
{
    Plot& w = shownPlot();
    // The symbol chosen in the Option13 array is still chosen after the operation Option9 is
    // picked. Option12 ends up unchosen.
    w.Option13(5).setValue(true);
    w.Option9.setValue(true);
    EXPECT_TRUE(w.Option13(5).Value());
    EXPECT_TRUE(w.Option9.Value());
    EXPECT_FALSE(w.Option12.Value());
}

TEST_F(ModeMarks, ViewButtonsAreDisabledAndEnabledTogether)
{
    Plot& w = shownPlot();
    // The sixteen view buttons that Command_Enable_False and Command_Enable_True switch together.
    const std::vector<platform::CommandButton*> view{&w.Command2,  &w.Command3,  &w.Command4,  &w.Command5,
                                                     &w.Command6,  &w.Command7,  &w.Command8,  &w.Command12,
                                                     &w.Command13, &w.Command14, &w.Command15, &w.Command16,
                                                     &w.Command17, &w.Command39, &w.Command40, &w.Command41};
    Command_Enable_False(w);
    for (platform::CommandButton* button : view)
        EXPECT_FALSE(button->Enabled()) << button->Name().toStdString();
    // Command66 and Command44 are not in that set and stay enabled.
    EXPECT_TRUE(w.Command66.Enabled());
    EXPECT_TRUE(w.Command44.Enabled());

    // A click on a disabled zoom button does not zoom.
    const double span = ViewSpanX;
    click(w.Command4);
    EXPECT_DOUBLE_EQ(ViewSpanX, span);

    Command_Enable_True(w);
    for (platform::CommandButton* button : view)
        EXPECT_TRUE(button->Enabled()) << button->Name().toStdString();
    click(w.Command4);
    EXPECT_LT(ViewSpanX, span);
}

// ---------------------------------------------------------------- hover label

class HoverLabel : public UiTest {
protected:
    // Plot units per pixel of the shown plot: the label's geometry is held
    // in whole pixels.
    static double unitsPerPixel(Plot& w)
    {
        // Plot units per screen pixel. Every tolerance here is 1.5 pixels, because the label's
        // geometry is rounded to whole pixels.
        return w.Picture1.canvas().ScaleHeight() / w.Picture1.widget()->height();
    }
    // The view's metres per twip, as the label's size is measured.
    static double metresPerTwip(Plot& w) { return ViewSpanX / w.Picture1.Height(); }
};

TEST_F(HoverLabel, EmptyTextGivesTheLeastWidthAndAnEmptyCaption)
{
    Plot& w = shownPlot();
    w.Label28.setCaption(QStringLiteral("前"));
    // The caption "前" set just before shows that an empty text replaces the old caption rather
    // than keeping it.
    L_28SET(w, QString(), 10.0, -5.0);
    EXPECT_TRUE(w.Label28.Visible());
    EXPECT_TRUE(w.Label28.Caption().isEmpty());
    // 2535 is the least width the label gets.
    EXPECT_NEAR(w.Label28.Width(), 2535.0, 1.5 * unitsPerPixel(w));
}

TEST_F(HoverLabel, WidthFollowsTheWidenedByteLengthAboveTheLeast)
{
    // A wide view makes each twip many metres, so "ABC" is wide enough to pass the least width.
    ViewSpanX = 100000.0;
    ViewSpanY = 100000.0;
    Plot& w = shownPlot();
    FontSize = 10;
    // Four units per ASCII character: "ABC" is 12.
    L_28SET(w, QStringLiteral("ABC"), 0.0, 0.0);
    // 12 units × metres per twip × 120 × 1.5, where 15/10 is 1.5 times FontSize 10 divided by 10.
    const double expected = 12 * metresPerTwip(w) * 120.0 * 15.0 / 10.0;
    ASSERT_GT(expected, 2535.0);
    EXPECT_NEAR(w.Label28.Width(), expected, 1.5 * unitsPerPixel(w));
    // The height is measured the same way: 220 twips × 1.5 in view metres.
    EXPECT_NEAR(w.Label28.Height(), metresPerTwip(w) * 220.0 * 15.0 / 10.0, 1.5 * unitsPerPixel(w));
}

TEST_F(HoverLabel, FontIsOneAndAHalfTimesTheSettingAndBold)
{
    Plot& w = shownPlot();
    FontSize = 11;
    L_28SET(w, QStringLiteral("画面移動"), 0.0, 0.0);
    // 11 × 1.5 = 16.5.
    EXPECT_DOUBLE_EQ(w.Label28.FontSize(), 16.5);
    EXPECT_TRUE(w.Label28.FontBold());
    EXPECT_EQ(w.Label28.Caption(), QStringLiteral("画面移動"));
}

// One placement case: its name, the SlideFactor used, whether the text panel is open, and how far
// above Y the label's top should lie.
struct PlaceRow {
    const char* name;
    float slide;
    bool textPanelOpen;
    double heightsAbove;  // the label's top lies this many label heights above Y
};

class HoverLabelPlace : public HoverLabel, public testing::WithParamInterface<PlaceRow> {};

TEST_P(HoverLabelPlace, LeftAtXTopAboveYBySlideFactorHeights)
{
    const PlaceRow& row = GetParam();
    Plot& w = shownPlot();
    SlideFactor = row.slide;
    // With slide 0 the label's top is at Y, and with slide 1.5 it is 1.5 label heights above Y.
    // With slide 2 and the text panel open it is again at Y, so the panel cancels the slide.
    w.Frame11.setVisible(row.textPanelOpen);
    const double x = 12.0;
    const double y = -8.0;
    L_28SET(w, QStringLiteral("追加"), x, y);
    const double tolerance = 1.5 * unitsPerPixel(w);
    EXPECT_NEAR(w.Label28.Left(), x, tolerance);
    EXPECT_NEAR(w.Label28.Top(), y - row.heightsAbove * w.Label28.Height(), tolerance);
}

INSTANTIATE_TEST_SUITE_P(Slide, HoverLabelPlace,
                         testing::Values(PlaceRow{"slide_zero", 0.0F, false, 0.0},
                                         PlaceRow{"slide_one_and_half", 1.5F, false, 1.5},
                                         PlaceRow{"slide_two_text_panel_open", 2.0F, true, 0.0}),
                         [](const testing::TestParamInfo<PlaceRow>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(HoverLabel, ShownLabelTakesTheFocusToThePlot)
{
    Plot& w = shownPlot();
    // The focus starts on a button, so the test can show that showing the label moves it to the
    // plot.
    w.Command44.SetFocus();
    L_28SET(w, QStringLiteral("画面移動"), 0.0, 0.0);
    EXPECT_TRUE(w.Picture1.hasFocus());
    EXPECT_TRUE(w.Label28.Visible());
}

TEST_F(HoverLabel, SlideFactorNineOnlyHidesTheLabelEvenWhileTyping)
{
    Plot& w = shownPlot();
    openPanels(w);
    L_28SET(w, QStringLiteral("前"), 1.0, 1.0);
    ASSERT_TRUE(w.Label28.Visible());
    click(w.Text8);
    ASSERT_TRUE(w.Text8.hasFocus());
    // SlideFactor 9 only hides the label: the caption stays "前" and Text8 keeps the focus.
    SlideFactor = 9.0F;
    L_28SET(w, QStringLiteral("新"), 30.0, 30.0);
    EXPECT_FALSE(w.Label28.Visible());
    EXPECT_EQ(w.Label28.Caption(), QStringLiteral("前"));
    EXPECT_TRUE(w.Text8.hasFocus());
}

TEST_F(HoverLabel, WhileATextFieldHasTheFocusNothingChanges)
{
    Plot& w = shownPlot();
    openPanels(w);
    L_28SET(w, QStringLiteral("前"), 1.0, 1.0);
    // The geometry is saved so the test can show that a call made while Text8 has the focus does
    // not move or resize the label.
    const QRect before = w.Label28.widget()->geometry();
    click(w.Text8);
    ASSERT_TRUE(w.Text8.hasFocus());
    type(w.Text8, QStringLiteral("ab"));
    L_28SET(w, QStringLiteral("新しい文字"), 30.0, 30.0);
    EXPECT_EQ(w.Label28.Caption(), QStringLiteral("前"));
    EXPECT_EQ(w.Label28.widget()->geometry(), before);
    EXPECT_TRUE(w.Label28.Visible());
    EXPECT_TRUE(w.Text8.hasFocus());
    EXPECT_FALSE(w.Picture1.hasFocus());
    EXPECT_EQ(w.Text8.Text(), QStringLiteral("ab"));
}

// ---------------------------------------------------------------- focus probe

class FocusProbe : public UiTest {};

TEST_F(FocusProbe, ReportsTheWindowInFront)
{
    Plot& w = shownPlot();
    // An arbitrary handle, put in front on the in-memory desktop.
    desktop.addWindow(0x4200001);
    desktop.setForeground(0x4200001);
    QString ct;
    EXPECT_EQ(Pointer_in(w, ct), 0x4200001u);
    // Pointer_in returns 0 when no window is in front, and also when no foreground service is set.
    desktop.setForeground(0);
    EXPECT_EQ(Pointer_in(w, ct), 0u);
    uiServices().foreground = nullptr;
    EXPECT_EQ(Pointer_in(w, ct), 0u);
}

TEST_F(FocusProbe, CommandButtonWithTheFocusLeavesTheNameAsItWas)
{
    Plot& w = shownPlot();
    // With a command button focused, Pointer_in leaves ct unchanged.
    ASSERT_TRUE(w.Command44.SetFocus());
    QString ct = QStringLiteral("before");
    Pointer_in(w, ct);
    EXPECT_EQ(ct, QStringLiteral("before"));
}

struct FieldRow {
    const char* name;
    const char16_t* text;
    bool named;
};

class FocusProbeField : public FocusProbe, public testing::WithParamInterface<FieldRow> {};

TEST_P(FocusProbeField, TextFieldIsNamedWhenItHoldsANumberOtherThanZero)
{
    const FieldRow& row = GetParam();
    Plot& w = shownPlot();
    click(w.Text1);
    ASSERT_TRUE(w.Text1.hasFocus());
    type(w.Text1, QString::fromUtf16(row.text));
    QString ct = QStringLiteral("before");
    Pointer_in(w, ct);
    // Text1 is named only when its whole text reads as a number other than zero. The texts "12a",
    // "abc", "0", "0.0" and the empty text leave ct unchanged.
    EXPECT_EQ(ct, row.named ? QStringLiteral("Text1") : QStringLiteral("before"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FocusProbeField,
    testing::Values(FieldRow{"twelve", u"12", true}, FieldRow{"negative", u"-3.5", true},
                    FieldRow{"zero", u"0", false}, FieldRow{"zero_point_zero", u"0.0", false},
                    FieldRow{"letters", u"abc", false}, FieldRow{"number_then_letters", u"12a", false},
                    FieldRow{"empty", u"", false}),
    [](const testing::TestParamInfo<FieldRow>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(FocusProbe, TickedBoxAndChosenOptionAreNamed)
{
    Plot& w = shownPlot();
    QString ct = QStringLiteral("before");
    // An unticked box that has the focus leaves ct unchanged. Once ticked, it is named, and so is
    // a chosen option that has the focus.
    w.Check12.setValue(0);
    ASSERT_TRUE(w.Check12.SetFocus());
    Pointer_in(w, ct);
    EXPECT_EQ(ct, QStringLiteral("before"));
    w.Check12.setValue(1);
    Pointer_in(w, ct);
    EXPECT_EQ(ct, QStringLiteral("Check12"));
    ASSERT_TRUE(w.Option7.SetFocus());
    w.Option7.setValue(true);
    Pointer_in(w, ct);
    EXPECT_EQ(ct, QStringLiteral("Option7"));
}

}  // namespace
}  // namespace tavelcor::uitest
