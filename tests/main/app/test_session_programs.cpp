// SPDX-License-Identifier: LicenseRef-Tavelcor
// Two programs on one site end with the desktop session at nearly the same
// moment, over and over: each keeps its edits in the site's hour folder, and
// what stays there is always the whole backup of one of them, complete and
// never mixed with the other's, with nothing half-built beside it; also
// where the file system cannot exchange two folders in one step (a network
// share).
#include "child_process.h"
#include "refused_calls.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>

namespace {

using keypad_test::ChildProcess;

const QString kHelper = QStringLiteral(TAVELCOR_SESSION_SITE_HELPER);
const QString kSite = QStringLiteral(TAVELCOR_TEST_DATA "/main/app/site");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name the backup's ZAHYO.SIM gives coordinate 1, and the one its
// POINT.DAT gives point 1: the marks of the runs that wrote them.
QByteArray coordinateMark(const QString& hour)
{
    for (const QByteArray& line : fileBytes(hour + QStringLiteral("/ZAHYO.SIM")).split('\n')) {
        if (line.startsWith("A01,1,"))
            return line.split(',').value(2);
    }
    return {};
}

QByteArray pointMark(const QString& hour)
{
    return fileBytes(hour + QStringLiteral("/POINT.DAT")).split('\n').value(0).split(',').value(1);
}

// How the site's file system answers the exchange of two folders.
struct ExchangeCase {
    const char* name;
    const char* refuse;  // the refused call, empty when the exchange works
};

class SessionPrograms : public testing::TestWithParam<ExchangeCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        ASSERT_TRUE(QFileInfo::exists(kHelper)) << "the helper is missing: " << kHelper.toStdString();
        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (*GetParam().refuse != '\0') {
            for (const auto& [name, value] : testing_support::refusingEnvironment(QString::fromLatin1(GetParam().refuse)))
                mEnvironment.insert(name, value);
        }
    }

    // A fresh copy of the fixture site for one trial.
    QString copySite(int trial) const
    {
        const QString site = mRoot.path() + QStringLiteral("/site%1").arg(trial);
        QDir().mkpath(site);
        for (const QString& name : QDir(kSite).entryList(QDir::Files))
            QFile::copy(kSite + u'/' + name, site + u'/' + name);
        return site;
    }

    QTemporaryDir mRoot;
    QProcessEnvironment mEnvironment;
};

INSTANTIATE_TEST_SUITE_P(Exchange, SessionPrograms,
                         testing::Values(ExchangeCase{"exchanged", ""}, ExchangeCase{"refused", "exchange=EINVAL"}),
                         [](const testing::TestParamInfo<ExchangeCase>& row) { return std::string(row.param.name); });

TEST_P(SessionPrograms, TwoProgramsEndingTogetherLeaveOneWholeHourFolder)
{
    constexpr int kTrials = 8;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const QString site = copySite(trial);
        const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
        ChildProcess first(kHelper, {sign, QStringLiteral("FIRST")}, mEnvironment);
        ChildProcess second(kHelper, {sign, QStringLiteral("SECOND")}, mEnvironment);
        ASSERT_EQ(first.readLine(30000), std::optional<QByteArray>("ready"));
        ASSERT_EQ(second.readLine(30000), std::optional<QByteArray>("ready"));
        // The session ends both, 10 to 40 ms apart, either first.
        ChildProcess& earlier = trial % 2 == 0 ? first : second;
        ChildProcess& later = trial % 2 == 0 ? second : first;
        ASSERT_TRUE(earlier.signal(SIGTERM));
        QThread::msleep(10 + QRandomGenerator::global()->bounded(31));
        ASSERT_TRUE(later.signal(SIGTERM));
        for (ChildProcess* program : {&first, &second}) {
            ASSERT_TRUE(program->waitForEnd(60000)) << "a program did not end";
            EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program->exitCode(), 0);
        }

        // The hour folders of this trial (two when it crossed an hour).
        QStringList hours;
        for (const QString& day : QDir(site).entryList({QStringLiteral("TVXBAK*")}, QDir::Dirs)) {
            const QString dayFolder = site + u'/' + day;
            const QStringList entries =
                QDir(dayFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                EXPECT_FALSE(entry.startsWith(u'.')) << "half-built: " << entry.toStdString();
                hours << dayFolder + u'/' + entry;
            }
        }
        ASSERT_FALSE(hours.isEmpty()) << "no hour folder at all";
        for (const QString& hour : hours) {
            SCOPED_TRACE(hour.toStdString());
            EXPECT_GT(QFileInfo(hour + QStringLiteral("/TAVELCOR.TVX")).size(), 0);
            const QByteArray mark = coordinateMark(hour);
            EXPECT_TRUE(mark == "FIRST" || mark == "SECOND") << "ZAHYO.SIM: " << mark.constData();
            EXPECT_EQ(pointMark(hour), mark) << "POINT.DAT comes from the same program as ZAHYO.SIM";
            for (const char* name : {"LINE.DAT", "TEGAKI.DAT", "TEXT.DAT"})
                EXPECT_TRUE(QFileInfo(hour + u'/' + QString::fromLatin1(name)).isFile()) << name;
        }
    }
}

}  // namespace
