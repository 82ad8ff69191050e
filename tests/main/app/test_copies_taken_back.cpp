// SPDX-License-Identifier: LicenseRef-Tavelcor
// A copy at risk stays named until its work is back in its site or the user
// removes it, whatever the clock, the machine's restarts or other programs
// did: a run of this machine before a restart has ended; neither a clock
// set wrong once nor files touched silence a copy; the road back leaves in
// the site what the copy lacks and asks about another writer only where the
// site was saved after the copy; taking a copy back holds every earlier copy
// of its run and no copy that may be later; a copy saved anywhere but its
// site stays named; and a copy holds every file a save writes.
#include "earlier_work_fixture.h"

#include "main/core/site/site_files.h"
#include "main/core/state/background_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"

namespace tavelcor::apptest {
namespace {

const QString kSaveDialog = QStringLiteral("TVX 現場登録");
const QString kCloseQuestion = QStringLiteral("プログラムを終了します。よろしいですか？");

// The files of folder itself (not below it) written again with the bytes
// they hold, as a folder copied away and back without its times is.
bool writeFilesAgain(const QString& folder)
{
    bool ok = true;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QString path = folder + u'/' + name;
        const QByteArray bytes = fileBytes(path);
        ok = ok && QFile::remove(path) && writeBytes(path, bytes);
    }
    return ok;
}

// The files of folder `from` itself written over those of folder `to`, as
// another program's save of the site writes them.
bool saveOver(const QString& from, const QString& to)
{
    bool ok = true;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        ok = ok && writeBytes(to + u'/' + name, fileBytes(from + u'/' + name));
    return ok;
}

class CopiesTakenBackTest : public EarlierWorkTest {
protected:
    void TearDown() override
    {
        appServices().processRecord = {};
        EarlierWorkTest::TearDown();
    }
};

// Another program on the site that judged this run ended (its notes name a
// process that has gone) set the run's hour folder aside as EARLIER-9 and
// took the hour: the run's own save, or its end keeping the work in a
// session copy, still holds that copy, which the next start then leaves
// unnamed (or names the session copy alone).
TEST_F(CopiesTakenBackTest, ARunHoldsItsCopyAnotherProgramSetAside)
{
    struct Case {
        const char* name;
        bool saved;         // saved, then killed; else the session's end
        const char* named;  // the copy the next start names; none for nullptr
    };
    const Case cases[] = {
        {"the site saved, then killed", true, nullptr},
        {"the session's end with the work unsaved", false, "SESSION-091000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString hour = site + kDay + QStringLiteral("/9");
        const QString aside = site + kDay + QStringLiteral("/EARLIER-9");
        QByteArray gone;
        {
            OtherProgram process;
            gone = process.record();
        }
        appServices().processRecord = [gone] { return gone; };
        Plot& window = startOn(sign);
        addPoint(QStringLiteral("脇に置かれた点"));
        ASSERT_TRUE(runBackup(window, now));
        ASSERT_TRUE(QDir().rename(hour, aside));
        now = now.addSecs(10 * 60);
        if (c.saved) {
            saveTheSite(window);
            endRun();
        } else {
            endTheSession();
        }
        appServices().processRecord = {};

        const std::optional<CopyNote> note = noteOf(aside);
        ASSERT_TRUE(note.has_value());
        EXPECT_FALSE(note->unsavedWork);
        now = now.addSecs(10 * 60);
        if (c.named != nullptr)
            startOn(sign, site + kDay + u'/' + QString::fromUtf8(c.named));
        else
            startOn(sign);
        endRun();
    }
}

// A power cut, a crash of the system or a restart between the kill and the
// next start: the run's process belonged to an earlier boot of this
// machine, so it has ended, and its copy is named at once and set aside,
// the next run's backup of that hour taking the hour folder again.
TEST_F(CopiesTakenBackTest, ARunOfThisMachineBeforeARestartIsNamedAtOnce)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    appServices().processRecord = [] { return recordOfAnEarlierBoot(); };
    const QString kept = killedAfterABackup(sign, QStringLiteral("停電前の点"));
    appServices().processRecord = {};

    Plot& next = startOn(sign, kept);
    ASSERT_TRUE(runBackup(next, now));
    EXPECT_EQ(dayFolders(site), (QStringList{QStringLiteral("9"), QStringLiteral("EARLIER-9")}));
    startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsPoint(QStringLiteral("停電前の点")));
    endRun();
}

// Whether a copy is named never rests on a clock or on file times: a start
// with the clock a year ahead before the run, the site's files touched by
// another program after the kill (a folder copied back without its times,
// a SIMA file written again by the program that made it), or the next start
// days later with the clock ahead again, all name the killed run's copy.
TEST_F(CopiesTakenBackTest, ACopyStaysNamedWhateverTheClockOrTheFilesTimesSay)
{
    const struct {
        const char* name;
        bool sima;
    } rows[] = {{"a sign file's site", false}, {"a SIMA file's site", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString opened = row.sima ? twoSitesOfOneFolder(true).first : freshSite();
        const QString site = QFileInfo(opened).path();
        // A start with the clock a year ahead, ended as a user ends it.
        now = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
        Plot& ahead = startOn(opened);
        closeWithoutSaving(ahead);

        // The clock set right: a run of 3 January killed after its backup.
        now = QDateTime(QDate(2024, 1, 3), QTime(9, 0));
        Plot& killed = startOn(opened);
        addPoint(QStringLiteral("三日の点"));
        if (row.sima)
            reload(killed);
        else
            ASSERT_TRUE(runBackup(killed, now));
        endRun();
        const QString kept = site + QStringLiteral("/TVXBAK20240103/EARLIER-9");

        // Its files touched on the 5th, a day ahead of the clock, and later.
        ASSERT_TRUE(touchFiles(site, QDateTime::currentDateTime().addDays(2)));
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        startOn(opened, kept);
        now = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
        startOn(opened, kept);
        now = QDateTime(QDate(2024, 1, 6), QTime(9, 0));
        startOn(opened, kept);
        startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsPoint(QStringLiteral("三日の点")));
        endRun();
    }
}

// The road back from a copy of an earlier version, whose hour folders held
// neither the parcel attribute file nor the settings files: the site keeps
// each file the copy lacks byte for byte, at the road back and at the close
// box's save after it, and gets the killed run's point; a display setting
// changed in the copy's run is written all the same.
TEST_F(CopiesTakenBackTest, TheRoadBackLeavesWhatTheCopyLacksInTheSite)
{
    for (const bool changesLineWidths : {false, true}) {
        SCOPED_TRACE(changesLineWidths ? "a line width changed in the copy's run" : "nothing but the point");
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& first = startOn(sign);
        HaikeiBright[2] = 4;
        LineWidthOf[12] = 5;
        BackupMinutes = 7;
        saveTheSite(first);
        endRun();
        const QMap<QString, QByteArray> saved = siteFiles(site);
        for (const QString& name : kLackedByTheVersionBefore)
            ASSERT_TRUE(saved.contains(name)) << name.toStdString();

        now = now.addSecs(10 * 60);
        const QString copy = killedAfterABackup(sign, QStringLiteral("失いたくない点"));
        const QString hour = site + kDay + QStringLiteral("/9");
        for (const QString& name : kLackedByTheVersionBefore)
            ASSERT_TRUE(QFileInfo::exists(hour + u'/' + name)) << name.toStdString();
        ASSERT_TRUE(leaveAsTheVersionBefore(hour));

        now = now.addSecs(10 * 60);
        startOn(sign, copy);
        Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        if (changesLineWidths)
            LineWidthOf[3] = 7;
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        // The copy's note does not say what the site held: the road back
        // cannot tell whether anything was saved since, and asks.
        expectCannotTell({QStringLiteral("POINT.DAT")}, platform::MsgResult::Yes);
        EXPECT_EQ(saveSite(back), SaveEnd::Saved);
        now = now.addSecs(10 * 60);
        script().expectMessage(platform::MsgResult::Ok, kCloseQuestion);
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        EXPECT_TRUE(platform::Unload(back));

        const QMap<QString, QByteArray> after = siteFiles(site);
        for (const QString& file : kLackedByTheVersionBefore) {
            if (changesLineWidths && file == QStringLiteral("LINEWID.JKN"))
                EXPECT_NE(after.value(file), saved.value(file)) << file.toStdString();
            else
                EXPECT_EQ(after.value(file), saved.value(file)) << file.toStdString();
        }
        EXPECT_TRUE(after.value(QStringLiteral("POINT.DAT")).contains(platform::toCp932(QStringLiteral("失いたくない点"))));
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("失いたくない点")));
        EXPECT_EQ(HaikeiBright[2], 4);
        if (changesLineWidths)
            EXPECT_EQ(LineWidthOf[3], 7);
        else
            EXPECT_EQ(LineWidthOf[12], 5);
        EXPECT_EQ(BackupMinutes, 7);
        EXPECT_EQ(KakuchiAttr(1, 3), QStringLiteral("宅地"));
        endRun();
    }
}


// The road back from a copy of an earlier version, one setting changed in
// the copy's run: that value goes into the site's file, at the road back and
// at the close box's save after it; the site's other widths, brightness
// levels, raster definitions and settings stay as they were, and so do the
// files whose settings the run did not change.
TEST_F(CopiesTakenBackTest, TheRoadBackWritesTheChangedSettingAloneIntoTheSitesFile)
{
    struct Case {
        const char* what;
        QString file;
        int line;  // the line of the value changed, from 0
        void (*change)();
        QByteArray written;
    };
    const Case cases[] = {
        {"a line width", QStringLiteral("LINEWID.JKN"), 3, [] { LineWidthOf[3] = 7; }, "7"},
        {"a layer's brightness", QStringLiteral("HAIKEI.JKN"), 5, [] { HaikeiBright[6] = 2; }, "2"},
        {"a raster definition", QStringLiteral("HAIKEI.JKN"), 9,
         [] { HaikeiDef[1] = QStringLiteral("/rasters/new.AR2"); }, "/rasters/new.AR2"},
        {"the backup interval", QStringLiteral("tavelcor.jkn"), 11, [] { BackupMinutes = 9; }, " 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& first = startOn(sign);
        HaikeiBright[2] = 4;
        HaikeiBright[5] = 3;
        LineWidthOf[12] = 5;
        BackupMinutes = 7;
        saveTheSite(first);
        endRun();
        // The site's background rasters, defined on another drive.
        const QString background = site + QStringLiteral("/HAIKEI.JKN");
        QFile rasters(background);
        const QByteArray defined =
            withLine(withLine(fileBytes(background), 8, "E:\\rasters\\a.AR2"), 10, "\"E:\\r,c.AR2\"");
        ASSERT_TRUE(rasters.open(QIODevice::WriteOnly) && rasters.write(defined) == defined.size());
        rasters.close();
        const QMap<QString, QByteArray> saved = siteFiles(site);

        now = now.addSecs(10 * 60);
        const QString copy = killedAfterABackup(sign, QStringLiteral("失いたくない点"));
        ASSERT_TRUE(leaveAsTheVersionBefore(site + kDay + QStringLiteral("/9")));
        now = now.addSecs(10 * 60);
        startOn(sign, copy);
        Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        c.change();
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        expectCannotTell({QStringLiteral("POINT.DAT")}, platform::MsgResult::Yes);
        EXPECT_EQ(saveSite(back), SaveEnd::Saved);
        now = now.addSecs(10 * 60);
        script().expectMessage(platform::MsgResult::Ok, kCloseQuestion);
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        EXPECT_TRUE(platform::Unload(back));

        const QMap<QString, QByteArray> after = siteFiles(site);
        for (const QString& file : kLackedByTheVersionBefore) {
            const QByteArray expected =
                file == c.file ? withLine(saved.value(file), c.line, c.written) : saved.value(file);
            EXPECT_EQ(after.value(file).toStdString(), expected.toStdString()) << file.toStdString();
        }
        endRun();
    }
}

// A run backed up at 9, 10 and 11 o'clock, a point each hour, and killed:
// the next start names its three hour folders, the newest first. Taking one
// back holds it and every earlier one of the run, never a later one, and
// the site then holds that copy's points. Opening an earlier copy after a
// later one was taken back, its save asks whether to write over what was
// saved since, and No leaves the later work in the site.
TEST_F(CopiesTakenBackTest, TakingBackACopyHoldsEveryEarlierCopyOfItsRun)
{
    const struct {
        const char* name;
        int takenBack;          // the hour of the copy taken back
        QStringList namedAfter;  // the hours named at the next start
    } rows[] = {
        {"the newest taken back", 11, {}},
        {"the middle one taken back", 10, {QStringLiteral("11")}},
        {"the oldest taken back", 9, {QStringLiteral("11"), QStringLiteral("10")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const auto kept = [&site](const QString& hour) { return site + kDay + QStringLiteral("/EARLIER-") + hour; };
        killedAfterThreeHours(sign);
        ASSERT_FALSE(HasFatalFailure());
        now = QDateTime(QDate(2024, 1, 5), QTime(11, 30));
        startNaming(sign, {kept(QStringLiteral("11")), kept(QStringLiteral("10")), kept(QStringLiteral("9"))});

        EXPECT_EQ(takeBack(kept(QString::number(row.takenBack)), sign), SaveEnd::Saved);
        QStringList named;
        for (const QString& hour : row.namedAfter)
            named << kept(hour);
        startNaming(sign, named);
        for (int hour = 9; hour <= 11; ++hour)
            EXPECT_EQ(holdsPoint(QStringLiteral("%1時の点").arg(hour)), hour <= row.takenBack) << hour;
        if (row.takenBack == 11) {
            const QString told = savedAt(site, QDateTime::currentDateTime().addSecs(3600));
            EXPECT_EQ(takeBack(kept(QStringLiteral("10")), sign, platform::MsgResult::No, {}, told),
                      SaveEnd::Cancelled);
            startOn(sign);
            EXPECT_TRUE(holdsPoint(QStringLiteral("11時の点")));
        }
        endRun();
    }
}

// Two copies of one run in one hour left by the version before, whose notes
// give no run's count: another program set the run's 9 o'clock folder aside
// and took the hour (its own copy there, of another site), so that the
// run's next backup of the hour went into "9-2". Their names give one day
// and one hour; only the times their notes were written, which a copy or
// sync tool may have reversed, could tell them apart. Taking either back
// holds the other not: it stays named, stale at worst, never silenced.
// Their notes do not say what the site's files held, so the road back
// says that it cannot tell what the site holds since, naming the file that
// differs from the copy's, and asks.
TEST_F(CopiesTakenBackTest, ACopyOfTheVersionBeforeThatMayBeNewerStaysNamed)
{
    const struct {
        const char* name;
        int newerNotedAfter;  // seconds from the older note's time to the newer's
        bool newerTaken;      // the newer copy taken back, else the older
    } rows[] = {
        {"the older taken back, the notes a minute apart", 60, false},
        {"the older taken back, the notes reversed by a copy tool", -60, false},
        {"the newer taken back, the notes a minute apart", 60, true},
        {"the newer taken back, the notes at one time", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString older = site + kDay + QStringLiteral("/EARLIER-9");
        const QString hour = site + kDay + QStringLiteral("/9");
        Plot& window = startOn(sign);
        addPoint(QStringLiteral("九時の点"));
        ASSERT_TRUE(runBackup(window, now));
        ASSERT_TRUE(QDir().rename(hour, older));
        ASSERT_TRUE(QDir().mkdir(hour));
        ASSERT_TRUE(writeNote(hour, CopyNote{QStringLiteral("B.SIM"), QStringLiteral("other"), false, {}, 1, {}}));
        now = now.addSecs(20 * 60);
        addPoint(QStringLiteral("九時二十分の点"));
        ASSERT_TRUE(runBackup(window, now));
        ASSERT_TRUE(noteOf(hour + QStringLiteral("-2")).has_value());
        endRun();

        const QDateTime noted(QDate(2024, 1, 5), QTime(9, 20, 30));
        const QDateTime newerNoted = noted.addSecs(row.newerNotedAfter);
        for (const auto& [copy, when] : {std::pair(older, noted), std::pair(hour + QStringLiteral("-2"), newerNoted)}) {
            ASSERT_TRUE(leaveAsTheVersionBefore(copy));
            QFile note(copy + u'/' + QString::fromUtf16(kCopyNoteName));
            ASSERT_TRUE(note.open(QIODevice::ReadWrite) && note.setFileTime(when, QFileDevice::FileModificationTime));
        }
        savedAt(site, QDateTime(QDate(2024, 1, 5), QTime(8, 0)));
        const QString newer = older + QStringLiteral("-2");
        now = now.addSecs(10 * 60);
        // Newest first: by the times of the notes, then by their names.
        startNaming(sign, row.newerNotedAfter > 0 ? QStringList{newer, older} : QStringList{older, newer});

        const QString taken = row.newerTaken ? newer : older;
        const QString other = row.newerTaken ? older : newer;
        EXPECT_EQ(takeBackUntold(taken, sign, {QStringLiteral("POINT.DAT")}), SaveEnd::Saved);
        startNaming(sign, {other});
        EXPECT_TRUE(holdsPoint(QStringLiteral("九時の点")));
        EXPECT_EQ(holdsPoint(QStringLiteral("九時二十分の点")), row.newerTaken);
        endRun();
    }
}

// A run saves the site, is given a point, and its next backup of the same
// hour writes it; then it is killed. Its copy holds all the site holds and
// more: taken back, only the overwrite question comes, and the site gets
// the point.
TEST_F(CopiesTakenBackTest, TheRoadBackAsksNothingMoreWhereTheSiteWasNotSavedAfterTheCopy)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    Plot& window = startOn(sign);
    addPoint(QStringLiteral("保存した点"));
    ASSERT_TRUE(runBackup(window, now));
    now = now.addSecs(10 * 60);
    saveTheSite(window);
    addPoint(QStringLiteral("保存後の点"));
    now = now.addSecs(10 * 60);
    ASSERT_TRUE(runBackup(window, now));
    endRun();

    const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
    startOn(sign, kept);
    EXPECT_EQ(takeBack(kept, sign), SaveEnd::Saved);
    startOn(sign);
    EXPECT_TRUE(holdsPoint(QStringLiteral("保存した点")));
    EXPECT_TRUE(holdsPoint(QStringLiteral("保存後の点")));
    endRun();
}

// The site's files touched by another program after a run was killed with
// a backup, or the folder copied away and back without its times: they
// hold what the run read, and the road back asks nothing but the
// overwrite question and writes the copy's work.
TEST_F(CopiesTakenBackTest, TheRoadBackAsksNothingOfASiteWhoseFilesWereOnlyTouched)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> leave;
    } rows[] = {
        {"touched", [](const QString& site) { return touchFiles(site, QDateTime::currentDateTime().addDays(2)); }},
        {"copied away and back without its times", writeFilesAgain},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString kept = killedAfterABackup(sign, QStringLiteral("失いたくない点"));
        const QMap<QString, QByteArray> before = siteFiles(site);
        ASSERT_TRUE(row.leave(site));
        ASSERT_EQ(siteFiles(site), before);
        startOn(sign, kept);
        EXPECT_EQ(takeBack(kept, sign), SaveEnd::Saved);
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("失いたくない点")));
        endRun();
    }
}

// Another program saves the site after a run read it and before the run's
// backup; the run is then killed. Its copy never notes the site as the
// backup found it for what the run read: the files changed before the
// run could digest them, so the road back says that it cannot tell what
// the site holds since for that reason, naming the file that differs from
// the copy's, and asks; No leaves the other program's save in the site.
TEST_F(CopiesTakenBackTest, TheRoadBackAsksOverASaveMadeBetweenTheRunsReadAndItsBackup)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString other = copyFixture(QStringLiteral("site"), QStringLiteral("other-program"));
    Plot& elsewhere = startOn(other + QStringLiteral("/TAVELCOR.TVX"));
    addPoint(QStringLiteral("他の点"));
    saveTheSite(elsewhere);
    endRun();

    Plot& window = startOn(sign);
    addPoint(QStringLiteral("コピーの点"));
    ASSERT_TRUE(saveOver(other, site));
    const QMap<QString, QByteArray> savedByTheOther = siteFiles(site);
    ASSERT_TRUE(runBackup(window, now));
    endRun();

    const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
    startOn(sign, kept);
    Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
    script().expectSaveFile(sign, kSaveDialog);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    expectCannotTell({QStringLiteral("POINT.DAT")}, platform::MsgResult::No, CannotTellBecause::FilesChangedWhileOpen,
                     {QStringLiteral("POINT.DAT")});
    EXPECT_EQ(saveSite(back), SaveEnd::Cancelled);
    const QMap<QString, QByteArray> after = siteFiles(site);
    for (auto file = savedByTheOther.cbegin(); file != savedByTheOther.cend(); ++file)
        EXPECT_EQ(after.value(file.key()), file.value()) << file.key().toStdString();
    endRun();
}

// Told of a killed run's copy, the user goes on and saves the site; at a
// later start the copy is still named and opened. Its save into the site
// first says that the site was saved after the copy, and when, then asks:
// No leaves the newer save in the site byte for byte, Yes writes the
// copy's work. A site not saved since says nothing and asks nothing.
TEST_F(CopiesTakenBackTest, TheRoadBackSaysWhenTheSiteWasSavedAfterTheCopy)
{
    const struct {
        const char* name;
        bool savedSince;
        platform::MsgResult answer;
        SaveEnd end;
    } rows[] = {
        {"saved since, No", true, platform::MsgResult::No, SaveEnd::Cancelled},
        {"saved since, Yes", true, platform::MsgResult::Yes, SaveEnd::Saved},
        {"not saved since", false, platform::MsgResult::Yes, SaveEnd::Saved},
    };
    const QDateTime savedLater = QDateTime::currentDateTime().addSecs(3600);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        const QString kept = killedAfterABackup(sign, QStringLiteral("コピーの点"));
        Plot& told = startOn(sign, kept);
        if (row.savedSince) {
            addPoint(QStringLiteral("告げられた後の点"));
            saveTheSite(told);
            savedAt(site, savedLater);
        }
        endRun();
        const QMap<QString, QByteArray> before = siteFiles(site);

        startOn(sign, kept);
        Plot& back = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        script().expectSaveFile(sign, kSaveDialog);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        if (row.savedSince) {
            script().expectMessage(platform::MsgResult::Ok,
                                   savedAfterTheCopy(savedLater.toString(QStringLiteral("yyyy/MM/dd HH:mm"))));
            script().expectMessage(row.answer, kChangedByOthers);
        }
        EXPECT_EQ(saveSite(back), row.end);
        endRun();
        if (row.end == SaveEnd::Cancelled) {
            EXPECT_EQ(siteFiles(site), before);
            continue;
        }
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        EXPECT_FALSE(holdsPoint(QStringLiteral("告げられた後の点")));
        endRun();
    }
}

// A copy of a SIMA file's site has no road back: saved into the site's
// folder it writes the folder's sign file's site, not the SIMA file, so
// the SIMA file's next start names it still.
TEST_F(CopiesTakenBackTest, ACopyOfASimaFilesSiteSavedIntoTheFolderStaysNamed)
{
    const QString sign = freshSite();
    const auto [sima, copy] = simaSiteClosedWithWork(sign);
    ASSERT_FALSE(HasFailure());

    now = now.addSecs(10 * 60);
    startOn(sima, copy);
    Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
    script().expectSaveFile(sign, kSaveDialog);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, QStringLiteral("他の現場に登録しようとしています。登録しますか ?"));
    EXPECT_EQ(saveSite(back), SaveEnd::Saved);
    EXPECT_TRUE(noteOf(copy).value_or(CopyNote{}).unsavedWork);
    now = now.addSecs(10 * 60);
    startOn(sima, copy);
    endRun();
}

// The copy named opened as a site and saved anywhere but its site's folder
// (its own TAVELCOR.TVX, which the close box's save proposes, or a new
// folder) holds nothing in the site: the site's next start names it still,
// and it is taken back from there as from the start.
TEST_F(CopiesTakenBackTest, ACopySavedAnywhereButItsSiteStaysNamed)
{
    const struct {
        const char* name;
        bool ownFolder;
    } rows[] = {{"into its own folder by the close box", true}, {"into a new folder", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString sign = freshSite();
        const QString kept = killedAfterABackup(sign, QStringLiteral("殺された点"));
        startOn(sign, kept);
        Plot& copy = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        if (row.ownFolder) {
            closeSaving(copy);
        } else {
            const QString elsewhere = folder(QStringLiteral("elsewhere%1").arg(row.ownFolder)) + QStringLiteral("/TAVELCOR.TVX");
            script().expectSaveFile(elsewhere, kSaveDialog);
            EXPECT_EQ(saveSite(copy), SaveEnd::Saved);
        }
        startOn(sign, kept);
        EXPECT_FALSE(holdsPoint(QStringLiteral("殺された点")));
        EXPECT_EQ(takeBack(kept, sign), SaveEnd::Saved);
        startOn(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("殺された点")));
        endRun();
    }
}

// A save, an hour folder and a session copy write the files of the site
// through one list: every file the save wrote into the site folder is in
// the hour folder and in the session copy, and each opens as the site.
TEST_F(CopiesTakenBackTest, EachCopyHoldsEveryFileASaveWrites)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    Plot& window = startOn(sign);
    HaikeiBright[2] = 4;
    saveTheSite(window);
    const QMap<QString, QByteArray> saved = siteFiles(site);
    addPoint(QStringLiteral("写しの点"));
    ASSERT_TRUE(runBackup(window, now));
    now = now.addSecs(10 * 60);
    closeWithoutSaving(window);
    for (const QString& copy : {site + kDay + QStringLiteral("/9"), site + kDay + QStringLiteral("/SESSION-091000")}) {
        SCOPED_TRACE(copy.toStdString());
        for (const sitefiles::SavedFile& file : sitefiles::savedFiles()) {
            const QString name = sitefiles::name(file.name);
            if (saved.contains(name)) {
                EXPECT_TRUE(QFileInfo::exists(copy + u'/' + name)) << name.toStdString();
            }
        }
        startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsPoint(QStringLiteral("写しの点")));
        EXPECT_EQ(HaikeiBright[2], 4);
    }
    endRun();
}

}  // namespace
}  // namespace tavelcor::apptest
