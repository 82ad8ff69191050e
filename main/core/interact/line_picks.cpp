// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/interact/line_picks.h"

#include "geodesy/constants.h"
#include "geodesy/plane_geometry.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "platform/core/text/strings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavelcor {
namespace {

// Lines with a colour from this value up cannot be picked with the mouse.
constexpr int kPickableColourEnd = 20;
// Each snap search runs with radius r0, 2 r0, 3 r0 and 4 r0 in turn and stops at the first pass
// that finds anything.
constexpr int kSnapPasses = 4;

double distance(double dn, double de)
{
    return std::hypot(dn, de);
}

// First observation point within `radius` of the press.
SnapHit snapPoint(double north, double east, double radius, SnapUse use, const SnapView& view)
{
    // Scans in index order and returns the first point inside the radius, not the nearest one.
    // Deleted and hidden points are skipped before any distance is computed.
    const int last = lastPointIndex();
    for (int i = 1; i <= last; ++i) {
        if (isDeleted(PointMark[i]) || !view.pointShown(i))
            continue;
        const double pn = std::as_const(PointX)[i];
        const double pe = std::as_const(PointY)[i];
        if (!(distance(pn - north, pe - east) < radius))
            continue;
        // The view test takes absolute positions, so the plot position gets the origin added back.
        if (use == SnapUse::LineAdd && !view.insideView(pn + OriginX, pe + OriginY))
            continue;
        return {SnapKind::Point, i, pn, pe};
    }
    return {};
}

// First coordinate within `radius` of the press: a square inside the view
// for the line add, a circle anywhere for a moved end.
SnapHit snapCoordinate(double north, double east, double radius, SnapUse use, const SnapView& view)
{
    if (!view.coordinatesShown)
        return {};
    // Zahyo holds absolute metres while the press is in plot metres, so the press is moved to
    // absolute before comparing.
    const double absNorth = north + OriginX;
    const double absEast = east + OriginY;
    const int last = std::min(ZahyoMax, kZahyoTop);
    for (int j = 1; j <= last; ++j) {
        const double dn = std::as_const(ZahyoX)[j] - absNorth;
        const double de = std::as_const(ZahyoY)[j] - absEast;
        // The line add tests a square and a moved end tests a circle. With radius 1, an offset of
        // (0.9, 0.9) passes the square but its distance of 1.27 fails the circle.
        const bool near = use == SnapUse::LineAdd ? std::abs(dn) < radius && std::abs(de) < radius
                                                  : distance(dn, de) < radius;
        // Coordinates carrying the free-number name "_?>" are never snap targets.
        if (!near || platform::trimmedView(ZahyoName[j]) == u"_?>")
            continue;
        if (use == SnapUse::LineAdd && !view.coordinateInView(j))
            continue;
        // The hit is given back in plot coordinates, like the point and line-end hits.
        return {SnapKind::Coordinate, j, ZahyoX[j] - OriginX, ZahyoY[j] - OriginY};
    }
    return {};
}

// First line end (the first ends or the second ends) within `radius`.
SnapHit snapLineEnd(double north, double east, double radius, SnapUse use, const SnapView& view, bool firstEnds)
{
    const auto& ns = firstEnds ? LineX1 : LineX2;
    const auto& es = firstEnds ? LineY1 : LineY2;
    const int last = lastLineIndex();
    for (int i = 1; i <= last; ++i) {
        if (isDeleted(LineColor[i]))
            continue;
        const double ln = std::as_const(ns)[i];
        const double le = std::as_const(es)[i];
        if (!(distance(ln - north, le - east) < radius) || !view.lineShown(i))
            continue;
        if (use == SnapUse::LineAdd && !view.insideView(ln + OriginX, le + OriginY))
            continue;
        return {firstEnds ? SnapKind::LineFirstEnd : SnapKind::LineSecondEnd, i, ln, le};
    }
    return {};
}

// Radii grow linearly as k x baseRadius. A candidate found at 2 r0 therefore wins over one that
// only a wider pass would reach.
template <typename Search>
SnapHit inPasses(double baseRadius, Search search)
{
    for (int k = 1; k <= kSnapPasses; ++k) {
        const SnapHit hit = search(k * baseRadius);
        if (hit.kind != SnapKind::None)
            return hit;
    }
    return {};
}

}  // namespace

LineFootPick pickLineByFoot(double north, double east, double tolerance, const std::function<bool(int)>& shown)
{
    const int last = lastLineIndex();
    for (int i = 1; i <= last; ++i) {
        if (LineColor[i] >= kPickableColourEnd)
            continue;
        const double x1 = std::as_const(LineX1)[i];
        const double y1 = std::as_const(LineY1)[i];
        // Gives the line's direction and length from the vector between its two ends. BaseAzimuth
        // is written for every line that gets this far, so it ends up holding the last one
        // checked.
        const geodesy::InverseResult along = geodesy::Inverse(x1 - std::as_const(LineX2)[i], y1 - std::as_const(LineY2)[i]);
        BaseAzimuth = along.angleDeg;
        const geodesy::InverseResult toFirst = geodesy::Inverse(x1 - north, y1 - east);
        // Both directions point towards the first end. Projecting onto the line gives d1, the
        // distance from the first end to the foot, and d2, the perpendicular offset. For a line
        // from (0,0) to (10,0) and a press at (3,1), d1 = 3 and d2 = 1.
        const double theta = (toFirst.angleDeg - along.angleDeg) * geodesy::kPi / 180.0;
        const double d1 = toFirst.distance * std::cos(theta);
        const double d2 = std::abs(toFirst.distance * std::sin(theta));
        // d1 > 0 rejects a foot that lies exactly on the first end. shown(i) is asked only after
        // the geometry test passes.
        if (d1 > 0.0 && d1 <= along.distance && d2 < tolerance && shown(i))
            return {i, d1, along.distance};
    }
    return {};
}

// hitRadius 5 on a span of 400 gives 1 m. A NaN span fails the comparison and falls back to 0.001.
double snapBaseRadius(int hitRadius, double viewSpanX) noexcept
{
    const double radius = hitRadius * viewSpanX / 2000.0;
    return radius >= 0.001 ? radius : 0.001;
}

SnapHit snapPress(double north, double east, double baseRadius, SnapUse use, const SnapView& view)
{
    // Within one pass any point beats any coordinate, because coordinates are only searched when
    // no point is in range.
    SnapHit hit = inPasses(baseRadius, [&](double r) {
        const SnapHit point = snapPoint(north, east, r, use, view);
        return point.kind != SnapKind::None ? point : snapCoordinate(north, east, r, use, view);
    });
    // Line ends are tried only after all four point and coordinate passes have missed. A point at
    // 4 r0 therefore beats a line end at 0.1 r0.
    if (hit.kind == SnapKind::None)
        hit = inPasses(baseRadius, [&](double r) { return snapLineEnd(north, east, r, use, view, true); });
    if (hit.kind == SnapKind::None)
        hit = inPasses(baseRadius, [&](double r) { return snapLineEnd(north, east, r, use, view, false); });
    return hit;
}

PlotPosition constrainSegment(PlotPosition start, PlotPosition press) noexcept
{
    // On a tie the else branch runs and keeps the start's north, giving an east-west segment.
    if (std::abs(press.north - start.north) > std::abs(start.east - press.east))
        press.east = start.east;
    else
        press.north = start.north;
    return press;
}

PlotPosition constrainMovedEnd(PlotPosition fixed, PlotPosition press) noexcept
{
    const double dE = std::abs(fixed.east - press.east);
    const double dN = std::abs(press.north - fixed.north);
    if (dE > dN)
        return {fixed.north, press.east};
    if (dE < dN)
        return {press.north, fixed.east};
    return press;
}

double lengthToMillimetre(double length) noexcept
{
    // Half a millimetre rounds towards plus infinity: 0.0625 becomes 0.063 and -0.0625 becomes
    // -0.062.
    return std::floor(length * 1000.0 + 0.5) / 1000.0;
}

std::optional<double> typedLength(const QString& answer)
{
    bool ok = false;
    // An empty answer fails the parse. isfinite turns away any non-finite value the parse accepts.
    const double value = answer.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace tavelcor
