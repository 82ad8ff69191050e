// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/site_messages.h"
#include "main/core/site/symbol_file.h"
#include "main/core/site/text_presets.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/program_state.h"
#include "platform/core/text/textfile.h"
#include "site_test_support.h"

#include "tests/platform/core/text/broken_file.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavelcor {
namespace {

using platform::MsgResult;

// Fixture for the point symbol catalogue. LoadPointSymbols and SavePointSymbols work on the shared
// tables SymbolChar, SymbolColor and SymbolLabel, indexed 1 to 18, and on mButtons together. Each
// test first calls loadDesign to put every symbol in its design state, then checks the table and
// the buttons side by side.
class SymbolFile : public testsupport::SiteFileTest {
protected:
    // Built from SiteFolder, as the program spells the site's catalogue, not through mSite, so a
    // test that changes SiteFolder changes this path with it.
    QString siteSymbols() const { return SiteFolder + QStringLiteral("POINT.JKN"); }

    // The table as the design buttons give it (a start without POINT.JKN).
    void loadDesign() { LoadPointSymbols(sitePath(QStringLiteral("NONE.JKN")), mButtons); }

    // The buttons that the missing-file case reads symbols from, and that a read or a site save
    // writes back into; each test gets its own.
    DesignSymbolButtons mButtons;
};

// With no file, each symbol comes from its button. The character is the first character of the
// caption, or a blank when the caption is empty, and the buttons are only read.
TEST_F(SymbolFile, MissingFileTakesTheSymbolsFromTheButtons)
{
    // Set before loading, so the table takes "回" and drops the "x".
    mButtons.setCaption(5, QStringLiteral("回x"));
    loadDesign();
    EXPECT_EQ(SymbolChar[1], QStringLiteral(" ")) << "an empty caption gives a blank";
    EXPECT_EQ(SymbolLabel[1], QStringLiteral("なし"));
    EXPECT_EQ(SymbolChar[3], QStringLiteral("◎"));
    EXPECT_EQ(SymbolLabel[3], QStringLiteral("２重丸"));
    EXPECT_EQ(SymbolColor[3], 12);
    EXPECT_EQ(SymbolChar[5], QStringLiteral("回")) << "the first character of the caption";
    EXPECT_EQ(SymbolChar[8], QStringLiteral("★"));
    EXPECT_EQ(SymbolColor[8], 9);
    EXPECT_EQ(SymbolColor[18], 0);
    // The caption keeps its trailing blank while SymbolChar[8] is the bare "★", which shows that
    // only the first character is taken.
    EXPECT_EQ(mButtons.caption(8), QStringLiteral("★ ")) << "the buttons do not change";
}

// loadDesign gives every symbol its design state first, so what the fixture file names can be told
// apart from what it leaves alone.
TEST_F(SymbolFile, LinesApplyToTheTableAndTheButtonsInAnyOrder)
{
    loadDesign();
    copyFixture(QStringLiteral("symbols_partial"));
    LoadPointSymbols(siteSymbols(), mButtons);
    // The file's characters reach both SymbolChar and the button caption, and its colours reach
    // both SymbolColor and the button's text colour.
    EXPECT_EQ(SymbolChar[3], QStringLiteral("ｏ"));
    EXPECT_EQ(SymbolColor[3], 12);
    EXPECT_EQ(SymbolLabel[3], QStringLiteral("円"));
    EXPECT_EQ(mButtons.caption(3), QStringLiteral("ｏ"));
    EXPECT_EQ(mButtons.label(3), QStringLiteral("円"));
    EXPECT_EQ(SymbolChar[2], QStringLiteral("カ"));
    EXPECT_EQ(SymbolColor[2], 10);
    EXPECT_EQ(mButtons.textColorIndex(2), 10);
    // Symbols the file does not name keep their state.
    EXPECT_EQ(SymbolChar[4], QStringLiteral("●"));
    EXPECT_EQ(mButtons.caption(4), QStringLiteral("●"));
}

// A line that runs out of fields is applied as far as it goes: the second
// line "5,■,14" sets the character and the colour of symbol 5, not its
// label, and nothing after it is read.
TEST_F(SymbolFile, AShortLineAppliesWhatItHoldsAndEndsTheReading)
{
    loadDesign();
    // The label is set to "old" in both the button and the table, so the checks below can tell
    // that a line with no label field leaves each of them unchanged.
    mButtons.setLabel(5, QStringLiteral("old"));
    SymbolLabel[5] = QStringLiteral("old");
    copyFixture(QStringLiteral("symbols_short_line"));
    LoadPointSymbols(siteSymbols(), mButtons);
    EXPECT_EQ(SymbolChar[4], QStringLiteral("◆"));
    EXPECT_EQ(SymbolLabel[4], QStringLiteral("菱"));
    EXPECT_EQ(SymbolChar[5], QStringLiteral("■"));
    EXPECT_EQ(mButtons.caption(5), QStringLiteral("■"));
    EXPECT_EQ(SymbolColor[5], 14);
    EXPECT_EQ(mButtons.textColorIndex(5), 14);
    EXPECT_EQ(SymbolLabel[5], QStringLiteral("old")) << "the line has no label field";
    EXPECT_EQ(mButtons.label(5), QStringLiteral("old"));
    // "■" with colour 12 is symbol 6's design state, so any later line that named symbol 6 would
    // show here.
    EXPECT_EQ(SymbolChar[6], QStringLiteral("■")) << "nothing after it is read";
    EXPECT_EQ(SymbolColor[6], 12);
}

// One line that cannot be applied whole, what it still sets of symbol 7
// (designed as "☆", colour 9, no label), and why it ends the reading.
struct StoppingLine {
    // The first line of POINT.JKN; "9,Z,4,after" always follows it as a probe that the reading
    // ended.
    const char* line;
    const char* character;  // SymbolChar(7) and the caption of its button afterwards
    int color;              // SymbolColor(7) and the button's colour afterwards
    // Printed by PrintTo and attached to each check, so a failing row names its case.
    const char* why;
};

// googletest finds this overload by argument-dependent lookup and uses it to name each parameter,
// so a failing row prints as its line and reason rather than as raw bytes.
void PrintTo(const StoppingLine& row, std::ostream* os)
{
    *os << '"' << row.line << "\" (" << row.why << ')';
}

// Parameterised over StoppingLine and built on SymbolFile, so each row runs with its own tables,
// folders and buttons.
class SymbolStops : public SymbolFile, public ::testing::WithParamInterface<StoppingLine> {};

TEST_P(SymbolStops, AppliesWhatComesBeforeTheFaultAndEndsTheReading)
{
    const StoppingLine& row = GetParam();
    loadDesign();
    // Symbol 9 is designed as "◇". Had the reader gone on, the probe line would have changed its
    // character.
    writeSiteLines(QStringLiteral("POINT.JKN"), {QString::fromUtf8(row.line), "9,Z,4,after"});
    LoadPointSymbols(siteSymbols(), mButtons);
    // ASCII "X" is stored as the full-width "Ｘ", in the table and on the button alike, in every
    // row that gets as far as the character.
    EXPECT_EQ(SymbolChar[7], QString::fromUtf8(row.character)) << row.why;
    EXPECT_EQ(mButtons.caption(7), QString::fromUtf8(row.character)) << row.why;
    EXPECT_EQ(SymbolColor[7], row.color) << row.why;
    EXPECT_EQ(mButtons.textColorIndex(7), row.color) << row.why;
    // No row reaches a label, so the empty design label of symbol 7 stays in both places.
    EXPECT_EQ(SymbolLabel[7], QString()) << row.why;
    EXPECT_EQ(mButtons.label(7), QString()) << row.why;
    EXPECT_EQ(SymbolChar[9], QStringLiteral("◇")) << "nothing after the line is read";
}

// A colour outside the palette is never stored: the reading ends before it,
// after the character (table and button still agree).
INSTANTIATE_TEST_SUITE_P(Lines, SymbolStops,
                         ::testing::Values(StoppingLine{"7,X,20,x", "Ｘ", 9, "colour past the palette"},
                                           StoppingLine{"7,X,15.5,x", "Ｘ", 9, "15.5 rounds to 16"},
                                           StoppingLine{"7,X,-1,x", "Ｘ", 9, "negative colour"},
                                           StoppingLine{"7,X,300,x", "Ｘ", 9, "colour past a byte"},
                                           StoppingLine{"7,X,1", "Ｘ", 1, "three fields"},
                                           StoppingLine{"7,X", "Ｘ", 9, "two fields"},
                                           StoppingLine{"7", "☆", 9, "one field"},
                                           StoppingLine{"0,X,1,x", "☆", 9, "symbol 0"},
                                           StoppingLine{"19,X,1,x", "☆", 9, "symbol 19"},
                                           StoppingLine{"", "☆", 9, "empty line"}));

// Numbers are rounded half to even, for symbol numbers as well as colours. "6.5" picks symbol 6
// and "7.5" picks symbol 8, while colour "2.5" gives 2 and "3.5" gives 4. The same rule turns
// colour "15.5" into 16, which the stopping rows refuse.
TEST_F(SymbolFile, NumbersRoundHalvesToEven)
{
    loadDesign();
    writeSiteLines(QStringLiteral("POINT.JKN"), {"6.5,A,2.5,six", "7.5,B,3.5,eight"});
    LoadPointSymbols(siteSymbols(), mButtons);
    EXPECT_EQ(SymbolChar[6], QStringLiteral("Ａ"));
    EXPECT_EQ(SymbolColor[6], 2);
    EXPECT_EQ(SymbolChar[8], QStringLiteral("Ｂ"));
    EXPECT_EQ(SymbolColor[8], 4);
}

// The file is written as "point.jkn" but looked for as "POINT.JKN". On a file system that tells
// case apart, this passes only if the loader matches the name ignoring case.
TEST_F(SymbolFile, FileIsFoundWhateverTheCaseOfItsName)
{
    loadDesign();
    writeSiteLines(QStringLiteral("point.jkn"), {"2,A,1,a"});
    LoadPointSymbols(siteSymbols(), mButtons);
    EXPECT_EQ(SymbolChar[2], QStringLiteral("Ａ"));
}

// One line per symbol, 1 to 18, each in the form number, character, colour, label.
TEST_F(SymbolFile, WriterPutsOutEighteenLines)
{
    loadDesign();
    // The comma and the CR LF would split the label into more fields or lines. The writer turns
    // the comma into "_" and the CR LF pair into a single blank, as the second line checks.
    SymbolLabel[2] = QStringLiteral("円,大\r\n");
    const WriteResult result = SavePointSymbols(sitePath(QStringLiteral("OTHER.JKN")), mButtons);
    ASSERT_EQ(result.outcome, WriteOutcome::Written);
    const QStringList lines = siteLines(QStringLiteral("OTHER.JKN"));
    ASSERT_EQ(lines.size(), 18);
    // Symbol 1's blank character is written as an empty field, which the loader reads back as the
    // blank.
    EXPECT_EQ(lines[0], QStringLiteral("1,,0,なし")) << "the blank of no marker is written as it reads back";
    EXPECT_EQ(lines[1], QStringLiteral("2,○,12,円_大 ")) << "the label stays one field";
    EXPECT_EQ(lines[7], QStringLiteral("8,★,9,"));
    EXPECT_EQ(lines[17], QStringLiteral("18,▲,0,"));
    // The backup name is the file name with "BAK.JKN" appended, and a catalogue other than the
    // site's own gets none.
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("OTHER.JKNBAK.JKN"))));
}

// Saving the site's own POINT.JKN keeps its former bytes as POINT.JKNBAK.JKN. It also reloads the
// buttons from what was written and calls the redraw callback once per save.
TEST_F(SymbolFile, SavingTheSiteFileKeepsTheFormerOneAndReadsItBack)
{
    loadDesign();
    writeSiteLines(QStringLiteral("POINT.JKN"), {"first"});
    int redraws = 0;
    SymbolChar[2] = QStringLiteral("Ｑ");
    ASSERT_EQ(SavePointSymbols(siteSymbols(), mButtons, [&redraws] { ++redraws; }).outcome,
              WriteOutcome::Written);
    // The former file was the single line "first", and the backup keeps it as it stood.
    EXPECT_EQ(siteLines(QStringLiteral("POINT.JKNBAK.JKN")), QStringList({"first"}));
    EXPECT_EQ(mButtons.caption(2), QStringLiteral("Ｑ")) << "the buttons follow the file";
    EXPECT_EQ(redraws, 1);
    const QByteArray firstSave = siteBytes(QStringLiteral("POINT.JKN"));
    SymbolLabel[2] = QStringLiteral("二度目");
    ASSERT_EQ(SavePointSymbols(siteSymbols(), mButtons, [&redraws] { ++redraws; }).outcome,
              WriteOutcome::Written);
    // The second save's backup is the first save's output, not the original "first", so each save
    // keeps only the file it replaces.
    EXPECT_EQ(siteBytes(QStringLiteral("POINT.JKNBAK.JKN")), firstSave);
    EXPECT_EQ(mButtons.label(2), QStringLiteral("二度目"));
    EXPECT_EQ(redraws, 2);
}

// The site's catalogue reached otherwise than SiteFolder spells it (through
// a link to the site folder) is the site's file: its former content is kept
// as the backup and the buttons follow it. A file of that name in a folder
// spelt like the site folder in other letters is another file.
TEST_F(SymbolFile, TheSitesFileReachedThroughALinkIsTheSitesFile)
{
    // The site's file starts with symbol 2 as "Ｐ". That line turns up in the backup only if the
    // save through the link is treated as the site's.
    loadDesign();
    writeSiteLines(QStringLiteral("POINT.JKN"), {"2,Ｐ,12,前"});
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString link = other.filePath(QStringLiteral("site"));
    // QFile::link makes a symbolic link here, so other/site leads into the site folder; the file
    // is then named in lower case through it.
    ASSERT_TRUE(QFile::link(QDir(mSite.path()).absolutePath(), link));
    SymbolChar[2] = QStringLiteral("Ｑ");
    ASSERT_EQ(SavePointSymbols(link + QStringLiteral("/point.jkn"), mButtons).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteLines(QStringLiteral("POINT.JKNBAK.JKN")), QStringList({"2,Ｐ,12,前"}));
    EXPECT_EQ(mButtons.caption(2), QStringLiteral("Ｑ")) << "the buttons follow the site's file";

    // "SITE" differs from the link "site" only by case. SiteFolder is then pointed at the link, so
    // a match of folder names ignoring case would take this new folder for the site's.
    const QString upper = other.filePath(QStringLiteral("SITE"));
    ASSERT_TRUE(QDir().mkpath(upper));
    ASSERT_TRUE(testsupport::writeBytes(upper + QStringLiteral("/POINT.JKN"), testsupport::cp932Lines({"3,Ｒ,12,別"})));
    SiteFolder = other.filePath(QStringLiteral("site")) + QStringLiteral("/");
    ASSERT_EQ(SavePointSymbols(upper + QStringLiteral("/POINT.JKN"), mButtons).outcome, WriteOutcome::Written);
    EXPECT_FALSE(QFileInfo::exists(upper + QStringLiteral("/POINT.JKNBAK.JKN")))
        << "another folder's file keeps no backup";
}

// A save, then a load into fresh buttons after the tables are reset, then a second save must give
// the same bytes. Nothing may be lost or altered on the way, including "①" in a character and in a
// label.
TEST_F(SymbolFile, WriteReadWriteIsByteIdentical)
{
    loadDesign();
    SymbolChar[4] = QStringLiteral("①");
    SymbolLabel[4] = QStringLiteral("境界①");
    ASSERT_EQ(SavePointSymbols(sitePath(QStringLiteral("A.JKN")), mButtons).outcome, WriteOutcome::Written);
    // Clears the tables and restores SiteFolder and WorkFolder, so B.JKN can only hold what A.JKN
    // gave back.
    resetKeepingFolders();
    DesignSymbolButtons fresh;
    LoadPointSymbols(sitePath(QStringLiteral("A.JKN")), fresh);
    EXPECT_EQ(SymbolLabel[4], QStringLiteral("境界①"));
    ASSERT_EQ(SavePointSymbols(sitePath(QStringLiteral("B.JKN")), fresh).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteBytes(QStringLiteral("A.JKN")), siteBytes(QStringLiteral("B.JKN")));
}

// A folder named POINT.JKN makes the write fail. The scripted prompter expects exactly one
// message, answered Ok, and the folder must still be there afterwards.
TEST_F(SymbolFile, FailureIsReportedAndLeavesTheOldFile)
{
    loadDesign();
    ASSERT_TRUE(QDir(mSite.path()).mkdir(QStringLiteral("POINT.JKN")));
    mScript->expectMessage(MsgResult::Ok);
    const WriteResult result = SavePointSymbols(siteSymbols(), mButtons);
    EXPECT_EQ(result.outcome, WriteOutcome::Failed);
    // The message names the file and, on a line of its own, why.
    const QStringList said = mScript->records().back().text.split(u'\n');
    // Three lines: the heading, the path as passed in, and a reason that is only checked for being
    // non-empty.
    ASSERT_EQ(said.size(), 3) << mScript->records().back().text.toStdString();
    EXPECT_EQ(said[0], QStringLiteral("保存に失敗しました"));
    EXPECT_EQ(said[1], siteSymbols());
    EXPECT_FALSE(said[2].isEmpty());
    EXPECT_TRUE(QFileInfo(siteSymbols()).isDir());
}

// ---- text presets ---------------------------------------------------------------

class TextPresets : public testsupport::SiteFileTest {
protected:
    // Like siteSymbols, spelt through SiteFolder.
    QString sitePresets() const { return SiteFolder + QStringLiteral("TEXT.JKN"); }
    // Holds the phrase list and the quick-text captions that LoadTextPresets fills.
    MemoryPresetControls mControls;
};

// With no file, the phrase list is replaced by nine built-in phrases and the table's phrase
// entries are emptied. The quick-text captions stay as they were.
TEST_F(TextPresets, MissingFileGivesTheBuiltInPhrasesAndAnEmptyTable)
{
    // Stale values in the table, the list and a caption show which of them a missing file
    // replaces, clears or keeps.
    PhraseText[9] = QStringLiteral("old");
    mControls.addPhrase(QStringLiteral("old"));
    mControls.setQuickTextCaption(1, QStringLiteral("kept"));
    LoadTextPresets(sitePresets(), mControls);
    EXPECT_EQ(mControls.phraseList(), QStringList({"雑種地", "ため池", "堤", "墓地", "境内地", "から分筆",
                                                   "地目変更", "に分筆", "未定"}));
    EXPECT_TRUE(PhraseText[9].isEmpty());
    EXPECT_EQ(mControls.quickTextCaption(1), QStringLiteral("kept"));
}

TEST_F(TextPresets, FiveLinesSetFiveCaptionsAndNoPhrase)
{
    copyFixture(QStringLiteral("presets_five_lines"));
    LoadTextPresets(sitePresets(), mControls);
    EXPECT_EQ(PhraseKey[1], QStringLiteral("田"));
    EXPECT_EQ(PhraseText[2], QStringLiteral("畑　作"));
    EXPECT_EQ(mControls.quickTextCaption(3), QStringLiteral(""));
    EXPECT_EQ(PhraseText[3], QStringLiteral("abc"));
    EXPECT_EQ(PhraseText[4], QString(150, u'あ')) << "a category text is read whole";
    EXPECT_EQ(mControls.quickTextCaption(5), QStringLiteral("公道"));
    EXPECT_TRUE(PhraseText[5].isEmpty());
    EXPECT_EQ(mControls.quickTextCaption(6), QStringLiteral("用悪")) << "not in the file: unchanged";
    EXPECT_EQ(mControls.quickTextCaption(7), QStringLiteral("他"));
    EXPECT_TRUE(mControls.phraseList().isEmpty());
}

TEST_F(TextPresets, PhrasesKeepTheirLineNumbers)
{
    QStringList lines{"田,a", "畑,b", "山林,c", "宅地,d", "公道,e", "用悪,f", "anything"};
    lines << QString(150, u'字') << "  " << "a,b,c" << "";
    writeSiteLines(QStringLiteral("TEXT.JKN"), lines);
    LoadTextPresets(sitePresets(), mControls);
    EXPECT_EQ(PhraseKey[7], QStringLiteral("他"));
    EXPECT_TRUE(PhraseText[7].isEmpty());
    EXPECT_EQ(mControls.quickTextCaption(7), QStringLiteral("他"));
    EXPECT_EQ(PhraseText[8], QString(150, u'字')) << "a phrase stays whole";
    EXPECT_TRUE(PhraseKey[8].isEmpty());
    EXPECT_EQ(PhraseText[9], QStringLiteral("  ")) << "a blank phrase keeps its entry";
    EXPECT_EQ(PhraseText[10], QStringLiteral("a,b,c"));
    EXPECT_EQ(mControls.phraseList(), QStringList({QString(150, u'字'), "a,b,c"}));
}

// A file written with long category texts reads into the table and writes
// back byte for byte: nothing of it is lost by opening and registering it.
TEST_F(TextPresets, LongCategoryTextsWrittenBeforeWriteBackUnchanged)
{
    QStringList lines{QStringLiteral("田,") + QString(150, u'田'), QStringLiteral("畑,") + QString(101, u'b'),
                      QStringLiteral("山林,") + QString(5000, u'山') + QStringLiteral(",続き")};
    lines << QStringLiteral(",") << QStringLiteral(",") << QStringLiteral(",") << QStringLiteral("他");
    // The writer puts out kPhraseTop lines, so the file is padded with empty lines to match what a
    // write gives, byte for byte.
    while (lines.size() < kPhraseTop)
        lines << QString();
    lines[7] = QString(300, u'字');
    writeSiteLines(QStringLiteral("TEXT.JKN"), lines);
    const QByteArray before = siteBytes(QStringLiteral("TEXT.JKN"));
    LoadTextPresets(sitePresets(), mControls);
    EXPECT_EQ(PhraseText[1], QString(150, u'田'));
    EXPECT_EQ(PhraseText[3], QString(5000, u'山') + QStringLiteral(",続き"));
    // An empty PhraseFileCut means the file was read whole.
    EXPECT_TRUE(PhraseFileCut.isEmpty());
    ASSERT_EQ(writeTextPresets(sitePresets()).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteBytes(QStringLiteral("TEXT.JKN")), before);
}

// A preset file there that cannot be read whole is said, and the table keeps
// the lines before with the file noted as read short; the next file read
// whole clears the note.
TEST_F(TextPresets, AFileReadShortIsSaidAndNoted)
{
    const QStringList head{"田,水田", "畑,畑地"};
    const QByteArray headBytes = testsupport::cp932Lines(head);
    // Each row gives a file and the way reading it fails. Every failure must show exactly the
    // expected message and leave PhraseFileCut naming the file.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<qint64> failAfter;  // BrokenFile; nullopt with broken: cannot be opened
        bool broken;
        int lineBefore;                    // the last line read into the table
    } rows[] = {
        {"a line over the limit", headBytes + QByteArray(platform::kMaxLineBytes + 1, 'x') + "\r\nafter\r\n", {},
         false, 2},
        {"a read that fails", headBytes + "山林,山\r\n", qint64(headBytes.size() + 3), true, 2},
        {"a file that does not open", headBytes, std::nullopt, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from fresh tables, so what an earlier row read cannot pass this row's
        // checks.
        resetKeepingFolders();
        writeSiteBytes(QStringLiteral("TEXT.JKN"), row.bytes);
        std::optional<BrokenFile> broken;
        if (row.broken)
            broken.emplace(sitePresets(), row.failAfter);
        const QString said = !row.broken      ? lineTooLongMessage(sitePresets(), 3)
                             : row.failAfter ? readErrorMessage(sitePresets())
                                             : cannotOpenMessage(sitePresets());
        mScript->expectMessage(MsgResult::Ok, said);
        LoadTextPresets(sitePresets(), mControls);
        EXPECT_EQ(PhraseFileCut, sitePresets());
        // Rows that read both head lines keep "畑地" in entry 2; the unopened file leaves the
        // freshly reset entry empty.
        EXPECT_EQ(PhraseText[2], row.lineBefore >= 2 ? QStringLiteral("畑地") : QString());
        EXPECT_TRUE(PhraseText[3].isEmpty());
        // Reading short leaves the file's bytes untouched.
        EXPECT_EQ(siteBytes(QStringLiteral("TEXT.JKN")), row.bytes);
        broken.reset();
        writeSiteBytes(QStringLiteral("TEXT.JKN"), headBytes);
        // No message is scripted for this load, so any message here would fail the test.
        LoadTextPresets(sitePresets(), mControls);
        EXPECT_TRUE(PhraseFileCut.isEmpty()) << "read whole, without a word";
    }
}

// Every entry whose line would be longer than a reader takes is named; a line
// of exactly the limit reads back and is not. A category's line holds its
// key, the comma and its text; line 7 is always written as "他".
TEST_F(TextPresets, EntriesTooLongForTheirLineAreNamed)
{
    const qsizetype limit = platform::kMaxLineBytes;
    PhraseKey[1] = QStringLiteral("田");  // two bytes, and the comma
    // "田" and its comma take three CP932 bytes, so this line is exactly the limit. Entry 2's text
    // is one character longer, which makes its line one byte over.
    PhraseText[1] = QString(limit - 3, u'a');
    PhraseKey[2] = QStringLiteral("畑");
    PhraseText[2] = QString(limit - 2, u'a');
    PhraseText[7] = QString(limit + 1, u'a');
    // "字" takes two CP932 bytes each. Entry 8 stays within the limit, while the added "a" is what
    // the test expects to take entry 9 over it. The kPhraseTop entry is one byte over with no key.
    PhraseText[8] = QString(limit / 2, u'字');
    PhraseText[9] = QString(limit / 2, u'字') + u'a';
    PhraseText[kPhraseTop] = QString(limit + 1, u'a');
    EXPECT_EQ(phraseEntriesTooLong(), QList<int>({2, 9, kPhraseTop}));
    EXPECT_EQ(phrasesTooLongMessage({2, 9}),
              QStringLiteral("次の番号の文字が長すぎてTEXT.JKNに保存できません（1行は1MBまでです）。短くしてください\n"
                             "2　9"));
    // Taking one character off each named entry brings entries 2 and kPhraseTop to exactly the
    // limit and entry 9 to entry 8's length. All of them must then write and read back.
    PhraseText[2].chop(1);
    PhraseText[9].chop(1);
    PhraseText[kPhraseTop].chop(1);
    EXPECT_TRUE(phraseEntriesTooLong().isEmpty());
    ASSERT_EQ(writeTextPresets(sitePresets()).outcome, WriteOutcome::Written);
    resetKeepingFolders();
    LoadTextPresets(sitePresets(), mControls);
    EXPECT_EQ(PhraseText[1].size(), limit - 3);
    // Entry 2 was chopped from limit - 2 to limit - 3 characters.
    EXPECT_EQ(PhraseText[2].size(), limit - 3);
    EXPECT_EQ(PhraseText[kPhraseTop].size(), limit);
}

TEST_F(TextPresets, ReadingStopsAfterLine4000)
{
    QStringList lines;
    for (int n = 1; n <= kPhraseTop + 5; ++n)
        lines.append(QStringLiteral("p%1").arg(n));
    writeSiteLines(QStringLiteral("text.jkn"), lines);
    LoadTextPresets(sitePresets(), mControls);
    EXPECT_EQ(PhraseText[kPhraseTop], QStringLiteral("p4000"));
    EXPECT_EQ(mControls.phraseList().size(), kPhraseTop - 7);
    EXPECT_EQ(mControls.phraseList().last(), QStringLiteral("p4000"));
}

// ---- text presets written ------------------------------------------------------------

TEST_F(TextPresets, WriterPutsOutFourThousandLinesInTheirRoles)
{
    PhraseKey[1] = QStringLiteral("田");
    PhraseText[1] = QStringLiteral("田　不詳");
    PhraseKey[2] = QStringLiteral("畑");  // no text
    // Whatever entry 7 holds, its line is written as "他".
    PhraseKey[7] = QStringLiteral("x");
    PhraseText[7] = QStringLiteral("y");
    // Phrases go out as they stand, commas and blanks included, and an empty entry is an empty
    // line.
    PhraseText[8] = QStringLiteral("a,b , c");
    PhraseText[9] = QStringLiteral("   ");
    PhraseText[kPhraseTop] = QStringLiteral("最後");
    const WriteResult result = writeTextPresets(sitePresets());
    ASSERT_EQ(result.outcome, WriteOutcome::Written);
    const QStringList lines = siteLines(QStringLiteral("TEXT.JKN"));
    // One line per entry, from 1 to kPhraseTop.
    ASSERT_EQ(lines.size(), kPhraseTop);
    EXPECT_EQ(lines[0], QStringLiteral("田,田　不詳"));
    EXPECT_EQ(lines[1], QStringLiteral("畑,"));
    EXPECT_EQ(lines[2], QStringLiteral(",")) << "an empty category";
    EXPECT_EQ(lines[6], QStringLiteral("他")) << "line 7 is always the free category";
    EXPECT_EQ(lines[7], QStringLiteral("a,b , c")) << "a phrase as it stands";
    EXPECT_EQ(lines[8], QStringLiteral("   "));
    EXPECT_EQ(lines[9], QString());
    EXPECT_EQ(lines[kPhraseTop - 1], QStringLiteral("最後"));
}

// Written and read back, every entry returns to its line: a line break would
// move every later entry, so it is written as a blank. A comma in a category
// key is written as it stands and splits the line there when read back. A
// long category text is written whole and comes back whole.
TEST_F(TextPresets, WrittenPresetsReadBackEntryByEntry)
{
    // A comma inside a key is written as it stands, so reading back splits at it: key "宅" and text
    // "地,宅地,不詳".
    PhraseKey[1] = QStringLiteral("宅,地");
    PhraseText[1] = QStringLiteral("宅地,不詳");
    PhraseKey[2] = QStringLiteral("畑");
    PhraseText[2] = QString(150, u'畑');
    // A CR LF in a key or a phrase is written as one blank so that each entry stays on its own
    // line. The key comes back as "山 林" and phrase 8 as "一行目 二行目".
    PhraseKey[3] = QStringLiteral("山\r\n林");
    PhraseText[8] = QStringLiteral("一行目\r\n二行目");
    PhraseText[9] = QStringLiteral("  ");
    // These characters must come through the CP932 write and read unchanged.
    PhraseText[10] = QStringLiteral("①㎡～－");
    ASSERT_EQ(writeTextPresets(sitePresets()).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteLines(QStringLiteral("TEXT.JKN"))[1], QStringLiteral("畑,") + QString(150, u'畑'));
    resetKeepingFolders();
    LoadTextPresets(sitePresets(), mControls);
    EXPECT_EQ(PhraseKey[1], QStringLiteral("宅"));
    EXPECT_EQ(PhraseText[1], QStringLiteral("地,宅地,不詳"));
    EXPECT_EQ(PhraseText[2], QString(150, u'畑'));
    EXPECT_EQ(PhraseKey[3], QStringLiteral("山 林"));
    EXPECT_EQ(PhraseKey[7], QStringLiteral("他"));
    EXPECT_EQ(PhraseText[8], QStringLiteral("一行目 二行目"));
    EXPECT_EQ(PhraseText[9], QStringLiteral("  "));
    EXPECT_EQ(PhraseText[10], QStringLiteral("①㎡～－"));
    // The first quick-text caption follows the key as read back, not the key as written.
    EXPECT_EQ(mControls.quickTextCaption(1), QStringLiteral("宅"));
    EXPECT_EQ(mControls.phraseList(), QStringList({"一行目 二行目", "①㎡～－"}));
}

// An existing "text.jkn" is replaced under its own name. result.path names it, and no upper-case
// TEXT.JKN appears beside it.
TEST_F(TextPresets, WriterReplacesAFileWhateverTheCaseOfItsName)
{
    writeSiteLines(QStringLiteral("text.jkn"), {"old"});
    PhraseKey[1] = QStringLiteral("新");
    const WriteResult result = writeTextPresets(sitePresets());
    ASSERT_EQ(result.outcome, WriteOutcome::Written);
    EXPECT_EQ(result.path, sitePath(QStringLiteral("text.jkn")));
    EXPECT_EQ(siteLines(QStringLiteral("text.jkn")).first(), QStringLiteral("新,"));
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("TEXT.JKN"))));
}

// A folder named TEXT.JKN blocks the write. Unlike SavePointSymbols, writeTextPresets raises no
// message here, since the scripted prompter would fail on one; the failure comes back only as the
// outcome and the error text.
TEST_F(TextPresets, WriterFailureLeavesTheOldFile)
{
    ASSERT_TRUE(QDir(mSite.path()).mkdir(QStringLiteral("TEXT.JKN")));  // a folder in the way
    const WriteResult result = writeTextPresets(sitePresets());
    EXPECT_EQ(result.outcome, WriteOutcome::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(QFileInfo(sitePresets()).isDir());
}

}  // namespace
}  // namespace tavelcor
