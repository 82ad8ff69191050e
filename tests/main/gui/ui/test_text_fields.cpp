// SPDX-License-Identifier: LicenseRef-Tavelcor
// The main window's text fields, typed into, clicked and double-clicked as a
// user does: the search on Enter, the parcel-number search on Enter and on
// a double click, the compact search field, the point names, the text item
// field and the note; and the keypad start when a number field gets the
// focus, with the programs the window starts observed.
#include "ui_fixture.h"

#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"
#include "main/core/survey/keypad_start.h"
#include "main/gui/ui/text_fields.h"
#include "platform/core/system/window_presence.h"
#include "tests/main/core/state/site_builders.h"

#include <vector>

namespace tavelcor::uitest {
namespace {

// The message the scripted prompter is told to expect, as an Ok box, whenever a test searches for
// the name NOPE, which none of the fixture's sites holds.
const QString kMiss = QStringLiteral("ポイントNOPEが見あたりません");

// Base for the text-field tests. It adds only viewMoved, so the parameterised search fixtures
// below can inherit it together with everything UiTest sets up.
class TextFields : public UiTest {
protected:
    // The view centre moved by a search that found something.
    static bool viewMoved() { return ViewCX != kOriginX || ViewCY != kOriginY; }
};

// ---------------------------------------------------------------- search fields

TEST_F(TextFields, EnterWithShiftSearchesToo)
{
    // The expected miss message shows that Enter with Shift held still starts the search; the
    // field keeps the text that was typed.
    Plot& w = shownPlot();
    click(w.Text1);
    type(w.Text1, QStringLiteral("NOPE"));
    script().expectMessage(platform::MsgResult::Ok, kMiss);
    pressEnter(w.Text1, Qt::ShiftModifier);
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("NOPE"));
}

TEST_F(TextFields, CompactSearchFieldMirrorsIntoTheSearchFieldOnly)
{
    Plot& w = shownPlot();
    // The compact layout has to be switched on first, because Text17 is only reachable inside
    // Frame15.
    click(w.Command66);  // × : the compact layout
    ASSERT_TRUE(w.Frame15.Visible());
    w.Frame11.setVisible(true);
    click(w.Text17);
    type(w.Text17, QStringLiteral("1"));
    // Each key typed into Text17 is copied into Text1 at once: "1" gives "1", and a following "2"
    // gives "12".
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("1"));
    type(w.Text17, QStringLiteral("2"));
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("12"));

    click(w.Command67);  // 標準: back to the side panel
    click(w.Text1);
    // The click may leave the caret anywhere in "12", so End moves it to the end; the typed "5" is
    // then appended, giving "125".
    QTest::keyClick(w.Text1.widget(), Qt::Key_End);
    type(w.Text1, QStringLiteral("5"));
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("125"));
    // The copy runs one way only: typing into Text1 leaves Text17 at "12".
    EXPECT_EQ(w.Text17.Text(), QStringLiteral("12"));
}

TEST_F(TextFields, EnterInTheCompactFieldSearchesAndFocusesThePlot)
{
    Plot& w = shownPlot();
    click(w.Command66);
    click(w.Text17);
    type(w.Text17, QStringLiteral("NOPE"));
    script().expectMessage(platform::MsgResult::Ok, kMiss);
    pressEnter(w.Text17);
    // One record means Enter ran exactly one search, and that search reported the miss.
    EXPECT_EQ(script().records().size(), 1u);
    EXPECT_TRUE(w.Picture1.hasFocus());
}

TEST_F(TextFields, CompactSearchButtonSearchesAndFocusesThePlot)
{
    // K7 lies 20 to the left of the origin and 10 above it, so a successful search moves ViewCX to
    // kOriginX − 20.
    addCoordinate(7, QStringLiteral("K7"), -20.0, 10.0);
    Plot& w = shownPlot();
    click(w.Command66);
    click(w.Text17);
    type(w.Text17, QStringLiteral("K7"));
    // The compact panel's own search button, pressed while the typed name is still in Text17.
    click(w.Command80);
    EXPECT_TRUE(viewMoved());
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX - 20.0);
    EXPECT_TRUE(w.Picture1.hasFocus());
}

// The side panel's search runs the same way whether it is started by Enter
// in the field or by the 検索 button: a name that is found centres the view
// on it, one that is not is reported once; the field keeps its text.
enum class SearchStart { Enter, Button };

// Runs each side-panel search test twice, once started by Enter in Text1 and once by the Command44
// button; search() picks between them from the parameter.
class SideSearch : public TextFields, public testing::WithParamInterface<SearchStart> {
protected:
    void search(Plot& w)
    {
        if (GetParam() == SearchStart::Enter)
            pressEnter(w.Text1);
        else
            click(w.Command44);
    }
};

TEST_P(SideSearch, FindsACoordinateAndCentresTheView)
{
    // K7 lies at (+30, +40) from the origin, and a found name centres the view there.
    addCoordinate(7, QStringLiteral("K7"), 30.0, 40.0);
    Plot& w = shownPlot();
    click(w.Text1);
    type(w.Text1, QStringLiteral("K7"));
    search(w);
    // No record means the search found the name without showing any message.
    EXPECT_TRUE(script().records().empty());
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX + 30.0);
    EXPECT_DOUBLE_EQ(ViewCY, kOriginY + 40.0);
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("K7"));
}

TEST_P(SideSearch, ReportsANameNotFoundOnceAndKeepsTheText)
{
    Plot& w = shownPlot();
    click(w.Text1);
    type(w.Text1, QStringLiteral("NOPE"));
    script().expectMessage(platform::MsgResult::Ok, kMiss);
    search(w);
    // Exactly one record: the miss is reported once, whichever way the search was started.
    EXPECT_EQ(script().records().size(), 1u);
    EXPECT_FALSE(viewMoved());
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("NOPE"));
}

// The name function gives the instances readable names, Starts/Enter and Starts/SearchButton.
INSTANTIATE_TEST_SUITE_P(Starts, SideSearch, testing::Values(SearchStart::Enter, SearchStart::Button),
                         [](const testing::TestParamInfo<SearchStart>& paramInfo) {
                             return std::string(paramInfo.param == SearchStart::Enter ? "Enter" : "SearchButton");
                         });

// The parcel-number search 地番検索 runs the same way from Enter in its field
// Text4, a double click on the field and its button: a number that is found
// selects the parcel and centres the view on it, one that is not is
// reported once with the field's text; an empty field does nothing.
enum class ParcelSearchStart { Enter, DoubleClick, Button };

// Builds two parcels numbered "5" and "7" before each test. search() types a number into Text4 and
// starts 地番検索 the way the parameter says.
class ParcelNumberSearch : public TextFields, public testing::WithParamInterface<ParcelSearchStart> {
protected:
    void SetUp() override
    {
        TextFields::SetUp();
        // Parcel "5" has corners (20, 30) and (28, 34). Its centre is therefore (24, 32) and its
        // larger side is 8, which gives the fit span of 1.5 × 8 = 12 that the first test checks.
        mParcel5 = sitebuilders::addSquare(11, 20.0, 30.0, 28.0, 34.0, QStringLiteral("5"));
        // A second parcel, far from the first, shows that only the parcel whose number matches
        // gets selected.
        mParcel7 = sitebuilders::addSquare(21, -40.0, -10.0, -36.0, -6.0, QStringLiteral("7"));
    }

    // Types `number` into the empty field and starts the search.
    void search(Plot& w, const QString& number)
    {
        click(w.Text4);
        type(w.Text4, number);
        switch (GetParam()) {
        case ParcelSearchStart::Enter: pressEnter(w.Text4); break;
        case ParcelSearchStart::DoubleClick: doubleClick(w.Text4); break;
        case ParcelSearchStart::Button: click(w.Command18); break;
        }
    }

    // The values addSquare returned, used as indexes into KakuchiSel to read whether each parcel
    // is selected.
    int mParcel5 = 0;
    int mParcel7 = 0;
};

TEST_P(ParcelNumberSearch, FindsTheParcelAndCentresTheViewOnIt)
{
    Plot& w = shownPlot();
    ASSERT_TRUE(w.Text4.Visible());
    // The leading blank in " 5" does not stop the search from finding parcel 5, and the field
    // keeps the blank.
    search(w, QStringLiteral(" 5"));
    EXPECT_TRUE(script().records().empty());
    EXPECT_EQ(KakuchiSel[mParcel5], 1);
    EXPECT_EQ(KakuchiSel[mParcel7], 0);
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX + 24.0);
    EXPECT_DOUBLE_EQ(ViewCY, kOriginY + 32.0);
    EXPECT_DOUBLE_EQ(FitSpanX, 12.0) << "1.5 times the parcel's larger side";
    // One redraw after a hit. The miss test expects none.
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(w.Picture1.hasFocus());
    EXPECT_EQ(w.Text4.Text(), QStringLiteral(" 5"));
}

TEST_P(ParcelNumberSearch, ReportsAnAbsentNumberOnceWithTheFieldsTextAndAnEmptyFieldNot)
{
    Plot& w = shownPlot();
    // The message carries the field's text as typed, trailing blank included, because "8 " was
    // typed.
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("地番8 が見あたりません"));
    search(w, QStringLiteral("8 "));
    EXPECT_EQ(script().records().size(), 1u);
    EXPECT_FALSE(viewMoved());
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(KakuchiSel[mParcel5] + KakuchiSel[mParcel7], 0);
    EXPECT_EQ(w.Text4.Text(), QStringLiteral("8 "));

    // The field is cleared first because search() types after a click, and "  " would otherwise be
    // appended to "8 ".
    w.Text4.setText(QString());
    search(w, QStringLiteral("  "));
    // The record count stays at one from the first search: a field holding only blanks neither
    // moves the view nor shows a message.
    EXPECT_EQ(script().records().size(), 1u) << "blanks search nothing and say nothing";
    EXPECT_FALSE(viewMoved());
    EXPECT_EQ(redraws, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, ParcelNumberSearch,
                         testing::Values(ParcelSearchStart::Enter, ParcelSearchStart::DoubleClick,
                                         ParcelSearchStart::Button),
                         [](const testing::TestParamInfo<ParcelSearchStart>& paramInfo) {
                             // Button breaks out of the switch, so every path reaches a return.
                             switch (paramInfo.param) {
                             case ParcelSearchStart::Enter: return std::string("Enter");
                             case ParcelSearchStart::DoubleClick: return std::string("DoubleClick");
                             case ParcelSearchStart::Button: break;
                             }
                             return std::string("SearchButton");
                         });

// ---------------------------------------------------------------- panel fields

TEST_F(TextFields, DoubleClicksOnTheSecondNameMarkItDoneInFront)
{
    Plot& w = shownPlot();
    openPanels(w);
    // Each double click on Text7 puts 済 in front of the text: "A" becomes "済A" and then "済済A", and
    // an empty field becomes just "済".
    w.Text7.setText(QStringLiteral("A"));
    doubleClick(w.Text7);
    doubleClick(w.Text7);
    EXPECT_EQ(w.Text7.Text(), QStringLiteral("済済A"));
    w.Text7.setText(QString());
    doubleClick(w.Text7);
    EXPECT_EQ(w.Text7.Text(), QStringLiteral("済"));
}

// One case for the Text8 double-click test: the test name, the field's text, and whether the
// double click should empty the field.
struct DblRow {
    const char* name;
    const char16_t* text;
    bool emptied;
};

// Derives from UiTest directly, because these tests do not need viewMoved.
class TextItemDoubleClick : public UiTest, public testing::WithParamInterface<DblRow> {};

TEST_P(TextItemDoubleClick, EmptiesTheFieldWhenItsValueIsNotAboveZero)
{
    const DblRow& row = GetParam();
    Plot& w = shownPlot();
    openPanels(w);
    const QString text = QString::fromUtf16(row.text);
    w.Text8.setText(text);
    doubleClick(w.Text8);
    EXPECT_EQ(w.Text8.Text(), row.emptied ? QString() : text);
}

// The kept texts, "3", "3ab" and " 0.5", start (after blanks) with a number above zero. The
// emptied ones read as zero, as a negative number, or as no number; the full-width "３" is in the
// emptied group too.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextItemDoubleClick,
    testing::Values(DblRow{"zero", u"0", true}, DblRow{"letters", u"abc", true}, DblRow{"negative", u"-3", true},
                    DblRow{"three", u"3", false}, DblRow{"three_then_letters", u"3ab", false},
                    DblRow{"blank_then_half", u" 0.5", false}, DblRow{"full_width_three", u"３", true}),
    [](const testing::TestParamInfo<DblRow>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TextFields, DoubleClickEmptiesTheNote)
{
    Plot& w = shownPlot();
    // Frame9 is shown and Check4 ticked, so that Text14 is visible before it is double-clicked.
    w.Frame9.setVisible(true);
    w.Check4.setVisible(true);
    w.Check4.setValue(1);
    ASSERT_TRUE(w.Text14.Visible());
    w.Text14.setText(QStringLiteral("メモ"));
    doubleClick(w.Text14);
    EXPECT_TRUE(w.Text14.Text().isEmpty());
}

TEST_F(TextFields, AfterANameChangeEnterOnlyClicksTheCommitButton)
{
    Plot& w = shownPlot();
    openPanels(w);
    w.Command32.setVisible(true);  // as after a point was added
    int clicks = 0;
    int presses = 0;
    // Counts the clicks and the mouse presses apart, to show that Enter fires only the button's
    // click.
    w.Command32.Click = [&clicks] { ++clicks; };
    w.Command32.MouseDown = [&presses](int, int, double, double) { ++presses; };
    click(w.Text6);
    // Command32 becomes the default button only once a name is typed into Text6.
    EXPECT_FALSE(w.Command32.Default());
    type(w.Text6, QStringLiteral("P5"));
    EXPECT_TRUE(w.Command32.Default());
    pressEnter(w.Text6);
    // Enter after the name change clicks Command32 once and sends it no mouse press; the typed
    // name stays in the field.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(w.Text6.Text(), QStringLiteral("P5"));
}

TEST_F(TextFields, TextItemChangeOutsideEditLeavesTheCommitButtonAlone)
{
    Plot& w = shownPlot();
    openPanels(w);
    // The test relies on Option22 being chosen when the window is shown.
    ASSERT_TRUE(w.Option22.Value());
    // Command34 is made the default beforehand, so the test can show that typing outside edit
    // leaves its default flag set.
    w.Command34.setDefault(true);
    click(w.Text8);
    type(w.Text8, QStringLiteral("a"));
    // Outside edit, typing keeps Command34 hidden, with its caption at 取消 and still default.
    EXPECT_FALSE(w.Command34.Visible());
    EXPECT_EQ(w.Command34.Caption(), QStringLiteral("取消"));
    EXPECT_TRUE(w.Command34.Default());

    // A second key clears Command35's default flag, even though it was set just before.
    w.Command35.setDefault(true);
    type(w.Text8, QStringLiteral("b"));
    EXPECT_FALSE(w.Command35.Default());
    EXPECT_FALSE(w.Command34.Visible());
    EXPECT_EQ(w.Command34.Caption(), QStringLiteral("取消"));
}

TEST_F(TextFields, TextItemChangeWhileEditingShowsTheCommitButton)
{
    Plot& w = shownPlot();
    openPanels(w);
    // Choosing Option18 is what makes a change to Text8 count as a change while editing.
    w.Option18.setValue(true);
    w.Command34.setDefault(true);
    click(w.Text8);
    // The text arrives as an input-method commit, not as key clicks, because Japanese text is
    // entered that way.
    commitInput(w.Text8, QStringLiteral("宅地"));
    EXPECT_TRUE(w.Command34.Visible());
    EXPECT_EQ(w.Command34.Caption(), QStringLiteral("確定"));
    // With neither button the default, Enter in Text8 has no button to click.
    EXPECT_FALSE(w.Command34.Default());
    EXPECT_FALSE(w.Command35.Default());
    // Enter now clicks no button and stays in the field.
    int commits = 0;
    w.Command34.Click = [&commits] { ++commits; };
    pressEnter(w.Text8);
    EXPECT_EQ(commits, 0);
}

// ---------------------------------------------------------------- keypad start

class KeypadOnFocus : public UiTest {
protected:
    // Enters the four number fields one after the other, `rounds` times, by
    // clicking them; the fields keep the focus they were given.
    void enterNumberFields(Plot& w, int rounds)
    {
        // Opens the panels and Frame15, so that all four number fields are visible and can take
        // the focus.
        openPanels(w);
        w.Frame15.setVisible(true);
        for (int round = 0; round < rounds; ++round) {
            // In each round the focus moves Text1 → Text6 → Text8 → Text17, so every field is
            // entered anew.
            for (platform::TextBox* field : {&w.Text1, &w.Text6, &w.Text8, &w.Text17}) {
                click(*field);
                EXPECT_TRUE(field->hasFocus()) << field->Name().toStdString();
            }
        }
    }

    // The expected record: `count` equal starts of the keypad program with an empty argument list.
    std::vector<platform::RecordingProcessStarter::Start> kintabStarts(int count) const
    {
        return std::vector<platform::RecordingProcessStarter::Start>(count, {kintabProgram(), {}});
    }
};

TEST_F(KeypadOnFocus, SettingOffStartsNothing)
{
    // Installing the program makes the keypad available to the starter.
    starter.install(kintabProgram());
    // KintabAuto = 0 switches the keypad start off.
    KintabAuto = 0;
    Plot& w = shownPlot();
    enterNumberFields(w, 2);
    EXPECT_TRUE(starter.starts().empty());
}

TEST_F(KeypadOnFocus, RunningKeypadIsNotStartedAgain)
{
    starter.install(kintabProgram());
    KintabAuto = 1;
    // Announcing a KINTAB window presence makes the keypad look as if it is already running. The
    // assert checks that the announcement took.
    platform::WindowPresence keypad(QStringLiteral("KINTAB"));
    ASSERT_TRUE(keypad.announce());
    Plot& w = shownPlot();
    enterNumberFields(w, 3);
    EXPECT_TRUE(starter.starts().empty());
}

TEST_F(KeypadOnFocus, WithoutARunningKeypadEachFocusStartsItOnce)
{
    starter.install(kintabProgram());
    KintabAuto = 1;
    Plot& w = shownPlot();
    enterNumberFields(w, 2);
    // Two rounds over four fields is eight focus entries, and each of them starts the keypad once.
    EXPECT_EQ(starter.starts(), kintabStarts(8));
}

TEST_F(KeypadOnFocus, SecondNameFieldDoesNotAskForTheKeypad)
{
    starter.install(kintabProgram());
    KintabAuto = 1;
    Plot& w = shownPlot();
    openPanels(w);
    // Text7 is entered, left through Command44 and entered again, and it asks for no start either
    // time.
    click(w.Text7);
    click(w.Command44);
    click(w.Text7);
    EXPECT_TRUE(starter.starts().empty());
}

TEST_F(KeypadOnFocus, MissingKeypadIsReportedOnceAndStartsNothing)
{
    // The program is not installed here, so the keypad is missing. Over eight focus entries the
    // missing-keypad message appears only once.
    KintabAuto = 1;
    script().expectMessage(platform::MsgResult::Ok, kintabMissingMessage());
    Plot& w = shownPlot();
    enterNumberFields(w, 2);
    EXPECT_TRUE(starter.starts().empty());
    EXPECT_EQ(script().records().size(), 1u);
}

}  // namespace
}  // namespace tavelcor::uitest
