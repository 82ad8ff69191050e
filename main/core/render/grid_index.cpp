// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/grid_index.h"

#include <algorithm>
#include <cmath>

namespace tavelcor::render {

namespace {

// Target average of placed items per cell: 6000 boxed items aim at 1000 cells.
constexpr int kItemsPerCell = 6;
// Each side is capped at 1024, so rows times columns is at most 1048576 = 2^20 cells, and every
// cell index fits the 20 bits that the packed first cell has.
constexpr int kMaxSide = 1024;

// Range of the sampled centres along one axis; the default 0..0 has zero span, which endLayout
// treats as no split along that axis.
struct Extent {
    double lo = 0.0;
    double hi = 0.0;
};

// The 0.1 % and 99.9 % quantiles of the sampled centres: a few far-off items
// do not stretch the grid over empty land; they land in the border cells.
Extent extentOf(std::vector<double>& values)
{
    if (values.empty())
        return {};
    // With 5000 values, loAt = 5 and hiAt = 4994; with fewer than 1000 values both are the true
    // minimum and maximum.
    const std::size_t loAt = values.size() / 1000;
    const std::size_t hiAt = values.size() - 1 - values.size() / 1000;
    // nth_element reorders the caller's samples and fixes only the chosen position, so lo is read
    // before the second call reorders them again.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(loAt), values.end());
    const double lo = values[loAt];
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(hiAt), values.end());
    return {lo, values[hiAt]};
}

}  // namespace

// A negative count reads as zero, and clearing mFilled makes query() refuse until the next fill.
void GridIndex::beginLayout(int count)
{
    mCount = count > 0 ? count : 0;
    mFilled = false;
    mSampleXs.clear();
    mSampleYs.clear();
    mSampleTries = 0;
}

void GridIndex::sample(const GridItem& it)
{
    // Counted before the test, so unplaced items also count and endLayout can take the share of
    // boxed items.
    ++mSampleTries;
    if (it.place != GridPlace::Box || !finiteBox(it.box))
        return;
    // Halving each end before adding keeps the midpoint finite where minX + maxX would overflow,
    // e.g. two ends of 1e308.
    mSampleXs.push_back(it.box.minX / 2 + it.box.maxX / 2);
    mSampleYs.push_back(it.box.minY / 2 + it.box.maxY / 2);
}

void GridIndex::endLayout()
{
    // The share of the items that go into cells, as the sample has it.
    const double share = mSampleTries > 0 ? static_cast<double>(mSampleXs.size()) / mSampleTries : 0.0;
    const Extent ex = extentOf(mSampleXs);
    const Extent ey = extentOf(mSampleYs);
    const double spanX = ex.hi - ex.lo;
    const double spanY = ey.hi - ey.lo;
    // About kItemsPerCell placed items per cell.
    const double cells = std::clamp(mCount * share / kItemsPerCell, 1.0, static_cast<double>(kMaxSide) * kMaxSide);
    int rows = 1, columns = 1;
    if (spanX > 0 && spanY > 0) {
        // Rows split X and columns split Y, in proportion to the spans so cells come out near
        // square: 1000 cells, spanX 4000, spanY 1000 give rows = 63 and columns = 15 after
        // truncation.
        rows = static_cast<int>(std::clamp(std::sqrt(cells * spanX / spanY), 1.0, double(kMaxSide)));
        columns = static_cast<int>(std::clamp(cells / rows, 1.0, double(kMaxSide)));
    } else if (spanX > 0) {
        rows = static_cast<int>(std::clamp(cells, 1.0, double(kMaxSide)));
    } else if (spanY > 0) {
        columns = static_cast<int>(std::clamp(cells, 1.0, double(kMaxSide)));
    }
    mRows = rows;
    mColumns = columns;
    mOriginX = ex.lo;
    mOriginY = ey.lo;
    // A value's cell index is (v - origin) * perMetre, truncated; a zero span gives 0, so every
    // value falls in the first row or column.
    mRowsPerMetre = spanX > 0 ? rows / spanX : 0.0;
    mColumnsPerMetre = spanY > 0 ? columns / spanY : 0.0;
    // A span small enough for the division to overflow gives infinity; zero keeps such values in
    // the first row instead.
    if (!std::isfinite(mRowsPerMetre))
        mRowsPerMetre = 0.0;
    if (!std::isfinite(mColumnsPerMetre))
        mColumnsPerMetre = 0.0;
}

void GridIndex::beginFill()
{
    // mCellStart holds each cell's count at index cell + 1, so the prefix sum in endFill turns the
    // counts into start offsets.
    mSpanning = false;
    mAlways.clear();
    mMoved.clear();
    mCells.assign(static_cast<std::size_t>(mCount), kNoCells);
    mCellStart.assign(static_cast<std::size_t>(mRows) * static_cast<std::size_t>(mColumns) + 1, 0);
}

// Unpacks the first cell (bits 0..19), further columns (20..23) and further rows (24..27), then
// counts the item in each covered cell: first 10, one more column and row, mColumns 15 give cells
// 10, 11, 25 and 26.
void GridIndex::placeSpanning(std::uint32_t cells)
{
    // Tells query() that an item can appear in several cells, so its answer needs duplicates
    // removed.
    mSpanning = true;
    const std::uint32_t first = cells & 0xFFFFFU;
    const std::uint32_t more = cells >> 20;
    const std::uint32_t columns = more & 0xFU, rows = more >> 4;
    for (std::uint32_t r = 0; r <= rows; ++r)
        for (std::uint32_t c = 0; c <= columns; ++c)
            ++mCellStart[first + r * static_cast<std::uint32_t>(mColumns) + c + 1];
}

void GridIndex::endFill()
{
    // Prefix sum: counts 0, 2, 1, 3 become 0, 2, 3, 6; cell c holds entries mCellStart[c] up to
    // mCellStart[c + 1].
    const std::size_t cellCount = mCellStart.size() - 1;
    for (std::size_t c = 1; c <= cellCount; ++c)
        mCellStart[c] += mCellStart[c - 1];
    mEntries.resize(static_cast<std::size_t>(mCellStart[cellCount]));
    // Each cell's next free entry.
    std::vector<std::int32_t> next(mCellStart.begin(), mCellStart.end() - 1);
    for (std::size_t k = 0; k < mCells.size(); ++k) {
        const std::uint32_t cells = mCells[k];
        // These two markers were not counted by place(), and decoding them would give cells
        // outside the grid.
        if (cells == kNoCells || cells == kAllCells)
            continue;
        const auto item = static_cast<std::int32_t>(k) + 1;
        const std::uint32_t first = cells & 0xFFFFFU;
        const std::uint32_t more = cells >> 20;
        const std::uint32_t columns = more & 0xFU, rows = more >> 4;
        for (std::uint32_t r = 0; r <= rows; ++r)
            for (std::uint32_t c = 0; c <= columns; ++c)
                mEntries[static_cast<std::size_t>(next[first + r * static_cast<std::uint32_t>(mColumns) + c]++)] = item;
    }
    mFilled = true;
}

// E.g. 64000 items allow 1000 moved items; below 16384 items the floor of 256 applies.
std::size_t GridIndex::movedLimit() const noexcept
{
    // Past this many moved items, answers grow and building again pays.
    return std::max<std::size_t>(256, static_cast<std::size_t>(mCount) / 64);
}

// A window that is not finite counts as covering the grid; otherwise it does when its cells exceed
// a quarter of the grid: 16 rows by 15 columns is 240, and 240 * 4 = 960 > 945 for a 63 by 15
// grid.
bool GridIndex::coversMost(const GridBox& window) const noexcept
{
    if (!finiteBox(window))
        return true;
    const long columns = columnOf(window.maxY) - columnOf(window.minY) + 1;
    const long rows = rowOf(window.maxX) - rowOf(window.minX) + 1;
    return columns * rows * 4 > static_cast<long>(mRows) * mColumns;
}

bool GridIndex::query(const GridBox& window, std::vector<int>& out, bool always) const
{
    out.clear();
    // A window turned inside out is left to the walk, which knows what it
    // means for each layer.
    if (!mFilled || !finiteBox(window) || window.minX > window.maxX || window.minY > window.maxY)
        return false;
    if (!always && coversMost(window))
        return false;
    // The clamped indexes make a window partly or wholly outside the grid read the border cells,
    // where the outlying items were placed.
    const int c0 = columnOf(window.minY), c1 = columnOf(window.maxY);
    const int r0 = rowOf(window.minX), r1 = rowOf(window.maxX);
    // Sorting what the cells hold costs more than a walk long before they
    // hold a large share of the table.
    long held = static_cast<long>(mAlways.size() + mMoved.size());
    for (int r = r0; r <= r1; ++r) {
        const std::size_t row = static_cast<std::size_t>(r) * mColumns;
        held += mCellStart[row + c1 + 1] - mCellStart[row + c0];
    }
    // E.g. with 1000 items the walk is chosen once held * 16 > 1064, that is from 67 held entries
    // on.
    if (!always && held * 16 > static_cast<long>(mCount) + 64)
        return false;
    out.reserve(static_cast<std::size_t>(held));
    for (int r = r0; r <= r1; ++r) {
        const std::size_t row = static_cast<std::size_t>(r) * mColumns;
        out.insert(out.end(), mEntries.begin() + mCellStart[row + c0], mEntries.begin() + mCellStart[row + c1 + 1]);
    }
    out.insert(out.end(), mAlways.begin(), mAlways.end());
    out.insert(out.end(), mMoved.begin(), mMoved.end());
    std::sort(out.begin(), out.end());
    // Duplicates arise only from items in several cells or from moved and Always items that also
    // sit in cells; without those, each entry is already unique.
    if (mSpanning || !mAlways.empty() || !mMoved.empty())
        out.erase(std::unique(out.begin(), out.end()), out.end());
    // Items past the count (the table shrank since the fill) are no items.
    out.erase(std::upper_bound(out.begin(), out.end(), mCount), out.end());
    return true;
}

}  // namespace tavelcor::render
