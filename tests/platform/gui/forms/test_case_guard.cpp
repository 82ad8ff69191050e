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

// ------------------------------------------------ the child's cases, in order

TEST(GuardInChild, LeavesAWindowLoadedAndTheEndFlagOn)
{
    formstest::sampleForm().instance().Show();
    platform::endWhenAllFormsUnload(true);
    SUCCEED();
}

TEST(GuardInChild, StartsWithNeither)
{
    EXPECT_FALSE(platform::anyFormLoaded());
    EXPECT_FALSE(platform::endsWhenAllFormsUnload());
}

// ------------------------------------------------ the check

TEST(GuiCaseGuard, FailsTheCaseThatLeftThemAndClearsThem)
{
    const testing_support::ChildRun run = testing_support::runSelfAsChild(QStringLiteral("GuardInChild.*"), {});
    const std::string output = run.output.toStdString();
    ASSERT_TRUE(run.finished) << output;
    EXPECT_EQ(run.exitCode, 1) << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("the case left these windows loaded: SampleForm"))) << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("the case left endWhenAllFormsUnload() on"))) << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  FAILED  ] GuardInChild.LeavesAWindowLoadedAndTheEndFlagOn")))
        << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] GuardInChild.StartsWithNeither"))) << output;
}

}  // namespace
