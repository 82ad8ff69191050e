// SPDX-License-Identifier: LicenseRef-Tavelcor
// The save command 保存: every question in its order, save-as into another
// folder, the guards against another writer and another site, ZAHYO.SIM's
// questions, failures, and a save read back by the next start.
#include "app_fixture.h"
#include "tests/platform/core/system/file_size_limit.h"
#include "tests/platform/core/text/writer_process.h"
#include "tests/support/full_disk.h"
#include "tests/support/refused_calls.h"

#include "main/app/backup.h"
#include "main/app/save_command.h"
#include "main/app/wirings.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/site_tables.h"
#include "main/gui/edit/crtext.h"
#include "main/gui/edit/xyin.h"
#include "main/gui/survey/redisplay.h"
#include "main/gui/survey/survey_services.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/forms/modal_answer.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

namespace tavelcor::apptest {
namespace {

const QString kSignFile = QStringLiteral("TAVELCOR.TVX");
const QString kOtherSite = QStringLiteral("他の現場に登録しようとしています。登録しますか ?");
const QString kAdded = QStringLiteral("sima座標が追加されています。上書きしますか？");
const QString kChanged = QStringLiteral("sima座標が変更されています。上書きしますか？");

// What a site holds, in absolute coordinates, for comparing two runs.
struct SiteSnapshot {
    QStringList rows;

    static SiteSnapshot take()
    {
        SiteSnapshot s;
        for (int n = 1; n <= ZahyoMax; ++n) {
            if (ZahyoName[n] != freeZahyoName())
                s.rows << QStringLiteral("Z %1 %2 %3 %4 %5").arg(n).arg(ZahyoName[n]).arg(ZahyoX[n], 0, 'f', 3)
                              .arg(ZahyoY[n], 0, 'f', 3).arg(ZahyoH[n], 0, 'f', 3);
        }
        for (int p = 1; p <= KakuchiCount; ++p) {
            QString row = QStringLiteral("K %1 %2").arg(KakuchiName[p], KakuchiInfo[p]);
            for (int k = KakuchiFirst[p]; k <= KakuchiLast[p]; ++k)
                row += QStringLiteral(" %1").arg(KakuchiVertex[k]);
            s.rows << row << QStringLiteral("A %1 %2 %3").arg(KakuchiAttr(p, 1), KakuchiAttr(p, 2), KakuchiAttr(p, 3));
        }
        for (int i = 1; i <= PointCount; ++i)
            s.rows << QStringLiteral("P %1 %2 %3 %4 %5 %6").arg(i).arg(PointName[i], PointName2[i])
                          .arg(PointX[i] + OriginX, 0, 'f', 2).arg(PointY[i] + OriginY, 0, 'f', 2).arg(PointMark[i]);
        for (int i = 1; i < LineNext; ++i)
            s.rows << QStringLiteral("L %1 %2 %3 %4 %5").arg(LineColor[i]).arg(LineX1[i] + OriginX, 0, 'f', 2)
                          .arg(LineY1[i] + OriginY, 0, 'f', 2).arg(LineX2[i] + OriginX, 0, 'f', 2)
                          .arg(LineY2[i] + OriginY, 0, 'f', 2);
        for (int i = 1; i <= TegakiCount; ++i)
            s.rows << QStringLiteral("T %1 %2 %3 %4").arg(TegakiPen[i]).arg(TegakiColor[i])
                          .arg(TegakiX[i] + OriginX, 0, 'f', 2).arg(TegakiY[i] + OriginY, 0, 'f', 2);
        for (int i = 1; i <= TxtCount; ++i)
            s.rows << QStringLiteral("X %1 %2 %3 %4").arg(TxtString[i]).arg(TxtColor[i])
                          .arg(TxtX[i] + OriginX, 0, 'f', 2).arg(TxtY[i] + OriginY, 0, 'f', 2);
        return s;
    }
};

class SaveCommandTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
        sign = site + u'/' + kSignFile;
    }

    // Starts on the fixture site through its sign file.
    Plot& openSite()
    {
        chooseFile(sign);
        Plot& window = startProgram();
        EXPECT_EQ(startupEnd(), StartupEnd::Drawn);
        return window;
    }

    void expectSaveDialog(const std::optional<QString>& answer)
    {
        script().expectSaveFile(answer, QStringLiteral("TVX 現場登録"));
    }

    // Clicks 保存.
    void clickSave(Plot& window) { window.Command23.setValue(true); }

    // Starts a fresh run on the sign file at path.
    void reopen(const QString& path)
    {
        endRun();
        chooseFile(path);
        startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    }

    // Moves the file's modification time by seconds.
    static void touch(const QString& path, int seconds)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                     QFileDevice::FileModificationTime));
    }

    // Replaces the text from by to in the CP932 file at path.
    static void replaceIn(const QString& path, const QString& from, const QString& to)
    {
        QByteArray bytes = fileBytes(path);
        ASSERT_TRUE(bytes.contains(platform::toCp932(from))) << qPrintable(path) << " " << qPrintable(from);
        bytes.replace(platform::toCp932(from), platform::toCp932(to));
        ASSERT_TRUE(writeBytes(path, bytes));
    }

    // Another site as folder `name`: the stored site with its coordinate 1,
    // first point, line, stroke, text and parcel attribute otherwise, its
    // sign file an hour old.
    QString anotherSite(const QString& name)
    {
        const QString other = copyFixture(QStringLiteral("site"), name);
        replaceIn(other + QStringLiteral("/ZAHYO.SIM"), QStringLiteral("A01,1,K1,"), QStringLiteral("A01,1,B1,"));
        replaceIn(other + QStringLiteral("/POINT.DAT"), QStringLiteral("1,杭1,"), QStringLiteral("1,B杭,"));
        replaceIn(other + QStringLiteral("/LINE.DAT"), QStringLiteral("1,12,"), QStringLiteral("1,9,"));
        replaceIn(other + QStringLiteral("/TEGAKI.DAT"), QStringLiteral("1,1,9,"), QStringLiteral("1,1,4,"));
        replaceIn(other + QStringLiteral("/TEXT.DAT"), QStringLiteral("宅地"), QStringLiteral("別地"));
        replaceIn(other + QStringLiteral("/画地属性.txt"), QStringLiteral("宅地"), QStringLiteral("山林"));
        touch(other + u'/' + kSignFile, -3600);
        return other;
    }

    // Every file of folder with its bytes, to tell the folder unchanged.
    static QMap<QString, QByteArray> folderFiles(const QString& folder)
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            files.insert(name, fileBytes(folder + u'/' + name));
        return files;
    }

    QString site;
    QString sign;
};

TEST_F(SaveCommandTest, SaveIsReadBackByTheNextStart)
{
    Plot& window = openSite();
    PointName[1] = QStringLiteral("杭,A");  // the comma cannot stay in a DAT row
    PointMark[2] = 105;                     // deleted, kept with its mark
    LineNext = 3;
    LineX1[2] = 1.0;
    LineY1[2] = 2.0;
    LineX2[2] = 3.0;
    LineY2[2] = 4.0;
    LineColor[2] = 9;
    TxtCount = 2;
    TxtString[2] = QStringLiteral("畑 地");
    TxtX[2] = -1.5F;
    TxtY[2] = 2.5F;
    TxtColor[2] = 3;

    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    clickSave(window);
    const platform::PromptRecord& dialog = script().records().at(script().records().size() - 2);
    EXPECT_EQ(dialog.filter, QStringLiteral("TVX ファイル|*.TVX"));
    EXPECT_EQ(dialog.defaultText, sign);
    EXPECT_EQ(PointName[1], QStringLiteral("杭A"));
    EXPECT_GT(SignFileDate, 0.0);
    EXPECT_EQ(fileLines(sign).size(), 4);
    const SiteSnapshot saved = SiteSnapshot::take();

    reopen(sign);
    const SiteSnapshot read = SiteSnapshot::take();
    EXPECT_EQ(read.rows, saved.rows);
    EXPECT_EQ(PointMark[2], 105);
    EXPECT_EQ(TxtString[2], QStringLiteral("畑 地"));
}

// A save killed part-way (a session manager's kill, a crash) leaves its
// temporary file in the site folder where the file system gives it a name
// (a share, a FAT stick: here a site folder that refuses files without a
// name), up to a whole LINE.DAT of a large site. Once it has not changed
// for long enough that no save can still be writing it (an hour here), the
// next save into the folder removes it before it writes there, and so does
// the next start on the site. A fresh one stays, as it may be a colleague's
// save at work through a file server of this disk, whose lock is not seen
// here; the save goes on all the same. The file of a save that another
// program of this machine is making at that moment stays however old, and
// so do files of other names (a user's copy "LINE.DAT.OUFVtO" or
// "ZAHYO.SIM.240501", another program's temporary file).
TEST_F(SaveCommandTest, WhatASaveKilledPartWayLeftGoesAtTheNextSaveAndTheNextStart)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const QStringList othersNames = {QStringLiteral("LINE.DAT.OUFVtO"), QStringLiteral("ZAHYO.SIM.240501"),
                                     QStringLiteral(".NOTES.TXT.0123456789ab.writing")};
    constexpr int kHour = 60 * 60;
    const struct {
        const char* name;
        bool save;     // the next save comes; else the next start
        int ageSecs;   // how long ago the killed save's file last changed
        bool removed;  // the killed save's file goes
    } rows[] = {
        {"the next save", true, kHour, true},
        {"the next start", false, kHour, true},
        {"the next save with the file fresh", true, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        const QString folder = copyFixture(QStringLiteral("site"), QString::fromLatin1(row.name).replace(u' ', u'_'));
        const QString signFile = folder + u'/' + kSignFile;
        const testing_support::ScopedRefusal share(QStringLiteral("tmpfile=EOPNOTSUPP"), folder);
        if (row.save) {
            chooseFile(signFile);
            startProgram();
            ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        }
        testing_support::WriterProcess killed(folder + QStringLiteral("/LINE.DAT"));
        ASSERT_TRUE(killed.started());
        killed.kill();
        testing_support::WriterProcess atWork(folder + QStringLiteral("/POINT.DAT"));
        ASSERT_TRUE(atWork.started());
        for (const QString& name : othersNames)
            ASSERT_TRUE(writeBytes(folder + u'/' + name, "not a save's"));
        const QStringList left = testing_support::temporaryFilesOf(folder, QStringLiteral("LINE.DAT"));
        ASSERT_EQ(left.size(), 1);
        if (row.ageSecs != 0)
            touch(folder + u'/' + left.front(), -row.ageSecs);
        const QStringList writing = testing_support::temporaryFilesOf(folder, QStringLiteral("POINT.DAT"));
        ASSERT_EQ(writing.size(), 1);
        touch(folder + u'/' + writing.front(), -kHour);

        if (row.save) {
            expectSaveDialog(signFile);
            script().expectMessage(platform::MsgResult::Yes, signFile + kOverwrite);
            EXPECT_EQ(saveSite(plot()), SaveEnd::Saved);
        } else {
            chooseFile(signFile);
            startProgram();
            ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        }
        EXPECT_EQ(testing_support::temporaryFilesOf(folder, QStringLiteral("LINE.DAT")),
                  row.removed ? QStringList() : left);
        EXPECT_EQ(testing_support::temporaryFilesOf(folder, QStringLiteral("POINT.DAT")), writing);
        for (const QString& name : othersNames)
            EXPECT_EQ(fileBytes(folder + u'/' + name), QByteArray("not a save's")) << name.toStdString();
    }
}

// A text of twelve lines read from the site, opened in the line-break
// editor and stored with OK, unchanged or with one box changed, is saved
// with all its lines. The lines past the tenth used to be dropped at OK and
// were gone from TEXT.DAT at the next save.
TEST_F(SaveCommandTest, ATextOfTwelveLinesEditedInTheLineEditorIsSavedWhole)
{
    const struct {
        const char* name;
        int changedBox;  // -1: OK with nothing changed
        QString saved;
    } cases[] = {
        {"unchanged", -1, QStringLiteral("宅地 2 3 4 5 6 7 8 9 10 11 12")},
        {"one box changed", 2, QStringLiteral("宅地 2 三 4 5 6 7 8 9 10 11 12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = copyFixture(QStringLiteral("site"), QString::fromUtf8(c.name).replace(u' ', u'_'));
        const QString signFile = folder + u'/' + kSignFile;
        replaceIn(folder + QStringLiteral("/TEXT.DAT"), QStringLiteral("宅地,"),
                  QStringLiteral("宅地 2 3 4 5 6 7 8 9 10 11 12,"));
        chooseFile(signFile);
        Plot& window = startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        ASSERT_EQ(TxtString[1], QStringLiteral("宅地 2 3 4 5 6 7 8 9 10 11 12"));
        // the text picked in 編集, as the plot's pick leaves it
        TxtEdit = 1;
        TxtColorCur = TxtColor[1];
        window.Text8.setText(TxtString[1]);
        const int changed = c.changedBox;
        script().expectModal(platform::onForm<Crtext>([changed](Crtext& editor) {
                                 EXPECT_EQ(editor.Text1(9).Text(), QStringLiteral("10 11 12"));
                                 if (changed >= 0)
                                     editor.Text1(changed).setText(QStringLiteral("三"));
                                 editor.Command1.Click();
                             }),
                             QStringLiteral("改行テキスト"));
        editTextInLines(window);
        EXPECT_EQ(TxtString[1], c.saved);

        expectSaveDialog(signFile);
        script().expectMessage(platform::MsgResult::Yes, signFile + kOverwrite);
        clickSave(window);
        const QStringList rows = fileLines(folder + QStringLiteral("/TEXT.DAT"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.at(0).section(u',', 3, 3), c.saved);
        endRun();
    }
}

TEST_F(SaveCommandTest, SavingTwiceAsksOnlyTheOverwriteQuestionEachTime)
{
    Plot& window = openSite();
    for (int round = 0; round < 2; ++round) {
        expectSaveDialog(sign);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        EXPECT_EQ(saveSite(window), SaveEnd::Saved) << round;
    }
    // after a save the diagonal zoom is disarmed
    EXPECT_EQ(DiagonalArmed, 0);
    EXPECT_EQ(window.Command13.BackColor(), platform::QBColor(15));
}

TEST_F(SaveCommandTest, AnotherWriterOfTheSiteIsNoticed)
{
    Plot& window = openSite();
    const QByteArray points = fileBytes(site + QStringLiteral("/POINT.DAT"));
    PointName[1] = QStringLiteral("changed");
    touch(sign, 60);

    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::No, kChangedByOthers);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
    EXPECT_EQ(fileBytes(site + QStringLiteral("/POINT.DAT")), points);

    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, kChangedByOthers);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_TRUE(fileLines(site + QStringLiteral("/POINT.DAT")).first().contains(QStringLiteral("changed")));
}

TEST_F(SaveCommandTest, SignFileOfAnotherSiteAsksBeforeTakingIt)
{
    Plot& window = openSite();
    const QString other = folder(QStringLiteral("other"));
    ASSERT_TRUE(writeLines(other + u'/' + kSignFile, {}));

    expectSaveDialog(other + u'/' + kSignFile);
    script().expectMessage(platform::MsgResult::Yes, other + u'/' + kSignFile + kOverwrite);
    script().expectMessage(platform::MsgResult::No, kOtherSite);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
    EXPECT_EQ(SiteFolder, site + u'/');
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("/POINT.DAT")));

    expectSaveDialog(other + u'/' + kSignFile);
    script().expectMessage(platform::MsgResult::Yes, other + u'/' + kSignFile + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, kOtherSite);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_EQ(SiteFolder, other + u'/');
    EXPECT_EQ(window.Caption(), QStringLiteral("TAVELCOR v5.360  ") + other + u'/' + kSignFile);
    for (const char* name : {"POINT.DAT", "LINE.DAT", "TEGAKI.DAT", "TEXT.DAT", "ZAHYO.SIM", "画地属性.txt",
                             "HAIKEI.JKN", "LINEWID.JKN", "COLSELECT.JKN", "tavelcor.jkn"})
        EXPECT_TRUE(QFileInfo::exists(other + u'/' + QString::fromUtf8(name))) << name;
}

TEST_F(SaveCommandTest, FolderWithoutASignFileBecomesASite)
{
    Plot& window = openSite();
    const QString fresh = folder(QStringLiteral("fresh"));
    expectSaveDialog(fresh + u'/' + kSignFile);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_EQ(SiteFolder, fresh + u'/');
    EXPECT_EQ(fileLines(fresh + u'/' + kSignFile).size(), 4);
    EXPECT_TRUE(fileLines(fresh + QStringLiteral("/ZAHYO.SIM")).contains(QStringLiteral("A01,6,K6,1000.000,2055.000,0.000,")));
    EXPECT_EQ(fileLines(fresh + QStringLiteral("/画地属性.txt")).first(), QStringLiteral("101,101,宅地,,,,"));
    // the settings file goes with the sign file
    EXPECT_TRUE(QFileInfo::exists(fresh + QStringLiteral("/tavelcor.jkn")));
    EXPECT_FALSE(QFileInfo::exists(workFolder() + QStringLiteral("/tavelcor.jkn")));
}

// A run opened from a folder's ZAHYO.SIM chosen as a SIMA file, saved onto
// a sign file of that folder that is newer than anything: neither guard is
// asked on the first save. The folder's ZAHYO.SIM is the file the
// coordinates came from, and nothing was added or changed: it is kept.
TEST_F(SaveCommandTest, RunNotOpenedBySignFileAsksNeitherGuardOnItsFirstSave)
{
    const QString loose = folder(QStringLiteral("loose"));
    const QString sima = loose + QStringLiteral("/ZAHYO.SIM");
    const QString looseSign = loose + u'/' + kSignFile;
    ASSERT_TRUE(writeLines(sima, {QStringLiteral("A01,1,A,1.000,1.000,0.000,"),
                                  QStringLiteral("A01,2,B,9.000,9.000,0.000,")}));
    ASSERT_TRUE(writeLines(looseSign, {}));
    chooseFile(sima);
    Plot& window = startProgram();
    ASSERT_EQ(SignFileDate, 0.0);
    touch(looseSign, 60);
    expectSaveDialog(looseSign);
    script().expectMessage(platform::MsgResult::Yes, looseSign + kOverwrite);
    const QByteArray zahyo = fileBytes(sima);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_EQ(fileBytes(sima), zahyo);
}

TEST_F(SaveCommandTest, CancelledDialogWritesNothing)
{
    Plot& window = openSite();
    int unloads = 0;
    appServices().unloadBackgroundWindow = [&unloads] { ++unloads; };
    const QByteArray signBytes = fileBytes(sign);
    expectSaveDialog(std::nullopt);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
    EXPECT_EQ(fileBytes(sign), signBytes);
    EXPECT_EQ(unloads, 1);
}

TEST_F(SaveCommandTest, NoToTheOverwriteQuestionWritesNothing)
{
    Plot& window = openSite();
    const QByteArray signBytes = fileBytes(sign);
    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::No, sign + kOverwrite);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
    EXPECT_EQ(fileBytes(sign), signBytes);
}

// An existing file of another name, here in another site's folder: nothing
// is written, the save says so, naming the file, and the run stays on its
// site: its folder and caption stay, and the next backup goes into the
// site's own folder, not into the other one.
TEST_F(SaveCommandTest, AnExistingFileOfAnotherNameIsNotWrittenAndTheSaveSaysSo)
{
    Plot& window = openSite();
    const QString caption = window.Caption();
    const QString other = anotherSite(QStringLiteral("notes"));
    ASSERT_TRUE(writeLines(other + QStringLiteral("/memo.tvx"), {QStringLiteral("memo")}));
    const QMap<QString, QByteArray> before = folderFiles(other);
    const QMap<QString, QByteArray> siteBefore = folderFiles(site);
    expectSaveDialog(other + QStringLiteral("/memo.tvx"));
    script().expectMessage(platform::MsgResult::Ok,
                           QStringLiteral("TAVELCOR.TVX 以外の既にあるファイルには保存できません。保存していません\n") + other
                               + QStringLiteral("/memo.tvx"));
    EXPECT_EQ(saveSite(window), SaveEnd::NotASite);
    EXPECT_EQ(SiteFolder, site + u'/');
    EXPECT_EQ(window.Caption(), caption);
    EXPECT_EQ(folderFiles(other), before);
    EXPECT_EQ(folderFiles(site), siteBefore);

    ASSERT_TRUE(runBackup(window, now));
    EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/TVXBAK20240105/9/ZAHYO.SIM")));
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("/TVXBAK20240105")));
}

// The ZAHYO.SIM questions, one row per situation: a question comes whenever
// the coordinates were added or changed since they were last written, also
// while a temporary coordinate stands (a point taken in by a right press),
// which alone asks nothing. Yes writes every change, and the next save asks
// nothing more; No leaves the file byte for byte, and the next save asks
// again. A kept hand-over writes the file without a question.
TEST_F(SaveCommandTest, ZahyoSimQuestions)
{
    const struct {
        const char* name;
        QString addedName;   // a coordinate 7 added with this name ("" none)
        bool moved;          // coordinate 1 moved
        bool kept;           // a clipboard hand-over is kept
        QString question;    // "" none
        platform::MsgResult answer;
        bool rewritten;
    } rows[] = {
        {"added, yes", QStringLiteral("K7"), false, false, kAdded, platform::MsgResult::Yes, true},
        {"added, no", QStringLiteral("K7"), false, false, kAdded, platform::MsgResult::No, false},
        {"only temporary added", QStringLiteral("K7_?_"), false, false, QString(), platform::MsgResult::Ok, false},
        {"temporary added and a coordinate moved, yes", QStringLiteral("K7_?_"), true, false, kChanged,
         platform::MsgResult::Yes, true},
        {"temporary added and a coordinate moved, no", QStringLiteral("K7_?_"), true, false, kChanged,
         platform::MsgResult::No, false},
        {"moved, yes", QString(), true, false, kChanged, platform::MsgResult::Yes, true},
        {"moved, no", QString(), true, false, kChanged, platform::MsgResult::No, false},
        {"added wins over moved", QStringLiteral("K7"), true, false, kAdded, platform::MsgResult::No, false},
        {"kept hand-over", QString(), true, true, QString(), platform::MsgResult::Ok, true},
        {"nothing", QString(), false, false, QString(), platform::MsgResult::Ok, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        copyFolder(fixtureFolder() + QStringLiteral("/site"), site);
        Plot& window = openSite();
        const QByteArray before = fileBytes(site + QStringLiteral("/ZAHYO.SIM"));
        if (row.moved)
            ZahyoX[1] = 1000.5;
        if (!row.addedName.isEmpty()) {
            ZahyoName[7] = row.addedName;
            ZahyoX[7] = 1001.0;
            ZahyoMax = 7;
        }
        if (row.kept)
            KeptSima = QStringLiteral("Z00,NEW_SIMA,");
        for (const int round : {1, 2}) {
            SCOPED_TRACE(round);
            expectSaveDialog(sign);
            script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
            const bool asked = !row.question.isEmpty() && (round == 1 || !row.rewritten);
            if (asked)
                script().expectMessage(row.answer, row.question);
            EXPECT_EQ(saveSite(window), SaveEnd::Saved);
        }
        const QStringList lines = fileLines(site + QStringLiteral("/ZAHYO.SIM"));
        if (row.rewritten) {
            EXPECT_EQ(lines.contains(QStringLiteral("A01,1,K1,1000.500,2000.000,10.000,")), row.moved);
            EXPECT_EQ(lines.contains(QStringLiteral("A01,7,K7,1001.000,0.000,0.000,")), row.addedName == u"K7");
            EXPECT_FALSE(lines.join(u' ').contains(QStringLiteral("_?_")));
        } else {
            EXPECT_EQ(fileBytes(site + QStringLiteral("/ZAHYO.SIM")), before);
        }
        EXPECT_EQ(ZahyoSaved, row.rewritten ? ZahyoMax : 6);
        endRun();
    }
}

// A right press near an observation point takes it in as a temporary
// coordinate ("_?_", here with the pop-up menu dismissed); a coordinate then
// typed over in the key-in window (SIMA編集) is asked about at the save, and
// Yes writes it: the site opened again shows it, and the file holds no
// temporary coordinate. No leaves ZAHYO.SIM byte for byte.
TEST_F(SaveCommandTest, ACoordinateTypedWhileAPointTakenInStandsIsAskedAboutAndWritten)
{
    clearPlotWirings();
    registerPlotWirings();
    for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
        SCOPED_TRACE(answer == platform::MsgResult::Yes ? "Yes" : "No");
        copyFolder(fixtureFolder() + QStringLiteral("/site"), site);
        Plot& window = openSite();
        const QByteArray before = fileBytes(site + QStringLiteral("/ZAHYO.SIM"));
        const int coordinates = ZahyoMax;
        script().expectPopupMenu(std::nullopt);
        window.Picture1.MouseDown(2, 0, PointY[2], -PointX[2]);
        ASSERT_EQ(ZahyoMax, coordinates + 1);
        ASSERT_EQ(ZahyoName[ZahyoMax], QStringLiteral("杭2_?_")) << "the point is taken in";

        window.Command85.setVisible(true);
        window.Command85.setValue(true);
        XYIN& keyIn = xyin();
        keyIn.Text1.setText(QStringLiteral("1"));
        keyIn.Text2.setText(QStringLiteral("K1"));
        keyIn.Text3.setText(QStringLiteral("1000.5"));
        keyIn.Text4.setText(QStringLiteral("2000"));
        keyIn.Text5.setText(QStringLiteral("10"));
        script().expectMessage(platform::MsgResult::Yes, QStringLiteral("すでに1:K1が登録されています。上書きしますか？"));
        keyIn.Command1.setValue(true);
        ASSERT_EQ(ZahyoX[1], 1000.5);
        platform::Unload(keyIn);

        expectSaveDialog(sign);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        script().expectMessage(answer, kChanged);
        EXPECT_EQ(saveSite(window), SaveEnd::Saved);
        if (answer == platform::MsgResult::No) {
            EXPECT_EQ(fileBytes(site + QStringLiteral("/ZAHYO.SIM")), before);
            endRun();
            continue;
        }
        const QStringList lines = fileLines(site + QStringLiteral("/ZAHYO.SIM"));
        EXPECT_TRUE(lines.contains(QStringLiteral("A01,1,K1,1000.500,2000.000,10.000,")));
        EXPECT_FALSE(lines.join(u' ').contains(QStringLiteral("_?_")));
        reopen(sign);
        EXPECT_EQ(ZahyoX[1], 1000.5);
    }
}

// A SIMA text merged from the clipboard with 再表示 writes over coordinate 1
// of the site (the count stays): the next save asks about the changed
// coordinates, and Yes writes them.
TEST_F(SaveCommandTest, ACoordinateMergedWithRedisplayIsAskedAboutAndWritten)
{
    Plot& window = openSite();
    surveyServices().clipboard = &clipboardText;
    clipboardText.setText(QStringLiteral("A01,1,K1,1000.250,2000.000,10.000,\r\n"));
    Command6_Click(window);
    ASSERT_EQ(ZahyoX[1], 1000.25);
    ASSERT_EQ(ZahyoMax, 6);
    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, kChanged);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_TRUE(fileLines(site + QStringLiteral("/ZAHYO.SIM")).contains(QStringLiteral("A01,1,K1,1000.250,2000.000,10.000,")));
}

// ZAHYO.SIM is written whatever the user would answer where the folder has
// none, or where the folder's file is not the one the run's coordinates came
// from (here the folder's own ZAHYO.SIM beside the SIMA file of another name
// that the run was opened from, registered over with Yes): no question
// pretends to offer a choice there.
TEST_F(SaveCommandTest, AZahyoSimWrittenInAnyCaseIsWrittenWithoutAQuestion)
{
    const struct {
        const char* name;
        bool fromPeer;  // the run opened peer.sim beside the folder's ZAHYO.SIM
    } rows[] = {
        {"the folder has no ZAHYO.SIM", false},
        {"the folder's ZAHYO.SIM is not the run's", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        copyFolder(fixtureFolder() + QStringLiteral("/site"), site);
        if (row.fromPeer) {
            QByteArray peer = fileBytes(site + QStringLiteral("/ZAHYO.SIM"));
            peer.replace("A01,1,K1,", "A01,1,P1,");
            ASSERT_TRUE(writeBytes(site + QStringLiteral("/peer.sim"), peer));
            chooseFile(site + QStringLiteral("/peer.sim"));
            startProgram();
            ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        } else {
            openSite();
            ASSERT_TRUE(QFile::remove(site + QStringLiteral("/ZAHYO.SIM")));
        }
        ZahyoX[1] = 1000.5;
        ZahyoName[7] = QStringLiteral("K7");
        ZahyoX[7] = 1001.0;
        ZahyoMax = 7;
        expectSaveDialog(sign);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        if (row.fromPeer)
            script().expectMessage(platform::MsgResult::Yes, kOtherSite);
        EXPECT_EQ(saveSite(plot()), SaveEnd::Saved);
        const QStringList lines = fileLines(site + QStringLiteral("/ZAHYO.SIM"));
        EXPECT_TRUE(lines.contains(QStringLiteral("A01,7,K7,1001.000,0.000,0.000,")));
        EXPECT_EQ(lines.contains(QStringLiteral("A01,1,P1,1000.500,2000.000,10.000,")), row.fromPeer);
        // Written, the coordinates are asked about no more.
        expectSaveDialog(sign);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        EXPECT_EQ(saveSite(plot()), SaveEnd::Saved);
        endRun();
    }
}

// Tables emptied in the run (every point and text taken away) empty the
// files the run read them from: the site read back holds none of them. A
// save into another site's folder asks first: No leaves that site as it is,
// Yes registers the site there whole, and the files of its empty tables are
// emptied there too.
TEST_F(SaveCommandTest, EmptiedTablesEmptyTheirFilesAlsoWhereTheSiteReplacesAnother)
{
    Plot& window = openSite();
    const QString other = folder(QStringLiteral("other"));
    const QString otherSign = other + u'/' + kSignFile;
    ASSERT_TRUE(copyFolder(fixtureFolder() + QStringLiteral("/site"), other));
    touch(otherSign, -3600);
    const QByteArray otherPoints = fileBytes(other + QStringLiteral("/POINT.DAT"));
    const QByteArray otherTexts = fileBytes(other + QStringLiteral("/TEXT.DAT"));
    PointCount = 0;
    TxtCount = 0;
    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_EQ(fileBytes(site + QStringLiteral("/POINT.DAT")), QByteArray());
    EXPECT_EQ(fileBytes(site + QStringLiteral("/TEXT.DAT")), QByteArray());
    EXPECT_FALSE(fileBytes(site + QStringLiteral("/LINE.DAT")).isEmpty());

    expectSaveDialog(otherSign);
    script().expectMessage(platform::MsgResult::Yes, otherSign + kOverwrite);
    script().expectMessage(platform::MsgResult::No, kOtherSite);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
    EXPECT_EQ(fileBytes(other + QStringLiteral("/POINT.DAT")), otherPoints);
    EXPECT_EQ(fileBytes(other + QStringLiteral("/TEXT.DAT")), otherTexts);

    expectSaveDialog(otherSign);
    script().expectMessage(platform::MsgResult::Yes, otherSign + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, kOtherSite);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_EQ(fileBytes(other + QStringLiteral("/POINT.DAT")), QByteArray());
    EXPECT_EQ(fileBytes(other + QStringLiteral("/TEXT.DAT")), QByteArray());

    for (const QString& saved : {sign, otherSign}) {
        SCOPED_TRACE(saved.toStdString());
        reopen(saved);
        EXPECT_EQ(PointCount, 0);
        EXPECT_EQ(TxtCount, 0);
        EXPECT_EQ(LineNext, 2);
    }
}

// Registering over another site's folder leaves none of its parcel
// attribute rows: a file whose rows for this site's parcels read as the
// run's but that also names a parcel this site lacks (which a parcel of that
// name would take later), and one the run has no attributes for, hold
// exactly the run's attributes afterwards (none: an empty file).
TEST_F(SaveCommandTest, RegisteringOverAnotherSiteLeavesNoneOfItsAttributeRows)
{
    const QStringList ours{QStringLiteral("101,101,宅地,,,,"), QStringLiteral("102,102,畑,,,,")};
    const struct {
        const char* name;
        bool runHasAttributes;
        QStringList after;
    } rows[] = {
        {"the run's attributes and a parcel the site lacks", true, ours},
        {"a run without attributes", false, {}},
    };
    int folders = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        Plot& window = openSite();
        if (!row.runHasAttributes)
            clearKakuchiAttrs();
        const QString other = anotherSite(QStringLiteral("other%1").arg(++folders));
        const QString attributes = other + QStringLiteral("/画地属性.txt");
        ASSERT_TRUE(writeLines(attributes, ours + QStringList{QStringLiteral("103,103,山林,別の現場,,")}));
        const QString otherSign = other + u'/' + kSignFile;
        expectSaveDialog(otherSign);
        script().expectMessage(platform::MsgResult::Yes, otherSign + kOverwrite);
        script().expectMessage(platform::MsgResult::Yes, kOtherSite);
        EXPECT_EQ(saveSite(window), SaveEnd::Saved);
        EXPECT_EQ(fileLines(attributes), row.after);
        reopen(otherSign);
        EXPECT_EQ(KakuchiAttr(1, 3), row.runHasAttributes ? QStringLiteral("宅地") : QString());
    }
}

// On a site without points, lines and texts, a user adds one of each with
// their panels and saves; Undo takes all three back, and the next save
// leaves none of them in the files the first save wrote: the site opened
// again holds none, and a later save does not bring them back.
TEST_F(SaveCommandTest, EditsUndoneAfterASaveDoNotComeBack)
{
    clearPlotWirings();
    registerPlotWirings();
    for (const QString& name : {QStringLiteral("POINT.DAT"), QStringLiteral("LINE.DAT"), QStringLiteral("TEXT.DAT")})
        ASSERT_TRUE(QFile::remove(site + u'/' + name));
    Plot& window = openSite();
    ASSERT_EQ(PointCount + TxtCount, 0);
    ASSERT_EQ(LineNext, 1);
    const auto press = [](platform::CommandButton& button) {
        if (button.MouseDown)
            button.MouseDown(1, 0, 0.0, 0.0);
        button.setValue(true);
    };
    // Places in the view, in metres from its centre (north, east).
    const auto at = [&window](double north, double east, bool doubleClick = false) {
        const double x = ViewCY - OriginY + east;
        const double y = -(ViewCX - OriginX + north);
        window.Picture1.MouseDown(1, 0, x, y);
        window.Picture1.MouseUp(1, 0, x, y);
        if (doubleClick) {
            window.Picture1.DblClick();
            window.Picture1.MouseUp(1, 0, x, y);
        }
    };
    press(window.Command33);
    window.Option22.setValue(true);
    window.Option23(7).setValue(true);
    window.Text8.setText(QStringLiteral("戻す注記"));
    at(0.0, 0.0);
    press(window.Command35);
    press(window.Command20);
    window.Option12.setValue(true);
    window.Text6.setText(QStringLiteral("戻す点"));
    at(3.0, -4.0);
    press(window.Command26);
    press(window.Command21);
    window.Option20.setValue(true);
    at(-5.0, -5.0);
    at(-5.0, 5.0, true);
    press(window.Command29);
    ASSERT_EQ(TxtCount, 1);
    ASSERT_EQ(PointCount, 1);
    ASSERT_EQ(LineNext, 2);

    // The window of the run at hand: reopen() starts another.
    const auto save = [&] {
        expectSaveDialog(sign);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        clickSave(plot());
    };
    save();
    for (const QString& name : {QStringLiteral("POINT.DAT"), QStringLiteral("LINE.DAT"), QStringLiteral("TEXT.DAT")})
        ASSERT_EQ(fileLines(site + u'/' + name).size(), 1) << qPrintable(name);
    for (int guard = 0; UndoPos > 0 && guard < 10; ++guard)
        press(window.Command60);
    ASSERT_EQ(UndoPos, 0);
    ASSERT_EQ(TxtCount + PointCount, 0);
    ASSERT_EQ(LineNext, 1);
    save();

    reopen(sign);
    EXPECT_EQ(TxtCount, 0);
    EXPECT_EQ(PointCount, 0);
    EXPECT_EQ(LineNext, 1);
    save();
    reopen(sign);
    EXPECT_EQ(TxtCount + PointCount, 0);
    EXPECT_EQ(LineNext, 1);
}

// 1.1 million characters pasted into the text field and added with a press
// made a TEXT.DAT row longer than the reader takes: the save said nothing,
// and the next start named the row and ended the program. Now the add says
// the limit and stores nothing; the site saved after it opens with its
// texts, the one added after the refusal among them.
TEST_F(SaveCommandTest, ASiteSavedAfterATextTooLongForItsFilesOpensWithItsTexts)
{
    clearPlotWirings();
    registerPlotWirings();
    Plot& window = openSite();
    ASSERT_EQ(TxtCount, 1);
    const auto press = [](platform::CommandButton& button) {
        if (button.MouseDown)
            button.MouseDown(1, 0, 0.0, 0.0);
        button.setValue(true);
    };
    const auto pressThePlot = [&window](double north, double east) {
        const double x = ViewCY - OriginY + east;
        const double y = -(ViewCX - OriginX + north);
        window.Picture1.MouseDown(1, 0, x, y);
        window.Picture1.MouseUp(1, 0, x, y);
    };
    press(window.Command33);
    window.Option22.setValue(true);
    window.Option23(7).setValue(true);
    window.Text8.setText(QString(1100000, u'あ'));
    script().expectMessage(platform::MsgResult::Ok, textTooLongMessage(2200000));
    pressThePlot(0.0, 0.0);
    EXPECT_EQ(TxtCount, 1);
    window.Text8.setText(QStringLiteral("境界杭"));
    pressThePlot(2.0, 3.0);
    ASSERT_EQ(TxtCount, 2);

    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    clickSave(window);

    reopen(sign);
    ASSERT_EQ(TxtCount, 2);
    EXPECT_EQ(TxtString[1], QStringLiteral("宅地"));
    EXPECT_EQ(TxtString[2], QStringLiteral("境界杭"));
}

// A text the reader took from a file written compactly by another program
// ("1,0,0,<text>,1") may make a longer row in the save's form than the
// reader takes. The save writes no such row: it says it failed, naming
// TEXT.DAT and the row, and the file stays as it was, so the site still
// opens with its texts.
TEST_F(SaveCommandTest, ASaveNeverWritesARowTheReaderWouldRefuse)
{
    const QByteArray compact =
        "1,1010.00,2015.00," + QByteArray(platform::kMaxLineBytes - 24, 'a') + ",12\r\n";
    ASSERT_TRUE(writeBytes(site + QStringLiteral("/TEXT.DAT"), compact));
    Plot& window = openSite();
    ASSERT_EQ(TxtCount, 1);
    ASSERT_GT(platform::cp932Length(TxtString[1]), kMaxTextBytes);
    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::Ok,
                           QStringLiteral("保存に失敗しました\n") + site + QStringLiteral("/TEXT.DAT\n")
                               + lineTooLongToWriteMessage(1));
    EXPECT_EQ(saveSite(window), SaveEnd::Failed);
    EXPECT_EQ(fileBytes(site + QStringLiteral("/TEXT.DAT")), compact);

    reopen(sign);
    EXPECT_EQ(TxtCount, 1);
}

// The site's folder renamed (or its drive gone) while the program runs:
// 保存 says so, naming the folder, before its dialog, which would open in a
// folder above it; the site can then be saved elsewhere.
TEST_F(SaveCommandTest, ASiteFolderThatIsGoneIsSaidBeforeTheDialog)
{
    Plot& window = openSite();
    PointName[1] = QStringLiteral("改名");
    ASSERT_TRUE(QDir().rename(site, site + QStringLiteral("-moved")));
    const QString gone = QStringLiteral("現場のフォルダが見つかりません\n") + site + QStringLiteral("\n保存先を選んでください");
    script().expectMessage(platform::MsgResult::Ok, gone);
    expectSaveDialog(std::nullopt);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);

    const QString elsewhere = folder(QStringLiteral("elsewhere")) + u'/' + kSignFile;
    script().expectMessage(platform::MsgResult::Ok, gone);
    expectSaveDialog(elsewhere);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_TRUE(fileLines(QFileInfo(elsewhere).path() + QStringLiteral("/POINT.DAT")).value(0).contains(QStringLiteral("改名")));
    // The run is on the new folder: no word of the old one.
    expectSaveDialog(std::nullopt);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
}

// A file that cannot be replaced (here a folder in the way of LINE.DAT)
// stops the save with its message; what was written before stays, what
// comes after is not touched.
TEST_F(SaveCommandTest, FailedWriteIsReportedAndLeavesLaterFilesAlone)
{
    Plot& window = openSite();
    ASSERT_TRUE(QFile::remove(site + QStringLiteral("/LINE.DAT")));
    ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("/LINE.DAT")));
    const QByteArray strokes = fileBytes(site + QStringLiteral("/TEGAKI.DAT"));
    PointName[1] = QStringLiteral("new");
    TegakiX[1] = 3.0F;
    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::Ok);
    EXPECT_EQ(saveSite(window), SaveEnd::Failed);
    // The message names the file that failed, and why, below its first line.
    const QStringList said = script().records().back().text.split(u'\n');
    ASSERT_EQ(said.size(), 3) << qPrintable(script().records().back().text);
    EXPECT_EQ(said[0], QStringLiteral("保存に失敗しました"));
    EXPECT_EQ(said[1], site + QStringLiteral("/LINE.DAT"));
    EXPECT_FALSE(said[2].isEmpty());
    EXPECT_TRUE(fileLines(site + QStringLiteral("/POINT.DAT")).first().contains(QStringLiteral("new")));
    EXPECT_EQ(fileBytes(site + QStringLiteral("/TEGAKI.DAT")), strokes);
    EXPECT_EQ(window.MousePointer(), 0);
}

// A save-as whose sign file cannot be written leaves the run on its old
// site: the site folder, the caption and the sign file time stay, and the
// next backup goes into the old site, not into the failed place.
TEST_F(SaveCommandTest, FailedSaveAsKeepsTheOldSite)
{
    const struct {
        const char* name;
        bool otherSite;  // the sign file of another site, on a disk that is full
    } rows[] = {
        {"folder that is a plain file", false},
        {"another site on a full disk", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        copyFolder(fixtureFolder() + QStringLiteral("/site"), site);
        Plot& window = openSite();
        const QString caption = window.Caption();
        const double signDate = SignFileDate;
        ASSERT_GT(signDate, 0.0);
        std::optional<testing_support::ScopedFileSizeLimit> fullDisk;
        if (row.otherSite) {
            const QString other = folder(QStringLiteral("other"));
            const QString target = other + u'/' + kSignFile;
            ASSERT_TRUE(writeLines(target, {}));
            touch(target, -3600);
            expectSaveDialog(target);
            script().expectMessage(platform::MsgResult::Yes, target + kOverwrite);
            script().expectMessage(platform::MsgResult::Yes, kOtherSite);
            fullDisk.emplace(0);
            ASSERT_TRUE(fullDisk->isActive());
        } else {
            const QString plain = folder(QStringLiteral("blocked")) + QStringLiteral("/plain");
            ASSERT_TRUE(writeLines(plain, {QStringLiteral("not a folder")}));
            expectSaveDialog(plain + u'/' + kSignFile);
        }
        script().expectMessage(platform::MsgResult::Ok);
        EXPECT_EQ(saveSite(window), SaveEnd::Failed);
        EXPECT_TRUE(script().records().back().text.startsWith(QStringLiteral("保存に失敗しました\n")))
            << qPrintable(script().records().back().text);
        fullDisk.reset();
        EXPECT_EQ(SiteFolder, site + u'/');
        EXPECT_EQ(window.Caption(), caption);
        EXPECT_EQ(SignFileDate, signDate);

        BackupMinutes = 1;
        script().expectModal({}, QStringLiteral("バックアップ"));
        window.Timer2.Timer();
        EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/TVXBAK20240105/9/POINT.DAT")));

        endRun();
        QDir(site + QStringLiteral("/TVXBAK20240105")).removeRecursively();
    }
}

// A save that fails part-way (the disk takes the small sign file, then no
// more than a few kilobytes per file) has written this run's own sign file:
// the retry once the disk has room asks only what a first save asks, not
// whether another program changed the site, and writes every file. Rows:
// where the write stops, and what the retry then asks.
TEST_F(SaveCommandTest, ARetryAfterASaveThatFailedPartWayAsksOnlyWhatAFirstSaveAsks)
{
    const struct {
        const char* name;
        int points;       // points in the table (3000 make POINT.DAT far too large)
        int coordinates;  // named coordinates added after the six of the site
        QString failedFile;
        QStringList retryQuestions;  // after the overwrite question
    } rows[] = {
        {"POINT.DAT does not fit", 3000, 0, QStringLiteral("POINT.DAT"), {}},
        // The coordinates added stay to be asked about and written: the
        // question comes again, and ZAHYO.SIM takes them.
        {"ZAHYO.SIM does not fit", 2, 39, QStringLiteral("ZAHYO.SIM"), {kAdded}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        copyFolder(fixtureFolder() + QStringLiteral("/site"), site);
        Plot& window = openSite();
        for (int i = 3; i <= row.points; ++i) {
            PointName[i] = QStringLiteral("P%1").arg(i);
            PointMark[i] = 2;
        }
        PointCount = row.points;
        for (int n = 7; n < 7 + row.coordinates; ++n) {
            ZahyoName[n] = QStringLiteral("追加%1").arg(n);
            ZahyoX[n] = 1000.0 + n;
            ZahyoY[n] = 2000.0 + n;
        }
        ZahyoMax = std::max(ZahyoMax, 6 + row.coordinates);
        {
            const testing_support::ScopedFileSizeLimit fullDisk(1024);
            ASSERT_TRUE(fullDisk.isActive());
            expectSaveDialog(sign);
            script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
            if (row.coordinates > 0)
                script().expectMessage(platform::MsgResult::Yes, kAdded);
            script().expectMessage(platform::MsgResult::Ok);
            ASSERT_EQ(saveSite(window), SaveEnd::Failed);
            EXPECT_TRUE(script().records().back().text.contains(row.failedFile))
                << qPrintable(script().records().back().text);
        }
        expectSaveDialog(sign);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        for (const QString& question : row.retryQuestions)
            script().expectMessage(platform::MsgResult::Yes, question);
        EXPECT_EQ(saveSite(window), SaveEnd::Saved);
        EXPECT_EQ(fileLines(site + QStringLiteral("/POINT.DAT")).size(), row.points);
        const QStringList zahyo = fileLines(site + QStringLiteral("/ZAHYO.SIM"));
        for (int n = 7; n < 7 + row.coordinates; ++n)
            EXPECT_TRUE(zahyo.contains(QStringLiteral("A01,%1,追加%1,%2.000,%3.000,0.000,").arg(n).arg(1000 + n).arg(2000 + n)))
                << n;
        EXPECT_EQ(ZahyoSaved, ZahyoMax);
        endRun();
    }
}

// A save onto a full disk says so in the system's words ("No space left on
// device", in the user's language), as the other failures name their
// reasons, never an unknown error; the message names the file.
TEST_F(SaveCommandTest, AFullDiskIsNamedAsTheReason)
{
    Plot& window = openSite();
    PointCount = 3000;  // POINT.DAT far larger than the room left
    for (int i = 3; i <= PointCount; ++i) {
        PointName[i] = QStringLiteral("P%1").arg(i);
        PointMark[i] = 2;
    }
    const testing_support::FullDiskRun run = testing_support::onFullDisk([&](const QString& folder) {
        expectSaveDialog(folder + u'/' + kSignFile);
        script().expectMessage(platform::MsgResult::Ok);
        const SaveEnd end = saveSite(window);
        return std::string(end == SaveEnd::Failed ? "failed\n" : "not failed\n")
               + script().records().back().text.toStdString();
    });
    if (!run.ran)
        GTEST_SKIP() << "no full disk can be made here: " << run.why;
    const std::string reason = qt_error_string(ENOSPC).toStdString();
    EXPECT_EQ(run.result.rfind("failed\n保存に失敗しました\n", 0), 0u) << run.result;
    EXPECT_TRUE(run.result.ends_with("/full/POINT.DAT\n" + reason)) << run.result;
    EXPECT_EQ(run.result.find(QStringLiteral("未知のエラー").toStdString()), std::string::npos) << run.result;
}

// The sign file's name typed in other letters ("tavelcor.tvx" for
// "TAVELCOR.TVX") is the site's own sign file: the overwrite question and
// the guard against another writer apply, and no second sign file is made.
TEST_F(SaveCommandTest, SignFileNameInOtherLettersIsTheSameFile)
{
    Plot& window = openSite();
    const QString typed = site + QStringLiteral("/tavelcor.tvx");
    const QByteArray signBytes = fileBytes(sign);
    touch(sign, 60);

    expectSaveDialog(typed);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::No, kChangedByOthers);
    EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
    EXPECT_EQ(fileBytes(sign), signBytes);

    expectSaveDialog(typed);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, kChangedByOthers);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_EQ(fileLines(sign).size(), 4);
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_EQ(window.Caption(), QStringLiteral("TAVELCOR v5.360  ") + sign);
}

// A SIMA file of another name opened beside a site's files (its point 1
// named P1, K1 in the folder's ZAHYO.SIM) and saved onto that folder's sign
// file: the folder's ZAHYO.SIM is not the file the coordinates came from,
// so the save asks, and Yes writes the run's coordinates into it. The site
// reopens with P1 beside the run's points, and the hour folders copy P1. No
// leaves the folder as it was.
TEST_F(SaveCommandTest, ASimaFileOfAnotherNameSavedOntoItsFoldersSignFileWritesItsCoordinates)
{
    QByteArray peer = fileBytes(site + QStringLiteral("/ZAHYO.SIM"));
    peer.replace("A01,1,K1,", "A01,1,P1,");
    ASSERT_TRUE(writeBytes(site + QStringLiteral("/peer.sim"), peer));
    const QString p1 = QStringLiteral("A01,1,P1,1000.000,2000.000,10.000,");
    for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
        SCOPED_TRACE(answer == platform::MsgResult::Yes ? "Yes" : "No");
        chooseFile(site + QStringLiteral("/peer.sim"));
        Plot& window = startProgram();
        ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
        ASSERT_EQ(ZahyoName[1], QStringLiteral("P1"));
        ASSERT_EQ(SignFileDate, 0.0);
        PointName[1] = QStringLiteral("改名");
        const SiteSnapshot edited = SiteSnapshot::take();
        const QMap<QString, QByteArray> before = folderFiles(site);
        expectSaveDialog(sign);
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        script().expectMessage(answer, kOtherSite);
        if (answer == platform::MsgResult::No) {
            EXPECT_EQ(saveSite(window), SaveEnd::Cancelled);
            EXPECT_EQ(folderFiles(site), before);
            endRun();
            continue;
        }
        EXPECT_EQ(saveSite(window), SaveEnd::Saved);
        EXPECT_TRUE(fileLines(site + QStringLiteral("/ZAHYO.SIM")).contains(p1));
        ASSERT_TRUE(runBackup(window, now));
        EXPECT_TRUE(fileLines(site + QStringLiteral("/TVXBAK20240105/9/ZAHYO.SIM")).contains(p1));
        reopen(sign);
        EXPECT_EQ(SiteSnapshot::take().rows.join(u'\n').toStdString(), edited.rows.join(u'\n').toStdString());
    }
}

// The sign file of another site chosen, Yes to registering there: the whole
// site is written there, its coordinates among them, and the folder reads
// back as the run's site (the other site's attributes and the file of a
// table emptied in the run replaced too). Later saves ask only what a save
// of the site asks, and the hour folders copy the run's coordinates.
TEST_F(SaveCommandTest, RegisteringOverAnotherSitesSignFileWritesTheWholeSite)
{
    Plot& window = openSite();
    const QString other = anotherSite(QStringLiteral("other"));
    const QString otherSign = other + u'/' + kSignFile;
    PointName[1] = QStringLiteral("改名");
    TxtCount = 0;
    const SiteSnapshot edited = SiteSnapshot::take();
    expectSaveDialog(otherSign);
    script().expectMessage(platform::MsgResult::Yes, otherSign + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, kOtherSite);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_TRUE(
        fileLines(other + QStringLiteral("/ZAHYO.SIM")).contains(QStringLiteral("A01,1,K1,1000.000,2000.000,10.000,")));

    expectSaveDialog(otherSign);
    script().expectMessage(platform::MsgResult::Yes, otherSign + kOverwrite);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    ASSERT_TRUE(runBackup(window, now));
    EXPECT_EQ(fileBytes(other + QStringLiteral("/TVXBAK20240105/9/ZAHYO.SIM")),
              fileBytes(other + QStringLiteral("/ZAHYO.SIM")));
    reopen(otherSign);
    EXPECT_EQ(SiteSnapshot::take().rows.join(u'\n').toStdString(), edited.rows.join(u'\n').toStdString());
}

// A save into a folder that holds another site's data asks before it
// writes anything there, whatever the sign file's name and however the run
// began. No leaves the folder byte for byte and the run where it was; Yes
// makes the folder read back as the run's site, and the next save there asks
// only the overwrite question. A folder of another sign file alone, or of
// empty data files, holds no site data and asks nothing.
TEST_F(SaveCommandTest, AFolderHoldingAnotherSitesDataIsAskedAboutBeforeAnythingIsWritten)
{
    const auto keepOnly = [](const QString& folder, const QStringList& kept) {
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            if (!kept.contains(name)) {
                ASSERT_TRUE(QFile::remove(folder + u'/' + name));
            }
        }
    };
    const QStringList dataFiles = {QStringLiteral("ZAHYO.SIM"), QStringLiteral("POINT.DAT"), QStringLiteral("LINE.DAT"),
                                   QStringLiteral("TEGAKI.DAT"), QStringLiteral("TEXT.DAT")};
    const struct {
        const char* name;
        bool fromSima;  // the run began from a SIMA file of a folder of its own
        const char* chosen;
        std::function<void(const QString&)> prepare;  // another site's folder made whole, then this
        bool asked;
        platform::MsgResult answer;
    } rows[] = {
        {"a new name in another site's folder, No", false, "NEW.TVX", nullptr, true, platform::MsgResult::No},
        {"a new name in another site's folder, Yes", false, "NEW.TVX", nullptr, true, platform::MsgResult::Yes},
        {"a run from a SIMA file onto another site's sign file, No", true, "TAVELCOR.TVX", nullptr, true,
         platform::MsgResult::No},
        {"a run from a SIMA file onto another site's sign file, Yes", true, "TAVELCOR.TVX", nullptr, true,
         platform::MsgResult::Yes},
        {"the sign file typed into a folder of another site's DAT files", false, "TAVELCOR.TVX",
         [&](const QString& b) {
             keepOnly(b, {QStringLiteral("POINT.DAT"), QStringLiteral("LINE.DAT"), QStringLiteral("TEGAKI.DAT"),
                          QStringLiteral("TEXT.DAT")});
         },
         true, platform::MsgResult::Yes},
        {"a new name beside another site's ZAHYO.SIM", false, "NEW.TVX",
         [&](const QString& b) { keepOnly(b, {kSignFile, QStringLiteral("ZAHYO.SIM")}); }, true,
         platform::MsgResult::Yes},
        {"a new name beside another sign file alone", false, "NEW.TVX",
         [&](const QString& b) { keepOnly(b, {kSignFile}); }, false, platform::MsgResult::Yes},
        {"a new name beside empty data files", false, "NEW.TVX",
         [&](const QString& b) {
             keepOnly(b, {kSignFile});
             for (const QString& name : dataFiles)
                 ASSERT_TRUE(writeBytes(b + u'/' + name, {}));
         },
         false, platform::MsgResult::Yes},
    };
    int runs = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString other = anotherSite(QStringLiteral("other%1").arg(++runs));
        if (row.prepare)
            row.prepare(other);
        if (HasFatalFailure())
            return;
        const QString chosen = other + u'/' + QString::fromLatin1(row.chosen);
        const QString otherSign = other + u'/' + kSignFile;
        Plot* window = nullptr;
        if (row.fromSima) {
            const QString loose = folder(QStringLiteral("loose%1").arg(runs)) + QStringLiteral("/A.SIM");
            ASSERT_TRUE(writeLines(loose, {QStringLiteral("A01,1,A,1.000,1.000,0.000,"),
                                           QStringLiteral("A01,2,B,9.000,9.000,0.000,")}));
            chooseFile(loose);
            window = &startProgram();
            ASSERT_EQ(SignFileDate, 0.0);
        } else {
            window = &openSite();
            PointName[1] = QStringLiteral("改名");
        }
        const QString folderBefore = SiteFolder;
        const SiteSnapshot edited = SiteSnapshot::take();
        const QMap<QString, QByteArray> before = folderFiles(other);
        expectSaveDialog(chosen);
        if (QFileInfo::exists(chosen))
            script().expectMessage(platform::MsgResult::Yes, chosen + kOverwrite);
        if (row.asked)
            script().expectMessage(row.answer, kOtherSite);
        if (row.answer == platform::MsgResult::No) {
            EXPECT_EQ(saveSite(*window), SaveEnd::Cancelled);
            EXPECT_EQ(folderFiles(other), before);
            EXPECT_EQ(SiteFolder, folderBefore);
            endRun();
            continue;
        }
        ASSERT_EQ(saveSite(*window), SaveEnd::Saved);
        EXPECT_EQ(SiteFolder, other + u'/');

        // The folder is the run's own now: the next save there asks only
        // whether to overwrite the sign file, and an hour folder copies the
        // coordinates the save wrote there.
        expectSaveDialog(otherSign);
        script().expectMessage(platform::MsgResult::Yes, otherSign + kOverwrite);
        EXPECT_EQ(saveSite(*window), SaveEnd::Saved);
        EXPECT_EQ(script().records().at(script().records().size() - 2).defaultText, otherSign);
        ASSERT_TRUE(runBackup(*window, now));
        EXPECT_EQ(fileBytes(other + QStringLiteral("/TVXBAK20240105/9/ZAHYO.SIM")),
                  fileBytes(other + QStringLiteral("/ZAHYO.SIM")));
        reopen(otherSign);
        EXPECT_EQ(SiteSnapshot::take().rows.join(u'\n').toStdString(), edited.rows.join(u'\n').toStdString());
        endRun();
    }
}

// The site opened through a link to its folder and saved through the
// folder's real path is its own site: nothing is asked about another site,
// and a table emptied in the run empties its file there.
TEST_F(SaveCommandTest, ASiteReachedThroughALinkIsItsOwnWhenSavedThroughItsRealPath)
{
    const QString via = folder(QStringLiteral("links")) + QStringLiteral("/genba");
    ASSERT_TRUE(QFile::link(site, via));
    chooseFile(via + u'/' + kSignFile);
    Plot& window = startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    ASSERT_EQ(TxtCount, 1);
    TxtCount = 0;
    expectSaveDialog(sign);
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    EXPECT_EQ(fileBytes(site + QStringLiteral("/TEXT.DAT")), QByteArray());
    reopen(sign);
    EXPECT_EQ(TxtCount, 0);
}

TEST_F(SaveCommandTest, MapOnlyViewSavesIntoTheProgramFolder)
{
    Plot& window = startWithoutASite(platform::MsgResult::Yes);
    ASSERT_EQ(startupEnd(), StartupEnd::MapOnly);
    expectSaveDialog(std::nullopt);
    saveSite(window);
    EXPECT_EQ(script().records().back().defaultText, programFolder() + u'/' + kSignFile);
}

}  // namespace
}  // namespace tavelcor::apptest
