// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/edit/coordinate_keyin.h"

#include "geodesy/format_fixed.h"
#include "main/core/state/coordinate_writes.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"

#include <cmath>
#include <utility>

namespace tavelcor {

namespace {

// The name a free coordinate slot holds; coordinateInUse counts any other name as in use.
const QString kFreeName = QStringLiteral("_?>");

QString fixed(double value, int width)
{
    return QString::fromStdString(geodesy::FormatFixed(value, width, 3));
}

}  // namespace

std::variant<int, KeyInNumberFault> readKeyInNumber(const QString& text)
{
    // Rounded half to even before the range tests: "2.5" gives 2 and "3.5" gives 4, while "0.5"
    // gives 0 and is refused as below range, like a text with no leading number.
    const double n = platform::roundHalfEven(platform::Val(text));
    if (n > kKeyInNumberMax)
        return KeyInNumberFault::AboveRange;
    if (n < 1.0)
        return KeyInNumberFault::BelowRange;
    return static_cast<int>(n);
}

QString keyInNumberMessage(KeyInNumberFault fault)
{
    return fault == KeyInNumberFault::AboveRange ? QStringLiteral("登録番号は５０万番以内です")
                                                 : QStringLiteral("登録番号は１番以上です");
}

bool coordinateInUse(int n)
{
    return withinZahyoCount(n) && std::as_const(ZahyoName)[n] != kFreeName;
}

KeyInFields coordinateFields(int n)
{
    // Number 0 still shows its entry here; outside 0..kZahyoTop all the fields are empty.
    if (n < 0 || n > kZahyoTop)
        return {};
    return {std::as_const(ZahyoName)[n], fixed(std::as_const(ZahyoX)[n], 11), fixed(std::as_const(ZahyoY)[n], 11),
            fixed(std::as_const(ZahyoH)[n], 8)};
}

bool keyInChangesEntry(int n, const KeyInFields& fields)
{
    // A number the table cannot hold always counts as a change.
    if (n < 1 || n > kZahyoTop)
        return true;
    // Names are compared without their outer blanks and values exactly as doubles, so a stored
    // 1.23456 differs from its shown text 1.235.
    return platform::Trim(fields.name) != platform::Trim(std::as_const(ZahyoName)[n])
           || platform::Val(fields.x) != std::as_const(ZahyoX)[n]
           || platform::Val(fields.y) != std::as_const(ZahyoY)[n]
           || platform::Val(fields.z) != std::as_const(ZahyoH)[n];
}

bool keyInRestatesEntry(int n, const KeyInFields& fields)
{
    // The names must match blanks and all, so " A" against a stored "A" is neither a change nor a
    // restatement.
    return n >= 1 && n <= kZahyoTop && fields.name == std::as_const(ZahyoName)[n] && !keyInChangesEntry(n, fields);
}

QString keyInOverwriteQuestion(int n)
{
    const QString name = n >= 0 && n <= kZahyoTop ? std::as_const(ZahyoName)[n] : QString();
    return QStringLiteral("すでに") + QString::number(n) + u':' + name
           + QStringLiteral("が登録されています。上書きしますか？");
}

bool storeKeyedCoordinate(int n, const KeyInFields& fields)
{
    if (n < 1 || n > kKeyInNumberMax)
        return false;
    // Taken before the writes, so ZahyoMax and any pending redo are settled for n before its entry
    // is filled.
    takeCoordinateNumber(n);
    ZahyoDirty = 1;
    ZahyoName[n] = fields.name;
    ZahyoX[n] = platform::Val(fields.x);
    ZahyoY[n] = platform::Val(fields.y);
    ZahyoH[n] = platform::Val(fields.z);
    // The plot coordinates come from the values just stored: X "100.5" with OriginX 100 gives
    // ZahyoPX 0.5.
    ZahyoPX[n] = ZahyoX[n] - OriginX;
    ZahyoPY[n] = ZahyoY[n] - OriginY;
    return true;
}

QString moveFieldText(double absoluteM)
{
    return platform::Str(std::floor(absoluteM));
}

bool moveTargetInReach(double x, double y)
{
    // Strictly less: a target exactly 100000 m away along either axis is refused.
    return std::abs(x - ViewCX) < kMoveReachM && std::abs(y - ViewCY) < kMoveReachM;
}

}  // namespace tavelcor
