// SPDX-License-Identifier: LicenseRef-Tavelcor
// Programs on one site at the end of the desktop session. Two that end at
// nearly the same moment, over and over, each keep their edits in a copy of
// their own beside the site's hour folders, complete and never mixed with
// the other's, with nothing half-built beside them; also where the file
// system can neither exchange two folders nor refuse to replace in a rename
// (a network share). One whose display ends before any signal comes keeps
// its edits all the same, the newest of them, whatever ran before in the
// session, and writes its tile list and removes its raster copies.
#include "child_process.h"
#include "refused_calls.h"
#include "xvfb_server.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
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

class SessionPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        ASSERT_TRUE(QFileInfo::exists(kHelper)) << "the helper is missing: " << kHelper.toStdString();
        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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

// How the site's file system answers the renames that build and place a
// folder in one step.
struct RenameCase {
    const char* name;
    const char* refuse;  // the refused calls, empty when the file system has them
};

class SessionProgramsOnOneSite : public SessionPrograms, public testing::WithParamInterface<RenameCase> {
protected:
    void SetUp() override
    {
        SessionPrograms::SetUp();
        if (*GetParam().refuse != '\0') {
            for (const auto& [name, value] :
                 testing_support::refusingEnvironment(QString::fromLatin1(GetParam().refuse)))
                mEnvironment.insert(name, value);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Renames, SessionProgramsOnOneSite,
                         testing::Values(RenameCase{"local", ""},
                                         RenameCase{"share", "exchange=EINVAL,noreplace=EINVAL"}),
                         [](const testing::TestParamInfo<RenameCase>& row) { return std::string(row.param.name); });

// A helper started to run on a share's calls whose library of refused calls
// cannot be loaded (the loader only warns) ends at once with its own status,
// so that the share row above can never pass on a local disk's calls.
TEST_F(SessionPrograms, AHelperAskedForRefusedCallsItCannotHaveEndsAtOnce)
{
    const QString site = copySite(0);
    QProcessEnvironment environment = mEnvironment;
    environment.insert(QStringLiteral("LD_PRELOAD"), mRoot.path() + QStringLiteral("/missing/librefusing.so"));
    environment.insert(QStringLiteral("TAVELCOR_REFUSE"), QStringLiteral("exchange=EINVAL,noreplace=EINVAL"));
    ChildProcess program(kHelper, {site + QStringLiteral("/TAVELCOR.TVX"), QStringLiteral("NONE")}, environment);
    EXPECT_EQ(program.readLine(30000), std::nullopt) << "it opened the site";
    ASSERT_TRUE(program.waitForEnd(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 7);
}

// The copies that session ends kept in the site's day folders, and what
// else lies there.
struct DayFolders {
    QStringList copies;
    QStringList others;
};

DayFolders dayFolders(const QString& site)
{
    DayFolders found;
    for (const QString& day : QDir(site).entryList({QStringLiteral("TVXBAK*")}, QDir::Dirs)) {
        const QString dayFolder = site + u'/' + day;
        for (const QString& entry : QDir(dayFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            (entry.startsWith(QStringLiteral("SESSION-")) ? found.copies : found.others) << dayFolder + u'/' + entry;
    }
    return found;
}

TEST_P(SessionProgramsOnOneSite, TwoProgramsEndingTogetherEachLeaveAWholeCopyOfTheirOwn)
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

        const DayFolders found = dayFolders(site);
        EXPECT_EQ(found.others, QStringList{}) << "half-built or hour folders";
        QStringList marks;
        for (const QString& copy : found.copies) {
            SCOPED_TRACE(copy.toStdString());
            EXPECT_GT(QFileInfo(copy + QStringLiteral("/TAVELCOR.TVX")).size(), 0);
            const QByteArray mark = coordinateMark(copy);
            EXPECT_EQ(pointMark(copy), mark) << "POINT.DAT comes from the same program as ZAHYO.SIM";
            for (const char* name : {"LINE.DAT", "TEGAKI.DAT", "TEXT.DAT"})
                EXPECT_TRUE(QFileInfo(copy + u'/' + QString::fromLatin1(name)).isFile()) << name;
            marks << QString::fromLatin1(mark);
        }
        marks.sort();
        EXPECT_EQ(marks, (QStringList{QStringLiteral("FIRST"), QStringLiteral("SECOND")}));
    }
}

// The display server ends before any signal comes (at a log-out the user's
// processes are often sent none): the program loses its X connection and
// ends, and keeps the edits of the open site before it does.
TEST_F(SessionPrograms, TheDisplayEndingBeforeAnySignalKeepsTheEdits)
{
    XvfbServer xvfb;
    QString whyNot;
    ASSERT_TRUE(xvfb.start(whyNot)) << whyNot.toStdString();
    const QString site = copySite(0);
    ChildProcess program(kHelper, {site + QStringLiteral("/TAVELCOR.TVX"), QStringLiteral("DISPLAY")},
                         xvfb.programEnvironment());
    ASSERT_EQ(program.readLine(30000), std::optional<QByteArray>("ready"));
    xvfb.stop();
    ASSERT_TRUE(program.waitForEnd(60000)) << "the program did not end with its display";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it ended, it did not crash";

    const DayFolders found = dayFolders(site);
    ASSERT_EQ(found.copies.size(), 1) << "no copy of the edits";
    EXPECT_EQ(coordinateMark(found.copies[0]), "DISPLAY");
    EXPECT_EQ(pointMark(found.copies[0]), "DISPLAY");
    EXPECT_EQ(found.others, QStringList{});
}

// Two programs open on one site, the second started after the first backed
// up its unsaved edits: the second's start names nothing of the first's
// hour folder (an unexpected message would end the helper before it is
// ready), and each backs up into an hour folder of its own, which holds its
// own marks alone, not into the other's.
TEST_F(SessionPrograms, TwoProgramsOpenOnOneSiteBackUpIntoHourFoldersOfTheirOwn)
{
    const QString site = copySite(0);
    const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
    ChildProcess first(kHelper, {sign, QStringLiteral("FIRST"), QStringLiteral("backup")}, mEnvironment);
    ASSERT_EQ(first.readLine(30000), std::optional<QByteArray>("ready"));
    ChildProcess second(kHelper, {sign, QStringLiteral("SECOND"), QStringLiteral("backup")}, mEnvironment);
    ASSERT_EQ(second.readLine(30000), std::optional<QByteArray>("ready")) << "the second start said something";
    ASSERT_TRUE(first.running());

    const DayFolders found = dayFolders(site);
    EXPECT_EQ(found.copies, QStringList{});
    ASSERT_EQ(found.others.size(), 2) << found.others.join(u' ').toStdString();
    QStringList marks;
    for (const QString& hour : found.others) {
        SCOPED_TRACE(hour.toStdString());
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(/\d{1,2}(-\d+)?$)")).match(hour).hasMatch());
        const QByteArray mark = coordinateMark(hour);
        EXPECT_EQ(pointMark(hour), mark) << "one program's files alone";
        marks << QString::fromLatin1(mark);
    }
    marks.sort();
    EXPECT_EQ(marks, (QStringList{QStringLiteral("FIRST"), QStringLiteral("SECOND")}));
}

// What the session did before its display ended: each step of the helper
// program (session_site_main.cpp) in order, the last an edit "AFTER".
struct EarlierSteps {
    const char* name;
    QStringList steps;
    int copies;  // the session copies then in the site's day folders
    // Qt's warnings filtered out: the program hears nothing of the broken
    // connection, and only the display layer's exit() tells.
    bool warningsShown = true;
};

// The display ends before any signal, after an hourly backup, or after the
// session manager's request to save, each followed by an edit (what ran
// earlier made things of its own that the run keeps: the date texts of the
// backup, the file lists of the copy). The copy of that end holds the newest
// edits, in the day folder and under the second of the end, and the program
// ends without a crash; also where the program's warnings are filtered out
// and it learns of the lost display only from the exit() that follows,
// and where a write to a peer that has gone came first, which must not end
// the program before the display layer tells of the end. After the copy the
// end writes the tile list and removes the local raster copies, which need
// no display.
TEST_F(SessionPrograms, TheDisplayEndingAfterWhatRanBeforeKeepsTheNewestEdits)
{
    const QString after = QStringLiteral("edit=AFTER");
    const EarlierSteps rows[] = {
        {"an hourly backup", {QStringLiteral("backup"), after}, 1},
        {"the session manager's request", {QStringLiteral("request"), after}, 2},
        {"a backup, a request and tiles",
         {QStringLiteral("backup"), QStringLiteral("request"), QStringLiteral("tiles"), after},
         2},
        {"a backup, a request and tiles, warnings filtered out",
         {QStringLiteral("backup"), QStringLiteral("request"), QStringLiteral("tiles"), after},
         2,
         false},
        // The display layer may still answer the server's last events (its
        // devices going) after the server closed the connection.
        {"a write to a peer that had gone, as to a display just ended",
         {QStringLiteral("request"), QStringLiteral("peergone"), after},
         2},
    };
    int trial = 0;
    for (const EarlierSteps& row : rows) {
        SCOPED_TRACE(row.name);
        XvfbServer xvfb;
        QString whyNot;
        ASSERT_TRUE(xvfb.start(whyNot)) << whyNot.toStdString();
        const QString site = copySite(trial);
        const QString helperTemp = mRoot.path() + QStringLiteral("/helper%1").arg(trial++);
        ASSERT_TRUE(QDir().mkpath(helperTemp));
        QProcessEnvironment environment = xvfb.programEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), helperTemp);
        if (!row.warningsShown)
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false"));
        const QStringList arguments{site + QStringLiteral("/TAVELCOR.TVX"), QStringLiteral("BEFORE")};
        ChildProcess program(kHelper, arguments + row.steps, environment);
        ASSERT_EQ(program.readLine(60000), std::optional<QByteArray>("ready"));
        const QDateTime stopped = QDateTime::currentDateTime();
        xvfb.stop();
        ASSERT_TRUE(program.waitForEnd(60000)) << "the program did not end with its display";
        const QDateTime ended = QDateTime::currentDateTime();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it ended, it did not crash";
        EXPECT_EQ(program.exitCode(), 1) << "the status a lost display gives";

        DayFolders found = dayFolders(site);
        found.copies.sort();
        ASSERT_EQ(found.copies.size(), row.copies);
        const QString newest = found.copies.last();
        const QRegularExpressionMatch name =
            QRegularExpression(QStringLiteral(R"(/TVXBAK(\d{8})/SESSION-(\d{6})(-\d+)?$)")).match(newest);
        ASSERT_TRUE(name.hasMatch()) << newest.toStdString();
        const QDateTime named =
            QDateTime::fromString(name.captured(1) + name.captured(2), QStringLiteral("yyyyMMddHHmmss"));
        EXPECT_GE(named, stopped.addSecs(-1)) << newest.toStdString();
        EXPECT_LE(named, ended.addSecs(1)) << newest.toStdString();
        EXPECT_EQ(coordinateMark(newest), "AFTER");
        EXPECT_EQ(pointMark(newest), "AFTER");
        ASSERT_EQ(found.others.size(), row.steps.contains(QStringLiteral("backup")) ? 1 : 0);
        for (const QString& other : found.others)
            EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(/\d{1,2}$)")).match(other).hasMatch())
                << "only the backup's hour folder beside the copies: " << other.toStdString();

        if (!row.steps.contains(QStringLiteral("tiles")))
            continue;
        QStringList tileLists;
        QStringList rasterCopies;
        for (QDirIterator it(helperTemp, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (it.fileName() == QStringLiteral("Eld.AR2"))
                tileLists << path;
            if (it.fileName() == QStringLiteral("TVXTEMP"))
                rasterCopies << path;
        }
        ASSERT_EQ(tileLists.size(), 1) << "the tile list is written";
        EXPECT_EQ(fileBytes(tileLists[0]), QByteArray("tile-a.png\r\ntile-b.png\r\n"));
        EXPECT_EQ(rasterCopies, QStringList{}) << "the local raster copies are removed";
    }
}

}  // namespace
