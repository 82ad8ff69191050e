// SPDX-License-Identifier: LicenseRef-Tavelcor
// The hourly backup: the tick's minute count, the day and hour folders with
// their copies and DAT files, the change marks, and failures.
#include "app_fixture.h"

#include "main/app/app_forms.h"
#include "main/app/backup.h"
#include "main/app/copy_worked_on.h"
#include "main/app/save_command.h"
#include "main/core/site/sima_file.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/survey/redisplay.h"
#include "main/gui/survey/survey_services.h"
#include "platform/core/system/builder_record.h"
#include "platform/core/system/staged_folder.h"
#include "tests/platform/core/system/file_size_limit.h"

#include <QDirIterator>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>

namespace tavelcor::apptest {
namespace {

const QString kBackupCaption = QStringLiteral("バックアップ");

// Leaves in folder the place of a backup killed in the middle of its build,
// as the killed program leaves it: its record names a process that has
// ended. False when that failed.
bool leaveKilledBuild(const QString& folder)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit runs no destructor.
        const platform::StagedFolder build(folder);
        ::_exit(build.ready() && QDir().mkpath(build.path() + QStringLiteral("/TAVELCOR.TVX")) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The named coordinates and the parcels with their corners, absolute, as the
// open site holds them. (An unnamed corner of a map comes back with an empty
// name: the corners are compared by their places.)
QStringList siteRows()
{
    const auto place = [](int n) { return QStringLiteral(" %1,%2").arg(ZahyoX[n], 0, 'f', 3).arg(ZahyoY[n], 0, 'f', 3); };
    QStringList rows;
    for (int n = 1; n <= ZahyoMax; ++n) {
        if (isWrittenZahyoName(ZahyoName[n]) && !ZahyoName[n].trimmed().isEmpty())
            rows << QString::number(n) + u' ' + ZahyoName[n] + place(n);
    }
    for (int p = 1; p <= KakuchiCount; ++p) {
        QString row = KakuchiName[p].trimmed();
        for (int k = KakuchiFirst[p]; k <= KakuchiLast[p]; ++k)
            row += place(KakuchiVertex[k]);
        rows << row;
    }
    return rows;
}

// Runs act on a full disk, where the backup it makes fails, and checks the
// message that answered: heading, then the file (in folder) and the
// system's reason on lines of their own.
void expectAFullDiskSaid(platform::ScriptedPrompter& script, const std::function<void()>& act,
                         const QString& heading, const QString& folder)
{
    script.expectMessage(platform::MsgResult::Ok);
    {
        const testing_support::ScopedFileSizeLimit fullDisk(0);
        ASSERT_TRUE(fullDisk.isActive());
        act();
    }
    const QStringList said = script.records().back().text.split(u'\n');
    ASSERT_EQ(said.size(), 3) << qPrintable(script.records().back().text);
    EXPECT_EQ(said[0], heading);
    EXPECT_TRUE(said[1].startsWith(folder)) << qPrintable(said[1]);
    EXPECT_EQ(said[2], qt_error_string(EFBIG));
}

class BackupTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
        chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
        window = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    }

    // One tick of Timer2, as its interval elapsing fires it.
    void tick() { window->Timer2.Timer(); }

    // The backup window is shown (and runs the backup when it activates).
    void expectBackup() { script().expectModal({}, kBackupCaption); }

    QString hourFolder(int day, int hour) const
    {
        return site + QStringLiteral("/TVXBAK202401%1/%2").arg(day, 2, 10, QChar(u'0')).arg(hour);
    }

    QString site;
    Plot* window = nullptr;
};

// A run that changed something (here a line width) backs the site up at
// the configured minute, then at every interval.
TEST_F(BackupTest, BackupRunsAtTheConfiguredMinuteThenEveryInterval)
{
    ASSERT_EQ(BackupMinutes, 5);
    LineWidthOf[3] = 7;
    for (int minute = 1; minute <= 4; ++minute)
        tick();
    EXPECT_FALSE(QFileInfo::exists(hourFolder(5, 9)));
    EXPECT_EQ(plotRunState().BackupTicks, 4);

    expectBackup();
    tick();
    const QString hour = hourFolder(5, 9);
    ASSERT_TRUE(QFileInfo(hour).isDir());
    EXPECT_EQ(plotRunState().BackupTicks, 0);
    for (const char* name : {"TAVELCOR.TVX", "ZAHYO.SIM"})
        EXPECT_EQ(fileBytes(hour + u'/' + QString::fromUtf8(name)), fileBytes(site + u'/' + QString::fromUtf8(name)))
            << name;
    EXPECT_FALSE(QFileInfo::exists(hour + QStringLiteral("/POINT.JKN")));
    // the DAT files come from memory in the saved layouts
    EXPECT_EQ(fileLines(hour + QStringLiteral("/POINT.DAT")),
              QStringList({QStringLiteral("1,杭1,,1010.00,2010.00,2"), QStringLiteral("2,杭2,済,1015.00,2040.00,3")}));
    EXPECT_EQ(fileBytes(hour + QStringLiteral("/LINE.DAT")), fileBytes(site + QStringLiteral("/LINE.DAT")));
    EXPECT_EQ(fileBytes(hour + QStringLiteral("/TEGAKI.DAT")), fileBytes(site + QStringLiteral("/TEGAKI.DAT")));
    EXPECT_EQ(fileBytes(hour + QStringLiteral("/TEXT.DAT")), fileBytes(site + QStringLiteral("/TEXT.DAT")));
    EXPECT_EQ(PointChanged + LineChanged + TxtChanged + TegakiChanged, 0);
    EXPECT_FALSE(backupForm().isLoaded());

    for (int minute = 1; minute <= 4; ++minute)
        tick();
    expectBackup();
    tick();
    EXPECT_EQ(plotRunState().BackupTicks, 0);
}

// A second backup of the hour copies nothing again from the site folder and
// rewrites only the tables that are marked or changed since the hour folder
// took them: a marked table, and a line whose colour changed unmarked (as a
// cut, a point's move or Undo change tables no panel marks), so that the
// hour folder holds the run's work as it stands; a table that neither is
// marked nor changed is not written again.
TEST_F(BackupTest, SecondBackupOfAnHourRewritesTheTablesMarkedOrChanged)
{
    runBackup(*window, now);
    const QString hour = hourFolder(5, 9);
    const QByteArray oldZahyo = fileBytes(hour + QStringLiteral("/ZAHYO.SIM"));
    ASSERT_TRUE(writeLines(site + QStringLiteral("/ZAHYO.SIM"), {QStringLiteral("Z00,,")}));
    ASSERT_TRUE(writeLines(site + QStringLiteral("/POINT.JKN"), {QStringLiteral("1,a,0,x")}));
    // Left in the hour folder as a mark of a file not written again.
    ASSERT_TRUE(writeLines(hour + QStringLiteral("/TEGAKI.DAT"), {QStringLiteral("untouched")}));

    PointName[1] = QStringLiteral("moved");
    PointChanged = 1;
    LineColor[1] = 4;
    ASSERT_EQ(LineChanged, 0);
    now = now.addSecs(30 * 60);
    ASSERT_TRUE(runBackup(*window, now));
    EXPECT_EQ(fileBytes(hour + QStringLiteral("/ZAHYO.SIM")), oldZahyo);
    EXPECT_FALSE(QFileInfo::exists(hour + QStringLiteral("/POINT.JKN")));
    EXPECT_TRUE(fileLines(hour + QStringLiteral("/POINT.DAT")).first().contains(QStringLiteral("moved")));
    EXPECT_TRUE(fileLines(hour + QStringLiteral("/LINE.DAT")).first().startsWith(QStringLiteral("1,4,")));
    EXPECT_EQ(fileLines(hour + QStringLiteral("/TEGAKI.DAT")), QStringList{QStringLiteral("untouched")});
}

TEST_F(BackupTest, NextHourAndNextDayStartNewFolders)
{
    ASSERT_TRUE(writeLines(site + QStringLiteral("/TEXT.JKN"), {QStringLiteral("田,田")}));
    ASSERT_TRUE(runBackup(*window, now));
    ASSERT_TRUE(runBackup(*window, now.addSecs(3600)));
    ASSERT_TRUE(runBackup(*window, QDateTime(QDate(2024, 1, 6), QTime(0, 5))));
    for (const QString& hour : {hourFolder(5, 9), hourFolder(5, 10), hourFolder(6, 0)}) {
        EXPECT_TRUE(QFileInfo::exists(hour + QStringLiteral("/POINT.DAT"))) << hour.toStdString();
        EXPECT_TRUE(QFileInfo::exists(hour + QStringLiteral("/TEXT.JKN"))) << hour.toStdString();
    }
}

TEST_F(BackupTest, OpenPanelKeepsItsTableMarked)
{
    window->Frame4.setVisible(true);
    window->Frame11.setVisible(true);
    ASSERT_TRUE(runBackup(*window, now));
    EXPECT_EQ(PointChanged, 1);
    EXPECT_EQ(TxtChanged, 1);
    EXPECT_EQ(LineChanged, 0);
    EXPECT_EQ(TegakiChanged, 0);
}

TEST_F(BackupTest, EmptyTableWritesNoFileAndStaysMarked)
{
    TxtCount = 0;
    ASSERT_TRUE(runBackup(*window, now));
    EXPECT_FALSE(QFileInfo::exists(hourFolder(5, 9) + QStringLiteral("/TEXT.DAT")));
    EXPECT_EQ(TxtChanged, 1);
    EXPECT_EQ(PointChanged, 0);
}

// The hour folder keeps the state of the hour's last backup: a table emptied
// since an earlier backup of the hour (its rows undone or deleted) empties
// its file there, and the row does not come back from the hour folder.
TEST_F(BackupTest, ATableEmptiedWithinTheHourEmptiesItsFileThere)
{
    const struct {
        const char* file;
        std::function<void()> empty;
        std::uint8_t& mark;
    } tables[] = {
        {"POINT.DAT", [] { PointCount = 0; }, PointChanged},
        {"LINE.DAT", [] { LineNext = 1; }, LineChanged},
        {"TEGAKI.DAT", [] { TegakiCount = 0; }, TegakiChanged},
        {"TEXT.DAT", [] { TxtCount = 0; }, TxtChanged},
    };
    ASSERT_TRUE(runBackup(*window, now));
    const QString hour = hourFolder(5, 9);
    for (const auto& table : tables)
        ASSERT_FALSE(fileBytes(hour + u'/' + QString::fromUtf8(table.file)).isEmpty()) << table.file;
    for (const auto& table : tables) {
        table.empty();
        table.mark = 1;
    }
    now = now.addSecs(30 * 60);
    ASSERT_TRUE(runBackup(*window, now));
    for (const auto& table : tables) {
        const QString path = hour + u'/' + QString::fromUtf8(table.file);
        EXPECT_TRUE(QFileInfo(path).isFile()) << table.file;
        EXPECT_EQ(fileBytes(path), QByteArray()) << table.file;
        EXPECT_EQ(table.mark, 1) << table.file;
    }
    // A later backup of the hour with the tables still empty leaves the
    // emptied files as they are.
    ASSERT_TRUE(runBackup(*window, now.addSecs(60)));
    for (const auto& table : tables)
        EXPECT_EQ(fileBytes(hour + u'/' + QString::fromUtf8(table.file)), QByteArray()) << table.file;
}

// The hour folder holds the run's coordinates as they stand at each backup:
// a coordinate moved and one added since the last save are in it after the
// hour's first backup, and moved again, after its next one. The site's own
// ZAHYO.SIM is only read.
TEST_F(BackupTest, TheHourFolderHoldsTheRunsCoordinatesAtEachBackup)
{
    const QByteArray saved = fileBytes(site + QStringLiteral("/ZAHYO.SIM"));
    const QString zahyo = hourFolder(5, 9) + QStringLiteral("/ZAHYO.SIM");
    ZahyoX[1] = 1000.5;
    ZahyoName[7] = QStringLiteral("K7");
    ZahyoX[7] = 1007.0;
    ZahyoY[7] = 2007.0;
    ZahyoMax = 7;
    ASSERT_TRUE(runBackup(*window, now));
    EXPECT_TRUE(fileLines(zahyo).contains(QStringLiteral("A01,1,K1,1000.500,2000.000,10.000,")));
    EXPECT_TRUE(fileLines(zahyo).contains(QStringLiteral("A01,7,K7,1007.000,2007.000,0.000,")));
    ZahyoX[1] = 1000.75;
    ASSERT_TRUE(runBackup(*window, now.addSecs(5 * 60)));
    EXPECT_TRUE(fileLines(zahyo).contains(QStringLiteral("A01,1,K1,1000.750,2000.000,10.000,")));
    EXPECT_TRUE(fileLines(zahyo).contains(QStringLiteral("A01,7,K7,1007.000,2007.000,0.000,")));
    EXPECT_EQ(fileBytes(site + QStringLiteral("/ZAHYO.SIM")), saved);
}

// The program killed within an hour whose folder holds a point added since
// the last save, and started again in that hour (or the site saved after
// that backup, or nothing edited at all). A start after the kill says where
// the point lies, keeping the hour folder whole as EARLIER-9 first; the new
// run's backups of the hour make a folder of their own, and the kept one
// opens as the site with the point. With nothing the site's files lack in
// the hour folder, or the site saved since, nothing is said or kept.
TEST_F(BackupTest, ARestartWithinTheHourKeepsTheKilledRunsHourFolder)
{
    const struct {
        const char* name;
        bool added;       // a point added before the backup
        bool savedAfter;  // the site saved after the backup
    } rows[] = {
        {"a point added, then the kill", true, false},
        {"nothing edited, then the kill", false, false},
        {"a point added, the site saved after the backup", true, true},
    };
    int runs = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (runs++ > 0) {
            endRun();
            site = copyFixture(QStringLiteral("site"), QStringLiteral("genba%1").arg(runs));
            chooseFile(site + QStringLiteral("/TAVELCOR.TVX"));
            window = &startProgram();
        }
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        if (row.added) {
            PointCount = 3;
            PointName[3] = QStringLiteral("新点");
            PointMark[3] = 2;
        }
        ASSERT_TRUE(runBackup(*window, now));
        const QByteArray points = fileBytes(hourFolder(5, 9) + QStringLiteral("/POINT.DAT"));
        if (row.savedAfter) {
            const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
            script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
            script().expectMessage(platform::MsgResult::Yes, sign + QStringLiteral("　に上書き保存しますか"));
            ASSERT_EQ(saveSite(*window), SaveEnd::Saved);
        }
        endRun();

        now = now.addSecs(20 * 60);
        const QString kept = site + QStringLiteral("/TVXBAK20240105/EARLIER-9");
        const bool said = row.added && !row.savedAfter;
        const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
        chooseFile(sign);
        if (said)
            script().expectMessage(platform::MsgResult::Ok, earlierWorkSaid(sign, {kept}));
        window = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        EXPECT_EQ(PointCount, row.savedAfter ? 3 : 2);
        ASSERT_TRUE(runBackup(*window, now));
        EXPECT_EQ(QFileInfo::exists(kept), said);
        if (said) {
            EXPECT_EQ(fileBytes(kept + QStringLiteral("/POINT.DAT")), points);
            EXPECT_EQ(fileLines(hourFolder(5, 9) + QStringLiteral("/POINT.DAT")).size(), 2);
            endRun();
            chooseFile(kept + QStringLiteral("/TAVELCOR.TVX"));
            startProgram();
            ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
            EXPECT_EQ(PointName[3], QStringLiteral("新点"));
        }
    }
}

TEST_F(BackupTest, BackupPointFileHoldsEmptySlotsThatReadBackTheSame)
{
    PointCount = 4;
    PointName[4] = QStringLiteral("P4");
    PointMark[4] = 2;
    ASSERT_TRUE(runBackup(*window, now));
    const QStringList rows = fileLines(hourFolder(5, 9) + QStringLiteral("/POINT.DAT"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows.at(2).startsWith(QStringLiteral("3,,,")));
    EXPECT_TRUE(rows.at(2).endsWith(QStringLiteral(",0")));
}

TEST_F(BackupTest, TickCountsOnlyWhileABackupIsDue)
{
    const struct {
        const char* name;
        std::function<void(Plot&)> set;
    } rows[] = {
        {"minimised", [](Plot& w) { w.setWindowState(platform::WindowState::Minimized); }},
        {"data unchanged", [](Plot&) { DataDirty = 0; }},
        {"no interval", [](Plot&) { BackupMinutes = 0; }},
        {"no site folder", [](Plot&) { SiteFolder.clear(); }},
    };
    for (const auto& row : rows) {
        const QString keptFolder = SiteFolder;
        row.set(*window);
        for (int minute = 0; minute < 6; ++minute)
            tick();
        EXPECT_EQ(plotRunState().BackupTicks, 0) << row.name;
        window->setWindowState(platform::WindowState::Normal);
        DataDirty = -1;
        BackupMinutes = 5;
        SiteFolder = keptFolder;
    }
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/TVXBAK20240105")));
}

// A backup that fails part-way (here on a full disk) says so with the file
// and the system's reason, keeps the count for the next tick, leaves no hour
// folder that looks complete and never touches the site's own files; the
// next tick builds the hour folder whole.
TEST_F(BackupTest, FailedBackupIsReportedAndTriedAgain)
{
    const QByteArray points = fileBytes(site + QStringLiteral("/POINT.DAT"));
    BackupMinutes = 1;
    expectBackup();
    expectAFullDiskSaid(script(), [this] { tick(); }, QStringLiteral("timer2_timerでエラーがかかりました"),
                        hourFolder(5, 9));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(plotRunState().BackupTicks, 1);
    EXPECT_FALSE(QFileInfo::exists(hourFolder(5, 9)));
    EXPECT_EQ(QDir(site + QStringLiteral("/TVXBAK20240105")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{})
        << "nothing half-built stays beside the hour folders";

    expectBackup();
    tick();
    EXPECT_EQ(plotRunState().BackupTicks, 0);
    const QString hour = hourFolder(5, 9);
    for (const char* name : {"TAVELCOR.TVX", "ZAHYO.SIM"})
        EXPECT_EQ(fileBytes(hour + u'/' + QString::fromUtf8(name)), fileBytes(site + u'/' + QString::fromUtf8(name)))
            << name;
    EXPECT_TRUE(QFileInfo::exists(hour + QStringLiteral("/POINT.DAT")));
    EXPECT_EQ(fileBytes(site + QStringLiteral("/POINT.DAT")), points);
}

// The site folder moved away while the program runs: the hourly backup
// makes neither it nor its day folder again. It says once that it failed,
// naming the folder and the reason, and tries again quietly at the next
// ticks, while the save says that the folder is gone. Moved back, the next
// backup goes in; gone again, it is said again.
TEST_F(BackupTest, ABackupNeverMakesAGoneSiteFolderAgain)
{
    BackupMinutes = 1;
    const QString moved = site + QStringLiteral("-moved");
    const QString said = QStringLiteral("timer2_timerでエラーがかかりました\n") + site + u'\n' + qt_error_string(ENOENT);
    ASSERT_TRUE(QDir().rename(site, moved));
    expectBackup();
    script().expectMessage(platform::MsgResult::Ok, said);
    tick();
    for (int minute = 0; minute < 3; ++minute) {
        expectBackup();
        tick();
    }
    EXPECT_FALSE(QFileInfo::exists(site)) << "no backup made the site folder again";
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("現場のフォルダが見つかりません\n") + site
                                                        + QStringLiteral("\n保存先を選んでください"));
    script().expectSaveFile(std::nullopt, QStringLiteral("TVX 現場登録"));
    EXPECT_EQ(saveSite(*window), SaveEnd::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(site));

    ASSERT_TRUE(QDir().rename(moved, site));
    expectBackup();
    tick();
    EXPECT_TRUE(QFileInfo(hourFolder(5, 9)).isDir());
    EXPECT_EQ(plotRunState().BackupTicks, 0);
    ASSERT_TRUE(QDir().rename(site, moved));
    expectBackup();
    script().expectMessage(platform::MsgResult::Ok, said);
    tick();
}

// ---------------------------------- sites whose folder does not hold it all

// Sites whose hour folder cannot be made from the site folder's files
// alone: the coordinates lie in a SIMA file elsewhere or of another name,
// or a file of the site went while it was open. Each is backed up, its hour
// folder holding the coordinates the run read and the tables as they are,
// and opens as the site it was; a SIMA file read where it lies is only read.
class SiteSourcesBackupTest : public AppTest {
protected:
    // The stored site as folder `name`, its ZAHYO.SIM moved into another
    // folder, as the returned path.
    QString siteWithSimaElsewhere(const QString& name)
    {
        const QString site = copyFixture(QStringLiteral("site"), name);
        const QString chosen = folder(name + QStringLiteral("-field")) + QStringLiteral("/field.sim");
        EXPECT_TRUE(QFile::rename(site + QStringLiteral("/ZAHYO.SIM"), chosen));
        mSite = site;
        return chosen;
    }

    // Opens the site through its sign file; start-up asks for its SIMA file,
    // and the user chooses `chosen` and declines to copy it into the site.
    void openReadingWhereItLies(const QString& chosen)
    {
        chooseFile(mSite + QStringLiteral("/TAVELCOR.TVX"));
        script().expectOpenFile(chosen, QStringLiteral("SIMA 呼び出し"));
        script().expectMessage(platform::MsgResult::No,
                               QStringLiteral("TVXの作業データとして") + chosen + QStringLiteral("を、") + mSite
                                   + QStringLiteral("/ZAHYO.SIM にコピーします"));
        mWindow = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    }

    // Opens the hour folder of 9 o'clock as a site, as the user would
    // through the chooser.
    void openTheHourFolder()
    {
        endRun();
        chooseFile(hourFolder() + QStringLiteral("/TAVELCOR.TVX"));
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    }

    QString hourFolder() const { return mSite + QStringLiteral("/TVXBAK20240105/9"); }

    QString mSite;
    Plot* mWindow = nullptr;
};

TEST_F(SiteSourcesBackupTest, ASiteReadingItsSimaFileWhereItLiesIsBackedUpEveryHour)
{
    const QString chosen = siteWithSimaElsewhere(QStringLiteral("genba"));
    const QByteArray coordinates = fileBytes(chosen);
    const QDateTime chosenTime = QFileInfo(chosen).lastModified();
    openReadingWhereItLies(chosen);
    PointName[1] = QStringLiteral("杭1改");
    const QStringList rows = siteRows();
    ASSERT_EQ(KakuchiCount, 2);

    BackupMinutes = 1;
    script().expectModal({}, QStringLiteral("バックアップ"));
    mWindow->Timer2.Timer();
    EXPECT_EQ(plotRunState().BackupTicks, 0) << "the backup succeeded";
    EXPECT_EQ(fileBytes(hourFolder() + QStringLiteral("/ZAHYO.SIM")), coordinates);
    EXPECT_EQ(fileBytes(hourFolder() + QStringLiteral("/TAVELCOR.TVX")), fileBytes(mSite + QStringLiteral("/TAVELCOR.TVX")));
    EXPECT_EQ(fileLines(hourFolder() + QStringLiteral("/POINT.DAT")).value(0), QStringLiteral("1,杭1改,,1010.00,2010.00,2"));
    EXPECT_EQ(fileBytes(chosen), coordinates);
    EXPECT_EQ(QFileInfo(chosen).lastModified(), chosenTime) << "the chosen file is only read";
    EXPECT_FALSE(QFileInfo::exists(mSite + QStringLiteral("/ZAHYO.SIM")));

    // A backup of the next hour finds its coordinates there again.
    ASSERT_TRUE(runBackup(*mWindow, now.addSecs(3600)));
    EXPECT_EQ(fileBytes(mSite + QStringLiteral("/TVXBAK20240105/10/ZAHYO.SIM")), coordinates);

    openTheHourFolder();
    EXPECT_EQ(siteRows().join(u'\n').toStdString(), rows.join(u'\n').toStdString());
    EXPECT_EQ(PointName[1], QStringLiteral("杭1改"));
}

TEST_F(SiteSourcesBackupTest, ASiteWhoseFilesWentOrWhoseSimaFileHasAnotherNameIsBackedUp)
{
    const auto openSite = [this](const QString& name) {
        mSite = copyFixture(QStringLiteral("site"), name);
        chooseFile(mSite + QStringLiteral("/TAVELCOR.TVX"));
        mWindow = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    };
    // The site's coordinates under another name beside its files, with K1
    // named otherwise than in its ZAHYO.SIM (kept or not); the user opens
    // that file in the chooser.
    const auto openPeerSima = [this](const QString& name, bool keepZahyo) {
        mSite = copyFixture(QStringLiteral("site"), name);
        const QString zahyo = mSite + QStringLiteral("/ZAHYO.SIM");
        QByteArray peer = fileBytes(zahyo);
        peer.replace("A01,1,K1,", "A01,1,P1,");
        ASSERT_TRUE(writeBytes(mSite + QStringLiteral("/peer.sim"), peer));
        if (!keepZahyo) {
            ASSERT_TRUE(QFile::remove(zahyo));
        }
        chooseFile(mSite + QStringLiteral("/peer.sim"));
        mWindow = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        ASSERT_EQ(ZahyoName[1], QStringLiteral("P1"));
    };
    const auto moveAway = [this](const char* from, const char* to) {
        const QString path = mSite + u'/' + QString::fromLatin1(from);
        ASSERT_TRUE(to == nullptr ? QFile::remove(path) : QFile::rename(path, mSite + u'/' + QString::fromLatin1(to)));
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> open;
    } rows[] = {
        {"ZAHYO.SIM removed while open",
         [&](const QString& name) {
             openSite(name);
             moveAway("ZAHYO.SIM", nullptr);
         }},
        {"ZAHYO.SIM renamed while open",
         [&](const QString& name) {
             openSite(name);
             moveAway("ZAHYO.SIM", "ZAHYO.OLD");
         }},
        {"the SIMA file read where it lies removed while open",
         [&](const QString& name) {
             const QString chosen = siteWithSimaElsewhere(name);
             openReadingWhereItLies(chosen);
             ASSERT_TRUE(QFile::remove(chosen));
         }},
        {"the sign file removed while open",
         [&](const QString& name) {
             openSite(name);
             moveAway("TAVELCOR.TVX", nullptr);
         }},
        {"the sign file renamed while open",
         [&](const QString& name) {
             openSite(name);
             moveAway("TAVELCOR.TVX", "TAVELCOR.OLD");
         }},
        {"a SIMA file of another name opened in a site without ZAHYO.SIM",
         [&](const QString& name) { openPeerSima(name, false); }},
        {"a SIMA file of another name opened beside the site's ZAHYO.SIM",
         [&](const QString& name) { openPeerSima(name, true); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        row.open(QString::fromLatin1(row.name).replace(u' ', u'_'));
        if (HasFatalFailure())
            return;
        PointName[1] = QStringLiteral("杭1改");
        const QStringList before = siteRows();
        const QByteArray points = fileBytes(mSite + QStringLiteral("/POINT.DAT"));
        if (!runBackup(*mWindow, now)) {
            ADD_FAILURE() << qPrintable(backupFailedMessage(plotRunState().lastBackupFailure));
            continue;
        }
        EXPECT_EQ(fileBytes(mSite + QStringLiteral("/POINT.DAT")), points);
        openTheHourFolder();
        EXPECT_EQ(siteRows().join(u'\n').toStdString(), before.join(u'\n').toStdString());
        EXPECT_EQ(PointName[1], QStringLiteral("杭1改"));
    }
}

// A SIMA file of another name opened beside the folder's own ZAHYO.SIM (P1
// there, K1 in ZAHYO.SIM), then a reload from the workbook: the backup made
// before the reload holds the coordinates the run read, not the folder's
// ZAHYO.SIM, which nothing of this run has read or written.
TEST_F(SiteSourcesBackupTest, TheBackupBeforeAReloadHoldsTheCoordinatesTheRunRead)
{
    mSite = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
    QByteArray peer = fileBytes(mSite + QStringLiteral("/ZAHYO.SIM"));
    peer.replace("A01,1,K1,", "A01,1,P1,");
    ASSERT_TRUE(writeBytes(mSite + QStringLiteral("/peer.sim"), peer));
    chooseFile(mSite + QStringLiteral("/peer.sim"));
    mWindow = &startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    ASSERT_NE(BackupMinutes, 0);
    surveyServices().clipboard = &clipboardText;
    clipboardText.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,W1,1000.000,2000.000,0.000,\r\n"));
    script().expectModal({}, QStringLiteral("バックアップ"));
    Command6_Click(*mWindow);
    ASSERT_EQ(ZahyoName[1], QStringLiteral("W1")) << "the reload went on";
    const QStringList backedUp = fileLines(hourFolder() + QStringLiteral("/ZAHYO.SIM"));
    EXPECT_TRUE(backedUp.contains(QStringLiteral("A01,1,P1,1000.000,2000.000,10.000,")));
    EXPECT_FALSE(backedUp.contains(QStringLiteral("A01,1,K1,1000.000,2000.000,10.000,")));
}

// The same SIMA file of another name beside the folder's own ZAHYO.SIM,
// then two reloads from the workbook: neither writes over that ZAHYO.SIM,
// another site's file, which stays byte for byte. A site whose ZAHYO.SIM
// the run read takes the text of the first reload into it at the second.
TEST_F(SiteSourcesBackupTest, AReloadLeavesAnotherSitesZahyoSimAsItIs)
{
    const struct {
        const char* name;
        bool peer;  // opened from peer.sim beside the folder's ZAHYO.SIM
    } rows[] = {
        {"a SIMA file of another name beside the folder's ZAHYO.SIM", true},
        {"the site's own ZAHYO.SIM", false},
    };
    int runs = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        mSite = copyFixture(QStringLiteral("site"), QStringLiteral("genba%1").arg(++runs));
        const QString zahyo = mSite + QStringLiteral("/ZAHYO.SIM");
        const QByteArray before = fileBytes(zahyo);
        QByteArray peer = before;
        peer.replace("A01,1,K1,", "A01,1,P1,");
        ASSERT_TRUE(writeBytes(mSite + QStringLiteral("/peer.sim"), peer));
        chooseFile(row.peer ? mSite + QStringLiteral("/peer.sim") : mSite + QStringLiteral("/TAVELCOR.TVX"));
        mWindow = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        surveyServices().clipboard = &clipboardText;
        for (const char* name : {"W1", "W2"}) {
            clipboardText.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,%1,1000.000,2000.000,0.000,\r\n")
                                      .arg(QString::fromLatin1(name)));
            script().expectModal({}, QStringLiteral("バックアップ"));
            Command6_Click(*mWindow);
            ASSERT_EQ(ZahyoName[1], QString::fromLatin1(name)) << "the reload went on";
        }
        if (row.peer) {
            EXPECT_EQ(fileBytes(zahyo), before);
        } else {
            EXPECT_TRUE(fileLines(zahyo).contains(QStringLiteral("A01,1,W1,1000.000,2000.000,0.000,")));
        }
    }
}

// An hour folder that an earlier run left, holding a point renamed that the
// site's files lack, is kept whole as EARLIER-9 before this run backs up
// that hour, whether the site was opened through its sign file (the hourly
// backup) or from a SIMA file (the whole-site backup before a reload). Left
// before the start, it is kept and said at the start; one that appears
// after it (another program on the site) is kept by the backup itself.
TEST_F(SiteSourcesBackupTest, AnHourFolderAnEarlierRunLeftIsKeptBeforeThisRunBacksUpThatHour)
{
    const struct {
        const char* name;
        bool fromSima;     // no sign file: opened from GENBA.SIM, backed up before a reload
        bool beforeStart;  // the hour folder is there when this run starts
    } rows[] = {
        {"sign file, left before the start", false, true},
        {"sign file, appearing after the start", false, false},
        {"SIMA file, left before the start", true, true},
        {"SIMA file, appearing after the start", true, false},
    };
    int runs = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        mSite = copyFixture(QStringLiteral("site"), QStringLiteral("genba%1").arg(++runs));
        QString chosen = mSite + QStringLiteral("/TAVELCOR.TVX");
        if (row.fromSima) {
            ASSERT_TRUE(QFile::remove(chosen));
            chosen = mSite + QStringLiteral("/GENBA.SIM");
            ASSERT_TRUE(QFile::rename(mSite + QStringLiteral("/ZAHYO.SIM"), chosen));
        }
        // This run's backup: the hourly one, or the one before a reload.
        const auto backUp = [&] {
            if (!row.fromSima) {
                ASSERT_TRUE(runBackup(*mWindow, now));
                return;
            }
            surveyServices().clipboard = &clipboardText;
            clipboardText.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,W1,1000.000,2000.000,0.000,\r\n"));
            script().expectModal({}, QStringLiteral("バックアップ"));
            Command6_Click(*mWindow);
            ASSERT_EQ(ZahyoName[1], QStringLiteral("W1")) << "the reload went on";
        };
        chooseFile(chosen);
        mWindow = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        PointName[1] = QStringLiteral("前の作業");
        backUp();
        const QString day = mSite + QStringLiteral("/TVXBAK20240105");
        const QByteArray points = fileBytes(hourFolder() + QStringLiteral("/POINT.DAT"));
        ASSERT_TRUE(points.contains(platform::toCp932(QStringLiteral("前の作業"))));
        endRun();

        now = now.addSecs(20 * 60);
        const QString kept = day + QStringLiteral("/EARLIER-9");
        chooseFile(chosen);
        if (row.beforeStart) {
            script().expectMessage(platform::MsgResult::Ok, earlierWorkSaid(chosen, {kept}));
        } else {
            ASSERT_TRUE(QDir().rename(day, day + QStringLiteral("-away")));
        }
        mWindow = &startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        if (!row.beforeStart) {
            ASSERT_TRUE(QDir().rename(day + QStringLiteral("-away"), day));
        }
        ASSERT_EQ(PointName[1], QStringLiteral("杭1"));
        backUp();
        EXPECT_EQ(fileBytes(kept + QStringLiteral("/POINT.DAT")), points);
        EXPECT_TRUE(fileLines(hourFolder() + QStringLiteral("/POINT.DAT")).value(0).startsWith(QStringLiteral("1,杭1,")));
    }
}

// Hour folders that an earlier backup left cut short (killed after the
// empty sign file, or before ZAHYO.SIM) get their copies and every table.
TEST_F(BackupTest, HourFolderLeftCutShortIsCompleted)
{
    const struct {
        const char* name;
        bool signFile;  // the empty sign file was written
        bool zahyo;     // ZAHYO.SIM was copied
    } rows[] = {
        {"empty folder", false, false},
        {"empty sign file only", true, false},
        {"empty sign file and ZAHYO.SIM", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString hour = hourFolder(5, 9);
        ASSERT_TRUE(QDir(hour).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(hour));
        if (row.signFile) {
            ASSERT_TRUE(writeBytes(hour + QStringLiteral("/TAVELCOR.TVX"), {}));
        }
        if (row.zahyo) {
            ASSERT_TRUE(QFile::copy(site + QStringLiteral("/ZAHYO.SIM"), hour + QStringLiteral("/ZAHYO.SIM")));
        }
        PointChanged = LineChanged = TxtChanged = TegakiChanged = 0;
        ASSERT_TRUE(runBackup(*window, now));
        for (const char* name : {"TAVELCOR.TVX", "ZAHYO.SIM", "LINE.DAT", "TEGAKI.DAT", "TEXT.DAT"})
            EXPECT_EQ(fileBytes(hour + u'/' + QString::fromUtf8(name)), fileBytes(site + u'/' + QString::fromUtf8(name)))
                << name;
        EXPECT_TRUE(QFileInfo::exists(hour + QStringLiteral("/POINT.DAT")));
    }
}

// Backups cut short by a kill leave half-built folders behind; the next
// backup, of whatever hour, removes them in every day folder: the places of
// killed programs, and the half-built hour folders of earlier versions that
// nobody has touched for ten minutes. The place of a program still at work,
// and a half-built folder that changed lately, stay.
TEST_F(BackupTest, HalfBuiltFoldersLeftByKilledBackupsAreRemoved)
{
    const QString yesterday = site + QStringLiteral("/TVXBAK20240104");
    const QString today = site + QStringLiteral("/TVXBAK20240105");
    ASSERT_TRUE(writeLines(yesterday + QStringLiteral("/.15.part/POINT.DAT"), {QStringLiteral("1,a,,0,0,2")}));
    const QByteArray oldFolder = QFile::encodeName(yesterday + QStringLiteral("/.15.part"));
    const timespec twoHoursAgo{::time(nullptr) - 2 * 3600, 0};
    const timespec times[2] = {twoHoursAgo, twoHoursAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, oldFolder.constData(), times, 0), 0);
    ASSERT_TRUE(QDir().mkpath(yesterday + QStringLiteral("/.16.part")));
    ASSERT_TRUE(leaveKilledBuild(yesterday));
    ASSERT_TRUE(QDir().mkpath(today));
    const platform::StagedFolder atWork(today);
    ASSERT_TRUE(atWork.ready());

    ASSERT_TRUE(runBackup(*window, now));
    const auto hiddenToo = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(yesterday).entryList(hiddenToo), QStringList{QStringLiteral(".16.part")});
    QStringList todays = QDir(today).entryList(hiddenToo);
    EXPECT_TRUE(todays.removeAll(QStringLiteral("9")) == 1);
    EXPECT_EQ(todays.size(), 2) << "the place of a program at work and its lock stay: " << qPrintable(todays.join(u' '));
    EXPECT_TRUE(QFileInfo(atWork.path()).isDir());
}

// Backups build in the day folder of their own day, and each sweeps the
// newest day folders before it builds; an older one is read only while a
// note says that a place may wait there. The sweep reads no other day
// folder of years of backups on a share: what such a day folder holds
// stays as it is. A folder named like a day folder and more is none.
TEST_F(BackupTest, TheSweepReadsOnlyTheNewestDayFolders)
{
    const struct {
        const char* day;
        bool swept;
    } rows[] = {
        {"TVXBAK20231201", false},
        {"TVXBAK20231231", false},
        {"TVXBAK20240103", true},          // the newest before today
        {"TVXBAK20240103 copy", false},    // no day folder: a copy an office made
        {"TVXBAK20240104-old", false},
    };
    for (const auto& row : rows) {
        const QString day = site + u'/' + QString::fromLatin1(row.day);
        ASSERT_TRUE(QDir().mkpath(day));
        ASSERT_TRUE(leaveKilledBuild(day));
    }
    ASSERT_TRUE(runBackup(*window, now));
    const auto hiddenToo = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.day);
        const QStringList left = QDir(site + u'/' + QString::fromLatin1(row.day)).entryList(hiddenToo);
        EXPECT_EQ(left.isEmpty(), row.swept) << qPrintable(left.join(u' '));
    }
    EXPECT_TRUE(QFileInfo(hourFolder(5, 9)).isDir());
}

// Sets the modification time of each path, and of everything inside each,
// to `secs` ago.
bool ageAll(const QStringList& paths, int secs)
{
    const timespec then{::time(nullptr) - secs, 0};
    const timespec times[2] = {then, then};
    QStringList all = paths;
    for (const QString& path : paths) {
        QDirIterator inside(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (inside.hasNext())
            all << inside.next();
    }
    return std::all_of(all.begin(), all.end(), [&times](const QString& path) {
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    });
}

// The places of builders in folder (their folders).
QStringList placesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".build-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A place that must wait a day stays until its day has passed, however many
// day folders later backups have made meanwhile: here a builder of another
// machine killed between its renames, which holds the hour folder it had
// moved aside, and an earlier version's place. Once its day has passed, the
// next backup removes it wherever it lies and puts the hour folder back; that
// day folder is then no longer read.
TEST_F(BackupTest, AWaitingPlaceIsRemovedOnceItsDayHasPassedWhereverItLies)
{
    const QString old = site + QStringLiteral("/TVXBAK20240103");
    const QString elsewhere = old + QStringLiteral("/.build-elsewhere");
    const QString earlier = old + QStringLiteral("/.build-earlier");
    ASSERT_TRUE(writeLines(old + QStringLiteral("/14/TAVELCOR.TVX"), {QStringLiteral("14")}));
    ASSERT_TRUE(writeLines(elsewhere + QStringLiteral("/old-15/TAVELCOR.TVX"), {QStringLiteral("15")}));
    ASSERT_TRUE(writeLines(elsewhere + QStringLiteral("/new/TAVELCOR.TVX"), {QStringLiteral("half")}));
    ASSERT_TRUE(writeBytes(elsewhere + QStringLiteral(".lock"), recordOfAnotherMachine()));
    ASSERT_TRUE(writeLines(earlier + QStringLiteral("/new/POINT.DAT"), {QStringLiteral("1,a,,0,0,2")}));
    ASSERT_TRUE(writeBytes(earlier + QStringLiteral(".lock"), {}));
    const QStringList waiting = {QStringLiteral(".build-earlier"), QStringLiteral(".build-elsewhere")};

    for (const QDate day : {QDate(2024, 1, 4), QDate(2024, 1, 5), QDate(2024, 1, 6)}) {
        ASSERT_TRUE(runBackup(*window, QDateTime(day, QTime(9, 0))));
        EXPECT_EQ(placesIn(old).join(u' ').toStdString(), waiting.join(u' ').toStdString())
            << "a place whose day has not passed stays, " << qPrintable(day.toString());
    }
    ASSERT_TRUE(ageAll({elsewhere, elsewhere + QStringLiteral(".lock"), earlier, earlier + QStringLiteral(".lock")},
                       25 * 60 * 60));
    ASSERT_TRUE(runBackup(*window, QDateTime(QDate(2024, 1, 6), QTime(10, 0))));
    const auto hiddenToo = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(old).entryList(hiddenToo, QDir::Name).join(u' ').toStdString(), "14 15");
    EXPECT_EQ(fileLines(old + QStringLiteral("/15/TAVELCOR.TVX")).join(u' ').toStdString(), "15")
        << "the hour folder moved aside is back";

    // Nothing waits there any more: later backups leave that day folder
    // unread, even what a killed build of this machine left.
    ASSERT_TRUE(leaveKilledBuild(old));
    ASSERT_TRUE(runBackup(*window, QDateTime(QDate(2024, 1, 6), QTime(11, 0))));
    EXPECT_EQ(placesIn(old).size(), 1) << "the day folder was read again";
}

// A machine whose clock is days behind backs up into a day folder that newer
// ones have passed, and is killed in the middle of the build: its sweep read
// that day folder before its own place was there. The next backup of any
// program finds the place all the same and removes it.
TEST_F(BackupTest, ABuildKilledInADayFolderThatNewerOnesHavePassedIsRemoved)
{
    ASSERT_TRUE(runBackup(*window, QDateTime(QDate(2024, 1, 4), QTime(9, 0))));
    ASSERT_TRUE(runBackup(*window, QDateTime(QDate(2024, 1, 5), QTime(9, 0))));
    const QString behind = site + QStringLiteral("/TVXBAK20240102");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed by the file size limit while it copies ZAHYO.SIM, after its
        // place and the builder's record are written.
        const rlimit noCore{0, 0};
        const rlimit small{300, 300};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &small);
        runBackup(*window, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
        ::_exit(1);  // not reached when the kill came
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the build was not killed";
    ASSERT_EQ(placesIn(behind).size(), 1) << "the killed build left its place";

    ASSERT_TRUE(runBackup(*window, QDateTime(QDate(2024, 1, 5), QTime(10, 0))));
    EXPECT_EQ(placesIn(behind).join(u' ').toStdString(), "");
}

TEST_F(BackupTest, BackupWindowSitsAtTheMainWindowsTopRight)
{
    window->Move(1500.0, 900.0, 12000.0, 9000.0);
    double left = 0.0;
    double top = 0.0;
    BackupMinutes = 1;
    script().expectModal({}, kBackupCaption);
    // the window unloads itself; read its place while it activates
    Backup& form = backup();
    form.Activate = [&form, &left, &top] {
        Backup_Form_Activate(form);
        left = form.Left() + form.Width();
        top = form.Top();
    };
    tick();
    EXPECT_NEAR(left, 1500.0 + 12000.0 - 100.0, 15.0);
    EXPECT_NEAR(top, 900.0 + 100.0, 15.0);
}

// ------------------------------------------------ the backup before a reload

// A site opened from a map XML file has no sign file and no ZAHYO.SIM to
// copy. The backup that a SIMA reload from the workbook makes first keeps
// the site as the session's end does, whole from memory, in the hour folder,
// which then opens as the site before the reload; a backup that cannot be
// written says why, and leaves no empty backup folder.
class ReloadBackupTest : public AppTest {
protected:
    QString openMapSite()
    {
        const QString site = folder(QStringLiteral("xml"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(TAVELCOR_TEST_DATA "/main/site_import/map_public.xml"),
                                site + QStringLiteral("/map.xml")));
        chooseFile(site + QStringLiteral("/map.xml"));
        window = &startProgram();
        EXPECT_EQ(startupEnd(), StartupEnd::Drawn);
        surveyServices().clipboard = &clipboardText;
        return site;
    }

    void reloadFromTheWorkbook()
    {
        clipboardText.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,W1,-36000.000,-9000.000,0.000,\r\n"));
        Command6_Click(*window);
        ASSERT_EQ(ZahyoName[1], QStringLiteral("W1")) << "the reload went on";
    }

    Plot* window = nullptr;
};

TEST_F(ReloadBackupTest, TheBackupBeforeAReloadKeepsAMapSiteWhole)
{
    const QString site = openMapSite();
    ASSERT_NE(BackupMinutes, 0);
    PointCount = std::max(PointCount, 1);
    PointName[1] = QStringLiteral("再読込前");
    PointMark[1] = 2;
    const QStringList before = siteRows();
    ASSERT_FALSE(before.isEmpty());
    script().expectModal({}, kBackupCaption);
    reloadFromTheWorkbook();

    const QString hour = site + QStringLiteral("/TVXBAK20240105/9");
    for (const char* name : {"TAVELCOR.TVX", "ZAHYO.SIM", "POINT.DAT", "tavelcor.jkn"})
        EXPECT_TRUE(QFileInfo(hour + u'/' + QString::fromLatin1(name)).isFile()) << name;
    endRun();
    chooseFile(hour + QStringLiteral("/TAVELCOR.TVX"));
    startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    EXPECT_EQ(siteRows().join(u'\n').toStdString(), before.join(u'\n').toStdString());
    EXPECT_EQ(PointName[1], QStringLiteral("再読込前"));
    EXPECT_EQ(ZoneNo, 9);
}

TEST_F(ReloadBackupTest, ABackupBeforeAReloadThatCannotBeWrittenSaysWhy)
{
    const QString site = openMapSite();
    script().expectModal({}, kBackupCaption);
    expectAFullDiskSaid(script(), [this] { reloadFromTheWorkbook(); }, QStringLiteral("バックアップに失敗しました"),
                        site + QStringLiteral("/TVXBAK20240105/9/"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(QDir(site).entryList({QStringLiteral("TVXBAK*")}, QDir::AllEntries | QDir::Hidden), QStringList{})
        << "no empty backup folder stays";
}

// Each reload backs the site up before it: a second one in the same hour
// replaces the hour folder whole with the site as it stood before that
// reload, also on a share that refuses a rename onto a folder that holds
// files (sshfs: EPERM).
TEST_F(ReloadBackupTest, ASecondReloadInTheHourKeepsTheSiteAsItStoodBeforeIt)
{
    const QString site = openMapSite();
    const QString points = site + QStringLiteral("/TVXBAK20240105/9/POINT.DAT");
    PointCount = std::max(PointCount, 1);
    PointMark[1] = 2;
    for (const QString& name : {QStringLiteral("一回目"), QStringLiteral("二回目")}) {
        SCOPED_TRACE(name.toStdString());
        PointName[1] = name;
        script().expectModal({}, kBackupCaption);
        reloadFromTheWorkbook();
        const QStringList rows = fileLines(points);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_TRUE(rows.front().startsWith(QStringLiteral("1,") + name + u',')) << qPrintable(rows.front());
    }
}

TEST_F(BackupTest, FolderNamesFollowTheDateAndTheHour)
{
    SiteFolder = QStringLiteral("/s/");
    const QDateTime when(QDate(2024, 1, 5), QTime(9, 59, 59));
    EXPECT_EQ(backupDayFolder(when), QStringLiteral("/s/TVXBAK20240105"));
    EXPECT_EQ(backupHourFolder(when), QStringLiteral("/s/TVXBAK20240105/9"));
    EXPECT_EQ(backupHourFolder(QDateTime(QDate(2024, 12, 31), QTime(23, 0))),
              QStringLiteral("/s/TVXBAK20241231/23"));
}

}  // namespace
}  // namespace tavelcor::apptest
