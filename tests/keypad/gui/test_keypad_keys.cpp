// SPDX-License-Identifier: LicenseRef-Tavelcor
// The keypad window's keys on a desktop in memory: what each key types and
// where, the target that follows the window in front, the right button, and
// the key sender made once (or refused once, with a message); the key
// table's texts in the key sender's notation.
#include "keypad_fixture.h"

#include "keypad/core/keys.h"

#include "platform/gui/desktop/keysend.h"
#include "platform/gui/forms/control.h"

#include <QTest>
#include <QWidget>

#include <optional>

namespace {

using keypad_test::KeypadTest;
using keypad_test::kWindowA;
using keypad_test::kWindowB;
using Typed = platform::FakeDesktop::Typed;

// The key table's fixed texts, read by the key sender's reader of their
// notation: each is one key press.
TEST(KeyTable, EveryFixedTextIsAValidKeyString)
{
    // Keys with a letter slot have no fixed text, since their box supplies it. Every other key's
    // text must parse in the key sender's notation to exactly one key press.
    for (const kintab::KeyDesign& key : kintab::keyDesigns()) {
        const std::optional<QString> text = kintab::fixedKeyText(key.number);
        if (key.letterSlot != 0) {
            EXPECT_FALSE(text.has_value()) << key.number;
            continue;
        }
        ASSERT_TRUE(text.has_value()) << key.number;
        const auto strokes = platform::parseKeyNotation(*text);
        ASSERT_TRUE(strokes.has_value()) << key.number;
        EXPECT_EQ(strokes->size(), 1u) << "one key press per key: " << key.number;
    }
}

// A key number and the text it should send, written in the key sender's notation.
struct KeyCase {
    int key;
    const char16_t* typed;
};

class KeypadKey : public KeypadTest, public testing::WithParamInterface<KeyCase> {};

// The tick records A as the target. The keypad is then in front when the key is pressed, yet the
// text still goes to A, and A is brought to the front exactly once.
TEST_P(KeypadKey, BringsTheTargetBackAndTypesItsText)
{
    tickWith(kWindowA);
    mDesktop.setForeground(keypadWindow().windowHandle());  // the user clicks the keypad
    press(GetParam().key);
    const std::vector<Typed> expected{{kWindowA, QString::fromUtf16(GetParam().typed)}};
    EXPECT_EQ(mDesktop.typed(), expected);
    EXPECT_EQ(mDesktop.broughtToFront(), std::vector<platform::WindowHandle>{kWindowA});
}

// Keys 0 to 11 type plain characters. Keys 13 to 18 send braced names, with "+" written as {+} so
// that it is a literal plus. Keys 21 to 23 type X, P and R, the letters a fresh state holds.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, KeypadKey,
    testing::Values(KeyCase{0, u"0"}, KeyCase{1, u"1"}, KeyCase{2, u"2"}, KeyCase{3, u"3"},
                    KeyCase{4, u"4"}, KeyCase{5, u"5"}, KeyCase{6, u"6"}, KeyCase{7, u"7"},
                    KeyCase{8, u"8"}, KeyCase{9, u"9"}, KeyCase{10, u"."}, KeyCase{11, u" "},
                    KeyCase{13, u"{ENTER}"}, KeyCase{14, u"{LEFT}"}, KeyCase{15, u"{RIGHT}"},
                    KeyCase{16, u"{DELETE}"}, KeyCase{17, u"{BS}"}, KeyCase{18, u"{+}"},
                    KeyCase{19, u"-"}, KeyCase{20, u"/"}, KeyCase{21, u"X"}, KeyCase{22, u"P"},
                    KeyCase{23, u"R"}),
    [](const testing::TestParamInfo<KeyCase>& paramInfo) {
        // The case names become key0 to key23 instead of bare indices.
        return "key" + std::to_string(paramInfo.param.key);
    });

// KEYIN ignores 12, 24, -1 and 100 without typing anything. A valid number types straight away,
// without any mouse press.
TEST_F(KeypadTest, NumbersThatAreNoKeyTypeNothing)
{
    tickWith(kWindowA);
    for (int number : {12, 24, -1, 100})
        keypadWindow().KEYIN(number);
    EXPECT_TRUE(mDesktop.typed().empty());
    keypadWindow().KEYIN(1);  // a key's number types at once
    EXPECT_EQ(mDesktop.typed(), (std::vector<Typed>{{kWindowA, "1"}}));
}

// There are 23 keys, with none at index 12. At the design size, places may be off by 15 twips,
// which is about a pixel.
TEST_F(KeypadTest, KeyCaptionsAndPlacesFollowTheTable)
{
    kintab::Form1& form = keypadWindow();
    EXPECT_EQ(form.Command59.Count(), 23);
    EXPECT_FALSE(form.Command59.exists(12));
    EXPECT_EQ(form.Command59(14).Caption(), QStringLiteral("←"));
    EXPECT_EQ(form.Command59(11).Caption(), QStringLiteral(" "));
    EXPECT_EQ(form.Command59(13).Caption(), QStringLiteral("Ent"));
    EXPECT_EQ(form.Caption(), QStringLiteral("KINTAB1.43"));
    // Places at the design size, within a pixel.
    EXPECT_NEAR(form.Command59(13).Left(), 2520, 15);
    EXPECT_NEAR(form.Command59(13).Width(), 1095, 15);
    EXPECT_NEAR(form.Command59(0).Top(), 1920, 15);
    EXPECT_NEAR(form.Command59(15).Left(), 3120, 15);
    EXPECT_TRUE(form.TopMost());
}

// Real mouse presses on the key widgets reach the same typing path as press().
TEST_F(KeypadTest, MouseClicksOnTheButtonsTypeIntoTheFieldInFront)
{
    tickWith(kWindowA);
    for (int key : {5, 10, 13})
        QTest::mousePress(keypadWindow().Command59(key).widget(), Qt::LeftButton);
    const std::vector<Typed> expected{
        {kWindowA, "5"}, {kWindowA, "."}, {kWindowA, "{ENTER}"}};
    EXPECT_EQ(mDesktop.typed(), expected);
}

// The window and every key refuse the focus, so the target window keeps it. requestUnload from the
// control menu returns false, and the window is shrunk rather than closed. The key press that
// restores it must not bring back the focus.
TEST_F(KeypadTest, TheKeypadNeverTakesTheFocus)
{
    QWidget* window = keypadWindow().window();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    for (const auto& [index, key] : keypadWindow().Command59)
        EXPECT_EQ(key->widget()->focusPolicy(), Qt::NoFocus) << index;
    // Also after the window was shrunk and restored (its flags stay).
    EXPECT_FALSE(keypadWindow().requestUnload(platform::UnloadMode::FormControlMenu));
    press(1);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

// Each tick takes the foreground window as the target unless that window is the keypad. A
// foreground handle of 0 is taken as well.
TEST_F(KeypadTest, TargetIsTheLastOtherWindowInFrontAtATick)
{
    EXPECT_EQ(kintab::keypad().KeyTarget, 0u);
    tickWith(kWindowA);
    EXPECT_EQ(kintab::keypad().KeyTarget, kWindowA);
    tickWith(keypadWindow().windowHandle());  // clicking the keypad keeps the target
    EXPECT_EQ(kintab::keypad().KeyTarget, kWindowA);
    tickWith(kWindowB);
    EXPECT_EQ(kintab::keypad().KeyTarget, kWindowB);
    tickWith(0);  // no window in front is taken too
    EXPECT_EQ(kintab::keypad().KeyTarget, 0u);
}

// Ticks with the keypad in front leave the target alone, so all three keys reach A.
TEST_F(KeypadTest, KeysGoOnIntoTheSameWindowAfterClicksOnTheKeypad)
{
    tickWith(kWindowA);
    press(1);
    tickWith(keypadWindow().windowHandle());
    press(2);
    tickWith(keypadWindow().windowHandle());
    press(3);
    const std::vector<Typed> expected{{kWindowA, "1"}, {kWindowA, "2"}, {kWindowA, "3"}};
    EXPECT_EQ(mDesktop.typed(), expected);
}

// The target changes only at a tick, so a key pressed between a foreground switch and the next
// tick still goes to the old window.
TEST_F(KeypadTest, WithinATickOfASwitchKeysStillGoToTheOldWindow)
{
    tickWith(kWindowA);
    mDesktop.setForeground(kWindowB);  // no tick yet
    press(7);
    EXPECT_EQ(mDesktop.typed(), (std::vector<Typed>{{kWindowA, "7"}}));
    tickWith(kWindowB);
    press(8);
    EXPECT_EQ(mDesktop.typed().back(), (Typed{kWindowB, "8"}));
}

// The target handle stays A after A closes, but the text lands in the window in front, which here
// is the keypad.
TEST_F(KeypadTest, AClosedTargetLetsTheKeysGoToTheWindowInFront)
{
    tickWith(kWindowA);
    mDesktop.closeWindow(kWindowA);
    mDesktop.setForeground(keypadWindow().windowHandle());
    press(4);
    EXPECT_EQ(kintab::keypad().KeyTarget, kWindowA);  // kept after the window closed
    EXPECT_EQ(mDesktop.typed(), (std::vector<Typed>{{keypadWindow().windowHandle(), "4"}}));
}

// Button 2 on a key shows the settings dialog. It types nothing and brings no window to the front.
TEST_F(KeypadTest, RightButtonOpensTheSettingsAndTypesNothing)
{
    tickWith(kWindowA);
    press(5, 2);
    ASSERT_NE(kintab::jyoukenHolder().ifLoaded(), nullptr);
    EXPECT_TRUE(kintab::jyouken().Visible());
    EXPECT_TRUE(mDesktop.typed().empty());
    EXPECT_TRUE(mDesktop.broughtToFront().empty());
}

// Button 1 on the frame leaves the dialog hidden, and only button 2 shows it.
TEST_F(KeypadTest, FrameOpensTheSettingsOnTheRightButtonOnly)
{
    tickWith(kWindowA);
    keypadWindow().Frame14_MouseDown(1, 0, 10, 10);
    EXPECT_FALSE(kintab::jyouken().Visible());
    keypadWindow().Frame14_MouseDown(2, 0, 10, 10);
    EXPECT_TRUE(kintab::jyouken().Visible());
    EXPECT_TRUE(mDesktop.typed().empty());
}

// No key sender is opened before any key is pressed. Three presses open it once and reuse it.
TEST_F(KeypadTest, KeySenderIsMadeAtTheFirstKeyAndKept)
{
    EXPECT_EQ(mDesktop.keySenderOpenings(), 0);
    tickWith(kWindowA);
    press(1);
    press(2);
    press(13);
    EXPECT_EQ(mDesktop.keySenderOpenings(), 1);
    EXPECT_EQ(mDesktop.typed().size(), 3u);
}

// When the key sender cannot be opened, the reason is shown once as an exclamation message
// answered with Ok. Later presses neither retry the opening nor repeat the message, and nothing is
// typed.
TEST_F(KeypadTest, WhenKeysCannotBeSentTheUserIsToldOnce)
{
    const QString reason = QStringLiteral("X11 の画面がないため、キーを送れません。");
    mDesktop.setKeySenderFailure(reason);
    mScript->expectMessage(platform::MsgResult::Ok, reason);
    tickWith(kWindowA);
    press(1);
    press(2);
    press(21);
    EXPECT_TRUE(mDesktop.typed().empty());
    EXPECT_EQ(mDesktop.keySenderOpenings(), 1);
    ASSERT_EQ(mScript->records().size(), 1u);
    EXPECT_EQ(mScript->records().front().icon, platform::MsgIcon::Exclamation);
}

// A box's text is taken in upper case, so "q" types Q. An empty box makes its key type nothing,
// while key 21 keeps X.
TEST_F(KeypadTest, LetterKeysTypeWhatTheirBoxesHold)
{
    tickWith(kWindowA);
    kintab::jyouken().Text2.setText(QStringLiteral("q"));  // taken as Q
    kintab::jyouken().Text3.setText(QString());             // an empty box
    press(21);
    press(22);
    press(23);
    const std::vector<Typed> expected{{kWindowA, "X"}, {kWindowA, "Q"}};
    EXPECT_EQ(mDesktop.typed(), expected);
}

// With the dialog unloaded, a letter key loads it without showing it and types the start value P.
TEST_F(KeypadTest, ALetterKeyLoadsTheUnloadedDialogHidden)
{
    tickWith(kWindowA);
    kintab::jyoukenHolder().unload();
    ASSERT_EQ(kintab::jyoukenHolder().ifLoaded(), nullptr);
    press(22);
    ASSERT_NE(kintab::jyoukenHolder().ifLoaded(), nullptr);
    EXPECT_FALSE(kintab::jyouken().Visible());
    EXPECT_EQ(mDesktop.typed(), (std::vector<Typed>{{kWindowA, "P"}}));
}

}  // namespace
