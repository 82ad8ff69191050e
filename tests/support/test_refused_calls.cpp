// SPDX-License-Identifier: LicenseRef-Tavelcor
// The nets of the runs with refused calls (refused_calls.h,
// refusing_calls_loaded.h), on this program run again as a child: a run
// that asks for refused calls fails when their library cannot be loaded or
// does not understand what it is asked, and a case that needs the library
// never starts child after child.
#include "refused_calls.h"
#include "self_as_child.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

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

// A case that asks for a refusal the library does not understand.
TEST(RefusedInChild, AsksForAMisspeltRefusal)
{
    const testing_support::ScopedRefusal misspelt(QStringLiteral("exchange=EINVAL,noreplce=EINVAL"));
    ::close(::dup(STDIN_FILENO));
    ADD_FAILURE() << "the case went on with a refusal that refuses nothing";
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

// A misspelt item (a call or an error the library does not know, an item
// without its error) would refuse nothing, and the run would pass on local
// calls: the run fails at once and names the item, whether it was asked for
// when the program started or by a case later.
TEST(RefusedCalls, WhatTheLibraryDoesNotUnderstandFailsTheRunNamingIt)
{
    const struct {
        const char* variable;
        const char* value;
        const char* named;  // empty: understood, the run passes
        const char* cases = "RefusedInChild.PassesWhereverItRuns";
    } rows[] = {
        {"TAVELCOR_REFUSE", "exchange=EINVAL,noreplace=EINVAL,held=EPERM,flock=EACCES,opendir=EIO", ""},
        {"TAVELCOR_REFUSE", "", ""},
        {"TAVELCOR_REFUSE", "noreplce=EINVAL", "noreplce=EINVAL"},
        {"TAVELCOR_REFUSE", "exchange=EINVAL,noreplace=EIMVAL", "noreplace=EIMVAL"},
        {"TAVELCOR_REFUSE", "exchange=EINVAL,flock", "flock"},
        {"TAVELCOR_REFUSE", "fsync=EIO", "fsync=EIO"},
        {"TAVELCOR_REFUSE", "close=", "close="},
        {"TAVELCOR_REFUSE", "=EIO", "=EIO"},
        {"TAVELCOR_REFUSE", "exchange=EINVAL;flock=ENOLCK", "exchange=EINVAL;flock=ENOLCK"},
        {"TAVELCOR_REFUSE", "exchange=einval", "exchange=einval"},
        {"TAVELCOR_OWN_PID", "12", ""},
        {"TAVELCOR_OWN_PID", "0", "0"},
        {"TAVELCOR_OWN_PID", "2x", "2x"},
        {"TAVELCOR_REFUSE", "", "noreplce=EINVAL", "RefusedInChild.AsksForAMisspeltRefusal"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.variable) + '=' + row.value + " in " + row.cases);
        std::vector<std::pair<QString, QString>> environment = {
            {QStringLiteral("LD_PRELOAD"), testing_support::kRefusingCalls},
            {QString::fromLatin1(row.variable), QString::fromLatin1(row.value)}};
        if (std::string_view(row.variable) != "TAVELCOR_REFUSE")
            environment.emplace_back(QStringLiteral("TAVELCOR_REFUSE"), QString());
        const testing_support::ChildRun run =
            testing_support::runSelfAsChild(QString::fromLatin1(row.cases), environment);
        ASSERT_TRUE(run.finished) << run.output.toStdString();
        const bool understood = *row.named == '\0';
        EXPECT_EQ(run.exitCode == 0, understood) << run.output.toStdString();
        EXPECT_EQ(run.output.contains(QStringLiteral("[  PASSED  ] 1 test")), understood) << run.output.toStdString();
        if (!understood) {
            const QString said =
                QString::fromLatin1(row.variable) + QStringLiteral(": \"") + QString::fromLatin1(row.named) + u'"';
            EXPECT_TRUE(run.output.contains(said + QStringLiteral(" is not understood"))) << run.output.toStdString();
        }
    }
}

}  // namespace
