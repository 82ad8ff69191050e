// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copies that runs leave in a site's backup folders: a start names one
// only when it holds this site's work that no file of the site holds (a run
// killed, or closed with unsaved edits), a backup sets one aside only then,
// copies of other sites of the folder are never named nor touched, and
// ordinary days leave nothing to say and nothing piling up.
#include "earlier_work_fixture.h"

#include <functional>

namespace tavelcor::apptest {
namespace {

// Two sites of one folder, each read from a file of its own: site a's copy
// (the hour folder of the backup before a reload, then the program killed;
// or the copy of a map's session end) is neither named nor touched when b
// is opened, b's backup of that hour goes into a folder of its own, and a
// is told of it only when a held unsaved work: a map only looked at, or a
// SIMA site backed up with nothing edited, leaves nothing to say to either.
TEST_F(EarlierWorkTest, AnotherSiteOfTheFolderNeverNamesNorTouchesACopy)
{
    const struct {
        const char* name;
        bool sima;
        bool edited;  // a edited before its copy was made
    } rows[] = {
        {"two SIMA files, a point added", true, true},
        {"two SIMA files, nothing edited", true, false},
        {"two map XML files, a point added", false, true},
        {"two map XML files, only looked at", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        const auto [a, b] = twoSitesOfOneFolder(row.sima);
        const QString site = QFileInfo(a).path();
        // Site a: its copy, then a kill (SIMA) or the session's end (map).
        Plot& first = startOn(a);
        if (row.edited)
            addPoint(QStringLiteral("前の作業"));
        if (row.sima) {
            reload(first);
        } else {
            endTheSession();
        }
        const QStringList aCopies = dayFolders(site);
        ASSERT_EQ(aCopies.size(), 1);
        const QString aCopy = site + kDay + u'/' + aCopies[0];
        const QMap<QString, QByteArray> aBytes = folderBytes(aCopy);

        // Site b, twice: nothing is said, a's copy stays as it was.
        now = now.addSecs(10 * 60);
        Plot& second = startOn(b);
        if (row.sima) {
            reload(second);
            EXPECT_EQ(dayFolders(site), (QStringList{QStringLiteral("9"), QStringLiteral("9-2")}));
        } else {
            endTheSession();
        }
        startOn(b);
        EXPECT_EQ(folderBytes(aCopy), aBytes) << "another site's copy is not touched";

        // Site a again: its unsaved work is named, an hour folder set aside.
        now = now.addSecs(10 * 60);
        const QString named = row.sima ? site + kDay + QStringLiteral("/EARLIER-9") : aCopy;
        startOn(a, row.edited ? std::optional<QString>(named) : std::nullopt);
        if (row.edited) {
            EXPECT_EQ(folderBytes(named), aBytes);
            startOn(named + QStringLiteral("/TAVELCOR.TVX"));
            EXPECT_TRUE(holdsPoint(QStringLiteral("前の作業")));
        }
        endRun();
    }
}

// An edit after the last save, caught by the hour's backup, then taken
// back; the run ends with nothing unsaved (no copy is kept), by the close
// box with the save dialog cancelled, by the end of the session, or by the
// close box saving the site. The next start within the hour says nothing,
// and its backup writes the hour folder anew: nothing is set aside.
TEST_F(EarlierWorkTest, WorkTakenBackBeforeACleanEndLeavesNothingToSay)
{
    const struct {
        const char* name;
        std::function<void(Plot&)> end;
    } rows[] = {
        {"the close box, the save cancelled", [this](Plot& w) { closeWithoutSaving(w); }},
        {"the session's end", [](Plot&) { endTheSession(); }},
        {"the close box, the site saved", [this](Plot& w) { closeSaving(w); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& window = startOn(sign);
        const int points = PointCount;
        addPoint(QStringLiteral("取り消す点"));
        ASSERT_TRUE(runBackup(window, now));
        EXPECT_EQ(noteOf(site + kDay + QStringLiteral("/9")).value_or(CopyNote{}).unsavedWork, true);
        PointName[PointCount] = QString();
        PointMark[PointCount] = 0;
        PointCount = points;
        row.end(window);
        EXPECT_EQ(dayFolders(site), QStringList{QStringLiteral("9")}) << "no copy is kept";
        EXPECT_EQ(noteOf(site + kDay + QStringLiteral("/9")).value_or(CopyNote{{}, {}, true, {}}).unsavedWork, false);

        now = now.addSecs(20 * 60);
        Plot& again = startOn(sign);
        ASSERT_TRUE(runBackup(again, now));
        EXPECT_EQ(dayFolders(site), QStringList{QStringLiteral("9")});
        EXPECT_FALSE(fileBytes(site + kDay + QStringLiteral("/9/POINT.DAT"))
                         .contains(platform::toCp932(QStringLiteral("取り消す点"))));
        endRun();
    }
}

// Runs at 10:00, 10:15 and 10:30, each adding a point, backed up and
// saved, then ended (killed, by the session's end, by the close box that
// saves): one hour folder, holding the last run's site; nothing is set
// aside and no start says anything.
TEST_F(EarlierWorkTest, RestartsWithinAnHourLeaveOneHourFolder)
{
    const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
    const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
    const std::function<void(Plot&)> ends[] = {
        [](Plot&) { endRun(); },
        [](Plot&) { endTheSession(); },
        [this](Plot& w) { closeSaving(w); },
    };
    now = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
    int run = 0;
    for (const auto& end : ends) {
        SCOPED_TRACE(run);
        Plot& window = startOn(sign);
        addPoint(QStringLiteral("点%1").arg(++run));
        ASSERT_TRUE(runBackup(window, now));
        saveTheSite(window);
        end(window);
        now = now.addSecs(15 * 60);
    }
    Plot& last = startOn(sign);
    EXPECT_EQ(PointCount, 5);
    ASSERT_TRUE(runBackup(last, now));
    EXPECT_EQ(dayFolders(site), QStringList{QStringLiteral("10")});
    EXPECT_EQ(fileLines(site + kDay + QStringLiteral("/10/POINT.DAT")).size(), 5);
}

// A run killed after its hour's backup, its work a table emptied (a saved
// line or text taken away), or a point renamed: the next start within the
// hour names the hour folder, kept whole as EARLIER-9, which opens as the
// site without the line (text) and with the new name; the site's own files
// still hold what they held.
TEST_F(EarlierWorkTest, AKilledRunsUnsavedWorkIsSaidAndKeptATableEmptiedToo)
{
    const struct {
        const char* name;
        std::function<void()> work;
        std::function<bool()> inTheCopy;
    } rows[] = {
        {"the line table emptied", [] { LineNext = 1; }, [] { return LineNext == 1; }},
        {"the text table emptied", [] { TxtCount = 0; }, [] { return TxtCount == 0; }},
        {"a point renamed", [] { PointName[1] = QStringLiteral("改名"); },
         [] { return PointName[1] == QStringLiteral("改名"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& window = startOn(sign);
        ASSERT_TRUE(LineNext > 1 && TxtCount > 0);
        row.work();
        ASSERT_TRUE(runBackup(window, now));
        endRun();

        now = now.addSecs(20 * 60);
        const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
        Plot& again = startOn(sign, kept);
        EXPECT_TRUE(LineNext > 1 && TxtCount > 0 && PointName[1] == QStringLiteral("杭1")) << "the site as saved";
        ASSERT_TRUE(runBackup(again, now));
        EXPECT_EQ(dayFolders(site), (QStringList{QStringLiteral("9"), QStringLiteral("EARLIER-9")}));
        startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(row.inTheCopy());
        // Said at every start, also after a run that was told of it saved
        // the site: no file of the site holds that work.
        Plot& third = startOn(sign, kept);
        saveTheSite(third);
        startOn(sign, kept);
        endRun();
    }
}

// Runs that end with unsaved edits, however they end, leave them where the
// next start names them: killed after a backup (the hour folder, kept as
// EARLIER-9), closed with the save dialog cancelled or ended with the
// session (the session's copy). The kill's hour folder of a run that kept
// its copy says nothing of its own.
TEST_F(EarlierWorkTest, UnsavedWorkIsSaidAtTheNextStartHoweverTheRunEnded)
{
    // The hour folder of the run before: set aside after a kill; written
    // over where the run's copy holds its work.
    for (const RunEnd& row : endsLeavingWork()) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& window = startOn(sign);
        addPoint(QStringLiteral("新点"));
        ASSERT_TRUE(runBackup(window, now));
        now = now.addSecs(10 * 60);
        row.end(window);

        now = now.addSecs(10 * 60);
        const QString named = site + kDay + u'/' + QString::fromLatin1(row.named);
        Plot& again = startOn(sign, named);
        ASSERT_TRUE(runBackup(again, now));
        EXPECT_EQ(dayFolders(site), (QStringList{QStringLiteral("9"), QFileInfo(named).fileName()}));
        startOn(named + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsPoint(QStringLiteral("新点")));
        endRun();
    }
}

// Ordinary days on one site: edits saved before each end, whatever the
// end, the next hour, the next day, a start with nothing done. No start
// says anything, and nothing is set aside or kept.
TEST_F(EarlierWorkTest, OrdinaryDaysSayNothingAndKeepNothing)
{
    const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
    const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
    const struct {
        QDateTime at;
        bool edit;
        std::function<void(Plot&)> end;
    } runs[] = {
        {QDateTime(QDate(2024, 1, 5), QTime(9, 0)), true, [this](Plot& w) { closeSaving(w); }},
        {QDateTime(QDate(2024, 1, 5), QTime(9, 30)), true,
         [this](Plot& w) {
             saveTheSite(w);
             endRun();
         }},
        {QDateTime(QDate(2024, 1, 5), QTime(10, 10)), false, [](Plot&) { endTheSession(); }},
        {QDateTime(QDate(2024, 1, 6), QTime(8, 50)), true,
         [this](Plot& w) {
             saveTheSite(w);
             endTheSession();
         }},
        {QDateTime(QDate(2024, 1, 6), QTime(9, 5)), false, [this](Plot& w) { closeWithoutSaving(w); }},
    };
    int run = 0;
    for (const auto& each : runs) {
        SCOPED_TRACE(++run);
        now = each.at;
        Plot& window = startOn(sign);
        ASSERT_TRUE(runBackup(window, now));
        if (each.edit) {
            addPoint(QStringLiteral("日常%1").arg(run));
            now = now.addSecs(5 * 60);
            ASSERT_TRUE(runBackup(window, now));
        }
        each.end(window);
    }
    startOn(sign);
    QStringList copies;
    for (const QString& day : QDir(site).entryList({QStringLiteral("TVXBAK*")}, QDir::Dirs))
        copies << QDir(site + u'/' + day).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(copies, (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("9")}));
}

// Where a backup of the hour goes when a folder of that hour stands there
// already: one of another site, or one of nobody (no note: an earlier
// version's, another program's), is left byte for byte and the backup takes
// the next free name; an empty one is taken; one of this site that another
// run left is written over whole when its work is held, and set aside as
// EARLIER-9 first when it is not. The run's later backups of the hour go
// into the same folder.
TEST_F(EarlierWorkTest, ABackupWritesOnlyIntoAFolderOfThisSite)
{
    const auto note = [](const QString& siteFile, bool unsaved) {
        return copyNoteBytes({siteFile, QStringLiteral("an earlier run"), unsaved, {}});
    };
    const struct {
        const char* name;
        QByteArray standing;  // the note of the folder "9" standing there ("-": no folder)
        bool withFiles;       // it holds a POINT.DAT of its own
        QStringList after;    // the day folder's folders after two backups
        bool unchanged;       // "9" stays byte for byte
    } rows[] = {
        {"another site's, held", note(QStringLiteral("A.SIM"), false), true,
         {QStringLiteral("9"), QStringLiteral("9-2")}, true},
        {"another site's, unsaved", note(QStringLiteral("A.SIM"), true), true,
         {QStringLiteral("9"), QStringLiteral("9-2")}, true},
        {"nobody's", {}, true, {QStringLiteral("9"), QStringLiteral("9-2")}, true},
        {"nobody's and empty", {}, false, {QStringLiteral("9")}, false},
        {"this site's, held", note(QStringLiteral("tavelcor.tvx"), false), true, {QStringLiteral("9")}, false},
        {"this site's, unsaved", note(QStringLiteral("TAVELCOR.TVX"), true), true,
         {QStringLiteral("9"), QStringLiteral("EARLIER-9")}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& window = startOn(sign);
        const QString standing = site + kDay + QStringLiteral("/9");
        ASSERT_TRUE(QDir().mkpath(standing));
        if (!row.standing.isEmpty()) {
            ASSERT_TRUE(writeBytes(standing + u'/' + QString::fromUtf16(kCopyNoteName), row.standing));
        }
        if (row.withFiles) {
            ASSERT_TRUE(writeLines(standing + QStringLiteral("/POINT.DAT"), {QStringLiteral("1,前の点,,1,1,2")}));
        }
        const QMap<QString, QByteArray> before = folderBytes(standing);
        ASSERT_TRUE(runBackup(window, now));
        addPoint(QStringLiteral("この回の点"));
        ASSERT_TRUE(runBackup(window, now.addSecs(600)));
        EXPECT_EQ(dayFolders(site), row.after);
        EXPECT_EQ(folderBytes(standing) == before, row.unchanged);
        const QString own = site + kDay + u'/' + (row.unchanged ? QStringLiteral("9-2") : QStringLiteral("9"));
        EXPECT_TRUE(fileBytes(own + QStringLiteral("/POINT.DAT")).contains(platform::toCp932(QStringLiteral("この回の点"))));
        EXPECT_FALSE(fileBytes(own + QStringLiteral("/POINT.DAT")).contains(platform::toCp932(QStringLiteral("前の点"))));
        const std::optional<CopyNote> ownNote = noteOf(own);
        ASSERT_TRUE(ownNote.has_value());
        EXPECT_EQ(ownNote->siteFile, QStringLiteral("TAVELCOR.TVX"));
        EXPECT_TRUE(ownNote->unsavedWork);
        if (row.after.contains(QStringLiteral("EARLIER-9"))) {
            EXPECT_EQ(folderBytes(site + kDay + QStringLiteral("/EARLIER-9")), before);
        }
        endRun();
    }
}

// A run backed up at 9, 10 and 11 o'clock and killed, its notes' times then
// left in the opposite order (a copy or sync tool that sets other times):
// the next start names the run's copies newest first by the run's own
// count, whatever their times say.
TEST_F(EarlierWorkTest, ARunsCopiesAreNamedNewestFirstByItsCountWhateverTheirTimes)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    killedAfterThreeHours(sign);
    ASSERT_FALSE(HasFatalFailure());
    for (int hour = 9; hour <= 11; ++hour) {
        QFile note(site + kDay + u'/' + QString::number(hour) + u'/' + QString::fromUtf16(kCopyNoteName));
        ASSERT_TRUE(note.open(QIODevice::ReadWrite));
        ASSERT_TRUE(note.setFileTime(QDateTime::currentDateTime().addSecs(3600 * (12 - hour)),
                                     QFileDevice::FileModificationTime));
    }
    now = QDateTime(QDate(2024, 1, 5), QTime(11, 30));
    const QString kept = site + kDay + QStringLiteral("/EARLIER-");
    startNaming(sign, {kept + QStringLiteral("11"), kept + QStringLiteral("10"), kept + QStringLiteral("9")});
    endRun();
}

// A site opened from a SIMA file and saved as a site in its folder: its
// later copies are those of the sign file the save wrote, so that after a
// kill the start on that sign file names them; the SIMA file's start, a
// site of its own, does not.
TEST_F(EarlierWorkTest, ASiteSavedUnderItsSignFileOwnsItsLaterCopies)
{
    const auto [sima, other] = twoSitesOfOneFolder(true);
    const QString site = QFileInfo(sima).path();
    const QString sign = site + QStringLiteral("/TAVELCOR.TVX");
    Plot& window = startOn(sima);
    script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
    ASSERT_EQ(saveSite(window), SaveEnd::Saved);
    addPoint(QStringLiteral("保存後の点"));
    ASSERT_TRUE(runBackup(window, now));
    EXPECT_EQ(noteOf(site + kDay + QStringLiteral("/9")).value_or(CopyNote{}).siteFile, QStringLiteral("TAVELCOR.TVX"));
    endRun();

    now = now.addSecs(10 * 60);
    startOn(sima);
    const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
    startOn(sign, kept);
    startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsPoint(QStringLiteral("保存後の点")));
    endRun();
}

// A save notes as held only the copies whose note this run wrote: an hour
// folder that another run of the site took over since (its note its own,
// its work unsaved) keeps saying so, and the next start names it.
TEST_F(EarlierWorkTest, ASaveLeavesTheNoteOfAnotherRunAsItIs)
{
    const QString sign = freshSite();
    const QString hour = QFileInfo(sign).path() + kDay + QStringLiteral("/9");
    Plot& window = startOn(sign);
    addPoint(QStringLiteral("この回の点"));
    ASSERT_TRUE(runBackup(window, now));
    const QByteArray theirs = copyNoteBytes({QStringLiteral("TAVELCOR.TVX"), QStringLiteral("another run"), true, {}});
    ASSERT_TRUE(writeBytes(hour + u'/' + QString::fromUtf16(kCopyNoteName), theirs));
    saveTheSite(window);
    EXPECT_EQ(fileBytes(hour + u'/' + QString::fromUtf16(kCopyNoteName)), theirs);
    endRun();

    // Its work came after the save that this run made.
    QFile note(hour + u'/' + QString::fromUtf16(kCopyNoteName));
    ASSERT_TRUE(note.open(QIODevice::ReadWrite));
    ASSERT_TRUE(note.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    note.close();
    startOn(sign, QFileInfo(hour).path() + QStringLiteral("/EARLIER-9"));
    endRun();
}

}  // namespace
}  // namespace tavelcor::apptest
