// SPDX-License-Identifier: LicenseRef-Tavelcor
// The compact mode on the close request, the restore by a press, and the
// proportional resize of the keys.
#include "keypad_fixture.h"

#include "keypad/core/geometry.h"
#include "keypad/core/keys.h"

namespace {

using keypad_test::KeypadTest;
using keypad_test::kWindowA;

// Used as the tolerance of every EXPECT_NEAR on a place or size, so that rounding a value to a
// whole pixel never fails a check.
constexpr double kPixel = 15.0;  // twips; the window's place is kept in pixels

// Outer edges of the window in twips. Right and bottom are derived from width and height, so a
// test can check which corner stayed put across a resize.
struct Outer {
    double left, top, right, bottom;
};

// Reads the edges at call time and returns a snapshot, so take it before a change in order to
// compare with the edges after it.
Outer outerOf(const kintab::Form1& form)
{
    return {form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
}

// The design size is 3825 by 2880 twips, placed 100 twips from the screen's right and 600 from its
// bottom. The client area is 3705 by 2475, so the borders take 120 twips across and 405 down.
// Loading the keypad alone writes no settings file.
TEST_F(KeypadTest, StartsAtTheDesignSizeAtTheBottomRight)
{
    kintab::Form1& form = keypadWindow();
    EXPECT_EQ(kintab::keypad().KeypadWidth, 3825);
    EXPECT_EQ(kintab::keypad().KeypadHeight, 2880);
    EXPECT_NEAR(form.Width(), 3825, kPixel);
    EXPECT_NEAR(form.Height(), 2880, kPixel);
    EXPECT_NEAR(form.Left(), kintab::screenWidthTwips() - 3825 - 100, kPixel);
    EXPECT_NEAR(form.Top(), kintab::screenHeightTwips() - 2880 - 600, kPixel);
    EXPECT_NEAR(form.ScaleWidth(), 3705, kPixel);
    EXPECT_NEAR(form.ScaleHeight(), 2475, kPixel);
    EXPECT_FALSE(settingsExist());
}

// requestUnload returning false means the close was refused. The compact size is four tenths of
// the design size: 3825 × 0.4 = 1530 and 2880 × 0.4 = 1152. The right and bottom edges are kept,
// so the window shrinks toward its bottom-right corner.
TEST_F(KeypadTest, FirstCloseShrinksAtTheSameCornerWithoutSaving)
{
    kintab::Form1& form = keypadWindow();
    form.Show();
    const Outer before = outerOf(form);

    EXPECT_FALSE(form.requestUnload(platform::UnloadMode::FormControlMenu));

    EXPECT_EQ(kintab::keypad().IconState, 1.0F);
    EXPECT_EQ(kintab::keypad().KeypadWidth, 1530);
    EXPECT_EQ(kintab::keypad().KeypadHeight, 1152);
    const Outer after = outerOf(form);
    EXPECT_NEAR(form.Width(), 1530, kPixel);
    EXPECT_NEAR(form.Height(), 1152, kPixel);
    EXPECT_NEAR(after.right, before.right, kPixel);
    EXPECT_NEAR(after.bottom, before.bottom, kPixel);
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(settingsExist());
    EXPECT_EQ(mProgramEnds, 0);
    // The keys shrink with the window.
    EXPECT_NEAR(form.Command59(5).Width(), 495 * form.ScaleWidth() / 3705, kPixel);
}

// tickWith gives the keypad a target window, so the later press(5) has somewhere to type; the
// restoring press itself must leave mDesktop.typed() empty. All four edges match those of the full
// window taken before shrinking, because the restore grows from the bottom-right corner the shrink
// kept.
TEST_F(KeypadTest, APressOnTheCompactKeypadRestoresItAndTypesNothing)
{
    kintab::Form1& form = keypadWindow();
    form.Show();
    const Outer before = outerOf(form);
    tickWith(kWindowA);
    ASSERT_FALSE(form.requestUnload(platform::UnloadMode::FormControlMenu));

    press(5, 4);  // the middle button restores too
    EXPECT_EQ(kintab::keypad().IconState, 0.0F);
    EXPECT_EQ(kintab::keypad().KeypadWidth, 3825);
    EXPECT_EQ(kintab::keypad().KeypadHeight, 2880);
    const Outer after = outerOf(form);
    EXPECT_NEAR(after.left, before.left, kPixel);
    EXPECT_NEAR(after.top, before.top, kPixel);
    EXPECT_NEAR(after.right, before.right, kPixel);
    EXPECT_NEAR(after.bottom, before.bottom, kPixel);
    // Key 13 is back at its design width, which shows that the keys are rescaled on the restore as
    // well.
    EXPECT_NEAR(form.Command59(13).Width(), 1095, kPixel);
    EXPECT_TRUE(mDesktop.typed().empty());
    EXPECT_FALSE(settingsExist());

    press(5);  // restored: keys type again
    EXPECT_EQ(mDesktop.typed().size(), 1u);
}

// Button 2 on the frame opens the settings dialog and leaves IconState at 1; button 1 on the same
// frame restores.
TEST_F(KeypadTest, RightPressOnTheCompactKeypadOpensTheSettingsAndStaysCompact)
{
    kintab::Form1& form = keypadWindow();
    ASSERT_FALSE(form.requestUnload(platform::UnloadMode::FormControlMenu));
    form.Frame14_MouseDown(2, 0, 5, 5);
    EXPECT_TRUE(kintab::jyouken().Visible());
    EXPECT_EQ(kintab::keypad().IconState, 1.0F);
    form.Frame14_MouseDown(1, 0, 5, 5);  // a left press on the frame restores
    EXPECT_EQ(kintab::keypad().IconState, 0.0F);
}

// The second close request is accepted. The saved top and left equal those of the full window
// taken before the first close, KeypadWidth is back at 3825, and the settings dialog is unloaded
// along with the keypad.
TEST_F(KeypadTest, SecondCloseRestoresSavesTheFullPlaceAndEnds)
{
    kintab::Form1& form = keypadWindow();
    form.Show();
    const Outer before = outerOf(form);
    ASSERT_FALSE(form.requestUnload(platform::UnloadMode::FormControlMenu));
    ASSERT_TRUE(form.requestUnload(platform::UnloadMode::FormControlMenu));

    EXPECT_EQ(mProgramEnds, 1);
    const std::optional<kintab::KeypadFileValues> saved = kintab::readKeypadFile(settingsPath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_NEAR(saved->top, before.top, kPixel);
    EXPECT_NEAR(saved->left, before.left, kPixel);
    EXPECT_EQ(saved->sizeFactor, std::optional<float>(1.0F));
    EXPECT_EQ(saved->iconMode, std::optional<std::uint8_t>(1));
    EXPECT_EQ(kintab::keypad().KeypadWidth, 3825);
    EXPECT_EQ(kintab::jyoukenHolder().ifLoaded(), nullptr);  // unloaded with the keypad
}

// Unchecking Check2 sets IconMode to 0 at once, so the first close request is accepted, the
// program ends, and the file stores an icon mode of 0.
TEST_F(KeypadTest, WithCompactModeOffTheCloseBoxSavesAndEndsAtOnce)
{
    kintab::jyouken().Check2.setValue(platform::check::Unchecked);
    ASSERT_EQ(kintab::keypad().IconMode, 0);
    EXPECT_TRUE(keypadWindow().requestUnload(platform::UnloadMode::FormControlMenu));
    EXPECT_EQ(mProgramEnds, 1);
    const std::optional<kintab::KeypadFileValues> saved = kintab::readKeypadFile(settingsPath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->iconMode, std::optional<std::uint8_t>(0));
}

TEST_F(KeypadTest, CompactModeOffAlsoClosesAShrunkKeypad)
{
    ASSERT_FALSE(keypadWindow().requestUnload(platform::UnloadMode::FormControlMenu));
    kintab::keypad().IconMode = 0;  // switched off in the dialog meanwhile
    // With IconMode at 0, this close ends the program even though the keypad is in its compact
    // state.
    EXPECT_TRUE(keypadWindow().requestUnload(platform::UnloadMode::AppWindows));
    EXPECT_EQ(mProgramEnds, 1);
}

// The end of the session cannot be refused: from either state the keypad
// closes at its full size and the file keeps the full keypad's place.
TEST_F(KeypadTest, TheEndOfTheSessionClosesTheKeypadFromEitherStateAndSaves)
{
    // Each pass removes the file, zeroes the end counter and finally resets the keypad state, so
    // the second pass starts from a fresh load and not from what the first pass left.
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        QFile::remove(settingsPath());
        mProgramEnds = 0;
        kintab::Form1& form = keypadWindow();
        form.Show();
        const Outer before = outerOf(form);
        if (compact) {
            ASSERT_FALSE(form.requestUnload(platform::UnloadMode::FormControlMenu));
        }

        kintab::endForSession();

        EXPECT_EQ(kintab::form1Holder().ifLoaded(), nullptr);
        EXPECT_EQ(mProgramEnds, 1);
        const std::optional<kintab::KeypadFileValues> saved = kintab::readKeypadFile(settingsPath());
        ASSERT_TRUE(saved.has_value());
        EXPECT_NEAR(saved->top, before.top, kPixel);
        EXPECT_NEAR(saved->left, before.left, kPixel);
        EXPECT_EQ(saved->iconMode, std::optional<std::uint8_t>(1));
        kintab::resetKeypadState();
    }
}

// With no keypad loaded, endForSession neither writes a file nor ends the program.
TEST_F(KeypadTest, TheEndOfTheSessionWithoutAKeypadDoesNothing)
{
    kintab::endForSession();
    EXPECT_EQ(kintab::form1Holder().ifLoaded(), nullptr);
    EXPECT_FALSE(settingsExist());
    EXPECT_EQ(mProgramEnds, 0);
}

// The restore keeps the compact window's bottom-right corner. From left 600 and top 300 that gives
// 600 + 1530 − 3825 = −1695 and 300 + 1152 − 2880 = −1428; both are clamped to 0, and the width
// still returns to 3825.
TEST_F(KeypadTest, ARestoreNearTheTopLeftCornerStopsAtZero)
{
    kintab::Form1& form = keypadWindow();
    ASSERT_FALSE(form.requestUnload(platform::UnloadMode::FormControlMenu));
    form.Move(600, 300);  // the user dragged the compact keypad up and left
    press(9);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
    EXPECT_NEAR(form.Width(), 3825, kPixel);
}

// layoutList records each control's design place, size and font size. After the resize, each is
// scaled by fx across and by fy down, and fonts by fx only. fx exceeds 1.5 because the 120-twip
// border stays fixed: (3825 × 1.5 − 120) / 3705 = 5617.5 / 3705 ≈ 1.516.
TEST_F(KeypadTest, AResizeScalesEveryKeyByTheClientRatios)
{
    kintab::Form1& form = keypadWindow();
    const std::vector<kintab::Class1> recorded = form.layoutList();
    ASSERT_EQ(recorded.size(), 25u);  // the frame, 23 keys and the timer
    const double designWidth = form.ScaleWidth();
    const double designHeight = form.ScaleHeight();

    form.Move(form.Left(), form.Top(), 3825 * 1.5, 2880 * 1.5);
    const double fx = form.ScaleWidth() / designWidth;
    const double fy = form.ScaleHeight() / designHeight;
    EXPECT_GT(fx, 1.5);  // the border does not scale
    for (const kintab::Class1& record : recorded) {
        const auto* control = dynamic_cast<const platform::Control*>(record.csControl);
        if (control == nullptr)
            continue;  // the timer
        EXPECT_NEAR(control->Left(), record.csLeft * fx, kPixel) << control->Name().toStdString();
        EXPECT_NEAR(control->Width(), record.csWidth * fx, kPixel);
        EXPECT_NEAR(control->Top(), record.csTop * fy, kPixel);
        EXPECT_NEAR(control->Height(), record.csHeight * fy, kPixel);
        EXPECT_NEAR(control->FontSize(), record.csFontSize * fx, 0.75);  // one pixel of font
    }
}

// A move to a negative place is kept as given; only a later move that changes the size clamps left
// and top to 0.
TEST_F(KeypadTest, AWindowAboveOrLeftOfTheScreenIsPutAtZeroByTheNextResize)
{
    kintab::Form1& form = keypadWindow();
    form.Move(-300, -150);
    EXPECT_EQ(form.Left(), -300);
    form.Move(form.Left(), form.Top(), 3000, 2500);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
}

// For each factor from 0.5 to 1.5 in tenths, the keypad is set to that factor's size, shrunk by a
// close request and restored by press(1). The stored size must come back within one twip, so
// shrinking and restoring add no rounding. The restoring presses type nothing.
TEST_F(KeypadTest, ShrinkAndRestoreChangeTheSizeByAtMostATwipAtEveryFactor)
{
    keypadWindow();  // loaded first: its start-up sets the sizes
    for (int step = 5; step <= 15; ++step) {
        kintab::KeypadState& state = kintab::keypad();
        const kintab::OuterSize size = kintab::sizeForFactor(static_cast<float>(step) / 10.0F);
        state.KeypadWidth = size.width;
        state.KeypadHeight = size.height;
        keypadWindow().Move(6000, 4000, size.width, size.height);
        ASSERT_FALSE(keypadWindow().requestUnload(platform::UnloadMode::FormControlMenu));
        press(1);
        EXPECT_NEAR(state.KeypadWidth, size.width, 1) << step;
        EXPECT_NEAR(state.KeypadHeight, size.height, 1) << step;
    }
    EXPECT_TRUE(mDesktop.typed().empty());
}

}  // namespace
