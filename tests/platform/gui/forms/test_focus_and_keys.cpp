// SPDX-License-Identifier: LicenseRef-Tavelcor
// The keyboard: focus events when the focus moves between controls, key
// events that swallow or replace keys, the form's key preview, and the
// default and cancel buttons.
#include "sample_form.h"
#include "sample_form_fixture.h"

#include <QLineEdit>

namespace formstest {
namespace {

// Fixture for the keyboard and focus tests; the tests read the form's event log through
// withPrefix, so events from other controls or from the form itself do not disturb the
// comparisons.
class Keys : public SampleFormTest {
protected:
    // Returns the log entries that begin with prefix, in their logged order and with duplicates
    // kept; an empty log or a prefix that matches nothing gives an empty list, which several tests
    // check as "nothing happened".
    static QStringList withPrefix(const QStringList& log, const QString& prefix)
    {
        QStringList picked;
        for (const QString& entry : log) {
            if (entry.startsWith(prefix))
                picked.append(entry);
        }
        return picked;
    }
};

// Moving the focus from Text1 to Text2 must log the losing control's LostFocus between the two
// GotFocus entries, and ActiveControl must follow the focus.
TEST_F(Keys, FocusEventsFollowTheFocusBetweenControls)
{
    SampleForm& f = shownForm();
    EXPECT_TRUE(f.Text1.SetFocus());
    EXPECT_TRUE(f.Text2.SetFocus());
    EXPECT_EQ(withPrefix(f.log, QStringLiteral("Text")),
              (QStringList{QStringLiteral("Text1_GotFocus"), QStringLiteral("Text1_LostFocus"),
                           QStringLiteral("Text2_GotFocus")}));
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
}

// Bringing another form to the front and then this one again deactivates and reactivates the form,
// but must log no focus events for its controls, and the focus comes back to the same control.
TEST_F(Keys, AnotherWindowComingToTheFrontIsNoFocusChange)
{
    SampleForm& f = shownForm();
    f.Text1.SetFocus();
    // Clearing here keeps the Text1_GotFocus from the SetFocus above out of the check below.
    f.log.clear();
    SampleForm other;
    ASSERT_TRUE(showActive(other));
    ASSERT_TRUE(showActive(f));
    // On failure the whole joined log is printed to show which focus events slipped in.
    EXPECT_TRUE(withPrefix(f.log, QStringLiteral("Text")).isEmpty()) << f.log.join(',').toStdString();
    EXPECT_TRUE(f.log.contains(QStringLiteral("Form_Deactivate")));
    EXPECT_TRUE(f.log.contains(QStringLiteral("Form_Activate")));
    EXPECT_EQ(f.ActiveControl(), &f.Text1);
}

// SetFocus refuses by returning false for a disabled control, an invisible one, a label, and a
// control on a form that was loaded but never shown.
TEST_F(Keys, SetFocusFailsOnHiddenOrDisabledControls)
{
    SampleForm& f = shownForm();
    f.Text1.setEnabled(false);
    f.Text2.setVisible(false);
    EXPECT_FALSE(f.Text1.SetFocus());
    EXPECT_FALSE(f.Text2.SetFocus());
    EXPECT_FALSE(f.Label1.SetFocus()) << "labels never take the focus";
    SampleForm hidden;
    hidden.load();
    EXPECT_FALSE(hidden.Text1.SetFocus());
}

// Tab passes over a control whose TabStop is false, and setting it back to true lets the same Tab
// land on it again.
TEST_F(Keys, TabStopFalseIsPassedByTab)
{
    SampleForm& f = shownForm();
    f.Text1.SetFocus();
    f.Text2.setTabStop(false);
    QTest::keyClick(f.Text1.widget(), Qt::Key_Tab);
    EXPECT_FALSE(f.Text2.hasFocus());
    EXPECT_FALSE(f.Text2.TabStop());
    f.Text2.setTabStop(true);
    // The focus is put back on Text1 because the first Tab moved it somewhere other than Text2.
    f.Text1.SetFocus();
    QTest::keyClick(f.Text1.widget(), Qt::Key_Tab);
    EXPECT_TRUE(f.Text2.hasFocus());
}

// KeyDown and KeyUp carry the key code and the shift bits, while KeyPress carries the character
// and comes only for keys that type one: 'a' gives KeyDown 65, KeyPress 97 and KeyUp 65, and Left
// gives 37 with no KeyPress.
TEST_F(Keys, KeyEventsCarryCodesAndShift)
{
    SampleForm& f = shownForm();
    f.Text1.SetFocus();
    f.log.clear();
    QTest::keyClick(f.Text1.widget(), Qt::Key_A);
    QTest::keyClick(f.Text1.widget(), Qt::Key_Left);
    EXPECT_EQ(withPrefix(f.log, QStringLiteral("Text1_Key")),
              (QStringList{QStringLiteral("Text1_KeyDown 65 0"), QStringLiteral("Text1_KeyPress 97"),
                           QStringLiteral("Text1_KeyUp 65 0"), QStringLiteral("Text1_KeyDown 37 0"),
                           QStringLiteral("Text1_KeyUp 37 0")}));

    // The Shift key reports itself, then shifts the letter's codes.
    f.log.clear();
    // With Shift held, the Shift key's own KeyDown 16 with shift bit 1 comes first, and A is then
    // reported as 65 with shift 1.
    QTest::keyClick(f.Text1.widget(), Qt::Key_A, Qt::ShiftModifier);
    const QStringList shifted = withPrefix(f.log, QStringLiteral("Text1_Key"));
    EXPECT_EQ(shifted.value(0), QStringLiteral("Text1_KeyDown 16 1"));
    EXPECT_TRUE(shifted.contains(QStringLiteral("Text1_KeyDown 65 1")));
    EXPECT_TRUE(shifted.contains(QStringLiteral("Text1_KeyUp 65 1")));
}

// One row of the parameterised typing test: wire installs handlers on the freshly shown form,
// typed is sent to Text1 key by key, expected is the text Text1 must end with, and name becomes
// the test's suffix.
struct TypingCase {
    const char* name;
    std::function<void(SampleForm&)> wire;
    const char* typed;
    const char* expected;
};

class Typing : public Keys, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, KeyHandlersDecideWhatReachesTheTextBox)
{
    SampleForm& f = shownForm();
    GetParam().wire(f);
    f.Text1.SetFocus();
    QTest::keyClicks(f.Text1.widget(), QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(f.Text1.Text(), QString::fromUtf8(GetParam().expected));
}

// No handler types the keys as they are; a KeyPress that sets the code to 0 swallows the
// character; one that changes the code types the new character; zeroing the code in KeyDown does
// not stop characters; with KeyPreview the form's KeyPress runs first and can swallow digits
// before Text1 sees them.
INSTANTIATE_TEST_SUITE_P(
    Rows, Typing,
    ::testing::Values(
        TypingCase{"unhandled", [](SampleForm&) {}, "a1b", "a1b"},
        TypingCase{"keypress_zero_swallows",
                   [](SampleForm& f) { f.Text1.KeyPress = [](int& ascii) { if (ascii == 'x') ascii = 0; }; }, "axbx",
                   "ab"},
        TypingCase{"keypress_replaces",
                   [](SampleForm& f) {
                       // Only a to z are moved down by 32, so 'a' (97) becomes 'A' (65) while
                       // digits pass unchanged, and "ab1" becomes "AB1".
                       f.Text1.KeyPress = [](int& ascii) {
                           if (ascii >= 'a' && ascii <= 'z')
                               ascii -= 32;
                       };
                   },
                   "ab1", "AB1"},
        TypingCase{"keydown_zero_still_types_characters",
                   [](SampleForm& f) { f.Text1.KeyDown = [](int& code, int) { code = 0; }; }, "ab", "ab"},
        TypingCase{"preview_form_swallows_digits",
                   [](SampleForm& f) {
                       // Without KeyPreview the form's own KeyPress would not be called for keys
                       // sent to Text1.
                       f.setKeyPreview(true);
                       f.KeyPress = [](int& ascii) { if (ascii >= '0' && ascii <= '9') ascii = 0; };
                   },
                   "a1b2", "ab"}),
    [](const ::testing::TestParamInfo<TypingCase>& paramInfo) { return std::string(paramInfo.param.name); });

// Zeroing the code in KeyDown does keep a non-character editing key from the text box: Left with
// the cursor at 3 leaves it at 3, while Home, which the handler lets through, moves it to 0.
TEST_F(Keys, KeyDownZeroKeepsAnEditingKeyFromTheControl)
{
    SampleForm& f = shownForm();
    f.Text1.setText(QStringLiteral("abc"));
    f.Text1.SetFocus();
    f.Text1.setSelStart(3);
    f.Text1.KeyDown = [](int& code, int) {
        if (code == platform::key::Left)
            code = 0;
    };
    // Left is blocked by the handler above.
    QTest::keyClick(f.Text1.widget(), Qt::Key_Left);
    EXPECT_EQ(f.Text1.SelStart(), 3);
    QTest::keyClick(f.Text1.widget(), Qt::Key_Home);
    EXPECT_EQ(f.Text1.SelStart(), 0);
}

TEST_F(Keys, PreviewSeesTheKeyBeforeTheControl)
{
    SampleForm& f = shownForm();
    f.setKeyPreview(true);
    f.KeyDown = [&f](int& code, int) { f.log.append(QStringLiteral("Form_KeyDown %1").arg(code)); };
    f.Text1.SetFocus();
    f.log.clear();
    // Only the key press is sent, with no release, so the log holds just the two KeyDown entries
    // and shows their order: the form's KeyDown with code 53 for '5' comes before Text1's.
    QTest::keyPress(f.Text1.widget(), Qt::Key_5);
    EXPECT_EQ(f.log.value(0), QStringLiteral("Form_KeyDown 53"));
    EXPECT_EQ(f.log.value(1), QStringLiteral("Text1_KeyDown 53 0"));
}

// Command1 is the sample form's default button and Command2 its cancel button, so Enter and Esc
// click them even while Text1 has the focus.
TEST_F(Keys, EnterClicksTheDefaultButtonAndEscTheCancelButton)
{
    SampleForm& f = shownForm();
    f.Text1.SetFocus();
    f.log.clear();
    QTest::keyClick(f.Text1.widget(), Qt::Key_Return);
    QTest::keyClick(f.Text1.widget(), Qt::Key_Escape);
    EXPECT_EQ(withPrefix(f.log, QStringLiteral("Command")),
              (QStringList{QStringLiteral("Command1_Click"), QStringLiteral("Command2_Click")}));
    EXPECT_FALSE(f.log.contains(QStringLiteral("Text1_KeyPress 13"))) << "the default button takes the Enter key";
}

// A focused button takes Enter itself, so Command3 is clicked rather than the default Command1.
TEST_F(Keys, EnterOnAFocusedButtonClicksThatButton)
{
    SampleForm& f = shownForm();
    f.Command3.SetFocus();
    QTest::keyClick(f.Command3.widget(), Qt::Key_Return);
    EXPECT_EQ(withPrefix(f.log, QStringLiteral("Command")), QStringList{QStringLiteral("Command3_Click")});
}

// Enter reaches Text1 as KeyPress 13 both when the default button is disabled and when it is
// enabled but no longer the default.
TEST_F(Keys, WithoutAnEnabledDefaultButtonEnterReachesTheControl)
{
    SampleForm& f = shownForm();
    f.Command1.setEnabled(false);
    f.Text1.SetFocus();
    f.log.clear();
    QTest::keyClick(f.Text1.widget(), Qt::Key_Return);
    EXPECT_TRUE(f.log.contains(QStringLiteral("Text1_KeyPress 13")));
    EXPECT_TRUE(withPrefix(f.log, QStringLiteral("Command")).isEmpty());

    // Enabled again but with Default cleared, Command1 still must not take Enter.
    f.Command1.setEnabled(true);
    f.Command1.setDefault(false);
    f.log.clear();
    QTest::keyClick(f.Text1.widget(), Qt::Key_Return);
    EXPECT_TRUE(f.log.contains(QStringLiteral("Text1_KeyPress 13")));
}

// Making Command3 the default clears Command1's flag, and Enter then clicks Command3 alone.
TEST_F(Keys, OnlyOneDefaultButtonPerForm)
{
    SampleForm& f = shownForm();
    f.Command3.setDefault(true);
    EXPECT_FALSE(f.Command1.Default());
    EXPECT_TRUE(f.Command3.Default());
    f.Text1.SetFocus();
    QTest::keyClick(f.Text1.widget(), Qt::Key_Return);
    EXPECT_EQ(withPrefix(f.log, QStringLiteral("Command")), QStringList{QStringLiteral("Command3_Click")});
}

// Setting Cancel on Command3 takes it from Command2, clearing it on Command2 afterwards leaves
// Command3 as the cancel button, and clearing it on Command3 leaves the form with none, so Esc
// reaches Text1 as KeyPress 27.
TEST_F(Keys, OnlyOneCancelButtonPerFormAndClearingItLeavesNone)
{
    SampleForm& f = shownForm();
    EXPECT_TRUE(f.Command2.Cancel());
    f.Command3.setCancel(true);
    EXPECT_FALSE(f.Command2.Cancel());
    EXPECT_TRUE(f.Command3.Cancel());
    f.Command2.setCancel(false);  // no longer the cancel button: changes nothing
    EXPECT_TRUE(f.Command3.Cancel());
    f.Text1.SetFocus();
    QTest::keyClick(f.Text1.widget(), Qt::Key_Escape);
    EXPECT_EQ(withPrefix(f.log, QStringLiteral("Command")), QStringList{QStringLiteral("Command3_Click")});

    f.Command3.setCancel(false);
    EXPECT_FALSE(f.Command3.Cancel());
    f.log.clear();
    QTest::keyClick(f.Text1.widget(), Qt::Key_Escape);
    EXPECT_TRUE(withPrefix(f.log, QStringLiteral("Command")).isEmpty());
    EXPECT_TRUE(f.log.contains(QStringLiteral("Text1_KeyPress 27"))) << "Esc reaches the control";
}

}  // namespace
}  // namespace formstest
