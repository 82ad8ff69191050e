// SPDX-License-Identifier: LicenseRef-Tavelcor
// The cases that run only in a child of their program (self_as_child.h):
// a normal run neither runs nor lists them, whatever filter it is given; the
// child runs them.
#include "self_as_child.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

namespace {

// ------------------------------------------------ the child's case

TEST(ListedInChild, RunsInTheChild)
{
    // Passes only where the child-run variable is set, as it is in the child that
    // TheChildRunsItsCases starts; listedCases removes it to get a normal run.
    EXPECT_FALSE(qEnvironmentVariableIsEmpty(testing_support::kChildRunVariable));
}

// ------------------------------------------------ the checks

struct FilterRow {
    const char* name;
    const char* given;
    // The filter withoutChildCases must return: the given one with every *InChild.* case excluded.
    const char* run;
};

class ChildCasesFilter : public testing::TestWithParam<FilterRow> {};

TEST_P(ChildCasesFilter, LeavesTheChildsCasesOut)
{
    // With no positive part, the exclusion joins the negative list: "-Slow.*" becomes
    // "-Slow.*:*InChild.*"; with one, it follows a new "-", as "*" becomes "*-*InChild.*".
    EXPECT_EQ(testing_support::withoutChildCases(GetParam().given), GetParam().run);
}

// The last row names a child case outright, and it is still excluded.
INSTANTIATE_TEST_SUITE_P(
    SelfAsChild, ChildCasesFilter,
    testing::Values(FilterRow{"none", "", "-*InChild.*"}, FilterRow{"everything", "*", "*-*InChild.*"},
                    FilterRow{"suites", "Foo.*:Bar.*", "Foo.*:Bar.*-*InChild.*"},
                    FilterRow{"only_negative", "-Slow.*", "-Slow.*:*InChild.*"},
                    FilterRow{"positive_and_negative", "Foo.*-Foo.Slow", "Foo.*-Foo.Slow:*InChild.*"},
                    FilterRow{"a_child_case_by_name", "ListedInChild.RunsInTheChild",
                              "ListedInChild.RunsInTheChild-*InChild.*"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// This program's list of cases, run as from the command line.
std::string listedCases(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this, a listing started from inside a child would count as a child run and list the
    // child's cases.
    environment.remove(QString::fromLatin1(testing_support::kChildRunVariable));
    program.setProcessEnvironment(environment);
    // Merged, so readAll returns the listing and any error message together.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--gtest_list_tests")} + arguments);
    const bool finished = program.waitForFinished(90000);
    // A hung program is killed and reaped before its output is read.
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    EXPECT_TRUE(finished);
    return program.readAll().toStdString();
}

TEST(SelfAsChild, ANormalRunNeitherRunsNorListsTheChildsCases)
{
    const std::string all = listedCases({});
    // Requiring this program's own cases keeps an empty or failed listing from passing the checks
    // below.
    EXPECT_NE(all.find("SelfAsChild."), std::string::npos) << all;
    EXPECT_EQ(all.find("ListedInChild."), std::string::npos) << all;
    const std::string named = listedCases({QStringLiteral("--gtest_filter=ListedInChild.*")});
    // Even a filter that names them gets no child case listed.
    EXPECT_EQ(named.find("ListedInChild."), std::string::npos) << named;
}

TEST(SelfAsChild, TheChildRunsItsCases)
{
    const testing_support::ChildRun run = testing_support::runSelfAsChild(QStringLiteral("ListedInChild.*"), {});
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] ListedInChild.RunsInTheChild")))
        << run.output.toStdString();
    // Exactly one case ran: the filter reached the child unchanged.
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << run.output.toStdString();
}

}  // namespace
