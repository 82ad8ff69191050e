// SPDX-License-Identifier: LicenseRef-Tavelcor
// The DAT files of a site folder: POINT.DAT (observation points), LINE.DAT
// (line segments), TEGAKI.DAT (hand-stroke vertices) and TEXT.DAT (texts).
//
// CP932 text, CR LF lines, comma-separated without quoting. Coordinates are
// absolute in the files (the stored plot value plus OriginX for X/north,
// OriginY for Y/east) and written in the fixed form: FormatFixed with width
// 10 and 2 decimals. Rows:
//   POINT.DAT   index,name,name2,X,Y,mark            every blank removed
//   LINE.DAT    index,colour,X1,Y1,X2,Y2             every blank removed
//   TEGAKI.DAT  index,pen,colour,X,Y                 every blank removed
//   TEXT.DAT     index,    X,    Y,text, colour      blanks kept: index and
//               colour in the signed-blank form (" 12"), X and Y 10 wide
// Example rows: "3,境界①,済,-1234.56,2345.67,102" and
// " 1,  -1234.56,   2345.67,宅地, 12".
//
// Reading (start-up, folder = SiteFolder): a row with more fields than its
// layout (and a TEXT.DAT row with fewer) is refused with a message naming
// the file and the row; shorter POINT/LINE/TEGAKI rows and empty lines are
// passed over. A row whose index or byte field lies outside its table or
// type is refused the same way (the message names the file and the row): the
// tables are never written outside their bounds; so is a line longer than
// the reader takes (platform::kMaxLineBytes, named by its number). A file
// that is there but cannot be opened, or whose reading fails part-way (a USB
// stick pulled out), stops the program with a message naming it, so that no
// half-read site is opened and later saved over the whole files. A file that
// stops its reader leaves no row in the tables: the rows it gave before are
// taken back. File names are matched without regard to case.
//
// Writing: each file is written whole and atomically (a temporary file in the
// folder renamed over the old one), with rows when its table holds
// something. A row longer than the readers take is never written: the
// writer fails, naming the row, and the old file stays (sitetext::LineBlock).
// A file the run keeps as it is (start-up could not read it, and the site
// was opened without it) is never written (Skipped). An empty table writes
// no rows: a file that holds rows of this run (the readers took rows from
// it, or a writer wrote it: the save, the hour backup or a session copy;
// files_of_run.h) is emptied (0 bytes, Written), so that a site read back
// holds nothing the run took away, such as a text added, saved and undone;
// any other file stays as it is (Skipped): one the run never read nor
// wrote, such as the file an earlier run left in an hour folder. This is the
// one rule for every writer of the DAT files.
#pragma once

#include "main/core/site/site_file_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {
class ByteSink;
}  // namespace platform

namespace tavelcor {

// The fixed form of the coordinates in POINT.DAT, LINE.DAT, TEGAKI.DAT and
// TEXT.DAT: FormatFixed with this width and these decimals.
inline constexpr int kDatFixedWidth = 10;
inline constexpr int kDatFixedDecimals = 2;

// POINT.DAT: row i goes to point i (1..500000; no renumbering); names lose
// trailing blanks; PointMark is the mark rounded to a byte (halves to even).
// PointCount becomes the largest index seen (it only grows).
ReadOutcome readPointDat(const QString& folder);

// LINE.DAT, read only while no line is loaded (LineNext below 2; otherwise
// Ok without reading): rows become lines 1, 2, ... in file order (the index
// field is ignored), at most 500000; LineNext = rows + 1.
ReadOutcome readLineDat(const QString& folder);

// TEGAKI.DAT: row i goes to vertex i (1..1000000); pen and colour are bytes;
// X and Y single precision. TegakiCount becomes the largest index seen.
ReadOutcome readTegakiDat(const QString& folder);

// TEXT.DAT: rows whose text is blank are passed over; the others become texts
// 1, 2, ... in file order (at most 30000); every run of blanks in a text
// becomes one blank. TxtCount becomes the number of rows taken (it only
// grows).
ReadOutcome readTextDat(const QString& folder);

// Each reader above gives Ok, Missing, or StopProgram for a file refused or
// unreadable (said), with the tables as they were before the file.

// The DAT files as start-up reads them: POINT.DAT, LINE.DAT (only while no
// line is loaded), TEGAKI.DAT, TEXT.DAT, in this order; a missing file is
// skipped. A file with a row its reader refuses is said, then the user is
// asked (openWithoutFileQuestion): No ends the reading with StopProgram;
// Yes goes on without that file's rows, and the file is kept as it is
// (files_of_run.h: no writer of the run writes it). A file that cannot be
// opened or read whole gives StopProgram at once. Ok otherwise.
ReadOutcome readSiteDatFiles(const QString& folder);

// Which points POINT.DAT holds.
enum class PointRows {
    Save,    // the save command: points 1..PointCount whose mark is not 0
    Backup,  // the hourly backup: every point 1..PointCount, empty slots too
};

// POINT.DAT when PointCount >= 1 (else emptied or kept, see above): points
// 1..PointCount as rows says (their commas removed from PointName and
// PointName2 in the table itself first), then the points after PointCount
// as long as their mark is above 101 (deleted points of symbol 2 and up;
// their names keep their commas in the table but not in the file).
WriteResult writePointDat(const QString& folder, PointRows rows = PointRows::Save);

// LINE.DAT when LineNext > 1 (else emptied or kept, see above): lines
// 1..LineNext - 1 except those whose two ends coincide; the index field is
// the line's index (gaps may show).
WriteResult writeLineDat(const QString& folder);

// TEGAKI.DAT when TegakiCount > 0 (else emptied or kept, see above): every
// vertex 1..TegakiCount, deleted ones included.
WriteResult writeTegakiDat(const QString& folder);

// TEXT.DAT when TxtCount > 0 (else emptied or kept, see above): every text
// 1..TxtCount, deleted ones included. A comma in a text is written as "_"
// and a line break as a blank.
WriteResult writeTextDat(const QString& folder);

// The writer above of the DAT file `name` (POINT.DAT, LINE.DAT, TEGAKI.DAT
// or TEXT.DAT; rows for POINT.DAT), for the writers that go through the
// list of the files a save writes (site_files.h). Any other name fails with
// nothing written.
WriteResult writeDatFile(const char16_t* name, const QString& folder, PointRows rows = PointRows::Save);

// The bytes each writer above writes, given to out instead of a file (to
// compare them with a file that exists, platform::TextFileComparison), with
// the same changes of the tables; false, giving nothing, when the writer
// writes no file (its table is empty).
bool producePointDat(platform::ByteSink& out, PointRows rows = PointRows::Save);
bool produceLineDat(platform::ByteSink& out);
bool produceTegakiDat(platform::ByteSink& out);
bool produceTextDat(platform::ByteSink& out);

// What the readers take from a row (its bytes), as keys of
// platform::TextFileComparison (scratch holds a key made anew): the values
// the reader keeps, each written as the file's writer writes it again, so
// that files whose keys agree read alike and are written alike. Blanks around
// a number and another form of it ("1010.0", " 1010.004") do not count: the
// coordinates count as the table keeps them (in single precision for
// TEGAKI.DAT and TEXT.DAT, minus the site origin) and as the writer writes
// them back (two decimals, plus the origin). nullopt for a row the reader
// passes over: an empty line or a row of fewer fields (POINT.DAT, LINE.DAT,
// TEGAKI.DAT) and a row of a blank text (TEXT.DAT). A row that stops the
// reader (more fields, a TEXT.DAT row of fewer, an index or a byte outside
// its table or type, a coordinate beyond single precision) counts whole, and
// never agrees with a row the reader takes.
// POINT.DAT: index, the names without their blanks (as the writer writes
// them), X, Y, mark.
std::optional<QByteArrayView> pointDatRowAsRead(QByteArrayView row, QByteArray& scratch);
// LINE.DAT: all but the index, which the reader passes over (it numbers the
// rows in file order); none for a line whose two ends lie on one spot as
// the table keeps them (a line shorter than the file's decimals show), which
// the writer leaves out.
std::optional<QByteArrayView> lineDatRowAsRead(QByteArrayView row, QByteArray& scratch);
// TEGAKI.DAT: index, pen, colour, X, Y.
std::optional<QByteArrayView> tegakiDatRowAsRead(QByteArrayView row, QByteArray& scratch);
// TEXT.DAT: X, Y, the text with each run of blanks made one, the colour; the
// index is passed over.
std::optional<QByteArrayView> textDatRowAsRead(QByteArrayView row, QByteArray& scratch);
// POINT.DAT as the save writes it: as pointDatRowAsRead, but a row of an
// empty slot (mark 0), which an hour backup writes and the save leaves out
// (both read back as the same points), is passed over.
std::optional<QByteArrayView> pointDatRowAsSaved(QByteArrayView row, QByteArray& scratch);

// True when the DAT file `name` (POINT.DAT, LINE.DAT, TEGAKI.DAT or
// TEXT.DAT) at path holds what its reader refuses (a row of more fields, a
// TEXT.DAT row of fewer, a value outside its table or type, more rows than
// its table takes, a line over 1 MB): start-up could open the site only
// without it. False for a file that reads, or that is not there or cannot
// be opened.
bool datFileRefused(const QString& path, const char16_t* name);

}  // namespace tavelcor
