// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/parcel_labels.h"

#include "main/core/site/parcel_geometry.h"
#include "main/core/state/site_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tavelcor {
namespace {

using survey::jyusin;
using survey::kseek;
using survey::PlotPoint;

// Starting best distance for nearestSlot: a vertex this far or farther is never chosen, so
// nearestSlot can return -1 even when the parcel has vertices.
constexpr double kFarDistance = 10000000.0;

// Slot k's coordinate number when the slot and the number lie inside their
// tables.
std::optional<int> vertexAt(std::int32_t slot)
{
    if (slot < 0 || slot > kKakuchiVertexTop)
        return std::nullopt;
    const std::int32_t n = KakuchiVertex[slot];
    if (n < 0 || n > kZahyoTop)
        return std::nullopt;
    return n;
}

bool windsRound(int parcel, const PlotPoint& at)
{
    const std::optional<float> angle = kseek(parcel, at.x, at.y);
    // An angle whose magnitude lies strictly between 359 and 361 counts as wound round; no angle
    // from kseek counts as not.
    return angle && std::fabs(*angle) > 359.0F && std::fabs(*angle) < 361.0F;
}

// The slot (First..Last) whose vertex lies nearest to `at`, leaving out
// slot `skip`; the first of equally near slots wins. -1 when there is none.
std::int32_t nearestSlot(int parcel, const PlotPoint& at, std::int32_t skip)
{
    double best = kFarDistance;
    std::int32_t found = -1;
    for (std::int32_t k = KakuchiFirst[parcel]; k <= KakuchiLast[parcel]; ++k) {
        const std::optional<int> n = vertexAt(k);
        if (k == skip || !n)
            continue;
        const double d = std::hypot(ZahyoPX[*n] - at.x, ZahyoPY[*n] - at.y);
        if (d < best) {
            best = d;
            found = k;
        }
    }
    return found;
}

PlotPoint midpoint(std::int32_t slotA, std::int32_t slotB)
{
    // A bad slotA reads coordinate 0; a bad slotB falls back to a, so the result is then a's own
    // point.
    const int a = vertexAt(slotA).value_or(0);
    const int b = vertexAt(slotB).value_or(a);
    return {(ZahyoPX[a] + ZahyoPX[b]) / 2.0, (ZahyoPY[a] + ZahyoPY[b]) / 2.0};
}

PlotPoint labelPoint(int parcel)
{
    const PlotPoint centroid = jyusin(parcel).value_or(PlotPoint{});
    if (windsRound(parcel, centroid))
        return centroid;
    const std::int32_t k1 = nearestSlot(parcel, centroid, -1);
    if (k1 < 0)
        return centroid;
    const std::int32_t nearK2 = nearestSlot(parcel, centroid, k1);
    // With a single usable vertex, k1 is passed twice, so the midpoint is that vertex itself.
    const PlotPoint between = midpoint(k1, nearK2 < 0 ? k1 : nearK2);
    if (windsRound(parcel, between))
        return between;
    // Example: First 5, Last 9: k1 5 gives neighbour 6, k1 8 gives 7; with First = Last = 5, 6
    // passes Last and falls back to 5.
    std::int32_t neighbour = k1 == KakuchiFirst[parcel] ? k1 + 1 : k1 - 1;
    if (neighbour > KakuchiLast[parcel])
        neighbour = k1;
    return midpoint(k1, neighbour);
}

}  // namespace

void placeParcelLabels(int first)
{
    // Clamping to kKakuchiTop keeps the label table writes inside their range; starting at 1 or
    // above never touches slot 0.
    const int last = std::min<int>(KakuchiCount, kKakuchiTop);
    for (int p = std::max(first, 1); p <= last; ++p) {
        const PlotPoint at = labelPoint(p);
        KakuchiLabelX[p] = static_cast<float>(at.x);
        KakuchiLabelY[p] = static_cast<float>(at.y);
    }
}

}  // namespace tavelcor
