// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/dat_files.h"
#include "main/core/site/files_of_run.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_files_held.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/program_state.h"
#include "main/core/state/site_tables.h"
#include "site_test_support.h"
#include "written_bytes.h"
#include "platform/core/text/textfile.h"

#include "tests/platform/core/system/file_size_limit.h"
#include "tests/platform/core/text/broken_file.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace tavelcor {
namespace {

using platform::MsgResult;
using testsupport::GatheredBytes;

class DatFiles : public testsupport::SiteFileTest {};

// ---- reading ------------------------------------------------------------------

TEST_F(DatFiles, PointRowsGoToTheirOwnIndexes)
{
    OriginX = 1000.0;
    OriginY = -2000.0;
    writeSiteLines(QStringLiteral("POINT.DAT"),
                   {"3,境界①, 済 ,1234.56,-2100.25,2", "7, a  ,b,1000,-2000,105", "5,x,y,0,0,2.5"});
    ASSERT_EQ(readPointDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(PointCount, 7);
    EXPECT_EQ(PointName[3], QStringLiteral("境界①"));
    EXPECT_EQ(PointName2[3], QStringLiteral(" 済")) << "only trailing blanks go";
    EXPECT_DOUBLE_EQ(PointX[3], 234.56);
    EXPECT_DOUBLE_EQ(PointY[3], -100.25);
    EXPECT_EQ(PointMark[3], 2);
    EXPECT_EQ(PointName[7], QStringLiteral(" a"));
    EXPECT_EQ(PointMark[7], 105) << "a deleted point stays deleted";
    EXPECT_EQ(PointMark[5], 2) << "2.5 rounds to the even 2";
    for (int empty : {1, 2, 4, 6})
        EXPECT_EQ(PointMark[empty], 0) << empty;
}

TEST_F(DatFiles, PointCountOnlyGrows)
{
    PointCount = 10;
    writeSiteLines(QStringLiteral("POINT.DAT"), {"2,a,,0,0,1"});
    ASSERT_EQ(readPointDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(PointCount, 10);
}

TEST_F(DatFiles, LineRowsAreNumberedInFileOrder)
{
    OriginX = 10.0;
    OriginY = 20.0;
    writeSiteLines(QStringLiteral("LINE.DAT"), {"1,12,10,20,30,40", "2,3,0,0,1,1", "5,112,15,25,15,26"});
    ASSERT_EQ(readLineDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(LineNext, 4);
    EXPECT_EQ(LineColor[1], 12);
    EXPECT_DOUBLE_EQ(LineX1[1], 0.0);
    EXPECT_DOUBLE_EQ(LineY1[1], 0.0);
    EXPECT_DOUBLE_EQ(LineX2[1], 20.0);
    EXPECT_DOUBLE_EQ(LineY2[1], 20.0);
    EXPECT_EQ(LineColor[3], 112);
    EXPECT_DOUBLE_EQ(LineY2[3], 6.0);
}

// Lines loaded by another reader (a format-2000 set) are kept: LINE.DAT is
// not read at all.
TEST_F(DatFiles, LineFileIsNotReadOverLoadedLines)
{
    LineNext = 3;
    LineColor[1] = 7;
    writeSiteLines(QStringLiteral("LINE.DAT"), {"1,12,10,20,30,40", "bad,,,,,,,"});
    ASSERT_EQ(readLineDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(LineNext, 3);
    EXPECT_EQ(LineColor[1], 7);
}

TEST_F(DatFiles, TegakiRowsGoToTheirOwnIndexesInSinglePrecision)
{
    OriginX = 100000.0;
    writeSiteLines(QStringLiteral("TEGAKI.DAT"), {"2,1,12,100000.1,5.25", "4,3,12,100001.3,6", "3,0,9,1,1"});
    ASSERT_EQ(readTegakiDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(TegakiCount, 4);
    EXPECT_EQ(TegakiPen[2], 1);
    EXPECT_EQ(TegakiColor[2], 12);
    EXPECT_EQ(TegakiX[2], static_cast<float>(100000.1 - 100000.0));
    EXPECT_EQ(TegakiY[2], 5.25F);
    EXPECT_EQ(TegakiPen[3], 0);
    EXPECT_EQ(TegakiColor[3], 9);
}

TEST_F(DatFiles, TextRowsCloseGapsAndCollapseBlankRuns)
{
    OriginX = 1.0;
    writeSiteLines(QStringLiteral("TEXT.DAT"),
                   {" 1,      2.50,      3.00,  宅地   畑  , 12", " 2,  0,  0,   , 4", " 3,1,1,X,112"});
    ASSERT_EQ(readTextDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(TxtCount, 2);
    EXPECT_EQ(TxtString[1], QStringLiteral(" 宅地 畑 "));
    EXPECT_EQ(TxtX[1], 1.5F);
    EXPECT_EQ(TxtY[1], 3.0F);
    EXPECT_EQ(TxtColor[1], 12);
    EXPECT_EQ(TxtString[2], QStringLiteral("X")) << "the blank text row is dropped";
    EXPECT_EQ(TxtColor[2], 112);
}

TEST_F(DatFiles, FilesAreFoundWhateverTheCaseOfTheirNames)
{
    writeSiteLines(QStringLiteral("point.dat"), {"1,a,,0,0,1"});
    writeSiteLines(QStringLiteral("Text.Dat"), {" 1,0,0,t, 0"});
    ASSERT_EQ(readSiteDatFiles(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(TxtCount, 1);
}

TEST_F(DatFiles, MissingFilesAreNoError)
{
    EXPECT_EQ(readPointDat(SiteFolder), ReadOutcome::Missing);
    EXPECT_EQ(readLineDat(SiteFolder), ReadOutcome::Missing);
    EXPECT_EQ(LineNext, 1);
    EXPECT_EQ(readSiteDatFiles(SiteFolder), ReadOutcome::Ok);
}

// One malformed or refused row and what the reader must do with it.
struct BadRow {
    const char* name;
    const char* file;
    ReadOutcome (*read)(const QString&);
    QString line;
    // The message shown, made from the file name and the line; none when the
    // row is passed over quietly.
    QString (*message)(const QString& fileName, QStringView line);
};

QString noMessage(const QString&, QStringView)
{
    return {};
}

void PrintTo(const BadRow& row, std::ostream* os)
{
    *os << row.name;
}

class DatBadRow : public DatFiles, public ::testing::WithParamInterface<BadRow> {};

TEST_P(DatBadRow, IsPassedOverOrStopsTheProgram)
{
    const BadRow row = GetParam();
    const QString file = QString::fromLatin1(row.file);
    const QString message = row.message(file, row.line);
    // A good row before and after: a row passed over leaves both read; a
    // stop reads nothing after it and takes the one before back out, so
    // that no part of a refused file stays in the tables.
    const QString good = file == u"TEXT.DAT"    ? QStringLiteral(" 1,0,0,before, 1")
                         : file == u"TEGAKI.DAT" ? QStringLiteral("1,1,1,0,0")
                                                 : QStringLiteral("1,1,before,0,0,1");
    const QString after = file == u"TEXT.DAT"    ? QStringLiteral(" 2,0,0,after, 1")
                          : file == u"TEGAKI.DAT" ? QStringLiteral("9,1,1,0,0")
                                                  : QStringLiteral("9,1,after,0,0,1");
    writeSiteLines(file, {good, row.line, after});
    if (!message.isEmpty())
        mScript->expectMessage(MsgResult::Ok, message);
    const ReadOutcome outcome = row.read(SiteFolder);
    EXPECT_EQ(outcome, message.isEmpty() ? ReadOutcome::Ok : ReadOutcome::StopProgram);
    const bool afterRead = PointCount == 9 || TegakiCount == 9 || TxtString[2] == u"after"
                           || LineNext == 3;
    EXPECT_EQ(afterRead, message.isEmpty());
    const bool beforeRead =
        PointName2[1] == u"before" || TegakiPen[1] == 1 || TxtString[1] == u"before" || LineColor[1] == 1;
    EXPECT_EQ(beforeRead, message.isEmpty());
    if (!message.isEmpty()) {
        EXPECT_EQ(PointCount + TegakiCount + TxtCount, 0);
        EXPECT_EQ(LineNext, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DatBadRow,
    ::testing::Values(
        BadRow{"PointExtraComma", "POINT.DAT", readPointDat, "2,a,b,c,0,0,1", extraCommaMessage},
        BadRow{"PointShortRow", "POINT.DAT", readPointDat, "2,a,0,0,1", noMessage},
        BadRow{"PointEmptyLine", "POINT.DAT", readPointDat, "", noMessage},
        BadRow{"PointIndexZero", "POINT.DAT", readPointDat, "0,a,,0,0,1", outOfRangeMessage},
        BadRow{"PointIndexPastTable", "POINT.DAT", readPointDat, "500001,a,,0,0,1", outOfRangeMessage},
        BadRow{"PointIndexNotANumber", "POINT.DAT", readPointDat, "x,a,,0,0,1", outOfRangeMessage},
        BadRow{"PointMarkPastByte", "POINT.DAT", readPointDat, "2,a,,0,0,256", outOfRangeMessage},
        BadRow{"PointMarkNegative", "POINT.DAT", readPointDat, "2,a,,0,0,-1", outOfRangeMessage},
        BadRow{"LineExtraComma", "LINE.DAT", readLineDat, "2,1,0,0,1,1,", extraCommaMessage},
        BadRow{"LineShortRow", "LINE.DAT", readLineDat, "2,1,0,0,1", noMessage},
        BadRow{"LineColourPastByte", "LINE.DAT", readLineDat, "2,300,0,0,1,1", outOfRangeMessage},
        BadRow{"TegakiExtraComma", "TEGAKI.DAT", readTegakiDat, "2,1,1,0,0,", extraCommaMessage},
        BadRow{"TegakiShortRow", "TEGAKI.DAT", readTegakiDat, "2,1,1,0", noMessage},
        BadRow{"TegakiIndexPastTable", "TEGAKI.DAT", readTegakiDat, "1000001,1,1,0,0", outOfRangeMessage},
        BadRow{"TegakiPenPastByte", "TEGAKI.DAT", readTegakiDat, "2,256,1,0,0", outOfRangeMessage},
        BadRow{"TegakiCoordinateBeyondSingle", "TEGAKI.DAT", readTegakiDat, "2,1,1,1e40,0", outOfRangeMessage},
        BadRow{"TextExtraComma", "TEXT.DAT", readTextDat, " 2,0,0,a,b, 1", extraCommaMessage},
        BadRow{"TextMissingComma", "TEXT.DAT", readTextDat, " 2,0,0,a", missingCommaMessage},
        BadRow{"TextEmptyLine", "TEXT.DAT", readTextDat, "", missingCommaMessage},
        BadRow{"TextColourPastByte", "TEXT.DAT", readTextDat, " 2,0,0,a, 256", outOfRangeMessage}),
    [](const ::testing::TestParamInfo<BadRow>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(DatFiles, ExtraCommaMessageQuotesTheRow)
{
    EXPECT_EQ(extraCommaMessage(QStringLiteral("POINT.DAT"), u"1,a,b"),
              QStringLiteral("POINT.DATの「1,a,b」行データに余分なカンマ「,」が入っています。"
                             "エディタで直接修正してください。"));
    EXPECT_EQ(missingCommaMessage(QStringLiteral("TEXT.DAT"), u""),
              QStringLiteral("TEXT.DATの「」行データにカンマ「,」が不足しています。エディタで直接修正してください。"));
}

TEST_F(DatFiles, TheLastEntriesOfTheTablesAreTaken)
{
    writeSiteLines(QStringLiteral("POINT.DAT"), {"500000,last,,0,0,3"});
    writeSiteLines(QStringLiteral("TEGAKI.DAT"), {"1000000,3,1,0,0"});
    ASSERT_EQ(readPointDat(SiteFolder), ReadOutcome::Ok);
    ASSERT_EQ(readTegakiDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(PointName[500000], QStringLiteral("last"));
    EXPECT_EQ(TegakiCount, 1000000);
}

// A file with one row more than its table holds: that row stops the program
// with the table-full message, and the rows before it are taken back out.
struct OverflowRow {
    const char* name;
    const char* file;
    int top;                               // the last index of the table
    std::function<QString(int)> row;       // the file's row i
    ReadOutcome (*read)(const QString&);
    std::function<bool()> tableIsEmpty;    // no row of the file stays
};

class DatOverflow : public DatFiles, public ::testing::WithParamInterface<OverflowRow> {};

TEST_P(DatOverflow, TheRowBeyondTheTableStopsTheProgram)
{
    const OverflowRow& r = GetParam();
    QStringList lines;
    for (int i = 1; i <= r.top + 1; ++i)
        lines.append(r.row(i));
    writeSiteLines(QString::fromLatin1(r.file), lines);
    mScript->expectMessage(MsgResult::Ok, tableFullMessage(QString::fromLatin1(r.file), lines.last(), r.top));
    EXPECT_EQ(r.read(SiteFolder), ReadOutcome::StopProgram);
    EXPECT_TRUE(r.tableIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DatOverflow,
    ::testing::Values(
        OverflowRow{"text_30001st_row", "TEXT.DAT", kTxtTop,
                    [](int i) { return QStringLiteral(" %1,0,0,t%1, 1").arg(i); }, &readTextDat,
                    [] { return TxtCount == 0 && TxtString[1].isEmpty() && TxtString[kTxtTop].isEmpty(); }},
        OverflowRow{"line_500001st_row", "LINE.DAT", kLineTop,
                    [](int i) { return QStringLiteral("%1,1,0,0,1,1").arg(i); }, &readLineDat,
                    [] { return LineNext == 1 && LineColor[1] == 0 && LineColor[kLineTop] == 0; }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Rows a refused file wrote over rows another reader stored (the points of
// a map XML file, texts already there) get those rows back; its rows above
// them are emptied again, however often the file named them.
TEST_F(DatFiles, ARefusedFileGivesBackTheRowsItWroteOver)
{
    PointCount = 3;
    for (int i = 1; i <= 3; ++i) {
        PointName[i] = QStringLiteral("m%1").arg(i);
        PointX[i] = i;
        PointMark[i] = 1;
    }
    writeSiteLines(QStringLiteral("POINT.DAT"),
                   {"2,dat,,5,5,5", "7,dat7,,5,5,5", "2,again,,6,6,6", "7,again7,,6,6,6", "8,a,b,c,0,0,1"});
    mScript->expectMessage(MsgResult::Ok, extraCommaMessage(QStringLiteral("POINT.DAT"), u"8,a,b,c,0,0,1"));
    EXPECT_EQ(readPointDat(SiteFolder), ReadOutcome::StopProgram);
    EXPECT_EQ(PointCount, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(PointName[i], QStringLiteral("m%1").arg(i));
        EXPECT_EQ(PointX[i], double(i));
        EXPECT_EQ(PointMark[i], 1);
    }
    EXPECT_EQ(PointName[7], QString());
    EXPECT_EQ(PointMark[7], 0);

    TxtCount = 1;
    TxtString[1] = QStringLiteral("kept");
    TxtColor[1] = 4;
    writeSiteBytes(QStringLiteral("TEXT.DAT"), testsupport::cp932Lines({" 1,0,0,x, 1", " 2,0,0,y, 1"})
                                                   + QByteArray(platform::kMaxLineBytes + 1, 'a') + "\r\n");
    mScript->expectMessage(MsgResult::Ok, lineTooLongMessage(QStringLiteral("TEXT.DAT"), 3));
    EXPECT_EQ(readTextDat(SiteFolder), ReadOutcome::StopProgram);
    EXPECT_EQ(TxtCount, 1);
    EXPECT_EQ(TxtString[1], QStringLiteral("kept"));
    EXPECT_EQ(TxtColor[1], 4);
    EXPECT_EQ(TxtString[2], QString());
}

// A DAT file with a row its reader refuses (too many commas, a number out of
// range, a line longer than the reader takes) is said with its row, then the
// user chooses: No ends the reading and the program; Yes opens the site
// without that file's rows and reads the files after it. The file is then
// kept as it is: its writer never writes it in this run, not even when its
// table gets rows or the folder's files are all taken as the run's.
TEST_F(DatFiles, AFileWithARefusedRowIsSaidAndTheUserChoosesToEndOrGoOnWithoutIt)
{
    const QByteArray tooLong = QByteArray(platform::kMaxLineBytes + 1, 'a');
    const struct {
        const char* file;
        QByteArray bytes;
        QString said;
        WriteResult (*write)(const QString&);
        void (*addRow)();
    } rows[] = {
        {"TEXT.DAT", testsupport::cp932Lines({" 1,0,0,x, 1", " 2,0,0,y, 1"}) + " 3,0,0," + tooLong + ", 1\r\n",
         lineTooLongMessage(QStringLiteral("TEXT.DAT"), 3), writeTextDat,
         [] {
             TxtCount = 1;
             TxtString[1] = QStringLiteral("new");
         }},
        {"LINE.DAT", testsupport::cp932Lines({"1,1,0,0,1,1", "2,1,0,0,1,1,9"}),
         extraCommaMessage(QStringLiteral("LINE.DAT"), u"2,1,0,0,1,1,9"), writeLineDat,
         [] {
             LineNext = 2;
             LineX2[1] = 3.0;
         }},
        {"POINT.DAT", testsupport::cp932Lines({"1,a,,0,0,1", "600000,b,,0,0,1"}),
         outOfRangeMessage(QStringLiteral("POINT.DAT"), u"600000,b,,0,0,1"),
         [](const QString& folder) { return writePointDat(folder); },
         [] {
             PointCount = 1;
             PointMark[1] = 2;
         }},
    };
    const QByteArray goodPoints = testsupport::cp932Lines({"1,p,,0,0,1"});
    const QByteArray goodTexts = testsupport::cp932Lines({" 1,0,0,t, 0"});
    for (const auto& row : rows) {
        const QString name = QString::fromLatin1(row.file);
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(name.toStdString() + (answer == MsgResult::Yes ? ", goes on" : ", ends"));
            resetKeepingFolders();
            for (const char* other : {"POINT.DAT", "LINE.DAT", "TEGAKI.DAT", "TEXT.DAT"})
                QFile::remove(sitePath(QString::fromLatin1(other)));
            writeSiteBytes(QStringLiteral("POINT.DAT"), goodPoints);
            writeSiteBytes(QStringLiteral("TEXT.DAT"), goodTexts);
            writeSiteBytes(name, row.bytes);
            mScript->expectMessage(MsgResult::Ok, row.said);
            mScript->expectMessage(answer, openWithoutFileQuestion(name));
            const ReadOutcome outcome = readSiteDatFiles(SiteFolder);
            EXPECT_EQ(mScript->records().back().buttons, platform::MsgButtons::YesNo);
            if (answer == MsgResult::No) {
                EXPECT_EQ(outcome, ReadOutcome::StopProgram);
                EXPECT_FALSE(isKeptAsItIs(sitePath(name)));
                continue;
            }
            ASSERT_EQ(outcome, ReadOutcome::Ok);
            // The refused file gave nothing; the others were read.
            EXPECT_EQ(PointCount, name == u"POINT.DAT" ? 0 : 1);
            EXPECT_EQ(LineNext, 1);
            EXPECT_EQ(TxtCount, name == u"TEXT.DAT" ? 0 : 1);
            EXPECT_TRUE(isKeptAsItIs(sitePath(name)));
            EXPECT_FALSE(isAnotherSitesFile(sitePath(name))) << "the site's own file";
            row.addRow();
            EXPECT_EQ(row.write(SiteFolder).outcome, WriteOutcome::Skipped);
            noteDatFilesOfRun(SiteFolder);
            EXPECT_EQ(row.write(SiteFolder).outcome, WriteOutcome::Skipped);
            EXPECT_EQ(siteBytes(name), row.bytes);
            // Written elsewhere (an hour folder, a copy), the table's rows go
            // into that folder's file as ever.
            const QString elsewhere = workPath(QStringLiteral("copy/"));
            ASSERT_TRUE(QDir().mkpath(elsewhere));
            EXPECT_EQ(row.write(elsewhere).outcome, WriteOutcome::Written);
        }
    }
}

// A file that cannot be read whole (not a refused row) ends the reading at
// once, without the question.
TEST_F(DatFiles, ReadingOfTheSiteEndsAtAFileThatCannotBeOpened)
{
    writeSiteLines(QStringLiteral("POINT.DAT"), {"1,a,,0,0,1"});
    writeSiteLines(QStringLiteral("LINE.DAT"), {"1,1,0,0,1,1"});
    writeSiteLines(QStringLiteral("TEXT.DAT"), {" 1,0,0,t, 0"});
    const BrokenFile broken(sitePath(QStringLiteral("LINE.DAT")), std::nullopt);
    mScript->expectMessage(MsgResult::Ok, cannotOpenMessage(QStringLiteral("LINE.DAT")));
    EXPECT_EQ(readSiteDatFiles(SiteFolder), ReadOutcome::StopProgram);
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(TxtCount, 0);
}

// ---- what the end of the session counts -------------------------------------------

// The texts as the tables hold them.
std::vector<std::tuple<QString, float, float, int>> texts()
{
    std::vector<std::tuple<QString, float, float, int>> read;
    for (int i = 1; i <= TxtCount; ++i)
        read.emplace_back(TxtString[i], TxtX[i], TxtY[i], TxtColor[i]);
    return read;
}

// A DAT file with its reader, writer and key.
struct DatComparison {
    const char* file;
    ReadOutcome (*read)(const QString&);
    bool (*produce)(platform::ByteSink&);
    platform::TextFileComparison::LineKey key;
};

// What the writer writes of the tables the file `name` of folder reads as.
QByteArray writtenAfterReading(const DatComparison& dat, const QString& folder)
{
    GatheredBytes written;
    EXPECT_EQ(dat.read(folder), ReadOutcome::Ok);
    dat.produce(written);
    return written.gathered;
}

// The texts of a site read from its TEXT.DAT, written again by the writer,
// compared with another TEXT.DAT as the end of the session compares them:
// the same when the file's rows agree in what the reader takes from them,
// as the writer writes it. Every file found the same is written as the
// texts are; the index, blanks around the numbers, other forms of them,
// runs of half-width blanks in a text and rows of a blank text do not count.
// A full-width blank, a blank at a text's start (it stays, as one), another
// place or colour, and a row the reader refuses, do.
TEST_F(DatFiles, TheComparisonOfTextDatCountsWhatTheReaderTakes)
{
    const QStringList saved = {" 1,   1012.50,   2015.00,宅地, 12", " 2,      3.00,      4.00,面積  124.47㎡, 1",
                               " 3,      5.00,      6.00,　全角, 3"};
    const struct {
        const char* name;
        QStringList file;
        bool same;
    } rows[] = {
        {"as written after reading",
         {" 1,   1012.50,   2015.00,宅地, 12", " 2,      3.00,      4.00,面積 124.47㎡, 1", " 3,      5.00,      6.00,　全角, 3"},
         true},
        {"as saved, two blanks in a row", {" 1,   1012.50,   2015.00,宅地, 12", " 2,      3.00,      4.00,面積  124.47㎡, 1",
                                           " 3,      5.00,      6.00,　全角, 3"},
         true},
        {"other indexes, no blanks around numbers, more blanks",
         {"7,1012.50,2015.00,宅地,12", "7,3.00 ,4.00,面積     124.47㎡,1 ", "0,5.00,6.00,　全角,3"}, true},
        {"numbers in another form", {"1,1012.5,2015,宅地,12.0", "2,3.004,3.996,面積 124.47㎡,1", "3,5,6,　全角,3"}, true},
        {"rows of a blank text between and after",
         {" 1,   1012.50,   2015.00,宅地, 12", " 2,0,0,   , 5", " 3,      3.00,      4.00,面積 124.47㎡, 1",
          " 4,9,9,, 7", " 5,      5.00,      6.00,　全角, 3", " 6,1,1, , 1"},
         true},
        {"a blank before a text", {" 1,   1012.50,   2015.00, 宅地, 12", " 2,      3.00,      4.00,面積 124.47㎡, 1",
                                   " 3,      5.00,      6.00,　全角, 3"},
         false},
        {"two full-width blanks", {" 1,   1012.50,   2015.00,宅地, 12", " 2,      3.00,      4.00,面積 124.47㎡, 1",
                                   " 3,      5.00,      6.00,　　全角, 3"},
         false},
        {"another colour", {" 1,   1012.50,   2015.00,宅地, 13", " 2,      3.00,      4.00,面積 124.47㎡, 1",
                            " 3,      5.00,      6.00,　全角, 3"},
         false},
        {"another place", {" 1,   1012.51,   2015.00,宅地, 12", " 2,      3.00,      4.00,面積 124.47㎡, 1",
                           " 3,      5.00,      6.00,　全角, 3"},
         false},
        {"a text fewer", {" 1,   1012.50,   2015.00,宅地, 12", " 2,      3.00,      4.00,面積 124.47㎡, 1"}, false},
        {"a text more", {" 1,   1012.50,   2015.00,宅地, 12", " 2,      3.00,      4.00,面積 124.47㎡, 1",
                         " 3,      5.00,      6.00,　全角, 3", " 4,1,1,x, 1"},
         false},
    };
    const DatComparison textDat{"TEXT.DAT", readTextDat, produceTextDat, textDatRowAsRead};
    const QString other = sitePath(QStringLiteral("other")) + u'/';
    ASSERT_TRUE(QDir().mkpath(other));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The site as read from the file saved, and that file written again.
        resetKeepingFolders();
        OriginX = 1000.0;
        OriginY = 2000.0;
        writeSiteLines(QStringLiteral("TEXT.DAT"), saved);
        ASSERT_EQ(readTextDat(SiteFolder), ReadOutcome::Ok);
        const auto read = texts();
        ASSERT_EQ(std::get<0>(read.at(1)), QStringLiteral("面積 124.47㎡"));
        ASSERT_TRUE(testsupport::writeBytes(other + QStringLiteral("TEXT.DAT"), testsupport::cp932Lines(row.file)));
        platform::TextFileComparison comparison({other + QStringLiteral("TEXT.DAT")}, textDatRowAsRead);
        ASSERT_TRUE(produceTextDat(comparison));
        comparison.finish();
        EXPECT_EQ(comparison.same(0), row.same);

        // What the writer writes of what the reader makes of the other file.
        const QByteArray written = writtenAfterReading(textDat, SiteFolder);
        TxtCount = 0;
        EXPECT_EQ(writtenAfterReading(textDat, other) == written, row.same)
            << "written alike exactly when found the same";
    }
}

// A row the reader refuses (too few or too many fields, an empty line)
// never agrees with a row it reads, whatever its fields: the comparison
// finds such a file changed, so that the state kept is never one that
// cannot be opened.
TEST_F(DatFiles, ARowTheTextReaderRefusesNeverAgreesWithARowItReads)
{
    QByteArray mine;
    QByteArray theirs;
    const std::optional<QByteArrayView> read = textDatRowAsRead(" 1,1.00,2.00,a, 3", mine);
    ASSERT_TRUE(read.has_value());
    for (const char* refused : {",1.00,2.00,a", "1.00,2.00,a,3", " 1,1.00,2.00,a, 3,", "", ",,,,,"}) {
        SCOPED_TRACE(refused);
        const std::optional<QByteArrayView> key = textDatRowAsRead(refused, theirs);
        ASSERT_TRUE(key.has_value()) << "a refused row counts";
        EXPECT_NE(*key, *read);
    }
    EXPECT_FALSE(textDatRowAsRead(" 1,1.00,2.00,  , 3", theirs).has_value()) << "a blank text is passed over";
}

// The points, lines and strokes of a site read from their file, written
// again, compared with another file as the end of the session compares
// them: the same when the writer writes the same of what the reader takes
// from the other file, so that blanks around a number, another form of it,
// the index of LINE.DAT, a place that single precision cannot tell apart,
// the blanks of a point's name (the writer leaves them out), and empty lines
// and short rows (which the reader passes over) do not count. Another value
// does, and so does a row more.
TEST_F(DatFiles, TheComparisonOfThePointsLinesAndStrokesCountsWhatTheReaderTakes)
{
    const DatComparison points{"POINT.DAT", readPointDat, [](platform::ByteSink& out) { return producePointDat(out); },
                               pointDatRowAsRead};
    const DatComparison lines{"LINE.DAT", readLineDat, produceLineDat, lineDatRowAsRead};
    const DatComparison strokes{"TEGAKI.DAT", readTegakiDat, produceTegakiDat, tegakiDatRowAsRead};
    const QStringList savedPoints = {"1,境界1,済,1010.00,2010.00,2", "2,境界2,,1015.00,2040.00,3"};
    const QStringList savedLines = {"1,12,1000.00,2000.00,1025.00,2055.00", "2,4,1000.00,2000.00,1000.00,2030.00"};
    const QStringList savedStrokes = {"1,1,9,1005.00,2005.00", "2,2,9,17778216.00,2012.00"};
    const struct {
        const char* name;
        const DatComparison& dat;
        QStringList saved;
        QStringList file;
        bool same;
    } rows[] = {
        {"points as saved", points, savedPoints, savedPoints, true},
        {"points with blanks around the numbers", points, savedPoints,
         {" 1 ,境界1,済, 1010.00 ,2010.00 , 2", "2,境界2,,1015.00,  2040.00,3 "}, true},
        {"points in other number forms", points, savedPoints, {"1,境界1,済,1010,2010.0,2.0", "2,境界2,,1015.004,2039.996,3"},
         true},
        {"points with blanks in a name", points, savedPoints,
         {"1,境界 1,済  ,1010.00,2010.00,2", "2, 境界2,,1015.00,2040.00,3"}, true},
        {"points among empty lines and short rows", points, savedPoints,
         {"", "1,境界1,済,1010.00,2010.00,2", "3,境界3", "", "2,境界2,,1015.00,2040.00,3", ",,,"}, true},
        {"a point moved", points, savedPoints, {"1,境界1,済,1010.01,2010.00,2", "2,境界2,,1015.00,2040.00,3"}, false},
        {"a point of another mark", points, savedPoints, {"1,境界1,済,1010.00,2010.00,2", "2,境界2,,1015.00,2040.00,4"},
         false},
        {"a point renamed", points, savedPoints, {"1,境界1,未,1010.00,2010.00,2", "2,境界2,,1015.00,2040.00,3"}, false},
        {"a point more", points, savedPoints,
         {"1,境界1,済,1010.00,2010.00,2", "2,境界2,,1015.00,2040.00,3", "3,境界3,,1.00,2.00,2"}, false},
        {"lines with other indexes, blanks and number forms", lines, savedLines,
         {"7,12,1000,2000,1025.0,2055.001", "7, 4 , 1000.00 ,2000.00,1000.00,2030"}, true},
        {"lines among empty lines and short rows", lines, savedLines,
         {"1,12,1000.00,2000.00,1025.00,2055.00", "", "2,4,1000.00", "2,4,1000.00,2000.00,1000.00,2030.00"}, true},
        {"a line of another colour", lines, savedLines,
         {"1,12,1000.00,2000.00,1025.00,2055.00", "2,5,1000.00,2000.00,1000.00,2030.00"}, false},
        {"a line fewer", lines, savedLines, {"1,12,1000.00,2000.00,1025.00,2055.00"}, false},
        {"strokes with blanks and number forms", strokes, savedStrokes,
         {" 1,1, 9,1005,2005.0", "2,2,9,17778216.00,2012.00 "}, true},
        {"a stroke's place that single precision cannot tell apart", strokes, savedStrokes,
         {"1,1,9,1005.00,2005.00", "2,2,9,17778217.00,2012.00"}, true},
        {"strokes among empty lines and short rows", strokes, savedStrokes,
         {"1,1,9,1005.00,2005.00", "", "3,1", "2,2,9,17778216.00,2012.00"}, true},
        {"a stroke of another pen", strokes, savedStrokes, {"1,1,9,1005.00,2005.00", "2,1,9,17778216.00,2012.00"},
         false},
        {"a stroke moved", strokes, savedStrokes, {"1,1,9,1005.00,2005.01", "2,2,9,17778216.00,2012.00"}, false},
    };
    const QString other = sitePath(QStringLiteral("other")) + u'/';
    ASSERT_TRUE(QDir().mkpath(other));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = QString::fromLatin1(row.dat.file);
        // The site as read from the file saved, and that file written again.
        resetKeepingFolders();
        OriginX = 1000.0;
        OriginY = 2000.0;
        writeSiteLines(file, row.saved);
        ASSERT_TRUE(testsupport::writeBytes(other + file, testsupport::cp932Lines(row.file)));
        const QByteArray written = writtenAfterReading(row.dat, SiteFolder);
        platform::TextFileComparison comparison({other + file}, row.dat.key);
        ASSERT_TRUE(row.dat.produce(comparison));
        comparison.finish();
        EXPECT_EQ(comparison.same(0), row.same);

        // What the writer writes of what the reader makes of the other file.
        resetKeepingFolders();
        OriginX = 1000.0;
        OriginY = 2000.0;
        EXPECT_EQ(writtenAfterReading(row.dat, other) == written, row.same)
            << "written alike exactly when found the same";
    }
}

// A row the reader refuses (a field more; an index, a colour or a mark
// outside its table or type; a place beyond single precision) never agrees
// with a row it takes, whatever its fields: such a file is found changed,
// so that the state kept is never one that cannot be opened. A row it passes
// over has no key.
TEST_F(DatFiles, ARowTheReaderRefusesCountsWholeAndARowItPassesOverNotAtAll)
{
    const struct {
        const char* name;
        platform::TextFileComparison::LineKey key;
        const char* taken;
        std::vector<const char*> refused;
        std::vector<const char*> passedOver;
    } files[] = {
        {"POINT.DAT", pointDatRowAsRead, "1,a,b,1.00,2.00,3",
         {"1,a,b,1.00,2.00,3,", "0,a,b,1.00,2.00,3", "1,a,b,1.00,2.00,256", "x,a,b,1.00,2.00,3"},
         {"", "1,a,b,1.00,2.00", "1"}},
        {"LINE.DAT", lineDatRowAsRead, "1,3,1.00,2.00,3.00,4.00",
         {"1,3,1.00,2.00,3.00,4.00,", "1,300,1.00,2.00,3.00,4.00", ",3,1.00,2.00,3.00,4.00,5"},
         {"", "1,3,1.00,2.00,3.00", ","}},
        {"TEGAKI.DAT", tegakiDatRowAsRead, "1,1,9,1.00,2.00",
         {"1,1,9,1.00,2.00,", "1000001,1,9,1.00,2.00", "1,1,9,1e39,2.00", "1,256,9,1.00,2.00"},
         {"", "1,1,9,1.00"}},
    };
    QByteArray mine;
    QByteArray theirs;
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::optional<QByteArrayView> taken = file.key(file.taken, mine);
        ASSERT_TRUE(taken.has_value());
        for (const char* refused : file.refused) {
            SCOPED_TRACE(refused);
            const std::optional<QByteArrayView> key = file.key(refused, theirs);
            ASSERT_TRUE(key.has_value()) << "a refused row counts";
            EXPECT_EQ(*key, QByteArrayView(refused)) << "whole";
            EXPECT_NE(*key, *taken);
        }
        for (const char* passedOver : file.passedOver)
            EXPECT_FALSE(file.key(passedOver, theirs).has_value()) << passedOver;
    }
}

// ---- files that cannot be read whole ----------------------------------------------

// A DAT file whose reading breaks off (a USB stick pulled out) or that
// cannot be opened stops the program with a message naming it, so that no
// half-read site is opened and saved over the whole files.
TEST_F(DatFiles, AFileThatCannotBeReadWholeStopsTheProgram)
{
    const struct {
        const char* name;
        ReadOutcome (*read)(const QString&);
        QStringList rows;
    } files[] = {
        {"POINT.DAT", readPointDat, {"1,a,,1000.00,2000.00,1", "2,b,,1010.00,2010.00,2", "3,c,,1020.00,2020.00,3"}},
        {"LINE.DAT", readLineDat, {"1,1,0,0,1,1", "2,2,0,0,2,2", "3,3,0,0,3,3"}},
        {"TEGAKI.DAT", readTegakiDat, {"1,1,1,0.00,0.00", "2,2,1,1.00,1.00", "3,3,1,2.00,2.00"}},
        {"TEXT.DAT", readTextDat, {" 1,      0.00,      0.00,a, 1", " 2,      1.00,      1.00,b, 1"}},
    };
    for (const auto& file : files) {
        for (const bool opens : {true, false}) {
            const QString name = QString::fromLatin1(file.name);
            SCOPED_TRACE(name.toStdString() + (opens ? ", breaks off" : ", cannot be opened"));
            resetKeepingFolders();
            writeSiteLines(name, file.rows);
            const QByteArray bytes = siteBytes(name);
            const BrokenFile broken(sitePath(name), opens ? std::optional<qint64>(bytes.size() / 2) : std::nullopt);
            mScript->expectMessage(MsgResult::Ok, opens ? readErrorMessage(name) : cannotOpenMessage(name));
            EXPECT_EQ(file.read(SiteFolder), ReadOutcome::StopProgram);
            EXPECT_EQ(broken.opens(), 1);
            EXPECT_EQ(siteBytes(name), bytes);
        }
    }
}

TEST_F(DatFiles, ReadingOfTheSiteEndsAtAFileThatBreaksOff)
{
    writeSiteLines(QStringLiteral("POINT.DAT"), {"1,a,,0,0,1", "2,b,,0,0,1"});
    writeSiteLines(QStringLiteral("TEXT.DAT"), {" 1,0,0,t, 0"});
    const BrokenFile broken(sitePath(QStringLiteral("POINT.DAT")), 12);
    mScript->expectMessage(MsgResult::Ok, readErrorMessage(QStringLiteral("POINT.DAT")));
    EXPECT_EQ(readSiteDatFiles(SiteFolder), ReadOutcome::StopProgram);
    EXPECT_EQ(TxtCount, 0);
}

// ---- writing ------------------------------------------------------------------

void fillPoints()
{
    OriginX = 1000.0;
    OriginY = -2000.0;
    PointCount = 3;
    PointName[1] = QStringLiteral("境界 ①");
    PointName2[1] = QStringLiteral("済 ");
    PointX[1] = 234.5678;
    PointY[1] = -100.004;
    PointMark[1] = 2;
    PointName[3] = QStringLiteral("a,b");
    PointName2[3] = QStringLiteral("　全角");
    PointMark[3] = 118;
    // Deleted points after the count: written while their mark is above 101.
    PointName[4] = QStringLiteral("x,y");
    PointMark[4] = 105;
    PointMark[5] = 112;
    PointMark[6] = 101;
    PointMark[7] = 110;
}

TEST_F(DatFiles, PointWriterRowsAreExact)
{
    fillPoints();
    ASSERT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteBytes(QStringLiteral("POINT.DAT")),
              testsupport::cp932Lines({"1,境界①,済,1234.57,-2100.00,2", "3,ab,　全角,1000.00,-2000.00,118",
                                       "4,xy,,1000.00,-2000.00,105", "5,,,1000.00,-2000.00,112"}));
    // Commas leave the names of written points in the table too, but not of
    // the points after the count.
    EXPECT_EQ(PointName[3], QStringLiteral("ab"));
    EXPECT_EQ(PointName[4], QStringLiteral("x,y"));
    EXPECT_EQ(PointName[1], QStringLiteral("境界 ①")) << "blanks stay in the table";
}

TEST_F(DatFiles, BackupPointRowsIncludeEmptySlotsAndReadBackAlike)
{
    fillPoints();
    ASSERT_EQ(writePointDat(SiteFolder, PointRows::Backup).outcome, WriteOutcome::Written);
    const QStringList lines = siteLines(QStringLiteral("POINT.DAT"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QStringLiteral("2,,,1000.00,-2000.00,0"));
    resetKeepingFolders();
    OriginX = 1000.0;
    OriginY = -2000.0;
    ASSERT_EQ(readPointDat(SiteFolder), ReadOutcome::Ok);
    EXPECT_EQ(PointMark[2], 0);
    EXPECT_EQ(PointMark[5], 112);
    EXPECT_EQ(PointCount, 5);
}

// True when the work files at path and other, both of the name `name`,
// hold the same as their readers read them (workDigest) and both could be
// read: what the road back takes for the same work.
bool holdSameWork(const QString& path, const QString& other, const QString& name)
{
    const QByteArray digest = workDigest(path, name);
    return !digest.isEmpty() && digest == workDigest(other, name);
}

// What a POINT.DAT holds as the save writes it: the hour backup's file,
// with its empty slots, and the save's hold the same points; a point moved
// by a millimetre, or one more point, does not.
TEST_F(DatFiles, TheBackupsPointFileHoldsTheSameWorkAsTheSaves)
{
    fillPoints();
    const QString backup = workPath(QStringLiteral("backup/"));
    ASSERT_TRUE(QDir().mkpath(backup));
    ASSERT_EQ(writePointDat(backup, PointRows::Backup).outcome, WriteOutcome::Written);
    ASSERT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Written);
    const QString saved = sitePath(QStringLiteral("POINT.DAT"));
    const QString backedUp = backup + QStringLiteral("POINT.DAT");
    ASSERT_NE(testsupport::fileBytes(saved), testsupport::fileBytes(backedUp));
    EXPECT_TRUE(holdSameWork(saved, backedUp, QStringLiteral("POINT.DAT")));
    EXPECT_EQ(workDigest(saved, QStringLiteral("POINT.DAT")), workDigest(backedUp, QStringLiteral("POINT.DAT")));

    PointX[1] += 0.01;
    ASSERT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_FALSE(holdSameWork(saved, backedUp, QStringLiteral("POINT.DAT")));
    PointX[1] -= 0.01;
    PointCount = 2;
    PointMark[2] = 2;
    ASSERT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_FALSE(holdSameWork(saved, backedUp, QStringLiteral("POINT.DAT")));
}

// Files hold the same where their readers read the same, whatever blanks,
// number forms and line ends spell them: the rows of the tables, the
// values of the settings files, the parcel attributes without empty fields
// at a line's end; two missing files hold the same, one missing or one cut
// short by a line too long for its reader not.
TEST_F(DatFiles, WhatTwoFilesHoldIsComparedAsTheirReadersReadThem)
{
    const QString other = workPath(QStringLiteral("other/"));
    ASSERT_TRUE(QDir().mkpath(other));
    const auto write = [](const QString& path, const QByteArray& bytes) { ASSERT_TRUE(testsupport::writeBytes(path, bytes)); };
    const struct {
        const char* name;
        QByteArray here;
        QByteArray there;
        bool same;
    } rows[] = {
        {"LINE.DAT", testsupport::cp932Lines({"1,1,0,0,1,1"}), testsupport::cp932Lines({"7, 1, 0.00,0, 1.0,1.00"}), true},
        {"LINE.DAT", testsupport::cp932Lines({"1,1,0,0,1,1"}), testsupport::cp932Lines({"1,1,0,0,1,1.01"}), false},
        {"TEXT.DAT", testsupport::cp932Lines({" 1,0,0,a  b, 1"}), testsupport::cp932Lines({" 9,0.00,0.00,a b, 1"}), true},
        {"TEXT.DAT", testsupport::cp932Lines({" 1,0,0,a, 1"}), testsupport::cp932Lines({" 1,0,0,b, 1"}), false},
        {"tavelcor.jkn", testsupport::cp932Lines({"1", "a b"}), testsupport::cp932Lines({" 1", " a b "}), true},
        {"tavelcor.jkn", testsupport::cp932Lines({"1,2"}), testsupport::cp932Lines({"1", "2"}), true},
        {"tavelcor.jkn", testsupport::cp932Lines({"1", "a b"}), testsupport::cp932Lines({"1", "a  b"}), false},
        {"画地属性.txt", testsupport::cp932Lines({"101,101,宅地,,,,"}), testsupport::cp932Lines({"101,101,宅地"}), true},
        {"画地属性.txt", testsupport::cp932Lines({"101,101,宅地,,,,"}), testsupport::cp932Lines({"101,101,畑,,,,"}), false},
        {"TEXT.DAT", testsupport::cp932Lines({" 1,0,0,a, 1"}),
         " 1,0,0," + QByteArray(platform::kMaxLineBytes + 1, 'a') + ", 1\r\n", false},
    };
    for (const auto& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        SCOPED_TRACE(name.toStdString() + " " + row.there.left(40).toStdString());
        write(sitePath(name), row.here);
        write(other + name, row.there);
        EXPECT_EQ(holdSameWork(sitePath(name), other + name, name), row.same);
        EXPECT_EQ(holdSameWork(other + name, sitePath(name), name), row.same);
        QFile::remove(other + name);
        EXPECT_FALSE(holdSameWork(sitePath(name), other + name, name)) << "one file missing";
        QFile::remove(sitePath(name));
        EXPECT_TRUE(holdSameWork(sitePath(name), other + name, name)) << "both missing";
    }
}

// Whether start-up could read a DAT file, told without the tables: every
// refusal of its reader (a row of more fields, a TEXT.DAT row of fewer, a
// value outside its table or type, a line too long) makes it refused; a
// file that reads (rows passed over included), or none at all, does not.
// The tables stay as they were.
TEST_F(DatFiles, AFileItsReaderRefusesIsToldWithoutReadingItIntoTheTables)
{
    const QByteArray tooLong = QByteArray(platform::kMaxLineBytes + 1, 'a');
    const struct {
        const char16_t* file;
        QByteArray bytes;
        bool refused;
    } rows[] = {
        {sitefiles::kPointDat, testsupport::cp932Lines({"1,a,,0,0,1", "2,b,,0,0"}), false},
        {sitefiles::kPointDat, testsupport::cp932Lines({"1,a,,0,0,1", "600000,b,,0,0,1"}), true},
        {sitefiles::kPointDat, testsupport::cp932Lines({"1,a,,0,0,1,9"}), true},
        {sitefiles::kPointDat, testsupport::cp932Lines({"1,a,,0,0,300"}), true},
        {sitefiles::kLineDat, testsupport::cp932Lines({"1,1,0,0,1,1", ""}), false},
        {sitefiles::kLineDat, testsupport::cp932Lines({"1,1,0,0,1,1,9"}), true},
        {sitefiles::kTegakiDat, testsupport::cp932Lines({"1,1,9,1.00,2.00"}), false},
        {sitefiles::kTegakiDat, testsupport::cp932Lines({"1,1,9,1.00,2.00,7"}), true},
        {sitefiles::kTextDat, testsupport::cp932Lines({" 1,0,0,x, 1", " 2,0,0,  , 1"}), false},
        {sitefiles::kTextDat, testsupport::cp932Lines({" 1,0,0,x"}), true},
        {sitefiles::kTextDat, testsupport::cp932Lines({" 1,0,0,x, 1"}) + " 2,0,0," + tooLong + ", 1\r\n", true},
    };
    PointCount = 1;
    PointName[1] = QStringLiteral("kept");
    for (const auto& row : rows) {
        const QString name = sitefiles::name(row.file);
        SCOPED_TRACE(name.toStdString() + " " + row.bytes.left(40).toStdString());
        writeSiteBytes(name, row.bytes);
        EXPECT_EQ(datFileRefused(sitePath(name), row.file), row.refused);
        QFile::remove(sitePath(name));
        EXPECT_FALSE(datFileRefused(sitePath(name), row.file)) << "no file";
    }
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(PointName[1], QStringLiteral("kept"));
    EXPECT_EQ(TxtCount, 0);
    EXPECT_EQ(LineNext, 1);
}

TEST_F(DatFiles, LineWriterLeavesOutSegmentsWithoutLength)
{
    OriginX = 1.0;
    OriginY = 2.0;
    LineNext = 4;
    LineColor[1] = 12;
    LineX2[1] = 10.0;
    LineY2[1] = -10.005;
    LineX1[2] = 5.0;
    LineX2[2] = 5.0;
    LineColor[3] = 103;
    LineY2[3] = 1.0;
    ASSERT_EQ(writeLineDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteLines(QStringLiteral("LINE.DAT")),
              QStringList({"1,12,1.00,2.00,11.00,-8.01", "3,103,1.00,2.00,1.00,3.00"}));
}

TEST_F(DatFiles, TegakiWriterWritesEveryVertex)
{
    OriginY = 0.5;
    TegakiCount = 2;
    TegakiPen[1] = 1;
    TegakiColor[1] = 12;
    TegakiX[1] = 1.25F;
    TegakiY[1] = -3.0F;
    ASSERT_EQ(writeTegakiDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteLines(QStringLiteral("TEGAKI.DAT")),
              QStringList({"1,1,12,1.25,-2.50", "2,0,0,0.00,0.50"}));
}

TEST_F(DatFiles, TextWriterKeepsBlanksAndWidths)
{
    OriginX = 1000.0;
    TxtCount = 2;
    TxtX[1] = 234.567F;
    TxtY[1] = -12.0F;
    TxtString[1] = QStringLiteral("宅地 畑");
    TxtColor[1] = 12;
    TxtString[2] = QStringLiteral("a,b\r\nc");
    TxtColor[2] = 104;
    ASSERT_EQ(writeTextDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteLines(QStringLiteral("TEXT.DAT")),
              QStringList({" 1,   1234.57,    -12.00,宅地 畑, 12", " 2,   1000.00,      0.00,a_b c, 104"}));
}

// A text as long as the files keep it (the text panel's limit) is written
// and read back whole, also with coordinates far from the origin; a row
// longer than the readers take is never written: the writer fails, naming
// the row, and the old file stays. The same holds for every DAT file.
TEST_F(DatFiles, NoRowIsWrittenThatTheReaderWouldRefuse)
{
    const QByteArray old = testsupport::cp932Lines({" 1,0,0,old, 1"});
    const QString atTheLimit = QString(kMaxTextBytes / 2, u'宅');
    OriginX = -1.0e12;
    TxtCount = 2;
    TxtString[1] = QStringLiteral("short");
    TxtString[2] = atTheLimit;
    TxtX[2] = -3.0e38F;
    TxtColor[2] = 112;
    ASSERT_EQ(writeTextDat(SiteFolder).outcome, WriteOutcome::Written);
    resetKeepingFolders();
    OriginX = -1.0e12;
    ASSERT_EQ(readTextDat(SiteFolder), ReadOutcome::Ok);
    ASSERT_EQ(TxtCount, 2);
    EXPECT_EQ(TxtString[2], atTheLimit);
    EXPECT_EQ(TxtColor[2], 112);

    const struct {
        const char* file;
        void (*fill)();
        WriteResult (*write)(const QString&);
        qint64 row;
    } rows[] = {
        {"TEXT.DAT",
         [] {
             TxtCount = 3;
             TxtString[2] = QString(platform::kMaxLineBytes, u'a');
         },
         writeTextDat, 2},
        {"POINT.DAT",
         [] {
             PointCount = 2;
             PointMark[1] = PointMark[2] = 1;
             PointName2[1] = QString(platform::kMaxLineBytes / 2, u'済');
         },
         [](const QString& folder) { return writePointDat(folder); }, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString name = QString::fromLatin1(row.file);
        resetKeepingFolders();
        QFile::remove(sitePath(QStringLiteral("TEXT.DAT")));
        writeSiteBytes(name, old);
        row.fill();
        const WriteResult result = row.write(SiteFolder);
        EXPECT_EQ(result.outcome, WriteOutcome::Failed);
        EXPECT_EQ(result.error, lineTooLongToWriteMessage(row.row));
        EXPECT_EQ(siteBytes(name), old);
        EXPECT_EQ(QDir(mSite.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }
}

// The formatter keeps the rightmost 10 characters; a coordinate of eleven
// characters would lose its leading digit. The writers keep the number whole.
TEST_F(DatFiles, WritersNeverCutLongCoordinates)
{
    PointCount = 1;
    PointMark[1] = 2;
    PointX[1] = 12345678.9;
    PointY[1] = -1234567.891;
    TxtCount = 1;
    TxtString[1] = QStringLiteral("t");
    TxtX[1] = -1000000.0F;
    ASSERT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Written);
    ASSERT_EQ(writeTextDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteLines(QStringLiteral("POINT.DAT")), QStringList({"1,,,12345678.90,-1234567.89,2"}));
    EXPECT_EQ(siteLines(QStringLiteral("TEXT.DAT")), QStringList({" 1,-1000000.00,      0.00,t, 0"}));
}

// Numbers of 36 and more integer digits were written as their last 40
// characters: sign and leading digits lost, the value changed at every save.
// Read from a file ("1D99" is how the other program wrote 1E99), saved, read
// back and saved again, every value stays and the second file is the first.
TEST_F(DatFiles, HugeCoordinatesSurviveEverySave)
{
    const char* rows[] = {"1,P,,-1D99,5,2", "2,Q,,1E35,-123456789012345678901234567890123456,3",
                          "3,R,,-1.7976931348623157E308,1.7976931348623157E308,4"};
    const double expected[][2] = {{-1e99, 5.0},
                                  {1e35, -123456789012345678901234567890123456.0},
                                  {-1.7976931348623157e308, 1.7976931348623157e308}};
    writeSiteLines(QStringLiteral("POINT.DAT"), {rows[0], rows[1], rows[2]});
    ASSERT_EQ(readPointDat(SiteFolder), ReadOutcome::Ok);
    ASSERT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Written);
    const QStringList firstSave = siteLines(QStringLiteral("POINT.DAT"));
    resetKeepingFolders();
    ASSERT_EQ(readPointDat(SiteFolder), ReadOutcome::Ok);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(PointX[i], expected[i - 1][0]) << i;
        EXPECT_EQ(PointY[i], expected[i - 1][1]) << i;
    }
    ASSERT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Written);
    EXPECT_EQ(siteLines(QStringLiteral("POINT.DAT")), firstSave);
    // The exact value of the double nearest 1E99, all 99 integer digits.
    EXPECT_EQ(firstSave.value(0),
              QStringLiteral("1,P,,-999999999999999967336168804116691273849533185806555472917961779471295845921727862"
                             "608739868455469056.00,5.00,2"));
}

// A table emptied in the run (its rows undone) empties the file it was read
// from or written to, so that the site read back holds none of the rows
// taken away. A file the run never read (another folder's), one whose
// reading gave no row, and one removed since stay as they are.
TEST_F(DatFiles, AnEmptiedTableEmptiesOnlyTheFilesOfItsRows)
{
    const struct {
        const char* name;
        ReadOutcome (*read)(const QString&);
        WriteResult (*write)(const QString&);
        void (*empty)();
        QString row;
        QString passedOver;  // a row the reader takes nothing from
    } files[] = {
        {"POINT.DAT", readPointDat, [](const QString& f) { return writePointDat(f); }, [] { PointCount = 0; },
         "1,a,,1000.00,2000.00,2", "1,a,,1000.00,2000.00"},
        {"LINE.DAT", readLineDat, writeLineDat, [] { LineNext = 1; }, "1,3,0.00,0.00,1.00,1.00", "1,3,0,0,1"},
        {"TEGAKI.DAT", readTegakiDat, writeTegakiDat, [] { TegakiCount = 0; }, "1,1,2,0.00,0.00", "1,1,2,0"},
        {"TEXT.DAT", readTextDat, writeTextDat, [] { TxtCount = 0; }, " 1,      0.00,      0.00,a, 1",
         " 1,      0.00,      0.00,  , 1"},
    };
    const QString written = sitePath(QStringLiteral("written"));
    const QString other = sitePath(QStringLiteral("other"));
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString name = QString::fromLatin1(file.name);
        const QByteArray rows = testsupport::cp932Lines({file.row});
        resetKeepingFolders();
        ASSERT_TRUE(QDir().mkpath(written));
        ASSERT_TRUE(QDir().mkpath(other));
        ASSERT_TRUE(testsupport::writeBytes(other + u'/' + name, rows));

        // Read with its row, the table emptied: the file is emptied.
        writeSiteBytes(name, rows);
        ASSERT_EQ(file.read(SiteFolder), ReadOutcome::Ok);
        file.empty();
        EXPECT_EQ(file.write(SiteFolder).outcome, WriteOutcome::Written);
        EXPECT_EQ(siteBytes(name), QByteArray());

        // Written with a row (into another folder), the table emptied: that
        // file is emptied too; the file the run never read stays.
        writeSiteBytes(name, rows);
        ASSERT_EQ(file.read(SiteFolder), ReadOutcome::Ok);
        ASSERT_EQ(file.write(written).outcome, WriteOutcome::Written);
        ASSERT_FALSE(testsupport::fileBytes(written + u'/' + name).isEmpty());
        file.empty();
        EXPECT_EQ(file.write(written).outcome, WriteOutcome::Written);
        EXPECT_EQ(testsupport::fileBytes(written + u'/' + name), QByteArray());
        EXPECT_EQ(file.write(other).outcome, WriteOutcome::Skipped);
        EXPECT_EQ(testsupport::fileBytes(other + u'/' + name), rows);

        // A file of the run removed since is not made again.
        ASSERT_TRUE(QFile::remove(written + u'/' + name));
        EXPECT_EQ(file.write(written).outcome, WriteOutcome::Skipped);
        EXPECT_FALSE(QFileInfo::exists(written + u'/' + name));

        // A file read without a row taken stays, its passed-over row too.
        resetKeepingFolders();
        writeSiteLines(name, {file.passedOver});
        const QByteArray passedOver = siteBytes(name);
        ASSERT_EQ(file.read(SiteFolder), ReadOutcome::Ok);
        file.empty();
        EXPECT_EQ(file.write(SiteFolder).outcome, WriteOutcome::Skipped);
        EXPECT_EQ(siteBytes(name), passedOver);
    }
}

// The files of the run are known however their paths are spelt: a file read
// through a link to its folder is emptied when written through the real
// path, or with its name in other letters; a folder spelt through a link and
// ".." that only looks like the site folder when its path is cleaned is
// another folder, whose file stays.
TEST_F(DatFiles, AFileOfTheRunIsKnownHoweverItsPathIsSpelt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString real = root.filePath(QStringLiteral("genba"));
    const QString deep = root.filePath(QStringLiteral("deep"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("/genba")));
    ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("/sub")));
    ASSERT_TRUE(QFile::link(real, root.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(deep + QStringLiteral("/sub"), root.filePath(QStringLiteral("lnk"))));
    const QByteArray oneText = testsupport::cp932Lines({" 1,      0.00,      0.00,a, 1"});
    const struct {
        const char* name;
        QString readFrom;  // the folder as start-up spells it
        QString writeTo;   // the folder as the save spells it
        QString file;      // the file that the save must empty, or leave
        bool emptied;
    } rows[] = {
        {"read through a link, saved through the real path", root.filePath(QStringLiteral("link/")), real + u'/',
         real + QStringLiteral("/TEXT.DAT"), true},
        {"read through the real path, saved through the link", real + u'/',
         root.filePath(QStringLiteral("link/")), real + QStringLiteral("/TEXT.DAT"), true},
        {"the name in other letters", real + u'/', real + u'/', real + QStringLiteral("/text.dat"), true},
        {"a link and '..' spelling the site folder's path", real + u'/',
         root.filePath(QStringLiteral("lnk/../genba/")), deep + QStringLiteral("/genba/TEXT.DAT"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        resetKeepingFolders();
        for (const QString& stale : {real + QStringLiteral("/TEXT.DAT"), real + QStringLiteral("/text.dat")})
            QFile::remove(stale);
        ASSERT_TRUE(testsupport::writeBytes(row.file, oneText));
        if (!row.emptied) {
            ASSERT_TRUE(testsupport::writeBytes(real + QStringLiteral("/TEXT.DAT"), oneText));
        }
        ASSERT_EQ(readTextDat(row.readFrom), ReadOutcome::Ok);
        ASSERT_EQ(TxtCount, 1);
        TxtCount = 0;
        EXPECT_EQ(writeTextDat(row.writeTo).outcome, row.emptied ? WriteOutcome::Written : WriteOutcome::Skipped);
        EXPECT_EQ(testsupport::fileBytes(row.file), row.emptied ? QByteArray() : oneText);
        EXPECT_EQ(QDir(QFileInfo(row.file).path()).entryList(QDir::Files).size(), 1) << "no second file";
    }
}

// Files the run never read nor wrote stay as they are under empty tables.
TEST_F(DatFiles, EmptyTablesLeaveTheOldFiles)
{
    const QByteArray old = testsupport::cp932Lines({"old"});
    for (const char* name : {"POINT.DAT", "LINE.DAT", "TEGAKI.DAT", "TEXT.DAT"})
        writeSiteBytes(QString::fromLatin1(name), old);
    EXPECT_EQ(writePointDat(SiteFolder).outcome, WriteOutcome::Skipped);
    EXPECT_EQ(writeLineDat(SiteFolder).outcome, WriteOutcome::Skipped);
    EXPECT_EQ(writeTegakiDat(SiteFolder).outcome, WriteOutcome::Skipped);
    EXPECT_EQ(writeTextDat(SiteFolder).outcome, WriteOutcome::Skipped);
    for (const char* name : {"POINT.DAT", "LINE.DAT", "TEGAKI.DAT", "TEXT.DAT"})
        EXPECT_EQ(siteBytes(QString::fromLatin1(name)), old) << name;
}

// A folder copied from Windows may hold "point.dat": the writer replaces that
// file instead of putting a second "POINT.DAT" beside it, which the reader
// might not pick.
TEST_F(DatFiles, WriterReplacesTheFileOfAnyCase)
{
    writeSiteLines(QStringLiteral("point.dat"), {"1,old,,0,0,1"});
    PointCount = 1;
    PointName[1] = QStringLiteral("new");
    PointMark[1] = 3;
    const WriteResult result = writePointDat(SiteFolder);
    ASSERT_EQ(result.outcome, WriteOutcome::Written);
    EXPECT_EQ(QFileInfo(result.path).fileName(), QStringLiteral("point.dat"));
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("POINT.DAT"))));
    EXPECT_EQ(siteLines(QStringLiteral("point.dat")), QStringList({"1,new,,0.00,0.00,3"}));
}

TEST_F(DatFiles, WriterFailureKeepsWhatIsThere)
{
    ASSERT_TRUE(QDir(mSite.path()).mkdir(QStringLiteral("TEGAKI.DAT")));
    TegakiCount = 1;
    const WriteResult result = writeTegakiDat(SiteFolder);
    EXPECT_EQ(result.outcome, WriteOutcome::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(QFileInfo(sitePath(QStringLiteral("TEGAKI.DAT"))).isDir());
    EXPECT_EQ(writePointDat(mSite.path() + QStringLiteral("/missing/")).outcome, WriteOutcome::Skipped);
    PointCount = 1;
    EXPECT_EQ(writePointDat(mSite.path() + QStringLiteral("/missing/")).outcome, WriteOutcome::Failed);
}

// The disk fills while the points are written: the save reports it and the
// old file stays whole, with no temporary file beside it.
TEST_F(DatFiles, AFullDiskKeepsTheOldFile)
{
    const QByteArray old = testsupport::cp932Lines({"1,old,,0.00,0.00,1"});
    writeSiteBytes(QStringLiteral("POINT.DAT"), old);
    PointCount = 200;
    for (int i = 1; i <= PointCount; ++i) {
        PointName[i] = QStringLiteral("P%1").arg(i);
        PointMark[i] = 1;
    }
    WriteResult result;
    {
        const testing_support::ScopedFileSizeLimit limit(1000);  // 200 rows are about 4 KB
        ASSERT_TRUE(limit.isActive());
        result = writePointDat(SiteFolder);
    }
    EXPECT_EQ(result.outcome, WriteOutcome::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(siteBytes(QStringLiteral("POINT.DAT")), old);
    EXPECT_EQ(QDir(mSite.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("POINT.DAT")});
}

}  // namespace
}  // namespace tavelcor
