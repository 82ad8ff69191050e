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
        EXPECT_EQ(saveInto(back, sign, {keptOnTheRoadBackMessage(kTextDat)}), SaveEnd::Saved);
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
    EXPECT_EQ(saveInto(window, newSign, {carriedAsItIsMessage(kTextDat, elsewhere)}), SaveEnd::Saved);
    EXPECT_EQ(fileBytes(elsewhere + u'/' + kTextDat), keptTexts);
    EXPECT_EQ(fileBytes(site + u'/' + kTextDat), keptTexts);
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/POINT.DAT")));
    EXPECT_EQ(saveInto(window, newSign, {keptAsItIsMessage(kTextDat)}), SaveEnd::Saved);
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

}  // namespace
}  // namespace tavelcor::apptest
