// SPDX-License-Identifier: LicenseRef-Tavelcor
// Readers of POINT.DAT, LINE.DAT, TEGAKI.DAT and TEXT.DAT.
#include "main/core/site/dat_files.h"

#include "main/core/site/files_of_run.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_messages.h"
#include "main/core/site/site_text.h"
#include "main/core/state/site_tables.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/text_block.h"
#include "platform/core/text/textfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace tavelcor {
namespace {

const QString kPointDat = sitefiles::name(sitefiles::kPointDat);
const QString kLineDat = sitefiles::name(sitefiles::kLineDat);
const QString kTegakiDat = sitefiles::name(sitefiles::kTegakiDat);
const QString kTextDat = sitefiles::name(sitefiles::kTextDat);

// The fewest bytes a row of each file takes with its line end ("1,,,0,0,1"
// and the like): a file's size over it bounds the rows it holds.
constexpr qint64 kShortestPointRow = 11;
constexpr qint64 kShortestLineRow = 13;
constexpr qint64 kShortestTegakiRow = 11;

// The next field, a coordinate, minus the origin in single precision;
// false when it does not fit a single.
bool singleOf(sitetext::RowCursor& row, double origin, float& out)
{
    out = static_cast<float>(row.number() - origin);
    return std::isfinite(out);
}

bool stopWith(const QString& message)
{
    showSiteMessage(message);
    return false;
}

// How the reading of a DAT file ended.
enum class DatEnd {
    Ok,          // read whole
    Missing,     // no such file
    Refused,     // a row the reader refuses, said naming the file and the row
    Unreadable,  // there, but it could not be opened or read whole (said)
};

ReadOutcome outcomeOf(DatEnd end)
{
    switch (end) {
    case DatEnd::Ok:
        return ReadOutcome::Ok;
    case DatEnd::Missing:
        return ReadOutcome::Missing;
    case DatEnd::Refused:
    case DatEnd::Unreadable:
        break;
    }
    return ReadOutcome::StopProgram;
}

bool failed(DatEnd end)
{
    return end == DatEnd::Refused || end == DatEnd::Unreadable;
}

// The rows a file writes in the tables, so that a file that stops part-way
// is taken back out whole: a row at or below the count the tables held
// before the file (heldUpTo) gets back what it held before the file first
// wrote it; a row above it held nothing (the readers run on the tables as
// start-up made them) and is emptied again.
template <typename... Tables>
class RowsWritten {
public:
    explicit RowsWritten(std::int32_t heldUpTo, Tables&... tables) : mTables(&tables...), mHeldUpTo(heldUpTo) {}

    // Row i is about to be written.
    [[gnu::always_inline]] void row(std::int32_t i)
    {
        if (i <= mHeldUpTo) [[unlikely]]
            keep(i);
        else
            mHighest = std::max(mHighest, i);
    }

    // Every row written back as it was before the file.
    void takeBack()
    {
        // Only the cells the file wrote are written again: a file that named
        // row 1 and row 500000 does not make the system give the pages of
        // every row between.
        for (std::int32_t i = mHeldUpTo + 1; i <= mHighest; ++i)
            std::apply([i](Tables*... table) { (empty(*table, i), ...); }, mTables);
        // Latest first: a row the file wrote twice gets what it held first.
        for (auto kept = mKept.rbegin(); kept != mKept.rend(); ++kept)
            put(kept->first, kept->second, std::index_sequence_for<Tables...>{});
        mKept.clear();
        mHighest = mHeldUpTo;
    }

private:
    using Values = std::tuple<typename Tables::value_type...>;

    template <typename Table>
    static void empty(Table& table, std::int32_t i)
    {
        using T = typename Table::value_type;
        if (!(std::as_const(table)[i] == T{}))
            table[i] = T{};
    }

    void keep(std::int32_t i)
    {
        mKept.emplace_back(i,
                           std::apply([i](Tables*... table) { return Values{std::as_const(*table)[i]...}; }, mTables));
    }

    template <std::size_t... K>
    void put(std::int32_t i, const Values& values, std::index_sequence<K...>)
    {
        ((void)((*std::get<K>(mTables))[i] = std::get<K>(values)), ...);
    }

    std::tuple<Tables*...> mTables;
    std::int32_t mHeldUpTo;
    std::int32_t mHighest = 0;
    std::vector<std::pair<std::int32_t, Values>> mKept;
};

// Reads the rows of folder's file name (matched without regard to case) with
// row(line, texts), which returns false for a row it refuses (said). The
// rows are CP932 bytes as LineReader::readLineView gives them (padded),
// valid until the next row; texts makes the texts a row keeps. A line too
// long to take is a row refused too; a file that is there but cannot be
// read whole is Unreadable (said). opened(bytes) is told the file's size
// before the first row.
template <typename Opened, typename Row>
DatEnd readRows(const QString& folder, const QString& name, Opened&& opened, Row&& row)
{
    const QString path = sitetext::siteFile(folder, name);
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return sitetext::notOpened(path, name) == ReadOutcome::Missing ? DatEnd::Missing : DatEnd::Unreadable;
    opened(in.size());
    platform::TextBlockMaker texts;
    QByteArrayView line;
    while (in.lines().readLineView(line)) {
        if (!row(line, texts))
            return DatEnd::Refused;
    }
    if (sitetext::readingEnd(in, name) == ReadOutcome::Ok)
        return DatEnd::Ok;
    return in.lineTooLong() ? DatEnd::Refused : DatEnd::Unreadable;
}

// The end of a reading of folder's file name: a file that gave the tables
// rows holds rows of this run (an emptied table empties it at the save); one
// read whole without a row is this run's too, but holds none.
DatEnd readingTook(DatEnd end, bool tookRows, const QString& folder, const QString& name)
{
    if (end == DatEnd::Ok)
        noteFileOfRun(sitetext::siteFile(folder, name), tookRows ? RunFile::Rows : RunFile::Read);
    return end;
}

// A row as its message shows it.
QString rowText(QByteArrayView line)
{
    return platform::fromCp932(line);
}

// How the fields of a row were read. The fields of a row are read first and
// counted by the reading: a row with more fields than its file has is
// refused, one with fewer is passed over (TEXT.DAT refuses it too); a field
// outside its table or type refuses the row; only then is anything stored.
// The end of the session reads rows the same way for its keys (the rows
// given to a key are not padded).
enum class RowRead { Taken, PassedOver, ExtraField, MissingField, OutOfRange };

// The key of a row (not padded) whose fields readFields reads: made by
// keyOf(key, fields) when the reader takes the row; nullopt for a row it
// passes over. A refused row counts whole: it holds another number of
// commas than the key of a row taken, or a field no taken row holds, so it
// never agrees with one.
// A row taken whose fields `written` says the writer does not write again
// counts as none either.
template <typename Fields, typename ReadFields, typename KeyOf, typename Written = bool (*)(const Fields&)>
std::optional<QByteArrayView> rowAsRead(QByteArrayView line, QByteArray& scratch, ReadFields readFields, KeyOf keyOf,
                                        Written written = [](const Fields&) { return true; })
{
    sitetext::RowCursor row(line);
    Fields fields;
    switch (readFields(row, fields)) {
    case RowRead::Taken:
        break;
    case RowRead::PassedOver:
        return std::nullopt;
    case RowRead::ExtraField:
    case RowRead::MissingField:
    case RowRead::OutOfRange:
        return line;
    }
    if (!written(fields))
        return std::nullopt;
    sitetext::RowKey key(scratch);
    keyOf(key, fields);
    return key.view();
}

// A row's X and Y as a key shows them: as its table keeps them (minus the
// origin, in double or single precision) written as the writer writes them
// again (plus the origin), "x,y".
void appendPlace(sitetext::RowKey& key, double x, double y)
{
    key.appendFixedTrimmed((x - OriginX) + OriginX, kDatFixedWidth, kDatFixedDecimals);
    key << ',';
    key.appendFixedTrimmed((y - OriginY) + OriginY, kDatFixedWidth, kDatFixedDecimals);
}

void appendPlace(sitetext::RowKey& key, float keptX, float keptY)
{
    key.appendFixedTrimmed(double(keptX) + OriginX, kDatFixedWidth, kDatFixedDecimals);
    key << ',';
    key.appendFixedTrimmed(double(keptY) + OriginY, kDatFixedWidth, kDatFixedDecimals);
}

struct PointFields {
    std::int32_t index = 0;
    QByteArrayView name;
    QByteArrayView name2;
    double x = 0.0;
    double y = 0.0;
    std::uint8_t mark = 0;
};

[[gnu::always_inline]] inline RowRead readPointFields(sitetext::RowCursor& row, PointFields& f)
{
    const bool indexOk = row.whole(1, kPointTop, f.index);
    f.name = row.text();
    f.name2 = row.text();
    f.x = row.number();
    f.y = row.number();
    const bool markOk = row.byte(f.mark);
    if (!row.atEnd())
        return RowRead::ExtraField;
    if (row.overran())
        return RowRead::PassedOver;
    return indexOk && markOk ? RowRead::Taken : RowRead::OutOfRange;
}

using PointRowsAhead = sitetext::RowsAhead<decltype(PointName), decltype(PointName2), decltype(PointX),
                                            decltype(PointY), decltype(PointMark)>;
using PointRowsWritten = RowsWritten<decltype(PointName), decltype(PointName2), decltype(PointX), decltype(PointY),
                                     decltype(PointMark)>;

bool readPointRow(QByteArrayView line, platform::TextBlockMaker& texts, PointRowsAhead& ahead,
                  PointRowsWritten& written, bool& took)
{
    sitetext::RowCursor row(line, sitetext::RowCursor::Padded{});
    PointFields f;
    switch (readPointFields(row, f)) {
    case RowRead::Taken:
        break;
    case RowRead::PassedOver:
        return true;
    case RowRead::ExtraField:
    case RowRead::MissingField:
        return stopWith(extraCommaMessage(kPointDat, rowText(line)));
    case RowRead::OutOfRange:
        return stopWith(outOfRangeMessage(kPointDat, rowText(line)));
    }
    const std::int32_t i = f.index;
    ahead.row(i);
    written.row(i);
    PointName[i] = texts.fromCp932(sitetext::rightTrimmed(f.name));
    PointName2[i] = texts.fromCp932(sitetext::rightTrimmed(f.name2));
    PointX[i] = f.x - OriginX;
    PointY[i] = f.y - OriginY;
    PointMark[i] = f.mark;
    PointCount = std::max(PointCount, i);
    took = true;
    return true;
}

// The stroke tables, written through pointers taken once for the file (one
// change each as the tables count them).
struct StrokeTables {
    sitetext::RowsAhead<decltype(TegakiPen), decltype(TegakiColor), decltype(TegakiX), decltype(TegakiY)> ahead{
        kTegakiTop, TegakiPen, TegakiColor, TegakiX, TegakiY};
    std::int32_t countBefore = TegakiCount;
    RowsWritten<decltype(TegakiPen), decltype(TegakiColor), decltype(TegakiX), decltype(TegakiY)> written{
        countBefore, TegakiPen, TegakiColor, TegakiX, TegakiY};
    std::uint8_t* pen = TegakiPen.begin();
    std::uint8_t* colour = TegakiColor.begin();
    float* x = TegakiX.begin();
    float* y = TegakiY.begin();
    bool took = false;
};

struct TegakiFields {
    std::int32_t index = 0;
    std::uint8_t pen = 0;
    std::uint8_t colour = 0;
    float x = 0.0F;
    float y = 0.0F;
};

[[gnu::always_inline]] inline RowRead readTegakiFields(sitetext::RowCursor& row, TegakiFields& f)
{
    const bool indexOk = row.whole(1, kTegakiTop, f.index);
    const bool penOk = row.byte(f.pen);
    const bool colourOk = row.byte(f.colour);
    const bool xOk = singleOf(row, OriginX, f.x);
    const bool yOk = singleOf(row, OriginY, f.y);
    if (!row.atEnd())
        return RowRead::ExtraField;
    if (row.overran())
        return RowRead::PassedOver;
    return indexOk && penOk && colourOk && xOk && yOk ? RowRead::Taken : RowRead::OutOfRange;
}

bool readTegakiRow(QByteArrayView line, StrokeTables& t)
{
    sitetext::RowCursor row(line, sitetext::RowCursor::Padded{});
    TegakiFields f;
    switch (readTegakiFields(row, f)) {
    case RowRead::Taken:
        break;
    case RowRead::PassedOver:
        return true;
    case RowRead::ExtraField:
    case RowRead::MissingField:
        return stopWith(extraCommaMessage(kTegakiDat, rowText(line)));
    case RowRead::OutOfRange:
        return stopWith(outOfRangeMessage(kTegakiDat, rowText(line)));
    }
    t.ahead.row(f.index);
    t.written.row(f.index);
    const auto k = static_cast<std::size_t>(f.index);
    t.pen[k] = f.pen;
    t.colour[k] = f.colour;
    t.x[k] = f.x;
    t.y[k] = f.y;
    TegakiCount = std::max(TegakiCount, f.index);
    t.took = true;
    return true;
}

// A LINE.DAT row: its own index is passed over (rows are numbered in file
// order).
struct LineFields {
    std::uint8_t colour = 0;
    double ax = 0.0;
    double ay = 0.0;
    double bx = 0.0;
    double by = 0.0;
};

[[gnu::always_inline]] inline RowRead readLineFields(sitetext::RowCursor& row, LineFields& f)
{
    row.skip();
    const bool colourOk = row.byte(f.colour);
    f.ax = row.number();
    f.ay = row.number();
    f.bx = row.number();
    f.by = row.number();
    if (!row.atEnd())
        return RowRead::ExtraField;
    if (row.overran())
        return RowRead::PassedOver;
    return colourOk ? RowRead::Taken : RowRead::OutOfRange;
}

// A TEXT.DAT row: its own index is passed over; a row of a blank text is
// passed over once its fields are counted.
struct TextFields {
    float x = 0.0F;
    float y = 0.0F;
    QByteArrayView text;
    std::uint8_t colour = 0;
};

RowRead readTextFields(sitetext::RowCursor& row, TextFields& f)
{
    row.skip();
    const bool xOk = singleOf(row, OriginX, f.x);
    const bool yOk = singleOf(row, OriginY, f.y);
    f.text = row.text();
    const bool colourOk = row.byte(f.colour);
    if (!row.atEnd())
        return RowRead::ExtraField;
    if (row.overran())
        return RowRead::MissingField;
    if (sitetext::trimmed(f.text).isEmpty())
        return RowRead::PassedOver;
    return xOk && yOk && colourOk ? RowRead::Taken : RowRead::OutOfRange;
}

DatEnd readPointFile(const QString& folder)
{
    PointRowsAhead ahead{kPointTop, PointName, PointName2, PointX, PointY, PointMark};
    const std::int32_t countBefore = PointCount;
    PointRowsWritten written{countBefore, PointName, PointName2, PointX, PointY, PointMark};
    const auto opened = [&ahead](qint64 bytes) { ahead.expectFile(bytes, kShortestPointRow); };
    bool took = false;
    const DatEnd end = readRows(folder, kPointDat, opened,
                                [&ahead, &written, &took](QByteArrayView line, platform::TextBlockMaker& texts) {
                                    return readPointRow(line, texts, ahead, written, took);
                                });
    if (failed(end)) {
        written.takeBack();
        PointCount = countBefore;
    }
    return readingTook(end, took, folder, kPointDat);
}

DatEnd readLineFile(const QString& folder)
{
    if (LineNext >= 2)
        return DatEnd::Ok;  // lines came from another reader: keep them
    std::int32_t rows = 0;
    std::uint8_t* const colours = LineColor.begin();
    double* const x1 = LineX1.begin();
    double* const y1 = LineY1.begin();
    double* const x2 = LineX2.begin();
    double* const y2 = LineY2.begin();
    sitetext::RowsAhead<decltype(LineColor), decltype(LineX1), decltype(LineY1), decltype(LineX2), decltype(LineY2)>
        ahead{kLineTop, LineColor, LineX1, LineY1, LineX2, LineY2};
    RowsWritten<decltype(LineColor), decltype(LineX1), decltype(LineY1), decltype(LineX2), decltype(LineY2)> written{
        LineNext - 1, LineColor, LineX1, LineY1, LineX2, LineY2};
    const auto opened = [&ahead](qint64 bytes) { ahead.expectFile(bytes, kShortestLineRow); };
    const DatEnd end = readRows(folder, kLineDat, opened, [&](QByteArrayView line, platform::TextBlockMaker&) {
        sitetext::RowCursor row(line, sitetext::RowCursor::Padded{});
        LineFields f;
        const RowRead read = readLineFields(row, f);
        if (read == RowRead::ExtraField)
            return stopWith(extraCommaMessage(kLineDat, rowText(line)));
        if (read == RowRead::PassedOver)
            return true;
        if (rows >= kLineTop)
            return stopWith(tableFullMessage(kLineDat, rowText(line), kLineTop));
        if (read != RowRead::Taken)
            return stopWith(outOfRangeMessage(kLineDat, rowText(line)));
        ahead.row(rows + 1);
        written.row(rows + 1);
        const auto k = static_cast<std::size_t>(++rows);
        colours[k] = f.colour;
        x1[k] = f.ax - OriginX;
        y1[k] = f.ay - OriginY;
        x2[k] = f.bx - OriginX;
        y2[k] = f.by - OriginY;
        return true;
    });
    if (end == DatEnd::Ok)
        LineNext = rows + 1;
    if (failed(end))
        written.takeBack();
    return readingTook(end, rows > 0, folder, kLineDat);
}

DatEnd readTegakiFile(const QString& folder)
{
    StrokeTables tables;
    const auto opened = [&tables](qint64 bytes) { tables.ahead.expectFile(bytes, kShortestTegakiRow); };
    const DatEnd end =
        readRows(folder, kTegakiDat, opened,
                 [&tables](QByteArrayView line, platform::TextBlockMaker&) { return readTegakiRow(line, tables); });
    if (failed(end)) {
        tables.written.takeBack();
        TegakiCount = tables.countBefore;
    }
    return readingTook(end, tables.took, folder, kTegakiDat);
}

DatEnd readTextFile(const QString& folder)
{
    std::int32_t rows = 0;
    RowsWritten<decltype(TxtX), decltype(TxtY), decltype(TxtString), decltype(TxtColor)> written{
        TxtCount, TxtX, TxtY, TxtString, TxtColor};
    const auto opened = [](qint64) {};  // a few thousand rows: no long runs to ask for
    const auto readRow = [&rows, &written](QByteArrayView line, platform::TextBlockMaker&) {
        sitetext::RowCursor row(line, sitetext::RowCursor::Padded{});
        TextFields f;
        const RowRead read = readTextFields(row, f);
        if (read == RowRead::ExtraField)
            return stopWith(extraCommaMessage(kTextDat, rowText(line)));
        if (read == RowRead::MissingField)
            return stopWith(missingCommaMessage(kTextDat, rowText(line)));
        if (read == RowRead::PassedOver)
            return true;
        if (rows >= kTxtTop)
            return stopWith(tableFullMessage(kTextDat, rowText(line), kTxtTop));
        if (read != RowRead::Taken)
            return stopWith(outOfRangeMessage(kTextDat, rowText(line)));
        const std::int32_t k = ++rows;
        written.row(k);
        TxtX[k] = f.x;
        TxtY[k] = f.y;
        TxtString[k] = sitetext::collapseBlankRuns(platform::fromCp932(f.text));
        TxtColor[k] = f.colour;
        return true;
    };
    const DatEnd end = readRows(folder, kTextDat, opened, readRow);
    if (end == DatEnd::Ok)
        TxtCount = std::max(TxtCount, rows);
    if (failed(end))
        written.takeBack();
    return readingTook(end, rows > 0, folder, kTextDat);
}

}  // namespace

ReadOutcome readPointDat(const QString& folder)
{
    return outcomeOf(readPointFile(folder));
}

ReadOutcome readLineDat(const QString& folder)
{
    return outcomeOf(readLineFile(folder));
}

ReadOutcome readTegakiDat(const QString& folder)
{
    return outcomeOf(readTegakiFile(folder));
}

ReadOutcome readTextDat(const QString& folder)
{
    return outcomeOf(readTextFile(folder));
}

std::optional<QByteArrayView> pointDatRowAsRead(QByteArrayView line, QByteArray& scratch)
{
    return rowAsRead<PointFields>(line, scratch, readPointFields, [](sitetext::RowKey& key, const PointFields& f) {
        key.appendInt(f.index);
        key << ',';
        key.appendCompact(f.name);
        key << ',';
        key.appendCompact(f.name2);
        key << ',';
        appendPlace(key, f.x, f.y);
        key << ',';
        key.appendInt(f.mark);
    });
}

std::optional<QByteArrayView> lineDatRowAsRead(QByteArrayView line, QByteArray& scratch)
{
    // A line without length in the table is one the writer never writes
    // again: it holds nothing of the site a save would keep.
    const auto hasLength = [](const LineFields& f) {
        return f.ax - OriginX != f.bx - OriginX || f.ay - OriginY != f.by - OriginY;
    };
    return rowAsRead<LineFields>(
        line, scratch, readLineFields,
        [](sitetext::RowKey& key, const LineFields& f) {
            key.appendInt(f.colour);
            key << ',';
            appendPlace(key, f.ax, f.ay);
            key << ',';
            appendPlace(key, f.bx, f.by);
        },
        hasLength);
}

std::optional<QByteArrayView> tegakiDatRowAsRead(QByteArrayView line, QByteArray& scratch)
{
    return rowAsRead<TegakiFields>(line, scratch, readTegakiFields, [](sitetext::RowKey& key, const TegakiFields& f) {
        key.appendInt(f.index);
        key << ',';
        key.appendInt(f.pen);
        key << ',';
        key.appendInt(f.colour);
        key << ',';
        appendPlace(key, f.x, f.y);
    });
}

std::optional<QByteArrayView> textDatRowAsRead(QByteArrayView line, QByteArray& scratch)
{
    // No index: the key starts with its comma.
    return rowAsRead<TextFields>(line, scratch, readTextFields, [](sitetext::RowKey& key, const TextFields& f) {
        key << ',';
        appendPlace(key, f.x, f.y);
        key << ',';
        key.appendCollapsed(f.text);
        key << ',';
        key.appendInt(f.colour);
    });
}

std::optional<QByteArrayView> pointDatRowAsSaved(QByteArrayView line, QByteArray& scratch)
{
    sitetext::RowCursor row(line);
    PointFields f;
    if (readPointFields(row, f) == RowRead::Taken && f.mark == 0)
        return std::nullopt;
    return pointDatRowAsRead(line, scratch);
}

bool datFileRefused(const QString& path, const char16_t* name)
{
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return false;
    const QString dat = sitefiles::name(name);
    const auto is = [&dat](const QString& other) { return dat.compare(other, Qt::CaseInsensitive) == 0; };
    // Rows beyond its table stop the reader of LINE.DAT and TEXT.DAT too.
    std::int32_t taken = 0;
    const std::int32_t top = is(kLineDat) ? kLineTop : is(kTextDat) ? kTxtTop : std::numeric_limits<std::int32_t>::max();
    QByteArrayView line;
    while (in.lines().readLineView(line)) {
        sitetext::RowCursor row(line, sitetext::RowCursor::Padded{});
        RowRead read = RowRead::PassedOver;
        if (is(kPointDat)) {
            PointFields f;
            read = readPointFields(row, f);
        } else if (is(kLineDat)) {
            LineFields f;
            read = readLineFields(row, f);
        } else if (is(kTegakiDat)) {
            TegakiFields f;
            read = readTegakiFields(row, f);
        } else if (is(kTextDat)) {
            TextFields f;
            read = readTextFields(row, f);
        } else {
            return false;
        }
        if (read == RowRead::Taken && ++taken > top)
            return true;
        if (read != RowRead::Taken && read != RowRead::PassedOver)
            return true;
    }
    return in.lineTooLong();
}

ReadOutcome readSiteDatFiles(const QString& folder)
{
    using Reader = DatEnd (*)(const QString&);
    const std::pair<const QString*, Reader> files[] = {
        {&kPointDat, readPointFile}, {&kLineDat, readLineFile}, {&kTegakiDat, readTegakiFile}, {&kTextDat, readTextFile}};
    for (const auto& [name, read] : files) {
        switch (read(folder)) {
        case DatEnd::Ok:
        case DatEnd::Missing:
            continue;
        case DatEnd::Unreadable:
            return ReadOutcome::StopProgram;
        case DatEnd::Refused:
            break;
        }
        // The file was said with its row, and holds none of the tables now:
        // the user ends the program, or opens the site without it, which
        // then stays as it is for the user to mend.
        if (!askSiteQuestion(openWithoutFileQuestion(*name)))
            return ReadOutcome::StopProgram;
        noteFileOfRun(sitetext::siteFile(folder, *name), RunFile::Kept);
    }
    return ReadOutcome::Ok;
}

}  // namespace tavelcor
