// SPDX-License-Identifier: LicenseRef-Tavelcor
// Writers of POINT.DAT, LINE.DAT, TEGAKI.DAT and TEXT.DAT.
#include "main/core/site/dat_files.h"

#include "main/core/site/files_of_run.h"
#include "main/core/site/line_length.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_text.h"
#include "main/core/state/site_tables.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tavelcor {
namespace {

// The fixed form with its leading blanks (TEXT.DAT).
void appendFixed(sitetext::LineBlock& row, double value)
{
    row.appendFixed(value, kDatFixedWidth, kDatFixedDecimals);
}

// The fixed forms of a pair of coordinates without blanks (the rows that
// lose every blank): "x,y".
void appendFixedPairCompact(sitetext::LineBlock& row, double x, double y)
{
    row.appendFixedPairTrimmed<kDatFixedDecimals>(x, y, kDatFixedWidth);
}

// True when name holds a comma: names are short, and a plain loop over them
// costs less than a call.
bool holdsComma(QStringView name)
{
    for (const char16_t c : std::u16string_view(name.utf16(), static_cast<std::size_t>(name.size()))) {
        if (c == u',')
            return true;
    }
    return false;
}

// Removes the commas of the name in row i of a table of names in the table
// itself (the saved name and the kept one then agree). A name without one
// is only read, so the table counts no change for it.
template <typename Names>
void removeCommas(Names& names, std::int32_t i)
{
    if (holdsComma(std::as_const(names)[i]))
        names[i].remove(u',');
}

// The rows of POINT.DAT, LINE.DAT and TEGAKI.DAT hold no blank at all: names
// lose theirs (and any comma or line break), numbers their leading blanks.
void pointRow(sitetext::LineBlock& row, std::int32_t i)
{
    row.appendInt(i);
    row << ',';
    row.appendCompact(std::as_const(PointName)[i]);
    row << ',';
    row.appendCompact(std::as_const(PointName2)[i]);
    row << ',';
    appendFixedPairCompact(row, std::as_const(PointX)[i] + OriginX, std::as_const(PointY)[i] + OriginY);
    row << ',';
    row.appendInt(std::as_const(PointMark)[i]);
}

void lineRow(sitetext::LineBlock& row, std::int32_t i)
{
    row.appendInt(i);
    row << ',';
    row.appendInt(std::as_const(LineColor)[i]);
    row << ',';
    appendFixedPairCompact(row, std::as_const(LineX1)[i] + OriginX, std::as_const(LineY1)[i] + OriginY);
    row << ',';
    appendFixedPairCompact(row, std::as_const(LineX2)[i] + OriginX, std::as_const(LineY2)[i] + OriginY);
}

void tegakiRow(sitetext::LineBlock& row, std::int32_t i)
{
    row.appendInt(i);
    row << ',';
    row.appendInt(std::as_const(TegakiPen)[i]);
    row << ',';
    row.appendInt(std::as_const(TegakiColor)[i]);
    row << ',';
    appendFixedPairCompact(row, double(std::as_const(TegakiX)[i]) + OriginX,
                           double(std::as_const(TegakiY)[i]) + OriginY);
}

// Index and colour in the signed-blank form (" 12"): both are never negative.
void textRow(sitetext::LineBlock& row, std::int32_t i)
{
    row << ' ';
    row.appendInt(i);
    row << ',';
    appendFixed(row, double(std::as_const(TxtX)[i]) + OriginX);
    row << ',';
    appendFixed(row, double(std::as_const(TxtY)[i]) + OriginY);
    row << ',';
    row.appendField(std::as_const(TxtString)[i]);
    row << ',';
    row << ' ';
    row.appendInt(std::as_const(TxtColor)[i]);
}

// Whether each file is written with rows: only when its table holds
// something (an empty table writes no rows; see writeProduced).
bool writesPoints()
{
    return PointCount >= 1;
}

bool writesLines()
{
    return LineNext > 1;
}

bool writesStrokes()
{
    return TegakiCount > 0;
}

bool writesTexts()
{
    return TxtCount > 0;
}

// Gives rows 1..min(count, top) of a table to out, one fillRow(row, i)
// each, leaving out the rows leftOut(i) names.
template <typename FillRow, typename LeftOut>
void produceRows(platform::ByteSink& out, std::int32_t count, std::int32_t top, FillRow fillRow, LeftOut leftOut)
{
    sitetext::LineBlock lines(out);
    const std::int32_t last = std::min(count, top);
    for (std::int32_t i = 1; i <= last; ++i) {
        if (leftOut(i))
            continue;
        fillRow(lines, i);
        lines.endLine();
    }
    lines.flush();
}

bool noRowLeftOut(std::int32_t)
{
    return false;
}

// Writes the file `name` of folder with what produce gives a writer, when
// `written` (its table holds rows). An empty table writes no rows: a file
// there that holds rows of this run is emptied, so that the rows the run
// took away do not come back; any other file stays (Skipped). A file the
// run keeps as it is (start-up could not read it whole) is never written.
template <typename Produce>
WriteResult writeProduced(const QString& folder, const QString& name, bool written, Produce produce)
{
    const QString path = sitetext::siteFile(folder, name);
    if (isKeptAsItIs(path))
        return {WriteOutcome::Skipped, path, {}};
    if (!written && !(holdsRowsOfRun(path) && platform::fileExists(path)))
        return {WriteOutcome::Skipped, path, {}};
    platform::TextFileWriter out(path);
    if (written)
        produce(out);
    WriteResult result = sitetext::commitFile(out, path);
    if (!result.failed())
        noteFileOfRun(path, RunFile::Rows);
    return result;
}

}  // namespace

bool producePointDat(platform::ByteSink& out, PointRows rows)
{
    if (!writesPoints())
        return false;
    sitetext::LineBlock lines(out);
    const std::int32_t top = std::min<std::int32_t>(PointCount, kPointTop);
    for (std::int32_t i = 1; i <= top; ++i) {
        if (rows == PointRows::Save && std::as_const(PointMark)[i] == 0)
            continue;
        removeCommas(PointName, i);
        removeCommas(PointName2, i);
        pointRow(lines, i);
        lines.endLine();
    }
    // Deleted points of symbol 2 and up beyond the count still belong to the
    // file (an undone addition keeps its slot).
    for (std::int32_t i = top + 1; i <= kPointTop && std::as_const(PointMark)[i] > 101; ++i) {
        pointRow(lines, i);
        lines.endLine();
    }
    lines.flush();
    return true;
}

bool produceLineDat(platform::ByteSink& out)
{
    if (!writesLines())
        return false;
    produceRows(out, LineNext - 1, kLineTop, lineRow, lineWithoutLength);
    return true;
}

bool produceTegakiDat(platform::ByteSink& out)
{
    if (!writesStrokes())
        return false;
    produceRows(out, TegakiCount, kTegakiTop, tegakiRow, noRowLeftOut);
    return true;
}

bool produceTextDat(platform::ByteSink& out)
{
    if (!writesTexts())
        return false;
    produceRows(out, TxtCount, kTxtTop, textRow, noRowLeftOut);
    return true;
}

WriteResult writePointDat(const QString& folder, PointRows rows)
{
    return writeProduced(folder, sitefiles::name(sitefiles::kPointDat), writesPoints(),
                         [rows](platform::ByteSink& out) { return producePointDat(out, rows); });
}

WriteResult writeLineDat(const QString& folder)
{
    return writeProduced(folder, sitefiles::name(sitefiles::kLineDat), writesLines(), produceLineDat);
}

WriteResult writeTegakiDat(const QString& folder)
{
    return writeProduced(folder, sitefiles::name(sitefiles::kTegakiDat), writesStrokes(), produceTegakiDat);
}

WriteResult writeTextDat(const QString& folder)
{
    return writeProduced(folder, sitefiles::name(sitefiles::kTextDat), writesTexts(), produceTextDat);
}

WriteResult writeDatFile(const char16_t* name, const QString& folder, PointRows rows)
{
    const QString file = QString::fromUtf16(name);
    const auto is = [&file](const char16_t* dat) { return file.compare(QString::fromUtf16(dat), Qt::CaseInsensitive) == 0; };
    if (is(sitefiles::kPointDat))
        return writePointDat(folder, rows);
    if (is(sitefiles::kLineDat))
        return writeLineDat(folder);
    if (is(sitefiles::kTegakiDat))
        return writeTegakiDat(folder);
    if (is(sitefiles::kTextDat))
        return writeTextDat(folder);
    return {WriteOutcome::Failed, folder + u'/' + file, qt_error_string(EINVAL)};
}

}  // namespace tavelcor
