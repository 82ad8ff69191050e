// SPDX-License-Identifier: LicenseRef-Tavelcor
// The keypad start: it looks for a running keypad through the window
// presence of "KINTAB" and starts "kintab" beside the program through the
// process starter, which the test observes; a missing keypad is reported
// once.
#include "main/core/survey/keypad_start.h"

#include "main/core/state/settings.h"
#include "platform/core/prompt/testing.h"
#include "platform/core/system/processes.h"
#include "platform/core/system/window_presence.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace tavelcor {
namespace {

using Start = platform::RecordingProcessStarter::Start;

// Each test runs with the home variable pointing at its own temporary directory, KintabDisp's
// state reset and KintabAuto set to 1, the one value that starts the keypad. TearDown puts
// KintabAuto back and resets the state again.
class KeypadStart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mHome.isValid());
        qputenv("TAVELCOR_HOME", mHome.path().toUtf8());
        // Resets KintabDisp's state so one test's calls do not change what the next test sees.
        resetKintabDisp();
        mSavedAuto = KintabAuto;
        KintabAuto = 1;
    }

    void TearDown() override
    {
        KintabAuto = mSavedAuto;
        resetKintabDisp();
        qunsetenv("TAVELCOR_HOME");
    }

    // Starts observed by the test; kintab is there unless `missing`.
    platform::RecordingProcessStarter& starter(bool missing = false)
    {
        // Unless `missing`, kintabProgram is registered with the recording starter as present.
        // Without it the starter treats the program as absent, which leads to the missing-keypad
        // message.
        if (!missing)
            mStarter.install(kintabProgram());
        // While the scope lives, KintabDisp's starts go to mStarter, where the test reads them
        // back.
        mScope.emplace(mStarter);
        return mStarter;
    }

    // The list `count` starts must equal: kintabProgram each time, with no arguments.
    static std::vector<Start> kintabStarts(int count) { return std::vector<Start>(count, Start{kintabProgram(), {}}); }

    // Any prompt a test has not set up with expectMessage fails that test.
    platform::testing::GTestScriptedPrompter script;

private:
    QTemporaryDir mHome;
    std::uint8_t mSavedAuto = 0;
    platform::RecordingProcessStarter mStarter;
    std::optional<platform::ScopedProcessStarter> mScope;
};

TEST_F(KeypadStart, KintabIsLookedForBesideTheProgram)
{
    EXPECT_TRUE(kintabProgram().endsWith(QStringLiteral("/kintab")));
    EXPECT_EQ(kintabMissingMessage(), QStringLiteral("KIXTAB.EXEが見つかりません。手動で起動して下さい。"));
}

// No keypad window is announced, so each of the two calls starts kintab again: two starts.
TEST_F(KeypadStart, StartsKintabWithoutArgumentsEachTimeNoKeypadRuns)
{
    platform::RecordingProcessStarter& observed = starter();
    KintabDisp();
    KintabDisp();
    EXPECT_EQ(observed.starts(), kintabStarts(2));
}

TEST_F(KeypadStart, SettingOtherThanOneStartsNothing)
{
    platform::RecordingProcessStarter& observed = starter();
    // 0, 2 and 255 all start nothing; only 1 does.
    for (std::uint8_t setting : {0, 2, 255}) {
        KintabAuto = setting;
        KintabDisp();
    }
    EXPECT_TRUE(observed.starts().empty());
}

TEST_F(KeypadStart, RunningKeypadIsNotStartedAgain)
{
    platform::RecordingProcessStarter& observed = starter();
    // While this presence announces "KINTAB", every call sees a running keypad and starts nothing.
    platform::WindowPresence keypad(QStringLiteral("KINTAB"));
    ASSERT_TRUE(keypad.announce());
    for (int i = 0; i < 3; ++i)
        KintabDisp();
    EXPECT_TRUE(observed.starts().empty());
}

TEST_F(KeypadStart, KeypadWindowCaptionIsNotTheRunningKeypad)
{
    platform::RecordingProcessStarter& observed = starter();
    // A presence named "KINTAB1.43" does not match "KINTAB", so the keypad counts as not running
    // and one start follows.
    platform::WindowPresence caption(QStringLiteral("KINTAB1.43"));
    ASSERT_TRUE(caption.announce());
    KintabDisp();
    EXPECT_EQ(observed.starts(), kintabStarts(1));
}

TEST_F(KeypadStart, MissingKeypadIsReportedOnceAndNothingStarts)
{
    platform::RecordingProcessStarter& observed = starter(true);
    // Three calls with kintab absent give exactly one message with only an OK button and no start.
    script->expectMessage(platform::MsgResult::Ok, kintabMissingMessage());
    KintabDisp();
    KintabDisp();
    KintabDisp();
    EXPECT_TRUE(observed.starts().empty());
    ASSERT_EQ(script->records().size(), 1u);
    EXPECT_EQ(script->records()[0].buttons, platform::MsgButtons::OkOnly);
}

}  // namespace
}  // namespace tavelcor
