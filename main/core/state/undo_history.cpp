// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/undo_history.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/table_bounds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace tavelcor {

static_assert(kUndoLastEntry == kUndoTop, "the history's last entry is the table's");

QString undoCoordinateText(double value)
{
    // Infinities and NaN have no decimal text that reads back, so they become "0"; -0.0 compares
    // equal to 0.0 and becomes "0" as well, losing its sign.
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    std::array<char, 32> buf{};
    // to_chars without a format gives the shortest text that reads back as the same double, which
    // always fits in 32 chars.
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return QString::fromLatin1(buf.data(), result.ptr - buf.data());
}

void U_clear(int P)
{
    if (P < 0 || P > kUndoLastEntry)
        return;
    UndoKind[P] = 0;
    UndoSerial[P] = 0;
    UndoVal1[P] = 0.0;
    UndoVal2[P] = 0.0;
    // UndoItem is not cleared, so pushUndoRecord keeps an entry's old item when a record names
    // none.
    UndoText(0, P).clear();
    UndoText(1, P).clear();
}

int computedCoordinateOf(int p)
{
    if (p < 1 || p > kUndoLastEntry || std::as_const(UndoKind)[p] != undo_kind::kCoordinateAppended)
        return 0;
    // A 51 record holds ZahyoMax - 1 taken after the raise, so val1 41 gives coordinate 42; a
    // fraction or a number outside 1..kZahyoTop gives 0.
    const double n = std::as_const(UndoVal1)[p] + 1.0;
    if (!(n >= 1.0 && n <= kZahyoTop) || n != std::floor(n))
        return 0;
    return static_cast<int>(n);
}

namespace {

// The computed coordinates of the undone records at entries from..to can
// never come back: each one above ZahyoMax leaves the coordinate table.
void freeUndoneCoordinates(int from, int to)
{
    for (int p = std::max(from, 1); p <= std::min(to, kUndoLastEntry); ++p) {
        if (const int n = computedCoordinateOf(p); n > ZahyoMax)
            freeZahyo(n);
    }
}

}  // namespace

void U_compact()
{
    if (UndoPos < kUndoCompactFrom)
        return;
    // Freeing must come before the move, which overwrites the undone records or zeroes their
    // kinds.
    freeUndoneCoordinates(UndoPos + 1, UndoTop);
    // UndoPos never passes the last entry, so the source lies within it.
    const int last = std::min<int>(UndoPos, kUndoLastEntry);
    // For example, UndoPos 20001 gives first 10002, so entries 10002..20001 move to 1..10000.
    // Since from is always above to and k rises, each source is read before any write reaches it.
    const int first = last - kUndoCompactKeep + 1;
    for (int k = 0; k < kUndoCompactKeep; ++k) {
        const int from = first + k;
        const int to = 1 + k;
        UndoKind[to] = std::as_const(UndoKind)[from];
        UndoItem[to] = std::as_const(UndoItem)[from];
        UndoSerial[to] = std::as_const(UndoSerial)[from];
        UndoVal1[to] = std::as_const(UndoVal1)[from];
        UndoVal2[to] = std::as_const(UndoVal2)[from];
        UndoText(0, to) = std::as_const(UndoText)(0, from);
        UndoText(1, to) = std::as_const(UndoText)(1, from);
    }
    // Only the kinds are zeroed; pushUndoRecord clears an entry's other fields before it writes
    // there.
    for (int p = kUndoCompactKeep + 1; p <= kUndoLastEntry; ++p)
        UndoKind[p] = 0;
    UndoPos = kUndoCompactKeep;
    UndoTop = kUndoCompactKeep;
}

void startNewHistory()
{
    const int top = std::clamp<int>(UndoTop, 0, kUndoLastEntry);
    // Freeing must come before U_clear, because computedCoordinateOf reads the kinds that U_clear
    // sets to 0.
    freeUndoneCoordinates(std::max<int>(UndoPos, 0) + 1, top);
    for (int p = 1; p <= top; ++p)
        U_clear(p);
    UndoPos = 0;
    UndoTop = 0;
}

namespace {

constexpr char16_t kNameBar = u'|';
constexpr char16_t kNameEscape = u'\\';

void appendEscapedName(QString& out, const QString& name)
{
    for (const QChar c : name) {
        if (c == kNameBar || c == kNameEscape)
            out += kNameEscape;
        out += c;
    }
}

}  // namespace

QString joinPointNames(const QString& name, const QString& name2)
{
    QString text;
    text.reserve(name.size() + name2.size() + 1);
    appendEscapedName(text, name);
    text += kNameBar;
    appendEscapedName(text, name2);
    return text;
}

std::pair<QString, QString> splitPointNames(const QString& text)
{
    QString parts[2];
    int part = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // A backslash is an escape only before "|" or a backslash: "A\|B|C" gives "A|B" and "C",
        // while "A\x" keeps its backslash.
        if (c == kNameEscape && k + 1 < text.size() && (text[k + 1] == kNameBar || text[k + 1] == kNameEscape)) {
            parts[part] += text[++k];
        } else if (c == kNameBar && part == 0) {
            part = 1;
        } else {
            parts[part] += c;
        }
    }
    return {parts[0], parts[1]};
}

std::uint32_t historyMark()
{
    return UndoSerialLast;
}

void beginUndoStep()
{
    // Skipping a running number leaves a gap: after a last number of 7, the step's first record
    // gets 9, so a walk sees where the step begins.
    UndoSerialLast = UndoSerialLast + 1;
}

void withdrawUndoneRecords()
{
    // Positions written by other code are taken as they are only when they
    // keep the history's order; anything else is put back inside it.
    UndoTop = static_cast<std::int16_t>(std::clamp<int>(UndoTop, 0, kUndoLastEntry));
    // UndoTop is clamped first, so UndoPos is clamped against its final value.
    UndoPos = static_cast<std::int16_t>(std::clamp<int>(UndoPos, 0, UndoTop));
    freeUndoneCoordinates(UndoPos + 1, UndoTop);
    for (int p = UndoPos + 1; p <= UndoTop; ++p) {
        // Entries of kind 0 were never written or were emptied, and they stay empty.
        if (std::as_const(UndoKind)[p] != 0)
            UndoKind[p] = undo_kind::kWithdrawn;
    }
    UndoPos = UndoTop;
}

int pushUndoRecord(const UndoRecordFields& fields)
{
    withdrawUndoneRecords();
    // This only happens when UndoPos is 20001, which is above kUndoCompactFrom, so U_compact
    // always acts and the record lands at entry 10001.
    if (UndoPos + 1 > kUndoLastEntry)
        U_compact();
    UndoPos = static_cast<std::int16_t>(UndoPos + 1);
    UndoTop = UndoPos;
    const int p = UndoPos;
    U_clear(p);
    UndoKind[p] = fields.kind();
    UndoSerialLast = UndoSerialLast + 1;
    UndoSerial[p] = UndoSerialLast;
    if (fields.itemIndex())
        UndoItem[p] = *fields.itemIndex();
    UndoVal1[p] = fields.val1();
    UndoVal2[p] = fields.val2();
    UndoText(0, p) = fields.before();
    UndoText(1, p) = fields.after();
    return p;
}

}  // namespace tavelcor
