// SPDX-License-Identifier: LicenseRef-Tavelcor
// The test program's own desktop (host_isolation.h), on this program run
// again as a child: the child's case writes down the desktop it runs on, and
// the checks compare it with the caller's.
#include "host_isolation.h"
#include "self_as_child.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

const QString kReportVariable = QStringLiteral("TAVELCOR_HOST_CHILD_REPORT");

// The variables of the desktop a program runs on.
const char* const kDesktopVariables[] = {"TAVELCOR_TEST_HOST", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                         "XDG_RUNTIME_DIR", "XDG_DATA_DIRS"};

// ------------------------------------------------ the child's case

// Writes the child's desktop variables, one "NAME=value" a line, into the
// file $TAVELCOR_HOST_CHILD_REPORT names.
void writeDownTheDesktop()
{
    QFile report(qEnvironmentVariable("TAVELCOR_HOST_CHILD_REPORT"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    for (const char* name : kDesktopVariables)
        report.write(QByteArray(name) + '=' + qgetenv(name) + '\n');
}

TEST(HostInChild, WritesDownItsDesktop)
{
    writeDownTheDesktop();
}

// Killed as a session manager kills (no destructor runs), after writing
// down its desktop: the desktop stays behind, marked.
TEST(HostInChild, IsKilledOnItsDesktop)
{
    writeDownTheDesktop();
    std::fflush(nullptr);
    std::raise(SIGKILL);
}

// ------------------------------------------------ the checks

using Desktop = QHash<QString, QString>;

// The desktop of this program run as a child with `environment` added; the
// child runs the case `childCase` and ends with `exitCode` (-1: killed).
Desktop childsDesktop(const QTemporaryDir& temp, std::vector<std::pair<QString, QString>> environment,
                      const QString& childCase = QStringLiteral("HostInChild.WritesDownItsDesktop"),
                      int exitCode = 0)
{
    const QString report = temp.path() + QStringLiteral("/report.txt");
    QFile::remove(report);
    environment.emplace_back(kReportVariable, report);
    const testing_support::ChildRun run = testing_support::runSelfAsChild(childCase, environment);
    EXPECT_TRUE(run.finished && run.exitCode == exitCode) << run.output.toStdString();
    Desktop desktop;
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the child wrote no report:\n" << run.output.toStdString();
        return desktop;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).chopped(1);
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            desktop.insert(line.left(equals), line.mid(equals + 1));
    }
    return desktop;
}

bool below(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder + u'/');
}

TEST(HostIsolation, AChildKeepsTheDesktopOfTheProgramThatStartedIt)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const Desktop child = childsDesktop(temp, {});
    for (const char* name : kDesktopVariables)
        EXPECT_EQ(child.value(QString::fromLatin1(name)), qEnvironmentVariable(name)) << name;
    // The caller's desktop stays for the caller's other cases.
    EXPECT_TRUE(QFileInfo(qEnvironmentVariable("TAVELCOR_TEST_HOST")).isDir());
}

// A folder the suite did not make, named in the variable, is no desktop to
// keep: the child makes one of its own and takes nothing of the caller's.
TEST(HostIsolation, AnOrdinaryFolderInTheVariableGetsADesktopOfItsOwn)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString ordinary = temp.path() + QStringLiteral("/ordinary");
    const QString callersHome = temp.path() + QStringLiteral("/callers-home");
    ASSERT_TRUE(QDir().mkpath(ordinary));
    ASSERT_TRUE(QDir().mkpath(callersHome));
    const Desktop child = childsDesktop(temp, {{QStringLiteral("TAVELCOR_TEST_HOST"), ordinary},
                                               {QStringLiteral("HOME"), callersHome},
                                               {QStringLiteral("XDG_RUNTIME_DIR"), callersHome}});
    const QString host = child.value(QStringLiteral("TAVELCOR_TEST_HOST"));
    EXPECT_NE(host.toStdString(), ordinary.toStdString());
    EXPECT_NE(host.toStdString(), qEnvironmentVariable("TAVELCOR_TEST_HOST").toStdString());
    EXPECT_TRUE(below(child.value(QStringLiteral("HOME")), host)) << child.value(QStringLiteral("HOME")).toStdString();
    EXPECT_TRUE(below(child.value(QStringLiteral("XDG_RUNTIME_DIR")), host))
        << child.value(QStringLiteral("XDG_RUNTIME_DIR")).toStdString();
    // The child's desktop went with it; the ordinary folder is as it was.
    EXPECT_FALSE(host.isEmpty() || QFileInfo::exists(host)) << host.toStdString();
    EXPECT_TRUE(QDir(ordinary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A program killed by SIGKILL leaves its marked desktop behind, and a
// variable may still name it (a shell that kept it, an environment copied
// from the killed program): a program started so is no child of that
// desktop's program and makes a desktop of its own.
TEST(HostIsolation, ADesktopThatAKilledProgramLeftGetsNoProgramOntoIt)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const Desktop killed = childsDesktop(temp, {{QStringLiteral("TAVELCOR_TEST_HOST"), QString()}},
                                         QStringLiteral("HostInChild.IsKilledOnItsDesktop"), -1);
    const QString left = killed.value(QStringLiteral("TAVELCOR_TEST_HOST"));
    ASSERT_TRUE(QFileInfo(left + QStringLiteral("/tavelcor-test-host.marker")).isFile())
        << "the killed program's desktop did not stay behind: " << left.toStdString();
    const Desktop child = childsDesktop(temp, {{QStringLiteral("TAVELCOR_TEST_HOST"), left}});
    QDir(left).removeRecursively();
    const QString host = child.value(QStringLiteral("TAVELCOR_TEST_HOST"));
    EXPECT_NE(host.toStdString(), left.toStdString());
    EXPECT_NE(host.toStdString(), qEnvironmentVariable("TAVELCOR_TEST_HOST").toStdString());
    EXPECT_TRUE(below(child.value(QStringLiteral("HOME")), host)) << child.value(QStringLiteral("HOME")).toStdString();
    EXPECT_TRUE(below(child.value(QStringLiteral("XDG_RUNTIME_DIR")), host))
        << child.value(QStringLiteral("XDG_RUNTIME_DIR")).toStdString();
}

// The runtime folder holds the work folder: only its owner may enter it,
// and Qt warns on every start when others may.
TEST(HostIsolation, TheRuntimeFolderIsTheOwnersAlone)
{
    const QFileInfo runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    ASSERT_TRUE(runtime.isDir());
    EXPECT_EQ(runtime.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
