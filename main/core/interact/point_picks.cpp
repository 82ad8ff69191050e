// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/interact/point_picks.h"

#include "geodesy/plane_geometry.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavelcor {
namespace {

// Number of widening passes shared by point picks and end snaps. Pass k uses k times the base
// value, so with t0 = 0.5 the radii are 0.5, 1.0, 1.5 and 2.0.
constexpr int kPasses = 4;
// A line end within this distance (north and east apart) of a moved point
// lies on it.
constexpr double kOnPointM = 0.01;

// End snaps and carried ends take a line only when isDeleted does not flag its colour and the plot
// shows it.
bool lineTakesPart(int i, const std::function<bool(int)>& shown)
{
    return !isDeleted(LineColor[i]) && shown(i);
}

bool within(double n, double e, double north, double east, double radius)
{
    // The comparison is strict, so a point exactly at the radius is not within it.
    return std::hypot(n - north, e - east) < radius;
}

LineEndSnap endOf(int i, bool first)
{
    // std::as_const selects the const operator[] of each table, so these reads go through the
    // read-only access.
    if (first)
        return {i, true, std::as_const(LineX1)[i], std::as_const(LineY1)[i]};
    return {i, false, std::as_const(LineX2)[i], std::as_const(LineY2)[i]};
}

// One pass over the lines: the first end of `ends` within `radius`.
enum class Ends { Both, First, Second };

// The scan returns the first hit in index order, not the nearest end. With two ends inside the
// radius, the lower line wins, and within a line the first end wins.
std::optional<LineEndSnap> endWithin(double north, double east, double radius, Ends ends,
                                     const std::function<bool(int)>& shown)
{
    const int last = lastLineIndex();
    for (int i = 1; i <= last; ++i) {
        if (!lineTakesPart(i, shown))
            continue;
        if (ends != Ends::Second) {
            const LineEndSnap first = endOf(i, true);
            if (within(first.north, first.east, north, east, radius))
                return first;
        }
        if (ends != Ends::First) {
            const LineEndSnap second = endOf(i, false);
            if (within(second.north, second.east, north, east, radius))
                return second;
        }
    }
    return std::nullopt;
}

std::optional<LineEndSnap> endInPasses(double north, double east, double baseRadius, Ends ends,
                                       const std::function<bool(int)>& shown)
{
    for (int k = 1; k <= kPasses; ++k) {
        if (auto hit = endWithin(north, east, k * baseRadius, ends, shown))
            return hit;
    }
    return std::nullopt;
}

bool pointHit(int i, double north, double east, double tolerance, const std::function<bool(int)>& shown)
{
    return !isDeleted(PointMark[i]) && shown(i)
           && within(std::as_const(PointX)[i], std::as_const(PointY)[i], north, east, tolerance);
}

}  // namespace

// Each pass rescans the whole table, and `order` only decides between hits of the same pass. Index
// 0 is never scanned, so 0 can mean no hit.
int pickPoint(double north, double east, double baseTolerance, PointScan order, const std::function<bool(int)>& shown)
{
    const int last = lastPointIndex();
    for (int k = 1; k <= kPasses; ++k) {
        const double t = k * baseTolerance;
        if (order == PointScan::Ascending) {
            for (int i = 1; i <= last; ++i)
                if (pointHit(i, north, east, t, shown))
                    return i;
        } else {
            for (int i = last; i >= 1; --i)
                if (pointHit(i, north, east, t, shown))
                    return i;
        }
    }
    return 0;
}

std::optional<LineEndSnap> snapAddedPoint(double north, double east, double baseRadius,
                                          const std::function<bool(int)>& shown)
{
    return endInPasses(north, east, baseRadius, Ends::Both, shown);
}

std::optional<LineEndSnap> snapMovedPoint(double north, double east, double baseRadius,
                                          const std::function<bool(int)>& shown)
{
    // The second ends are only tried after all four passes over the first ends fail. So a first
    // end at 3.9 t0 wins over a second end at 0.1 t0.
    if (auto first = endInPasses(north, east, baseRadius, Ends::First, shown))
        return first;
    return endInPasses(north, east, baseRadius, Ends::Second, shown);
}

std::optional<LineUnderPress> nextLineUnderPress(int from, double north, double east, double tolerance,
                                                 const std::function<bool(int)>& shown)
{
    const int last = lastLineIndex();
    for (int i = std::max(from, 1); i <= last; ++i) {
        if (isDeleted(LineColor[i]) || !shown(i))
            continue;
        const double x1 = std::as_const(LineX1)[i];
        const double y1 = std::as_const(LineY1)[i];
        const double dx = std::as_const(LineX2)[i] - x1;  // from the first end to the second
        const double dy = std::as_const(LineY2)[i] - y1;
        // BaseAzimuth is written before the length test, so a zero-length line also leaves its
        // direction there.
        BaseAzimuth = geodesy::Inverse(-dx, -dy).angleDeg;
        const double length = std::hypot(dx, dy);
        // Written as a negated comparison so that a NaN length is skipped as well, and the
        // divisions below never see zero.
        if (!(length > 0.0))
            continue;
        const double pn = north - x1;
        const double pe = east - y1;
        // along is the dot product over the length and off the absolute cross product over the
        // length. Example: line (0,0) to (10,0), press (4,0.3): along = 40/10 = 4, off = |0 -
        // 3|/10 = 0.3, so with tolerance 0.5 the foot is (4,0).
        const double along = (pn * dx + pe * dy) / length;
        const double off = std::abs(pn * dy - pe * dx) / length;
        if (along > 0.0 && along <= length && off < tolerance)
            return LineUnderPress{i, along, x1 + along * dx / length, y1 + along * dy / length};
    }
    return std::nullopt;
}

std::vector<CarriedEnd> lineEndsAt(double north, double east, const std::function<bool(int)>& shown)
{
    std::vector<CarriedEnd> ends;
    int firsts = 0;
    int seconds = 0;
    // This is a square box test, not a circle: north and east must each differ by less than
    // kOnPointM.
    const auto onPoint = [north, east](double n, double e) {
        return std::abs(n - north) < kOnPointM && std::abs(e - east) < kOnPointM;
    };
    const int last = lastLineIndex();
    for (int j = 1; j <= last; ++j) {
        if (!lineTakesPart(j, shown))
            continue;
        // Separate counters cap each kind, so the vector holds at most 2 × kCarriedEndsTop
        // entries.
        if (firsts < kCarriedEndsTop && onPoint(std::as_const(LineX1)[j], std::as_const(LineY1)[j])) {
            ends.push_back({j, true});
            ++firsts;
        }
        if (seconds < kCarriedEndsTop && onPoint(std::as_const(LineX2)[j], std::as_const(LineY2)[j])) {
            ends.push_back({j, false});
            ++seconds;
        }
    }
    return ends;
}

}  // namespace tavelcor
