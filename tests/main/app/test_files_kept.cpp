// SPDX-License-Identifier: LicenseRef-Tavelcor
// A site file start-up could not read (a row its reader refuses), which the
// user chose to open the site without, is kept as it is on every road: the
// road back from a copy of such a run (killed, or closed without saving)
// leaves it byte for byte and says so, its rows of the run left unsaved and
// the copy named; a save into another folder carries it there as it lies
// and says so; and a run that only looked at such a site leaves no copy.
#include "earlier_work_fixture.h"

#include "main/app/wirings.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/view_state.h"
#include "platform/core/text/textfile.h"

namespace tavelcor::apptest {
namespace {

const QString kTextDat = QStringLiteral("TEXT.DAT");

class FilesKeptTest : public EarlierWorkTest {
protected:
    // Texts are added as a user adds them, through the program's wirings.
    void SetUp() override
    {
        EarlierWorkTest::SetUp();
        clearPlotWirings();
        registerPlotWirings();
    }

    // A fresh site whose TEXT.DAT holds readable texts (宅地, 大事な注記,
    // 境界確認済) and then a row too long for its reader, as an earlier
    // version could save it; its sign file.
    QString siteWithAnUnreadableTextFile()
    {
        const QString sign = freshSite();
        const QString texts = QFileInfo(sign).path() + u'/' + kTextDat;
        QByteArray bytes = fileBytes(texts);
        bytes += cp932Lines({QStringLiteral(" 2,   1012.00,   2020.00,大事な注記, 12"),
                             QStringLiteral(" 3,   1013.00,   2021.00,境界確認済, 3")});
        bytes += " 4,   1012.00,   2020.00," + QByteArray(platform::kMaxLineBytes + 100, 'a') + ", 12\r\n";
        EXPECT_TRUE(writeBytes(texts, bytes));
        return sign;
    }

    // A run on the site at sign (through its TAVELCOR.TVX or another file of
    // its folder), opened without its TEXT.DAT at the user's word, naming
    // `said` as holding earlier work.
    Plot& startWithoutTheTexts(const QString& sign, const QStringList& said = {})
    {
        endRun();
        chooseFile(sign);
        script().expectMessage(platform::MsgResult::Ok, lineTooLongMessage(kTextDat, 4));
        script().expectMessage(platform::MsgResult::Yes, openWithoutFileQuestion(kTextDat));
        if (!said.isEmpty())
            script().expectMessage(platform::MsgResult::Ok, earlierWorkSaid(sign, said));
        Plot& window = startProgram();
        EXPECT_EQ(startupEnd(), StartupEnd::Drawn);
        EXPECT_EQ(TxtCount, 0);
        return window;
    }

    // 保存 over the sign file at sign, the overwrite question answered Yes
    // where the file is there; `said`: the messages that must follow.
    SaveEnd saveInto(Plot& window, const QString& sign, const QStringList& said)
    {
        script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
        if (QFileInfo::exists(sign))
            script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        for (const QString& message : said)
            script().expectMessage(platform::MsgResult::Ok, message);
        return saveSite(window);
    }

    static bool holdsText(const QString& text)
    {
        for (int t = 1; t <= TxtCount; ++t) {
            if (TxtString[t] == text)
                return true;
        }
        return false;
    }

    // A run on the site at sign without its TEXT.DAT given a text (and a
    // point where `point` is not empty), then killed after its 9 o'clock
    // backup: the hour folder it leaves (TVXBAK20240105/9), whose note
    // says that its run kept TEXT.DAT, or, where `silent`, says nothing of
    // the files its run kept, as the version before wrote its notes. The
    // clock then 9:20; the next start sets the folder aside as EARLIER-9.
    QString killedWithAText(const QString& sign, const QString& text, bool silent, const QString& point = {})
    {
        const QString site = QFileInfo(sign).path();
        Plot& window = startWithoutTheTexts(sign);
        if (!text.isEmpty())
            addTextOnThePlot(window, text);
        if (!point.isEmpty())
            addPoint(point);
        EXPECT_TRUE(runBackup(window, now));
        endRun();
        const QString hour = site + kDay + QStringLiteral("/9");
        if (silent) {
            std::optional<CopyNote> note = noteOf(hour);
            EXPECT_TRUE(note.has_value());
            if (note) {
                note->keptFiles.reset();
                EXPECT_TRUE(writeNote(hour, *note));
            }
        }
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 20));
        return site + kDay + QStringLiteral("/EARLIER-9");
    }

    // The names in folder that are TEXT.DAT in any letter case.
    static QStringList textFilesIn(const QString& folder)
    {
        QStringList names;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            if (name.compare(kTextDat, Qt::CaseInsensitive) == 0)
                names << name;
        }
        return names;
    }
};

// A text added on such a site, the run then killed after its hour backup or
// closed without saving: its copy holds the text and notes that it lacks
// the site's TEXT.DAT. Taken back as the start's message says, the road
// back writes the copy's work but leaves the site's TEXT.DAT byte for byte,
// saying so; the text stays unsaved, and the copy stays named. So too from
// a copy whose note says nothing of the file (as the version before wrote
// them): the site's file, which its reader refuses, is left all the same.
TEST_F(FilesKeptTest, TheRoadBackLeavesAKeptFileAsItIsAndSaysSo)
{
    struct Case {
        const char* what;
        bool killed;
        bool noteSilent;  // the copy's note as the version before wrote it
    };
    const Case cases[] = {
        {"killed after its backup", true, false},
        {"closed without saving", false, false},
        {"killed, its note not saying which files it lacks", true, true},
    };
    for (const Case& c : cases) {
        if (HasFailure())
            break;
        SCOPED_TRACE(c.what);
        const QString sign = siteWithAnUnreadableTextFile();
        const QString site = QFileInfo(sign).path();
        const QByteArray keptTexts = fileBytes(site + u'/' + kTextDat);
        Plot& window = startWithoutTheTexts(sign);
        addTextOnThePlot(window, QStringLiteral("新しい注記"));
        addPoint(QStringLiteral("新しい点"));
        ASSERT_EQ(TxtCount, 1);
        QString copy;
        if (c.killed) {
            ASSERT_TRUE(runBackup(window, now));
            endRun();
            copy = site + kDay + QStringLiteral("/EARLIER-9");
            if (c.noteSilent) {
                std::optional<CopyNote> note = noteOf(site + kDay + QStringLiteral("/9"));
                ASSERT_TRUE(note.has_value());
                note->keptFiles.reset();
                ASSERT_TRUE(writeNote(site + kDay + QStringLiteral("/9"), *note));
            }
        } else {
            now = now.addSecs(10 * 60);
            closeWithoutSaving(window);
            copy = site + kDay + QStringLiteral("/SESSION-091000");
        }
        const std::optional<CopyNote> note = noteOf(c.killed ? site + kDay + QStringLiteral("/9") : copy);
        ASSERT_TRUE(note.has_value());
        EXPECT_EQ(note->keptFiles, c.noteSilent ? std::nullopt : std::optional(QStringList{kTextDat}));
        startWithoutTheTexts(sign, {copy});
        EXPECT_TRUE(platform::fromCp932(fileBytes(copy + u'/' + kTextDat)).contains(QStringLiteral("新しい注記")));

        // The road back, as the message says.
        Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_TRUE(holdsText(QStringLiteral("新しい注記")));
        const KeptBecause why = c.noteSilent ? KeptBecause::SiteFileRefused : KeptBecause::CopysRunCouldNotRead;
        EXPECT_EQ(saveInto(back, sign, {keptOnTheRoadBackMessage(kTextDat, why, copy)}), SaveEnd::Saved);
        EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);
        endRun();

        // The point went back; the text did not, and its copy is named still.
        startWithoutTheTexts(sign, {copy});
        EXPECT_TRUE(holdsPoint(QStringLiteral("新しい点")));
        EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);
        endRun();
    }
}

// 保存 into another folder carries the file start-up could not read there
// as it lies, and says so: the site saved there lacks none of its rows.
// The text added in the run is in no file there: it stays unsaved, kept by
// the close's copy, which that folder's start names; a second save there
// keeps the file as it is too.
TEST_F(FilesKeptTest, ASaveIntoAnotherFolderCarriesTheKeptFileAndSaysSo)
{
    const QString sign = siteWithAnUnreadableTextFile();
    const QString site = QFileInfo(sign).path();
    const QByteArray keptTexts = fileBytes(site + u'/' + kTextDat);
    Plot& window = startWithoutTheTexts(sign);
    addTextOnThePlot(window, QStringLiteral("新しい注記"));
    const QString elsewhere = folder(QStringLiteral("elsewhere"));
    const QString newSign = elsewhere + QStringLiteral("/TAVELCOR.TVX");
    EXPECT_EQ(saveInto(window, newSign, {carriedAsItIsMessage(kTextDat, elsewhere, true)}), SaveEnd::Saved);
    EXPECT_EQ(fileBytes(elsewhere + u'/' + kTextDat), keptTexts);
    EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/POINT.DAT")));
    EXPECT_EQ(saveInto(window, newSign, {keptAsItIsMessage(kTextDat, true)}), SaveEnd::Saved);
    EXPECT_EQ(fileBytes(elsewhere + u'/' + kTextDat), keptTexts);

    now = now.addSecs(10 * 60);
    closeWithoutSaving(window);
    const QStringList copies = sessionCopies(elsewhere);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(platform::fromCp932(fileBytes(copies.front() + u'/' + kTextDat)).contains(QStringLiteral("新しい注記")));
    startWithoutTheTexts(newSign, copies);
    endRun();
}

// A run that only looked at such a site, ended by the close box (its save
// dialog cancelled) or by the end of the session, leaves no copy, and the
// next start names nothing; a run that added a text keeps it in a copy.
TEST_F(FilesKeptTest, ARunThatOnlyLookedAtASiteWithAKeptFileLeavesNoCopy)
{
    struct Case {
        const char* what;
        bool added;
        bool sessionEnd;
    };
    const Case cases[] = {
        {"looked, closed", false, false},
        {"looked, the session ended", false, true},
        {"a text added, closed", true, false},
        {"a text added, the session ended", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = siteWithAnUnreadableTextFile();
        const QString site = QFileInfo(sign).path();
        Plot& window = startWithoutTheTexts(sign);
        if (c.added)
            addTextOnThePlot(window, QStringLiteral("新しい注記"));
        now = now.addSecs(10 * 60);
        if (c.sessionEnd)
            endTheSession();
        else
            closeWithoutSaving(window);
        const QStringList copies = sessionCopies(site);
        EXPECT_EQ(copies.size(), c.added ? 1 : 0);
        startWithoutTheTexts(sign, copies);
        endRun();
    }
}

// A chain of copies through a copy whose note does not say which files its
// run kept (as the version before wrote its notes): a run of this version
// opens that copy, adds a point and is closed without saving; taken back
// as the start says, the session copy it left does not write over the
// site's TEXT.DAT, which its reader refuses: the file stays byte for byte,
// the road back says why in words true of the case (the site's file has a
// row its reader refuses; the copy's texts are not saved, and how to carry
// them by hand), the point goes back, and only the copy taken back stays
// named (it holds the earlier one's work).
TEST_F(FilesKeptTest, AChainOfCopiesThroughACopyThatDoesNotSayKeepsTheSitesFile)
{
    const QString sign = siteWithAnUnreadableTextFile();
    const QString site = QFileInfo(sign).path();
    const QByteArray keptTexts = fileBytes(site + u'/' + kTextDat);
    const QString earlier = killedWithAText(sign, QStringLiteral("新しい注記"), true);
    startWithoutTheTexts(sign, {earlier});
    endRun();

    Plot& onCopy = startOn(earlier + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsText(QStringLiteral("新しい注記")));
    addPoint(QStringLiteral("コピーの点"));
    closeWithoutSaving(onCopy);
    const QString session = site + kDay + QStringLiteral("/SESSION-092000");
    const std::optional<CopyNote> note = noteOf(session);
    ASSERT_TRUE(note.has_value());
    EXPECT_FALSE(note->keptFiles.has_value()) << "a run on a copy that does not say does not say either";
    startWithoutTheTexts(sign, {session, earlier});
    endRun();

    Plot& back = startOn(session + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_EQ(saveInto(back, sign, {keptOnTheRoadBackMessage(kTextDat, KeptBecause::SiteFileRefused, session)}),
              SaveEnd::Saved);
    endRun();
    EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);

    startWithoutTheTexts(sign, {session});
    EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
    endRun();
    EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);
}

// The words of the road back that leaves a kept file are true of the case
// at hand: why it was kept (the copy's run could not read it; the site's
// file has a row its reader refuses, where the copy's note does not say and
// the file became unreadable after the copy), and the clause that the
// copy's rows of it are not saved, with the copy kept and how to carry them
// by hand, only where the copy holds rows of it; a copy that holds none is
// named no more.
TEST_F(FilesKeptTest, TheWordsOfAKeptFileAreTrueOfTheCase)
{
    {
        SCOPED_TRACE("the copy holds none of the file's rows");
        const QString sign = siteWithAnUnreadableTextFile();
        const QString site = QFileInfo(sign).path();
        const QByteArray keptTexts = fileBytes(site + u'/' + kTextDat);
        const QString copy = killedWithAText(sign, {}, false, QStringLiteral("コピーの点"));
        startWithoutTheTexts(sign, {copy});
        Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        EXPECT_EQ(saveInto(back, sign, {keptOnTheRoadBackMessage(kTextDat, KeptBecause::CopysRunCouldNotRead, {})}),
                  SaveEnd::Saved);
        endRun();
        EXPECT_FALSE(keptOnTheRoadBackMessage(kTextDat, KeptBecause::CopysRunCouldNotRead, {})
                         .contains(QStringLiteral("保存されていません")));
        EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);
        startWithoutTheTexts(sign);
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        endRun();
    }
    {
        SCOPED_TRACE("the site's file became unreadable after a copy that does not say");
        const QString sign = freshSite();
        const QString site = QFileInfo(sign).path();
        Plot& window = startOn(sign);
        addPoint(QStringLiteral("コピーの点"));
        ASSERT_TRUE(runBackup(window, now));
        endRun();
        std::optional<CopyNote> note = noteOf(site + kDay + QStringLiteral("/9"));
        ASSERT_TRUE(note.has_value());
        note->keptFiles.reset();
        ASSERT_TRUE(writeNote(site + kDay + QStringLiteral("/9"), *note));
        // Another program writes a row too long into the site's TEXT.DAT.
        const QString texts = site + u'/' + kTextDat;
        const QByteArray broken = fileBytes(texts) + " 2,   1.00,   2.00," + QByteArray(platform::kMaxLineBytes + 10, 'b')
                                  + ", 12\r\n";
        ASSERT_TRUE(writeBytes(texts, broken));
        const QString copy = site + kDay + QStringLiteral("/EARLIER-9");
        endRun();
        chooseFile(sign);
        script().expectMessage(platform::MsgResult::Ok, lineTooLongMessage(kTextDat, 2));
        script().expectMessage(platform::MsgResult::Yes, openWithoutFileQuestion(kTextDat));
        script().expectMessage(platform::MsgResult::Ok, earlierWorkSaid(sign, {copy}));
        startProgram();
        endRun();
        Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        const QString said = keptOnTheRoadBackMessage(kTextDat, KeptBecause::SiteFileRefused, copy);
        EXPECT_FALSE(said.contains(QStringLiteral("コピーを作った作業で読み込めなかった")));
        EXPECT_EQ(saveInto(back, sign, {said}), SaveEnd::Saved);
        endRun();
        EXPECT_EQ(fileBytes(texts), broken);
    }
}

// Following the kept-file message's words gets the copy's rows into the
// site: the site's file mended with an editor, the copy opened to see its
// text, the site opened and the text entered again and saved, the copy then
// dismissed as the words say; the site holds its own texts and the copy's,
// and no start names the copy any more.
TEST_F(FilesKeptTest, FollowingTheKeptFilesWordsGetsTheCopysRowsIntoTheSite)
{
    const QString sign = siteWithAnUnreadableTextFile();
    const QString site = QFileInfo(sign).path();
    const QString copy = killedWithAText(sign, QStringLiteral("新しい注記"), false);
    startWithoutTheTexts(sign, {copy});
    Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
    const QString said = keptOnTheRoadBackMessage(kTextDat, KeptBecause::CopysRunCouldNotRead, copy);
    EXPECT_EQ(saveInto(back, sign, {said}), SaveEnd::Saved);
    endRun();
    // The words name the copy, and say to enter its rows again and then to
    // delete its folder or move it out of the TVXBAK folders.
    EXPECT_TRUE(said.contains(copy)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("入力し直し"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("フォルダを削除するか、TVXBAK で始まるフォルダの外へ移して")))
        << said.toStdString();

    // The site's file mended: its row too long taken out.
    const QString texts = site + u'/' + kTextDat;
    QList<QByteArray> rows = fileBytes(texts).split('\n');
    rows.removeIf([](const QByteArray& row) { return row.size() > platform::kMaxLineBytes; });
    ASSERT_TRUE(writeBytes(texts, rows.join('\n')));
    startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsText(QStringLiteral("新しい注記")));
    Plot& mended = startOn(sign, copy);
    EXPECT_TRUE(holdsText(QStringLiteral("大事な注記")));
    addTextOnThePlot(mended, QStringLiteral("新しい注記"));
    saveTheSite(mended);
    endRun();
    ASSERT_TRUE(QDir(copy).removeRecursively());
    startOn(sign);
    for (const QString& text : {QStringLiteral("宅地"), QStringLiteral("大事な注記"), QStringLiteral("境界確認済"),
                                QStringLiteral("新しい注記")})
        EXPECT_TRUE(holdsText(text)) << text.toStdString();
    endRun();
}

// The copy's own TEXT.DAT has a row too long (as an earlier version could
// write one), and the run on the copy opens it without that file: the road
// back leaves the site's TEXT.DAT, saying that the copy's file could not be
// read, that its rows are not saved and the copy is kept, and to mend the
// copy's file and take the copy back again. Done so, the copy's texts reach
// the site and the copy is named no more.
TEST_F(FilesKeptTest, ACopysOwnUnreadFileIsSaidAsSuchAndTakingTheMendedCopyBackWorks)
{
    const QString sign = freshSite();
    const QString site = QFileInfo(sign).path();
    const QByteArray siteTexts = fileBytes(site + u'/' + kTextDat);
    Plot& window = startOn(sign);
    addTextOnThePlot(window, QStringLiteral("コピーの注記"));
    addPoint(QStringLiteral("コピーの点"));
    ASSERT_TRUE(runBackup(window, now));
    endRun();
    const QString hour = site + kDay + QStringLiteral("/9");
    const QString copyTexts = hour + u'/' + kTextDat;
    const QByteArray readable = fileBytes(copyTexts);
    ASSERT_TRUE(writeBytes(copyTexts, readable + " 9,   1.00,   2.00," + QByteArray(platform::kMaxLineBytes + 10, 'c')
                                          + ", 12\r\n"));
    const QString copy = site + kDay + QStringLiteral("/EARLIER-9");
    startOn(sign, copy);
    endRun();

    chooseFile(copy + QStringLiteral("/TAVELCOR.TVX"));
    script().expectMessage(platform::MsgResult::Ok, lineTooLongMessage(kTextDat, 3));
    script().expectMessage(platform::MsgResult::Yes, openWithoutFileQuestion(kTextDat));
    Plot& back = startProgram();
    ASSERT_EQ(startupEnd(), StartupEnd::Drawn);
    const QString said = keptOnTheRoadBackMessage(kTextDat, KeptBecause::CopyCouldNotBeRead, copy);
    EXPECT_TRUE(said.startsWith(QStringLiteral("コピーのTEXT.DATは開いたときに読み込めなかったため"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("もう一度 ") + copy)) << said.toStdString();
    EXPECT_EQ(saveInto(back, sign, {said}), SaveEnd::Saved);
    endRun();
    EXPECT_EQ(fileBytes(site + u'/' + kTextDat), siteTexts);

    // The copy's file mended as the words say, and the copy taken back again.
    ASSERT_TRUE(writeBytes(copy + u'/' + kTextDat, readable));
    Plot& again = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
    EXPECT_TRUE(holdsText(QStringLiteral("コピーの注記")));
    EXPECT_EQ(saveInto(again, sign, {}), SaveEnd::Saved);
    endRun();
    startOn(sign);
    EXPECT_TRUE(holdsText(QStringLiteral("コピーの注記")));
    EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
    endRun();
}

// After a road back that left a kept file (the copy's rows of it not
// saved), the run is on its site: its later saves ask only what any save
// asks, not the road back's questions again, and a close with nothing
// changed since keeps no copy beside the one still named.
TEST_F(FilesKeptTest, AfterARoadBackThatKeptAFileTheRunsLaterSavesAreSavesOfTheSite)
{
    struct Case {
        const char* what;
        bool widthChanged;  // a line width changed on the copy before the road back, which it saves into the site
        bool pointAdded;    // a point added after the road back, which no file holds
    };
    const Case cases[] = {
        {"nothing changed", false, false},
        {"a line width changed before the road back", true, false},
        {"a point added after the road back", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = siteWithAnUnreadableTextFile();
        const QString site = QFileInfo(sign).path();
        const QString copy = killedWithAText(sign, QStringLiteral("新しい注記"), false, QStringLiteral("コピーの点"));
        // The copy as the version before left it: it does not say what the
        // site's files held, so its road back says that it cannot tell.
        ASSERT_TRUE(leaveAsTheVersionBefore(site + kDay + QStringLiteral("/9")));
        std::optional<CopyNote> note = noteOf(site + kDay + QStringLiteral("/9"));
        ASSERT_TRUE(note.has_value());
        note->keptFiles = QStringList{kTextDat};
        ASSERT_TRUE(writeNote(site + kDay + QStringLiteral("/9"), *note));
        startWithoutTheTexts(sign, {copy});
        Plot& back = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        if (c.widthChanged)
            LineWidthOf[12] = 5;
        script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
        script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
        expectCannotTell({QStringLiteral("POINT.DAT")}, platform::MsgResult::Yes);
        script().expectMessage(platform::MsgResult::Ok,
                               keptOnTheRoadBackMessage(kTextDat, KeptBecause::CopysRunCouldNotRead, copy));
        ASSERT_EQ(saveSite(back), SaveEnd::Saved);
        // Saved again: the overwrite question alone, and what the save keeps.
        EXPECT_EQ(saveInto(back, sign, {keptAsItIsMessage(kTextDat, true)}), SaveEnd::Saved);
        if (c.pointAdded)
            addPoint(QStringLiteral("後の点"));
        now = now.addSecs(10 * 60);
        closeWithoutSaving(back);
        // The copy named holds the text, the site all else: a copy is kept
        // only of what neither holds.
        EXPECT_EQ(sessionCopies(site).size(), c.pointAdded ? 1 : 0) << sessionCopies(site).join(u' ').toStdString();
        startWithoutTheTexts(sign, c.pointAdded ? QStringList{sessionCopies(site).value(0), copy} : QStringList{copy});
        EXPECT_TRUE(holdsPoint(QStringLiteral("コピーの点")));
        endRun();
    }
}

// 保存 into another folder from a run on a copy whose run kept the site's
// TEXT.DAT (its note says so), or whose note does not say while the site's
// file has a row its reader refuses: the site's file is carried there as it
// lies and said; the copy's texts are not in it, and the copy stays named.
// Where the site's file cannot be carried (the folder holds a folder of
// that name), the save fails, saying that the folder lacks the site's rows.
TEST_F(FilesKeptTest, ASaveElsewhereFromACopyWhoseRunKeptAFileCarriesTheSitesFile)
{
    struct Case {
        const char* what;
        bool silent;
        bool blocked;
    };
    const Case cases[] = {
        {"the copy's note says its run kept the file", false, false},
        {"the copy's note does not say", true, false},
        {"the file cannot be carried", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = siteWithAnUnreadableTextFile();
        const QString site = QFileInfo(sign).path();
        const QByteArray keptTexts = fileBytes(site + u'/' + kTextDat);
        const QString copy = killedWithAText(sign, QStringLiteral("新しい注記"), c.silent);
        startWithoutTheTexts(sign, {copy});
        Plot& onCopy = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        const QString elsewhere = folder(QStringLiteral("elsewhere-%1").arg(&c - cases));
        const QString newSign = elsewhere + QStringLiteral("/TAVELCOR.TVX");
        if (c.blocked) {
            ASSERT_TRUE(QDir().mkpath(elsewhere + u'/' + kTextDat + QStringLiteral("/inside")));
            script().expectSaveFile(newSign, QStringLiteral("TVX 現場登録"));
            script().expectMessage(platform::MsgResult::Ok);
            EXPECT_EQ(saveSite(onCopy), SaveEnd::Failed);
            const QString said = script().records().back().text;
            EXPECT_TRUE(said.startsWith(QStringLiteral("保存に失敗しました"))) << said.toStdString();
            EXPECT_TRUE(said.contains(notCarriedMessage(kTextDat, elsewhere))) << said.toStdString();
            endRun();
            continue;
        }
        const KeptBecause why = c.silent ? KeptBecause::SiteFileRefused : KeptBecause::CopysRunCouldNotRead;
        EXPECT_EQ(saveInto(onCopy, newSign, {carriedFromTheSiteMessage(kTextDat, elsewhere, why, true)}),
                  SaveEnd::Saved);
        EXPECT_EQ(fileBytes(elsewhere + u'/' + kTextDat), keptTexts);
        EXPECT_EQ(textFilesIn(elsewhere), QStringList{kTextDat});
        endRun();
        startWithoutTheTexts(sign, {copy});
        endRun();
    }
}

// The kept file carried into another folder lands on the name that folder
// reads: the site's unread file spelt text.dat, saved into a folder that
// holds an empty TEXT.DAT, leaves one file there, TEXT.DAT, holding the
// site's rows; so from the site and from a run on a copy whose run kept it.
TEST_F(FilesKeptTest, ACarriedFileLandsOnTheNameTheFolderReads)
{
    for (const bool fromACopy : {false, true}) {
        SCOPED_TRACE(fromACopy ? "from a run on a copy" : "from the site");
        const QString sign = siteWithAnUnreadableTextFile();
        const QString site = QFileInfo(sign).path();
        ASSERT_TRUE(QFile::rename(site + u'/' + kTextDat, site + QStringLiteral("/text.dat")));
        const QByteArray keptTexts = fileBytes(site + QStringLiteral("/text.dat"));
        const QString elsewhere = folder(QStringLiteral("cased-%1").arg(fromACopy));
        ASSERT_TRUE(writeBytes(elsewhere + u'/' + kTextDat, {}));
        const QString newSign = elsewhere + QStringLiteral("/TAVELCOR.TVX");
        if (fromACopy) {
            const QString copy = killedWithAText(sign, QStringLiteral("新しい注記"), false);
            startWithoutTheTexts(sign, {copy});
            Plot& onCopy = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
            EXPECT_EQ(saveInto(onCopy, newSign,
                               {carriedFromTheSiteMessage(kTextDat, elsewhere, KeptBecause::CopysRunCouldNotRead, true)}),
                      SaveEnd::Saved);
        } else {
            Plot& window = startWithoutTheTexts(sign);
            addTextOnThePlot(window, QStringLiteral("新しい注記"));
            EXPECT_EQ(saveInto(window, newSign, {carriedAsItIsMessage(kTextDat, elsewhere, true)}), SaveEnd::Saved);
        }
        endRun();
        EXPECT_EQ(textFilesIn(elsewhere), QStringList{kTextDat});
        EXPECT_EQ(fileBytes(elsewhere + u'/' + kTextDat), keptTexts);
    }
}

// A copy of the site of a SIMA file of the folder (B.SIM, which reads the
// folder's DAT files too), whose run opened it without the folder's
// TEXT.DAT: a run on the copy saved over the folder's own sign file,
// registering its site there over the other, leaves that TEXT.DAT as it
// lies (its rows are in no copy) and says why; the copy's text is not
// saved, and the copy stays named at B.SIM's starts.
TEST_F(FilesKeptTest, ASaveOverTheFolderOfACopysSiteLeavesTheUnreadFileAsItLies)
{
    const QString sign = siteWithAnUnreadableTextFile();
    const QString site = QFileInfo(sign).path();
    const QByteArray keptTexts = fileBytes(site + u'/' + kTextDat);
    const QString sima = site + QStringLiteral("/B.SIM");
    ASSERT_TRUE(QFile::copy(site + QStringLiteral("/ZAHYO.SIM"), sima));
    const QString copy = killedWithAText(sima, QStringLiteral("新しい注記"), false);
    startWithoutTheTexts(sima, {copy});
    endRun();
    Plot& onCopy = startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
    script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
    script().expectMessage(platform::MsgResult::Yes, sign + kOverwrite);
    script().expectMessage(platform::MsgResult::Yes, QStringLiteral("他の現場に登録しようとしています。登録しますか ?"));
    script().expectMessage(platform::MsgResult::Ok,
                           keptOnTheRoadBackMessage(kTextDat, KeptBecause::CopysRunCouldNotRead, copy));
    EXPECT_EQ(saveSite(onCopy), SaveEnd::Saved);
    endRun();
    EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);
    startWithoutTheTexts(sima, {copy});
    endRun();
}

}  // namespace
}  // namespace tavelcor::apptest
