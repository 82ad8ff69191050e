// SPDX-License-Identifier: LicenseRef-Tavelcor
// The nets of the runs with refused calls (refused_calls.h,
// refusing_calls_loaded.h), on this program run again as a child: a run
// that asks for refused calls fails when their library cannot be loaded,
// and a case that needs the library never starts child after child.
#include "refused_calls.h"
#include "self_as_child.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// A library of that name cannot be loaded: the loader warns and goes on.
const QString kMissingLibrary = QStringLiteral("/nonexistent/tavelcor/librefusing_calls.so");

// ------------------------------------------------ the child's cases

TEST(RefusedInChild, PassesWhereverItRuns)
{
    SUCCEED();
}

// A case that needs the library, where no library loads.
TEST(RefusedInChild, NeedsALibraryThatCannotBeLoaded)
{
    if (testing_support::ranWithRefusingCalls(kMissingLibrary))
        return;
    ADD_FAILURE() << "the case went on without the library";
}

// ------------------------------------------------ the checks

// As tavelcor_add_refusing_run registers a run: the library preloaded and
// the calls named. Where the library does not load, the run fails before
// any case, however its cases would have fared.
TEST(RefusedCalls, ARunAskingForRefusedCallsFailsWhenTheLibraryIsNotLoaded)
{
    const struct {
        const char* name;
        QString library;
        bool passes;
    } rows[] = {
        {"loaded", testing_support::kRefusingCalls, true},
        {"missing", kMissingLibrary, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const testing_support::ChildRun run =
            testing_support::runSelfAsChild(QStringLiteral("RefusedInChild.PassesWhereverItRuns"),
                                            {{QStringLiteral("LD_PRELOAD"), row.library},
                                             {QStringLiteral("TAVELCOR_REFUSE"), QStringLiteral("exchange=EINVAL")}});
        ASSERT_TRUE(run.finished) << run.output.toStdString();
        EXPECT_EQ(run.exitCode == 0, row.passes) << run.output.toStdString();
        EXPECT_EQ(run.output.contains(QString::fromLatin1(testing_support::kRefusedCallsMissing)), !row.passes)
            << run.output.toStdString();
        EXPECT_EQ(run.output.contains(QStringLiteral("[  PASSED  ] 1 test")), row.passes) << run.output.toStdString();
    }
}

// The case runs again in a child with the library; where it does not load
// there, the child fails at once, and the case fails with what the child
// said: no grandchild, no chain of children that nothing ends.
TEST(RefusedCalls, ACaseWhoseChildCannotLoadTheLibraryFailsWithoutAnotherChild)
{
    const testing_support::ChildRun run =
        testing_support::runSelfAsChild(QStringLiteral("RefusedInChild.NeedsALibraryThatCannotBeLoaded"), {}, 60000);
    ASSERT_TRUE(run.finished) << "children went on starting children";
    EXPECT_NE(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QString::fromLatin1(testing_support::kRefusedCallsMissing)))
        << run.output.toStdString();
    // Only the child ran the case; its own child ran none.
    EXPECT_EQ(run.output.count(QStringLiteral("[ RUN      ] RefusedInChild.NeedsALibraryThatCannotBeLoaded")), 1)
        << run.output.toStdString();
}

}  // namespace
