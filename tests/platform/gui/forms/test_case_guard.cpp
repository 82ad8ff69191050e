// SPDX-License-Identifier: LicenseRef-Tavelcor
// The check after every case of the GUI test programs
// (tests/support/gui_case_guard.cpp), on this program run again as a child:
// a case that leaves a window loaded and the end flag on fails by name, and
// the case after it starts with neither.
#include "sample_form.h"
#include "self_as_child.h"

#include "platform/gui/forms/form_holder.h"

#include <gtest/gtest.h>

namespace {

bool inChild()
{
    return !qEnvironmentVariableIsEmpty("TAVELCOR_GUARD_CHILD");
}

// ------------------------------------------------ the child's cases, in order

TEST(GuardChild, LeavesAWindowLoadedAndTheEndFlagOn)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of GuiCaseGuard.FailsTheCaseThatLeftThemAndClearsThem";
    formstest::sampleForm().instance().Show();
    platform::endWhenAllFormsUnload(true);
    SUCCEED();
}

TEST(GuardChild, StartsWithNeither)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of GuiCaseGuard.FailsTheCaseThatLeftThemAndClearsThem";
    EXPECT_FALSE(platform::anyFormLoaded());
    EXPECT_FALSE(platform::endsWhenAllFormsUnload());
}

// ------------------------------------------------ the check

TEST(GuiCaseGuard, FailsTheCaseThatLeftThemAndClearsThem)
{
    if (inChild())
        GTEST_SKIP();
    const testing_support::ChildRun run = testing_support::runSelfAsChild(
        QStringLiteral("GuardChild.*"), {{QStringLiteral("TAVELCOR_GUARD_CHILD"), QStringLiteral("1")}});
    const std::string output = run.output.toStdString();
    ASSERT_TRUE(run.finished) << output;
    EXPECT_EQ(run.exitCode, 1) << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("the case left these windows loaded: SampleForm"))) << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("the case left endWhenAllFormsUnload() on"))) << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  FAILED  ] GuardChild.LeavesAWindowLoadedAndTheEndFlagOn")))
        << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] GuardChild.StartsWithNeither"))) << output;
}

}  // namespace
