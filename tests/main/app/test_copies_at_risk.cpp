// SPDX-License-Identifier: LicenseRef-Tavelcor
// Every copy at risk is named at its own site's start, whatever road opened
// or ended its run: the road back from a copy gives the site back whole,
// two runs of one site never write into each other's copy nor name it while
// it is open, a save that writes nothing says so, a start through the
// folder's ZAHYO.SIM is the sign file's site, another site's save or a save
// that did not write the work holds nothing, every copy at risk is named
// until a save holds it, and the look reads no day folder it need not.
#include "earlier_work_fixture.h"
#include "refused_calls.h"

#include "main/core/state/background_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"
#include "platform/core/system/files.h"

#include <functional>

namespace tavelcor::apptest {
namespace {

const QString kNotSaved = QStringLiteral("TAVELCOR.TVX 以外の既にあるファイルには保存できません。保存していません\n");
const QString kSaveDialog = QStringLiteral("TVX 現場登録");
const QString kCloseQuestion = QStringLiteral("プログラムを終了します。よろしいですか？");

// Sets the time of the note of the copy at folder `secs` from now.
bool ageNote(const QString& folder, qint64 secs)
{
    QFile note(folder + u'/' + QString::fromUtf16(kCopyNoteName));
    return note.open(QIODevice::ReadWrite)
           && note.setFileTime(QDateTime::currentDateTime().addSecs(secs), QFileDevice::FileModificationTime);
}

class CopiesAtRiskTest : public EarlierWorkTest {
protected:
    // The save command answered with `path` and Yes to the overwrite.
    SaveEnd saveOver(Plot& window, const QString& path)
    {
        script().expectSaveFile(path, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, path + kOverwrite);
        return saveSite(window);
    }
};

// A run's work at risk (a point added after the site was saved with
// settings and a background choice of its own), killed after its hour's
// backup or closed without saving, is named; opened and saved into the
// site's folder as the README says, the copy gives the site back whole: no
// question calls the site's folder another site's, the attribute file and
// the settings files are as the site held them, the point is there, and
// the next start says nothing.
TEST_F(CopiesAtRiskTest, TheRoadBackFromACopyGivesTheSiteBackWhole)
{
    for (const RunEnd& row : endsLeavingWork()) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& first = startOn(sign);
        HaikeiBright[2] = 4;
        LineWidthOf[12] = 5;
        BackupMinutes = 7;
        saveTheSite(first);
        const QMap<QString, QByteArray> saved = siteFiles(site);
        for (const char* name : {"画地属性.txt", "tavelcor.jkn", "HAIKEI.JKN", "LINEWID.JKN", "COLSELECT.JKN"})
            ASSERT_TRUE(saved.contains(QString::fromUtf8(name))) << name;
        addPoint(QStringLiteral("失いたくない点"));
        ASSERT_TRUE(runBackup(first, now));
        now = now.addSecs(10 * 60);
        row.end(first);

        now = now.addSecs(10 * 60);
        const QString copy = site + kDay + u'/' + QString::fromLatin1(row.named);
        startOn(sign, copy);
        Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsPoint(QStringLiteral("失いたくない点")));
        EXPECT_EQ(HaikeiBright[2], 4);
        EXPECT_EQ(LineWidthOf[12], 5);
        EXPECT_EQ(BackupMinutes, 7);
        EXPECT_EQ(saveOver(back, sign), SaveEnd::Saved);

        const QMap<QString, QByteArray> after = siteFiles(site);
        for (const char* name : {"画地属性.txt", "tavelcor.jkn", "HAIKEI.JKN", "LINEWID.JKN", "COLSELECT.JKN"})
            EXPECT_EQ(after.value(QString::fromUtf8(name)), saved.value(QString::fromUtf8(name))) << name;
        EXPECT_TRUE(after.value(QStringLiteral("POINT.DAT")).contains(platform::toCp932(QStringLiteral("失いたくない点"))));
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("失いたくない点")));
        EXPECT_EQ(HaikeiBright[2], 4);
        EXPECT_EQ(LineWidthOf[12], 5);
        EXPECT_EQ(KakuchiAttr(1, 3), QStringLiteral("宅地"));
        endRun();
    }
}

// The road back after the site was saved since the copy was made (a later
// run was told and saved its own work): the save asks whether to write over
// what changed since, and No leaves the site as it was and the copy named.
TEST_F(CopiesAtRiskTest, TheRoadBackAsksWhenTheSiteWasSavedAfterTheCopy)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString kept = killedAfterABackup(sign, QStringLiteral("古い点"));
    Plot& later = startOn(sign, kept);
    addPoint(QStringLiteral("後の点"));
    saveTheSite(later);
    const QString told = savedAt(site, QDateTime::currentDateTime().addSecs(60));
    const QMap<QString, QByteArray> saved = siteFiles(site);

    Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    script().expectSaveFile(sign, kSaveDialog);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    expectSavedAfterTheCopy(told, platform::MsgResult::No);
    EXPECT_EQ(saveSite(back), SaveEnd::Cancelled);
    EXPECT_EQ(siteFiles(site), saved);
    startOn(sign, kept);
    EXPECT_TRUE(holdsPoint(QStringLiteral("後の点")));
    EXPECT_FALSE(holdsPoint(QStringLiteral("古い点")));
}

// A copy whose run is still open is that run's: a program of this machine
// that still runs, or one of another machine whose note changed within the
// day. Its start names nothing of it and moves nothing, this run's backups
// of the hour go into a folder of their own and its save notes nothing of
// it; once that run has ended (its process gone, or its note a day old)
// the next start names it, set aside whole.
TEST_F(CopiesAtRiskTest, ACopyOfARunStillOpenIsNeitherNamedNorTouched)
{
    const struct {
        const char* name;
        bool anotherMachine;
    } rows[] = {
        {"a program of this machine that still runs", false},
        {"a program of another machine", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString theirs = site + kDay + QStringLiteral("/9");
        OtherProgram other;
        ASSERT_TRUE(other.running());
        // Their backup of the hour, with a point of theirs.
        Plot& first = startOn(sign);
        addPoint(QStringLiteral("彼らの点"));
        ASSERT_TRUE(runBackup(first, now));
        std::optional<CopyNote> note = noteOf(theirs);
        ASSERT_TRUE(note.has_value());
        note->run = QStringLiteral("their run");
        note->builder = row.anotherMachine ? recordOfAnotherMachine() : other.record();
        ASSERT_TRUE(writeNoteOfRun(theirs, *note));
        endRun();
        const QMap<QString, QByteArray> before = folderBytes(theirs);

        now = now.addSecs(10 * 60);
        Plot& mine = startOn(sign);
        addPoint(QStringLiteral("この回の点"));
        ASSERT_TRUE(runBackup(mine, now));
        saveTheSite(mine);
        EXPECT_EQ(dayFolders(site), (QStringList{QStringLiteral("9"), QStringLiteral("9-2")}));
        EXPECT_EQ(folderBytes(theirs), before) << "their copy is theirs alone";
        startOn(sign);
        EXPECT_EQ(folderBytes(theirs), before);

        if (row.anotherMachine)
            ASSERT_TRUE(ageNote(theirs, -25 * 60 * 60));
        else
            other.end();
        const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
        startOn(sign, kept);
        startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsPoint(QStringLiteral("彼らの点")));
        EXPECT_FALSE(holdsPoint(QStringLiteral("この回の点")));
        endRun();
    }
}

// An hour folder that another run took over after this run's backup went
// there (its note that run's, its work unsaved) is that run's: this run's
// next backup of the hour goes elsewhere and leaves it byte for byte, its
// save notes nothing of it, and once that run has ended the next start
// names it.
TEST_F(CopiesAtRiskTest, ABackupNeverWritesIntoACopyAnotherRunTookOver)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString hour = site + kDay + QStringLiteral("/9");
    OtherProgram other;
    Plot& window = startOn(sign);
    addPoint(QStringLiteral("前の点"));
    ASSERT_TRUE(runBackup(window, now));
    ASSERT_TRUE(writeNoteOfRun(hour, {QStringLiteral("TAVELCOR.TVX"), QStringLiteral("their run"), true, other.record(), 0, {}, {}}));
    ASSERT_TRUE(writeLines(hour + QStringLiteral("/POINT.DAT"), {QStringLiteral("1,彼らの点,,1.000,2.000,2")}));
    const QMap<QString, QByteArray> taken = folderBytes(hour);

    addPoint(QStringLiteral("後の点"));
    ASSERT_TRUE(runBackup(window, now.addSecs(10 * 60)));
    EXPECT_EQ(folderBytes(hour), taken);
    const QByteArray mine = fileBytes(site + kDay + QStringLiteral("/9-2/POINT.DAT"));
    EXPECT_TRUE(mine.contains(platform::toCp932(QStringLiteral("前の点"))));
    EXPECT_TRUE(mine.contains(platform::toCp932(QStringLiteral("後の点"))));
    saveTheSite(window);
    EXPECT_EQ(folderBytes(hour), taken);
    endRun();

    other.end();
    now = now.addSecs(20 * 60);
    startOn(sign, site + kDay + QStringLiteral("/EARLIER-9"));
    endRun();
}

// 保存 answered with an existing file of another name (a second sign file
// beside the site's, or another SIMA site's file of the folder) writes
// nothing and says so; the run stays on its site, so that a close whose
// save wrote nothing keeps its copy, named at the site's next start, and a
// kill after it leaves its hour folder named there too. The other site's
// own copy is neither named for it nor touched.
TEST_F(CopiesAtRiskTest, ASaveOntoAnotherFileSaysSoAndTheRunStaysOnItsSite)
{
    const struct {
        const char* name;
        bool simaSites;  // A.SIM's run saves onto B.SIM; else TAVELCOR.TVX's onto OLD.TVX
        bool killed;     // killed after a backup, else closed choosing that file again
    } rows[] = {
        {"OLD.TVX beside the sign file, then the close box", false, false},
        {"OLD.TVX beside the sign file, then a kill", false, true},
        {"another SIMA site's file, then the close box", true, false},
        {"another SIMA site's file, then a kill", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        QString mineFile;
        QString otherFile;
        if (row.simaSites) {
            std::tie(mineFile, otherFile) = twoSitesOfOneFolder(true);
        } else {
            mineFile = freshSite();
            otherFile = QFileInfo(mineFile).path() + QStringLiteral("/OLD.TVX");
            ASSERT_TRUE(QFile::copy(mineFile, otherFile));
        }
        const QString site = QFileInfo(mineFile).path();
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        // The other SIMA site's own work at risk: its reload's backup, then a kill.
        QString otherKept;
        if (row.simaSites) {
            Plot& b = startOn(otherFile);
            addPoint(QStringLiteral("Bの点"));
            reload(b);
            endRun();
            otherKept = site + kDay + QStringLiteral("/EARLIER-9");
        }
        const QMap<QString, QByteArray> otherBefore = folderBytes(site + kDay + QStringLiteral("/9"));

        now = now.addSecs(5 * 60);
        Plot& window = startOn(mineFile);
        const QString caption = window.Caption();
        addPoint(QStringLiteral("この回の点"));
        const QMap<QString, QByteArray> filesBefore = siteFiles(site);
        script().expectSaveFile(otherFile, kSaveDialog);
        script().expectMessage(platform::MsgResult::Ok, kNotSaved + otherFile);
        EXPECT_EQ(saveSite(window), SaveEnd::NotASite);
        EXPECT_EQ(SiteFolder, site + u'/');
        EXPECT_EQ(window.Caption(), caption);
        EXPECT_EQ(siteFiles(site), filesBefore) << "nothing written";

        now = now.addSecs(5 * 60);
        QString named;
        if (row.killed) {
            if (row.simaSites)
                reload(window);
            else
                ASSERT_TRUE(runBackup(window, now));
            endRun();
            named = site + kDay + (row.simaSites ? QStringLiteral("/EARLIER-9-2") : QStringLiteral("/EARLIER-9"));
        } else {
            script().expectMessage(platform::MsgResult::Ok, kCloseQuestion);
            script().expectSaveFile(otherFile, kSaveDialog);
            script().expectMessage(platform::MsgResult::Ok, kNotSaved + otherFile);
            EXPECT_TRUE(platform::Unload(window));
            named = site + kDay + QStringLiteral("/SESSION-091000");
        }

        now = now.addSecs(5 * 60);
        if (row.simaSites) {
            startOn(otherFile, otherKept);
            EXPECT_EQ(folderBytes(otherKept), otherBefore) << "B's own copy, whole";
            startOn(otherKept + QStringLiteral("/TAVELCOR.TVX"));
            EXPECT_TRUE(holdsPoint(QStringLiteral("Bの点")));
            EXPECT_FALSE(holdsPoint(QStringLiteral("この回の点")));
        }
        startOn(mineFile, named);
        EXPECT_EQ(noteOf(named).value_or(CopyNote{}).siteFile, QFileInfo(mineFile).fileName());
        startOn(named + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsPoint(QStringLiteral("この回の点")));
        endRun();
    }
}

// A start through the folder's own ZAHYO.SIM, which the chooser lists
// beside TAVELCOR.TVX, reads the sign file's site: a copy the sign file's
// run left at risk is named there, and the other way round. A run of the
// sign file that was told of it and saved holds none of it: both starts
// name it still, until the copy is taken back into the site, whichever
// file its run was opened from.
TEST_F(CopiesAtRiskTest, AStartThroughTheFoldersZahyoSimIsTheSignFilesSite)
{
    const struct {
        const char* name;
        const char* killedOn;
        const char* startedOn;
    } rows[] = {
        {"the sign file's run killed, started through ZAHYO.SIM", "TAVELCOR.TVX", "ZAHYO.SIM"},
        {"the run through ZAHYO.SIM killed, started on the sign file", "ZAHYO.SIM", "TAVELCOR.TVX"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString zahyo = site + QStringLiteral("/ZAHYO.SIM");
        const QString killedOn = site + u'/' + QString::fromLatin1(row.killedOn);
        const QString startedOn = site + u'/' + QString::fromLatin1(row.startedOn);
        Plot& first = startOn(killedOn);
        addPoint(QStringLiteral("前の作業"));
        if (killedOn == sign)
            ASSERT_TRUE(runBackup(first, now));
        else
            reload(first);
        endRun();

        now = now.addSecs(20 * 60);
        const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
        startOn(startedOn, kept);
        startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsPoint(QStringLiteral("前の作業")));
        startOn(zahyo, kept);
        Plot& told = startOn(sign, kept);
        saveTheSite(told);
        startOn(zahyo, kept);
        startOn(sign, kept);
        // Taken back (a copy of the run through ZAHYO.SIM asks as over
        // another site's data, and Yes registers it there): neither start
        // names it any more.
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        // The sign file's run told of it saved nothing new (the site as it
        // read it): only the overwrite question.
        if (killedOn != sign)
            script().expectMessage(platform::MsgResult::Yes, QStringLiteral("他の現場に登録しようとしています。登録しますか ?"));
        EXPECT_EQ(saveSite(back), SaveEnd::Saved);
        startOn(zahyo);
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("前の作業")));
        endRun();
    }
}

// Two sites of one folder, the sign file's and a SIMA file's: the SIMA
// site closed with an edit unsaved keeps its copy; the sign file's site
// edited and saved holds none of that work, and the SIMA file's next start
// names its copy all the same.
TEST_F(CopiesAtRiskTest, AnotherSitesSaveLeavesThisSitesCopyNamed)
{
    const QString sign = freshSite();
    const auto [sima, copy] = simaSiteClosedWithWork(sign);
    ASSERT_FALSE(HasFailure());

    now = now.addSecs(10 * 60);
    Plot& own = startOn(sign);
    addPoint(QStringLiteral("署名の点"));
    saveTheSite(own);
    closeSaving(own);
    now = now.addSecs(10 * 60);
    startOn(sign);
    startOn(sima, copy);
    endRun();
}

// Every copy at risk is named, the newest first: a killed run's hour
// folder, then the next run (told of it) given an edit and closed without
// saving; the third start names both, on a later day too, and each opens
// with its own work. A start that only looks, its backup of the hour with
// nothing edited, and its close leave them named, and so does the save of
// a run that was told of them: no file of the site holds their work. Each
// is held once it is taken back into the site, and only then.
TEST_F(CopiesAtRiskTest, EveryCopyAtRiskIsNamedUntilItIsTakenBack)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString kept = killedAfterABackup(sign, QStringLiteral("一回目"));
    Plot& second = startOn(sign, kept);
    addPoint(QStringLiteral("二回目"));
    now = now.addSecs(10 * 60);
    closeWithoutSaving(second);
    const QString session = site + kDay + QStringLiteral("/SESSION-093000");
    ASSERT_TRUE(QFileInfo(session).isDir());

    now = now.addSecs(10 * 60);
    startNaming(sign, {session, kept});
    startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsPoint(QStringLiteral("一回目")));
    EXPECT_FALSE(holdsPoint(QStringLiteral("二回目")));
    startOn(session + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsPoint(QStringLiteral("二回目")));

    // The next day: only looked at, backed up with nothing edited, closed;
    // then told, given an edit of its own and saved, over five days.
    now = QDateTime(QDate(2024, 1, 6), QTime(10, 0));
    Plot& looking = startNaming(sign, {session, kept});
    ASSERT_TRUE(runBackup(looking, now));
    closeWithoutSaving(looking);
    for (int day = 8; day <= 12; ++day) {
        now = QDateTime(QDate(2024, 1, day), QTime(8, 0));
        Plot& told = startNaming(sign, {session, kept});
        addPoint(QStringLiteral("%1日の点").arg(day));
        closeSaving(told);
    }
    EXPECT_EQ(noteOf(kept).value_or(CopyNote{}).unsavedWork, true);
    EXPECT_EQ(noteOf(session).value_or(CopyNote{}).unsavedWork, true);

    // The session copy taken back: the killed run's copy is still named.
    startNaming(sign, {session, kept});
    const QString savedLast = savedAt(site, QDateTime::currentDateTime().addSecs(3600));
    Plot& fromSession = startOn(session + QStringLiteral("/TAVELCOR.TVX"));
    script().expectSaveFile(sign, kSaveDialog);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    expectSavedAfterTheCopy(savedLast, platform::MsgResult::Yes);
    EXPECT_EQ(saveSite(fromSession), SaveEnd::Saved);
    startOn(sign, kept);
    EXPECT_TRUE(holdsPoint(QStringLiteral("二回目")));
    // The site holds the session copy's work now, which the older copy
    // does not hold.
    const QString givenBack = savedAt(site, QDateTime::currentDateTime().addSecs(2 * 3600));
    Plot& fromKept = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    script().expectSaveFile(sign, kSaveDialog);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    expectSavedAfterTheCopy(givenBack, platform::MsgResult::Yes);
    EXPECT_EQ(saveSite(fromKept), SaveEnd::Saved);
    startOn(sign);
    EXPECT_TRUE(holdsPoint(QStringLiteral("一回目")));
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/.TVXRISK/") + runAtRiskFileName(noteOf(kept)->run)))
        << "the register forgets a run whose copies are all back";
    endRun();
}

// A save that did not write the run's work holds nothing of it: one that
// fails part-way (a folder in the way of HAIKEI.JKN), or No to writing the
// changed coordinates. A kill before the next backup leaves the hour
// folder at risk, and the next start names it.
TEST_F(CopiesAtRiskTest, ASaveThatDidNotWriteTheWorkHoldsNone)
{
    const struct {
        const char* name;
        bool fails;
    } rows[] = {
        {"the save fails part-way", true},
        {"No to writing the coordinates", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& window = startOn(sign);
        ZahyoX[1] += 0.5;
        ZahyoDirty = 1;
        ASSERT_TRUE(runBackup(window, now));
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        if (row.fails) {
            ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("/HAIKEI.JKN")));
            script().expectMessage(platform::MsgResult::Yes, QStringLiteral("sima座標が変更されています。上書きしますか？"));
            script().expectMessage(platform::MsgResult::Ok);
            EXPECT_EQ(saveSite(window), SaveEnd::Failed);
        } else {
            script().expectMessage(platform::MsgResult::No, QStringLiteral("sima座標が変更されています。上書きしますか？"));
            EXPECT_EQ(saveSite(window), SaveEnd::Saved);
        }
        endRun();
        if (row.fails) {
            ASSERT_TRUE(QDir(site + QStringLiteral("/HAIKEI.JKN")).removeRecursively());
        }
        now = now.addSecs(20 * 60);
        const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
        startOn(sign, kept);
        startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_DOUBLE_EQ(ZahyoX[1], 1000.5);
        endRun();
    }
}

// Copies at risk that a version without the register left, however old:
// the first start reads every day folder once and names them; later starts
// read the register, so the copies stay named while nothing else is read,
// and a register taken away is made again from the copies' notes.
TEST_F(CopiesAtRiskTest, CopiesOfAnEarlierVersionAreFoundOnceAndStayNamed)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString risks = site + QStringLiteral("/.TVXRISK");
    // Copies at risk of ended runs of the version before, planted.
    const auto plant = [&site](const QString& day, const QString& point) {
        const QString copy = site + QStringLiteral("/TVXBAK") + day + QStringLiteral("/9");
        EXPECT_TRUE(copyFolder(site, copy));
        EXPECT_TRUE(writeLines(copy + QStringLiteral("/POINT.DAT"), {QStringLiteral("1,%1,,1.000,2.000,2").arg(point)}));
        EXPECT_TRUE(writeNote(copy, {QStringLiteral("TAVELCOR.TVX"), QStringLiteral("run of ") + day, true, {}, 0, {}, {}}));
        return QFileInfo(copy).path() + QStringLiteral("/EARLIER-9");
    };
    const QString old = plant(QStringLiteral("20220105"), QStringLiteral("二年前"));
    const QString recent = plant(QStringLiteral("20240104"), QStringLiteral("前日"));
    startNaming(sign, {recent, old});
    EXPECT_TRUE(QFileInfo::exists(risks + QStringLiteral("/ALL-COPIES-READ")));
    startNaming(sign, {recent, old});
    startOn(old + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsPoint(QStringLiteral("二年前")));

    ASSERT_TRUE(QDir(risks).removeRecursively());
    startNaming(sign, {recent, old});
    // A file of the register that does not read: the day folders are read
    // again, and it goes.
    const QString broken = risks + u'/' + runAtRiskFileName(QStringLiteral("broken"));
    ASSERT_TRUE(writeBytes(broken, "TVXRISK\r\nsite=TAVELCOR.TVX\r\n"));
    startNaming(sign, {recent, old});
    EXPECT_FALSE(QFileInfo::exists(broken));
    // The user deletes one copy: it is no longer named, and its run's file
    // goes from the register.
    ASSERT_TRUE(QDir(old).removeRecursively());
    startNaming(sign, {recent});
    EXPECT_FALSE(QFileInfo::exists(risks + u'/' + runAtRiskFileName(QStringLiteral("run of 20220105"))));
    endRun();
}

// The start's message says, after the copies it names (the newest first),
// what to do with them: for the folder's own site (opened through its sign
// file or its ZAHYO.SIM) how to take the work back and how to dismiss a
// copy; for a site of a SIMA, map XML or format-2000 file, which a save
// never writes, how to dismiss a copy once its work is safe.
TEST_F(CopiesAtRiskTest, TheMessageSaysWhatToDoWithTheCopiesItNames)
{
    const QString takeBack = QString::fromUtf16(kTakeBackLine);
    const QString dismiss = QString::fromUtf16(kDismissLine);
    const struct {
        const char* name;
        std::function<QString()> prepare;  // gives the file to choose
        QString line;
    } rows[] = {
        {"the sign file", [this] { return freshSite(); }, takeBack},
        {"the folder's ZAHYO.SIM", [this] { return QFileInfo(freshSite()).path() + QStringLiteral("/ZAHYO.SIM"); },
         takeBack},
        {"a SIMA file",
         [this] {
             const QString site = QFileInfo(freshSite()).path();
             EXPECT_TRUE(QFile::remove(site + QStringLiteral("/TAVELCOR.TVX")));
             EXPECT_TRUE(QFile::rename(site + QStringLiteral("/ZAHYO.SIM"), site + QStringLiteral("/GENBA.SIM")));
             return site + QStringLiteral("/GENBA.SIM");
         },
         dismiss},
        {"a map XML file", [this] { return twoSitesOfOneFolder(false).first; }, dismiss},
        {"a format-2000 set",
         [this] { return formatTwoThousandSite(); },
         dismiss},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = row.prepare();
        const QString day = QFileInfo(file).path() + kDay;
        // A start on the file that must say `message`.
        const auto startSaying = [&](const QString& message) -> Plot& {
            endRun();
            chooseFile(file);
            script().expectMessage(platform::MsgResult::Ok, message);
            Plot& window = startProgram();
            EXPECT_EQ(startupEnd(), StartupEnd::Drawn);
            return window;
        };
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        Plot& first = startOn(file);
        addPoint(QStringLiteral("一回目"));
        closeWithoutSaving(first);
        now = now.addSecs(600);
        const QString older = day + QStringLiteral("/SESSION-090000");
        Plot& second = startSaying(kEarlierWork + older + u'\n' + row.line);
        addPoint(QStringLiteral("二回目"));
        closeWithoutSaving(second);
        now = now.addSecs(600);
        const QString newer = day + QStringLiteral("/SESSION-091000");
        startSaying(kEarlierWork + newer + u'\n' + older + u'\n' + row.line);
        endRun();
    }
}

// A register folder that is there but cannot be listed (a share that
// refuses it now): the start reads the day folders as a first start does,
// names the copy at risk all the same and leaves the register unmarked as
// read; the next start, the register listed again, names it once, and so
// does a start that cannot list the register once it is marked.
TEST_F(CopiesAtRiskTest, ARegisterThatCannotBeListedStillNamesTheCopyAtRisk)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const QString sign = freshSite();
    const QString risks = QFileInfo(sign).path() + QStringLiteral("/.TVXRISK");
    const QString mark = risks + QStringLiteral("/ALL-COPIES-READ");
    const QString kept = killedAfterABackup(sign, QStringLiteral("消えない点"));
    ASSERT_TRUE(QFileInfo(risks).isDir());
    ASSERT_FALSE(QFileInfo::exists(mark));
    const auto startUnlisted = [&] {
        const testing_support::ScopedRefusal refusal(QStringLiteral("opendir=EACCES"), risks);
        ASSERT_EQ(platform::listFolderEntries(risks), std::nullopt) << "the register can be listed";
        startOn(sign, kept);
    };
    startUnlisted();
    EXPECT_FALSE(QFileInfo::exists(mark)) << "a register that could not be listed is not marked as read";
    startOn(sign, kept);
    EXPECT_TRUE(QFileInfo::exists(mark));
    startUnlisted();
    startOn(sign, kept);
    endRun();
}

}  // namespace
}  // namespace tavelcor::apptest
