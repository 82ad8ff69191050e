// SPDX-License-Identifier: LicenseRef-Tavelcor
// Work done on a copy of a site that was opened to take work back: its
// backups and session copies are copies of that site, kept in the site's
// own day folders, so the site's start names them wherever the copy lies;
// taking back the copy worked on holds the copy it was opened from, and
// taking back that older copy leaves the newer work named.
#include "earlier_work_fixture.h"

#include "main/core/state/background_state.h"
#include "main/core/state/settings.h"

namespace tavelcor::apptest {
namespace {

class WorkOnACopyTest : public EarlierWorkTest {
protected:
    // A run killed after its 9:00 backup with a point of its own; the copy
    // the site's start at 9:20 names (EARLIER-9) opened, given a point of
    // its own, backed up at 10:00 and killed there too. The copy of the
    // first run.
    QString workOnTheCopyKilled(const QString& sign)
    {
        const QString kept = killedAfterABackup(sign, QStringLiteral("最初の点"));
        startOn(sign, kept);
        Plot& onCopy = startOn(kept + QStringLiteral("/TAVELCOR.TVX"));
        addPoint(QStringLiteral("コピーで足した点"));
        now = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
        EXPECT_TRUE(runBackup(onCopy, now));
        endRun();
        now = now.addSecs(20 * 60);
        return kept;
    }
};

// The work added on the copy is named at the site's start as a copy of
// the site (in the site's day folder, not inside the copy), the newest
// first; taking back the copy it was opened from leaves it named, and it
// is taken back in its turn.
TEST_F(WorkOnACopyTest, WorkAddedOnAnOpenedCopyIsNamedUntilItIsTakenBack)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString first = workOnTheCopyKilled(sign);
    const QString onCopy = site + kDay + QStringLiteral("/EARLIER-10");
    EXPECT_FALSE(QFileInfo::exists(first + QStringLiteral("/TVXBAK20240105"))) << "no backup inside the copy";

    startNaming(sign, {onCopy, first});
    const std::optional<CopyNote> note = noteOf(onCopy);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->siteFile, QStringLiteral("TAVELCOR.TVX"));
    EXPECT_EQ(note->fromRun, noteOf(first).value_or(CopyNote{}).run);
    EXPECT_EQ(note->fromSeq, noteOf(first).value_or(CopyNote{}).seq);

    EXPECT_EQ(takeBack(first, sign), SaveEnd::Saved);
    startOn(sign, onCopy);
    EXPECT_TRUE(holdsPoint(QStringLiteral("最初の点")));
    EXPECT_FALSE(holdsPoint(QStringLiteral("コピーで足した点")));

    // The site holds only what the first copy gave back, which the copy
    // worked on holds: nothing is told or asked but the overwrite.
    EXPECT_EQ(takeBack(onCopy, sign), SaveEnd::Saved);
    startOn(sign);
    EXPECT_TRUE(holdsPoint(QStringLiteral("最初の点")));
    EXPECT_TRUE(holdsPoint(QStringLiteral("コピーで足した点")));
    endRun();
}

// Taking back the copy worked on gives the site both runs' work: the copy
// it was opened from is held with it, and no start names either.
TEST_F(WorkOnACopyTest, TakingBackTheCopyWorkedOnHoldsTheCopyItWasOpenedFrom)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString first = workOnTheCopyKilled(sign);
    const QString onCopy = site + kDay + QStringLiteral("/EARLIER-10");
    startNaming(sign, {onCopy, first});

    EXPECT_EQ(takeBack(onCopy, sign), SaveEnd::Saved);
    startOn(sign);
    EXPECT_TRUE(holdsPoint(QStringLiteral("最初の点")));
    EXPECT_TRUE(holdsPoint(QStringLiteral("コピーで足した点")));
    EXPECT_FALSE(noteOf(first).value_or(CopyNote{{}, {}, true, {}}).unsavedWork);
    endRun();
}

// A run on a copy that ends keeping its work in a session copy keeps it in
// the site's day folder, named at the site's start.
TEST_F(WorkOnACopyTest, TheSessionCopyOfARunOnACopyIsNamedAtTheSitesStart)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString first = killedAfterABackup(sign, QStringLiteral("最初の点"));
    startOn(sign, first);
    Plot& onCopy = startOn(first + QStringLiteral("/TAVELCOR.TVX"));
    addPoint(QStringLiteral("コピーで足した点"));
    now = QDateTime(QDate(2024, 1, 5), QTime(9, 40));
    closeWithoutSaving(onCopy);
    const QString session = site + kDay + QStringLiteral("/SESSION-094000");
    EXPECT_EQ(noteOf(session).value_or(CopyNote{}).siteFile, QStringLiteral("TAVELCOR.TVX"));
    startNaming(sign, {session, first});
    endRun();
}

// The hour folder itself opened (no start of the site set it aside): the
// run's backup of that hour goes beside it, and the copy opened stays as it
// was, still named with the new one.
TEST_F(WorkOnACopyTest, ABackupOfARunOnAnHourFolderLeavesThatFolderAsItIs)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    Plot& window = startOn(sign);
    addPoint(QStringLiteral("最初の点"));
    ASSERT_TRUE(runBackup(window, now));
    endRun();
    const QString hour = site + kDay + QStringLiteral("/9");
    const QMap<QString, QByteArray> before = siteFiles(hour);

    now = now.addSecs(20 * 60);
    Plot& onCopy = startOn(hour + QStringLiteral("/TAVELCOR.TVX"));
    addPoint(QStringLiteral("コピーで足した点"));
    now = now.addSecs(20 * 60);
    ASSERT_TRUE(runBackup(onCopy, now));
    endRun();
    EXPECT_EQ(siteFiles(hour), before);
    EXPECT_TRUE(noteOf(site + kDay + QStringLiteral("/9-2")).has_value());

    startNaming(sign, {site + kDay + QStringLiteral("/EARLIER-9-2"), site + kDay + QStringLiteral("/EARLIER-9")});
    endRun();
}

// The version before kept the backups of a run on a copy within that
// copy, registered in the copy's own register. The site's first start of
// this version finds them there: they are named as the site's copies, the
// outer copy taken back leaves them named, and they are taken back into
// the site in their turn.
TEST_F(WorkOnACopyTest, CopiesTheVersionBeforeKeptWithinACopyAreNamedUntilTakenBack)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QString outer = workOnTheCopyKilled(sign);
    // The copy worked on moved to where the version before kept it.
    const QString made = site + kDay + QStringLiteral("/10");
    std::optional<CopyNote> note = noteOf(made);
    ASSERT_TRUE(note.has_value());
    const QString risks = site + u'/' + QString::fromUtf16(kRiskFolderName);
    ASSERT_TRUE(QFile::remove(risks + u'/' + runAtRiskFileName(note->run)));
    ASSERT_TRUE(QDir().mkpath(outer + kDay));
    ASSERT_TRUE(QDir().rename(made, outer + kDay + QStringLiteral("/10")));
    note->fromRun.clear();
    note->fromSeq = 0;
    ASSERT_TRUE(writeNoteOfRun(outer + kDay + QStringLiteral("/10"), *note));
    ASSERT_TRUE(QFile::remove(risks + QStringLiteral("/ALL-COPIES-READ")));
    ASSERT_TRUE(writeBytes(risks + QStringLiteral("/ALL-DAYS-READ"), "ALL-DAYS-READ\r\n"));

    const QString inner = outer + kDay + QStringLiteral("/EARLIER-10");
    startNaming(sign, {inner, outer});
    const std::optional<RunAtRisk> registered = parseRunAtRisk(fileBytes(risks + u'/' + runAtRiskFileName(note->run)));
    ASSERT_TRUE(registered.has_value());
    EXPECT_EQ(registered->places, QStringList{QStringLiteral("TVXBAK20240105/EARLIER-9")});
    EXPECT_FALSE(QFileInfo::exists(risks + QStringLiteral("/ALL-DAYS-READ")));

    // The copy's own start names the copies within it, as before.
    EXPECT_EQ(takeBack(outer, sign, std::nullopt, {inner}), SaveEnd::Saved);
    startOn(sign, inner);
    // The copies within a copy do not name the copy they were opened from:
    // what the outer copy gave back is told as a newer save.
    const QString told = savedAt(site, QDateTime::currentDateTime().addSecs(3600));
    EXPECT_EQ(takeBack(inner, sign, platform::MsgResult::Yes, {}, told), SaveEnd::Saved);
    startOn(sign);
    EXPECT_TRUE(holdsPoint(QStringLiteral("最初の点")));
    EXPECT_TRUE(holdsPoint(QStringLiteral("コピーで足した点")));
    endRun();
}

// A copy holding copies of its own (kept there by the version before) is
// never written over by a later backup of its hour, even once it is held:
// it is set aside, and the copies within it stay named.
TEST_F(WorkOnACopyTest, AHeldHourFolderHoldingCopiesOfItsOwnIsSetAsideNotWrittenOver)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    Plot& first = startOn(sign);
    addPoint(QStringLiteral("最初の点"));
    ASSERT_TRUE(runBackup(first, now));
    saveTheSite(first);
    endRun();
    const QString hour = site + kDay + QStringLiteral("/9");
    ASSERT_FALSE(noteOf(hour).value_or(CopyNote{{}, {}, true, {}}).unsavedWork);
    // A run of the version before on that folder, killed after its backup
    // within it.
    const QString within = hour + kDay + QStringLiteral("/9");
    ASSERT_TRUE(QDir().mkpath(within));
    for (const QString& name : QDir(hour).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(hour + u'/' + name, within + u'/' + name));
    ASSERT_TRUE(writeNoteOfRun(within, CopyNote{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("before"), true, {}}));
    const QString risks = site + u'/' + QString::fromUtf16(kRiskFolderName);
    QFile::remove(risks + QStringLiteral("/ALL-COPIES-READ"));

    now = now.addSecs(20 * 60);
    const QString kept = site + kDay + QStringLiteral("/EARLIER-9");
    Plot& second = startOn(sign, hour + kDay + QStringLiteral("/EARLIER-9"));
    addPoint(QStringLiteral("次の点"));
    ASSERT_TRUE(runBackup(second, now));
    EXPECT_TRUE(noteOf(kept + kDay + QStringLiteral("/EARLIER-9")).has_value()) << "set aside whole";
    endRun();
    startNaming(sign, {site + kDay + QStringLiteral("/EARLIER-9-2"), kept + kDay + QStringLiteral("/EARLIER-9")});
    endRun();
}

// A run on a copy that lacks the settings files (left by the version
// before) changes one line width and is killed after its backup. Its copy
// holds the site's settings files with that one change, so that taking it
// back leaves the site's other widths and brightness levels as they were.
TEST_F(WorkOnACopyTest, ACopyOfARunOnACopyLackingSettingsHoldsTheSitesSettingsWithItsChange)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    Plot& first = startOn(sign);
    HaikeiBright[2] = 4;
    LineWidthOf[12] = 5;
    saveTheSite(first);
    endRun();
    const QMap<QString, QByteArray> saved = siteFiles(site);

    now = now.addSecs(10 * 60);
    const QString copy = killedAfterABackup(sign, QStringLiteral("最初の点"));
    ASSERT_TRUE(leaveAsTheVersionBefore(site + kDay + QStringLiteral("/9")));
    startOn(sign, copy);
    Plot& onCopy = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
    LineWidthOf[3] = 7;
    now = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
    ASSERT_TRUE(runBackup(onCopy, now));
    endRun();
    const QString made = site + kDay + QStringLiteral("/10");
    const QByteArray widths = withLine(saved.value(QStringLiteral("LINEWID.JKN")), 3, "7");
    EXPECT_EQ(fileBytes(made + QStringLiteral("/LINEWID.JKN")).toStdString(), widths.toStdString());
    EXPECT_EQ(fileBytes(made + QStringLiteral("/HAIKEI.JKN")).toStdString(),
              saved.value(QStringLiteral("HAIKEI.JKN")).toStdString());

    now = now.addSecs(20 * 60);
    const QString kept = site + kDay + QStringLiteral("/EARLIER-10");
    startNaming(sign, {kept, copy});
    // Its note notes the copy of the earlier version in place of what the
    // site held, and says so: the road back cannot tell what the site holds
    // since, and asks.
    EXPECT_EQ(takeBackUntold(kept, sign, {QStringLiteral("POINT.DAT")}), SaveEnd::Saved);
    const QMap<QString, QByteArray> after = siteFiles(site);
    for (const QString& file : kLackedByTheVersionBefore) {
        const QByteArray expected = file == QStringLiteral("LINEWID.JKN") ? widths : saved.value(file);
        EXPECT_EQ(after.value(file).toStdString(), expected.toStdString()) << file.toStdString();
    }
    endRun();
}

}  // namespace
}  // namespace tavelcor::apptest
