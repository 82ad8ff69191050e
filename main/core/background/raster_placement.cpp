// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/background/raster_placement.h"

#include "geodesy/constants.h"
#include "geodesy/format_fixed.h"
#include "geodesy/plane_geometry.h"
#include "main/core/background/raster_definition.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavelcor {

namespace {

constexpr int kRotationWidth = 8;
constexpr int kRotationDecimals = 4;

// A double in single precision; beyond the range of single precision the
// value is infinite, as the plain conversion is undefined there, and the
// placement's check refuses it.
float single(double value)
{
    constexpr double kTop = std::numeric_limits<float>::max();
    if (value > kTop)
        return std::numeric_limits<float>::infinity();
    if (value < -kTop)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

bool livePoint(int i)
{
    return !isDeleted(std::as_const(PointMark)[i]);
}

// `name` itself, or `name` followed by half-width digits: the names the
// point add gives a pick of `name`.
bool pickName(const QString& pointName, const QString& name)
{
    if (!pointName.startsWith(name))
        return false;
    const QStringView number = QStringView(pointName).mid(name.size());
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The press whose pick the record with running number `serial` is: the
// last press before it; nullptr when it came before every press.
const PlacementPickPress* pressBefore(const std::vector<PlacementPickPress>& presses, std::uint32_t serial)
{
    const auto after = std::partition_point(presses.begin(), presses.end(),
                                            [serial](const PlacementPickPress& press) { return press.mark < serial; });
    return after == presses.begin() ? nullptr : &*std::prev(after);
}

// The point the addition at entry p added, when it is one of 1..last.
int pointAddedAt(int p, int last)
{
    const double count = std::as_const(UndoVal1)[p];
    if (!(count >= 0.0 && count < last) || count != std::floor(count))
        return 0;
    return static_cast<int>(count) + 1;
}

// The newest standing pick of `name` by the window's presses (see
// placementPoint); 0 when there is none.
int newestStandingPick(const QString& name, const std::vector<PlacementPickPress>& presses, int last)
{
    if (presses.empty())
        return 0;
    // The standing records lie at 1..UndoPos, the newest highest.
    for (int p = std::clamp<int>(UndoPos, 0, kUndoLastEntry); p >= 1; --p) {
        if (std::as_const(UndoKind)[p] != undo_kind::kPointAdded)
            continue;
        const PlacementPickPress* press = pressBefore(presses, std::as_const(UndoSerial)[p]);
        const int i = pointAddedAt(p, last);
        if (press != nullptr && press->name == name && i != 0 && livePoint(i)
            && pickName(std::as_const(PointName)[i], name))
            return i;
    }
    return 0;
}

}  // namespace

std::optional<RasterRect> previewForBitmap(QSize pixels, const PlacementView& view)
{
    if (pixels.width() <= 0 || pixels.height() <= 0 || !(view.spanX > 0.0) || !(view.spanY > 0.0))
        return std::nullopt;
    const double w = pixels.width();
    const double h = pixels.height();
    const double metresPerUnit = std::min(view.spanY / w, view.spanX / h);
    RasterRect rect;
    rect.xMax = view.centreX + view.spanX / 2;
    rect.yMin = view.centreY - view.spanY / 2;
    rect.xMin = rect.xMax - metresPerUnit * h;
    rect.yMax = rect.yMin + metresPerUnit * w;
    return rect;
}

std::optional<PlacementResult> placeByTwoPoints(const PlacementInput& in)
{
    const float height = single(in.preview.xMax - in.preview.xMin);
    const float width = single(in.preview.yMax - in.preview.yMin);
    const geodesy::InverseResult truePair = geodesy::Inverse(in.trueBX - in.trueAX, in.trueBY - in.trueAY);
    const float trueAngle = single(truePair.angleDeg);
    const float trueDistance = single(truePair.distance);
    const geodesy::InverseResult picked =
        geodesy::Inverse(in.pickedBX - in.pickedAX, in.pickedBY - in.pickedAY);
    const float pickedAngle = single(picked.angleDeg);
    const float pickedDistance = single(picked.distance);
    // Two picks on one spot give no scale: refused before any division.
    if (!(pickedDistance > 0.0F))
        return std::nullopt;
    PlacementResult result;
    result.rotationDeg = static_cast<double>(trueAngle) - static_cast<double>(pickedAngle);
    const float scale = trueDistance / pickedDistance;
    const geodesy::InverseResult corner = geodesy::Inverse(in.preview.xMax - (in.originX + in.pickedAX),
                                                           in.preview.yMin - (in.originY + in.pickedAY));
    const double turned = (corner.angleDeg + result.rotationDeg) * geodesy::kPi / 180.0;
    const double reach = static_cast<double>(scale) * corner.distance;
    const float x0 = single(reach * std::cos(turned) + in.trueAX);
    const float y0 = single(reach * std::sin(turned) + in.trueAY);
    result.placed.xMax = x0;
    result.placed.yMin = y0;
    result.placed.xMin = x0 - scale * height;
    result.placed.yMax = y0 + scale * width;
    return result;
}

PlacedDrawingFault placedDrawingFault(const RasterRect& placed)
{
    const double height = placed.xMax - placed.xMin;
    const double width = placed.yMax - placed.yMin;
    // A corner beyond the numbers leaves no extent to compare: too large.
    const bool finite = std::isfinite(placed.xMin) && std::isfinite(placed.yMin) && std::isfinite(placed.xMax)
                        && std::isfinite(placed.yMax) && std::isfinite(height) && std::isfinite(width);
    if (!finite || height > kLargestPlacedExtent || width > kLargestPlacedExtent)
        return PlacedDrawingFault::TooLarge;
    if (!(height > 0.0) || !(width > 0.0))
        return PlacedDrawingFault::TooSmall;
    return PlacedDrawingFault::None;
}

float typedCoordinate(const QString& text)
{
    return single(platform::Val(text));
}

QString rotationText(double rotationDeg)
{
    return QString::fromStdString(geodesy::FormatFixed(rotationDeg, kRotationWidth, kRotationDecimals));
}

bool rotationWarns(double rotationDeg)
{
    // The rotation of single-precision directions is never exactly 0.05: the
    // shown value decides, so the warning quotes a value above the limit.
    return std::fabs(platform::Val(rotationText(rotationDeg))) > kRotationWarningDeg;
}

QString definitionPathFor(const QString& bitmapPath)
{
    const qsizetype separator = lastSeparator(bitmapPath);
    const QString folder = bitmapPath.left(separator + 1);
    const QString name = bitmapPath.mid(separator + 1);
    const qsizetype dot = name.indexOf(u'.');
    return folder + (dot < 0 ? name : name.left(dot)) + QStringLiteral(".AR2");
}

QString bareFileName(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QByteArray definitionLine(const QString& bitmapName, const RasterRect& rect)
{
    const QString line = bitmapName + u',' + platform::CStr(rect.xMin) + u',' + platform::CStr(rect.yMin) + u','
                         + platform::CStr(rect.xMax) + u',' + platform::CStr(rect.yMax) + QStringLiteral("\r\n");
    return platform::toCp932(line);
}

DefinitionNameFault definitionNameFault(const QString& bitmapName)
{
    if (bitmapName.contains(u','))
        return DefinitionNameFault::Comma;
    const RasterDefinitionParse back = parseRasterDefinition(definitionLine(bitmapName, RasterRect{}));
    const bool same = back.fault == RasterDefinitionFault::None && back.rows.size() == 1
                      && back.rows.front().file == bitmapName;
    return same ? DefinitionNameFault::None : DefinitionNameFault::Unreadable;
}

int findPlacementPoint(const QString& name, int pointCount)
{
    const int last = std::clamp(pointCount, 0, kPointTop);
    for (int i = 1; i <= last; ++i) {
        if (livePoint(i) && std::as_const(PointName)[i] == name)
            return i;
    }
    return 0;
}

int placementPoint(const QString& name, const std::vector<PlacementPickPress>& presses, int pointCount)
{
    const int last = std::clamp(pointCount, 0, kPointTop);
    if (const int pick = newestStandingPick(name, presses, last))
        return pick;
    return findPlacementPoint(name, last);
}

}  // namespace tavelcor
