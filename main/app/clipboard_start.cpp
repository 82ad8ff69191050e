// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/clipboard_start.h"

#include "main/core/site/site_messages.h"
#include "main/core/state/site_tables.h"
#include "platform/core/text/fields.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"

#include <optional>

namespace tavelcor {
namespace {

// The SIMA route is chosen only when the text starts with exactly this head.
constexpr QStringView kHandoverHead = u"Z00,NEW_SIMA";
constexpr QStringView kProfileMark = u"地理院標高API";
// A text of this many characters or fewer goes to the chooser. For a longer text, only this many
// leading characters are searched for a tab.
constexpr qsizetype kShortestStartText = 7;
// Only this many vertices without coordinates each get a message; any more are only counted.
constexpr int kReportedMissingVertices = 20;
// The link that follows the separator in an A01 point name is cut to this many characters.
constexpr qsizetype kLinkLength = 200;
constexpr QChar kLinkSeparator = QChar(15);

// The whole number a field stands for (its leading number, halves to even),
// when it is a coordinate number 1..500000.
std::optional<int> coordinateNumber(QStringView field)
{
    const std::optional<std::int32_t> n = platform::toLongChecked(platform::Val(field));
    // A field that does not parse and a number outside the range both give nullopt, so callers
    // treat them the same way.
    if (!n || *n < 1 || *n > kZahyoTop)
        return std::nullopt;
    return *n;
}

void refuse(ClipboardParse& result, QStringView record)
{
    // Setting refused lets the caller tell a parse that stopped from one that ran to the end of
    // the text; the message names the record that stopped it.
    result.refused = true;
    showSiteMessage(clipboardRefusedMessage(record));
}

// An X or Y that cannot be a plane coordinate would decide the site origin.
void refuseCoordinate(ClipboardParse& result, QStringView record)
{
    result.refused = true;
    showSiteMessage(clipboardCoordinateRefusedMessage(record));
}

// ---------------------------------------------------------------- point rows

enum class RowField { Number, Name, X, Y };

// Handles one finished field of the point rows; false ends the parse.
bool takeRowField(RowField& state, int& n, const QString& field, ClipboardParse& result)
{
    // Fields cycle Number → Name → X → Y → Number. A row whose X or Y is refused keeps no name and
    // no count, but parsing stops there.
    switch (state) {
    case RowField::Number: {
        const std::optional<std::int32_t> value = platform::toLongChecked(platform::Val(field));
        if (value && *value == 0)
            return false;  // a number 0 (a header row, an empty column) ends the rows
        // The field is parsed again for its range; a value that does not parse at all comes here
        // rather than to the 0 case above.
        const std::optional<int> number = coordinateNumber(field);
        if (!number) {
            refuse(result, field);
            return false;
        }
        n = *number;
        // ZahyoMax keeps the highest point number read, starting from the 1 that readTabPointRows
        // sets.
        if (n > ZahyoMax)
            ZahyoMax = n;
        state = RowField::Name;
        return true;
    }
    case RowField::Name:
        ZahyoName[n] = field;
        // The point is counted as soon as its name is stored, so a refused X or Y must take back
        // both the name and the count.
        ++result.coordinates;
        state = RowField::X;
        return true;
    case RowField::X:
    case RowField::Y: {
        const double value = platform::Val(field);
        if (!isPlaneCoordinate(value)) {
            ZahyoName[n] = freeZahyoName();  // the row is not taken
            --result.coordinates;
            refuseCoordinate(result, field);
            return false;
        }
        (state == RowField::X ? ZahyoX : ZahyoY)[n] = value;
        state = state == RowField::X ? RowField::Y : RowField::Number;
        return true;
    }
    }
    // Not reached for the four states; it keeps every path returning a value.
    return false;
}

// --------------------------------------------------------------- SIMA stream

class HandoverReader {
public:
    explicit HandoverReader(QStringView text) : mText(text) {}

    ClipboardParse read();

private:
    // Each call returns the next field of mText and moves mPos past it.
    QStringView next() { return platform::nextFieldView(mText, mPos); }
    bool readCoordinate();
    bool readParcelStart();
    bool readVertex();
    void finish() const;

    QStringView mText;
    qsizetype mPos = 1;
    // Slots of KakuchiVertex are handed out in one run across all parcels; each parcel owns
    // KakuchiFirst..KakuchiLast of them.
    std::int32_t mSlot = 1;  // next vertex slot
    ClipboardParse mResult;
};

ClipboardParse HandoverReader::read()
{
    // ZahyoMax restarts at 1 so it reflects only the point numbers in this text.
    ZahyoMax = 1;
    bool going = true;
    // Fields outside the four known heads are skipped one at a time. A false from a reader ends
    // the loop, but finish still runs.
    while (going && mPos <= mText.size()) {
        const QStringView field = next();
        if (field == u"G00") {
            // The two fields after G00 are consumed and not used.
            next();
            next();
        } else if (field == u"A01") {
            going = readCoordinate();
        } else if (field == u"D00") {
            going = readParcelStart();
        } else if (field == u"B01") {
            going = readVertex();
        }
    }
    finish();
    return mResult;
}

bool HandoverReader::readCoordinate()
{
    const QStringView numberField = next();
    const std::optional<int> n = coordinateNumber(numberField);
    if (!n) {
        refuse(mResult, QStringLiteral("A01,") + numberField.toString());
        return false;
    }
    const QStringView name = next();
    const QStringView xField = next();
    const QStringView yField = next();
    const double x = platform::Val(xField);
    const double y = platform::Val(yField);
    if (!isPlaneCoordinate(x) || !isPlaneCoordinate(y)) {
        refuseCoordinate(mResult, QStringLiteral("A01,") + numberField.toString() + u',' + name.toString() + u','
                                      + xField.toString() + u',' + yField.toString());
        return false;
    }
    // With a separator, the name before it is stored untrimmed and the rest becomes the link;
    // without one, the whole name is trimmed.
    const qsizetype link = name.indexOf(kLinkSeparator);
    if (link >= 0) {
        ZahyoName[*n] = name.first(link).toString();
        ZahyoLink[*n] = name.sliced(link + 1).left(kLinkLength).toString();
        mResult.linkSeen = true;
    } else {
        ZahyoName[*n] = platform::Trim(name);
    }
    ZahyoX[*n] = x;
    ZahyoY[*n] = y;
    // The field after Y is taken as the height, with no range check.
    ZahyoH[*n] = platform::Val(next());
    if (*n > ZahyoMax)
        ZahyoMax = *n;
    ++mResult.coordinates;
    return true;
}

bool HandoverReader::readParcelStart()
{
    if (KakuchiCount >= kKakuchiCountLimit) {
        refuse(mResult, QStringLiteral("D00"));
        return false;
    }
    ++KakuchiCount;
    // Opening a parcel closes the previous one at the last slot used. For example, after a first
    // parcel in slots 1..4, mSlot is 5, so KakuchiLast[1] = 4 and KakuchiFirst[2] = 5.
    if (KakuchiCount > 1)
        KakuchiLast[KakuchiCount - 1] = mSlot - 1;
    next();  // the parcel number: parcels are numbered in the order they come
    KakuchiName[KakuchiCount] = next().toString();
    // If the trimmed third field is anything other than "1", the parcel is an open figure, and the
    // name read just before it is replaced.
    if (platform::trimmedView(next()) != u"1") {
        KakuchiName[KakuchiCount] = openFigureName();
        ++KakuchiOpenCount;
    }
    KakuchiFirst[KakuchiCount] = mSlot;
    return true;
}

bool HandoverReader::readVertex()
{
    const QStringView numberField = next();
    const std::optional<int> n = coordinateNumber(numberField);
    // A vertex is missing if its number is out of range or its point still has the free name.
    // Missing vertices are counted, reported up to the limit, and skipped without ending the
    // parse.
    if (!n || platform::trimmedView(ZahyoName[*n]) == freeZahyoName()) {
        ++mResult.missingVertices;
        if (mResult.missingVertices <= kReportedMissingVertices)
            showSiteMessage(missingCoordinateMessage(KakuchiName[KakuchiCount], numberField,
                                                     n ? ZahyoName[*n] : freeZahyoName()));
        return true;
    }
    // This check comes after the missing case, so skipped vertices never take a slot.
    if (mSlot > kKakuchiVertexTop) {
        refuse(mResult, QStringLiteral("B01,") + numberField.toString());
        return false;
    }
    ZahyoUsed[*n] = 1;
    KakuchiVertex[mSlot] = *n;
    ++mSlot;
    return true;
}

void HandoverReader::finish() const
{
    // No later D00 closes the last parcel, so it is closed here; with no parcels nothing is
    // written.
    if (KakuchiCount > 0)
        KakuchiLast[KakuchiCount] = mSlot - 1;
}

}  // namespace

ClipboardStart clipboardStartMode(QStringView text)
{
    if (text.size() <= kShortestStartText)
        return ClipboardStart::Chooser;
    if (text.startsWith(kHandoverHead))
        return ClipboardStart::SimaHandover;
    // For example, "12\tA\t…" is read as point rows, while a text whose first tab is its ninth
    // character goes to the chooser.
    if (text.first(kShortestStartText).contains(u'\t'))
        return ClipboardStart::PointRows;
    return ClipboardStart::Chooser;
}

bool isElevationProfileHandover(QStringView text)
{
    return text.contains(kProfileMark);
}

ClipboardParse readTabPointRows(QStringView text)
{
    ClipboardParse result;
    ZahyoMax = 1;
    RowField state = RowField::Number;
    int n = 0;
    QString field;
    // Tab and CR end a field and LF is dropped, so "1\tA\t100\t200\r\n" gives the fields 1, A, 100
    // and 200. A final field with nothing after it is never taken.
    for (const QChar c : text) {
        if (c == u'\n')
            continue;
        if (c != u'\t' && c != u'\r') {
            field.append(c);
            continue;
        }
        // When the row parser stops, the loop ends with the field still filled and not reused.
        if (!takeRowField(state, n, field, result))
            break;
        field.clear();
    }
    return result;
}

ClipboardParse readSimaHandover(QStringView text)
{
    return HandoverReader(text).read();
}

QString clipboardRefusedMessage(QStringView record)
{
    return QStringLiteral("クリップボードの「") + record.toString()
           + QStringLiteral("」に範囲外の番号が入っています。ここから先は読み込みません。");
}

QString clipboardCoordinateRefusedMessage(QStringView record)
{
    return QStringLiteral("クリップボードの「") + record.toString()
           + QStringLiteral("」に範囲外の座標値が入っています。ここから先は読み込みません。");
}

}  // namespace tavelcor
