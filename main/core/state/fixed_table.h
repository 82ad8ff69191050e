// SPDX-License-Identifier: LicenseRef-Tavelcor
// The storage of the shared tables: a table indexed between two fixed
// bounds, allocated once and never resized.
//
// - allocate() sizes a table once; nothing is ever resized.
// - Indexes are checked by the caller against the table's bounds before a
//   write: each table has static contains(i). A number read from a file, the
//   clipboard or a field that lies outside is refused, never written.
//   Indexing outside a table is a programming error: where the bounds are
//   checked (debug builds and the sanitizer build, kTableBoundsChecked) it
//   stops the program with the table's name and the index. Release builds do
//   not check: the redraw and the readers index the tables in their
//   innermost loops.
// - Every table counts its changes (changes()): each access that can write
//   (the non-const operator[], begin(), end(), fill(), allocate()) counts as
//   one, whether it writes or not. Code that keeps something worked out from
//   a table (the plot's spatial index) compares the count to know it is
//   still good; it therefore never misses a write. Reading through a const
//   reference (std::as_const(ZahyoX)[i]) does not count: hot readers use it
//   so that they do not make such derived data look stale. A write through a
//   pointer taken earlier is not seen: call touch() after it.
// - reset() gives every cell its start value and costs what the run touched
//   (table_store.h).
// - Single-threaded: only the UI thread touches the tables.
#pragma once

#include "main/core/state/table_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tavelcor {

// TAVELCOR_CHECK_TABLE_BOUNDS (set by the sanitizer build) or a debug build
// checks every index of a table; a release build checks none.
#if defined(TAVELCOR_CHECK_TABLE_BOUNDS) || !defined(QT_NO_DEBUG)
inline constexpr bool kTableBoundsChecked = true;
#else
inline constexpr bool kTableBoundsChecked = false;
#endif

namespace tablecheck {

// Writes "table <name>: index <i> outside <low>..<high>" (or that the table
// is not allocated yet) to the standard error and aborts.
[[noreturn]] void indexFault(const char* table, bool allocated, std::ptrdiff_t i, std::ptrdiff_t low,
                             std::ptrdiff_t high) noexcept;
// The same for a two-dimensional table: "index (i, j) outside (..., ...)".
[[noreturn]] void indexFault2(const char* table, bool allocated, std::ptrdiff_t i, std::ptrdiff_t j,
                              std::ptrdiff_t low1, std::ptrdiff_t high1, std::ptrdiff_t low2,
                              std::ptrdiff_t high2) noexcept;

}  // namespace tablecheck

// A one-dimensional table indexed Low..High (both included), allocated once.
template <typename T, std::ptrdiff_t Low, std::ptrdiff_t High>
class FixedTable {
public:
    static_assert(Low <= High);
    using value_type = T;
    static constexpr std::ptrdiff_t kLow = Low;
    static constexpr std::ptrdiff_t kHigh = High;
    static constexpr std::ptrdiff_t kSize = High - Low + 1;

    constexpr FixedTable() noexcept = default;
    // name: the table's name in the message of a bad index.
    constexpr explicit FixedTable(const char* name) noexcept : mName(name) {}
    FixedTable(const FixedTable&) = delete;
    FixedTable& operator=(const FixedTable&) = delete;

    // True when i is an index of this table.
    static constexpr bool contains(std::ptrdiff_t i) noexcept { return i >= Low && i <= High; }

    T& operator[](std::ptrdiff_t i) noexcept
    {
        check(i);
        ++mChanges;
        return cells()[i - Low];
    }
    const T& operator[](std::ptrdiff_t i) const noexcept
    {
        check(i);
        return cells()[i - Low];
    }

    bool allocated() const noexcept { return mStore.allocated(); }
    // Allocates the storage (value-initialised) unless it exists already.
    void allocate()
    {
        ++mChanges;
        mStore.allocate(std::size_t(kSize));
    }
    // Has the system give the memory of cells first..last (clamped to the
    // table) now, for a reader about to write them: one call instead of a
    // page fault per page. No cell changes, so it counts no change.
    void prefaultRows(std::ptrdiff_t first, std::ptrdiff_t last) const noexcept
    {
        first = std::max(first, Low);
        last = std::min(last, High);
        if (first <= last)
            mStore.prefault(std::size_t(first - Low), std::size_t(last - first + 1));
    }
    void fill(const T& value)
    {
        ++mChanges;
        mStore.fill(value);
    }
    // Makes value what reset() gives every cell (T{} until then), and gives
    // it to every cell now. value must own no heap memory (a number or a
    // text literal) for reset() to stay cheap.
    void setStartValue(const T& value)
    {
        ++mChanges;
        mStore.setStartValue(value);
    }
    // Every cell back to its start value; costs what the run touched.
    void reset()
    {
        ++mChanges;
        mStore.reset();
    }

    T* begin() noexcept
    {
        ++mChanges;
        return cells();
    }
    T* end() noexcept
    {
        ++mChanges;
        return cells() ? cells() + kSize : nullptr;
    }
    const T* begin() const noexcept { return cells(); }
    const T* end() const noexcept { return cells() ? cells() + kSize : nullptr; }

    // Number of accesses that could write, since the program started; it
    // never goes back.
    std::uint64_t changes() const noexcept { return mChanges; }
    // Counts a write made through a pointer taken earlier.
    void touch() noexcept { ++mChanges; }

    const char* name() const noexcept { return mName; }

private:
    T* cells() const noexcept { return mStore.data(); }

    // Stops the program on an index outside the table where bounds are
    // checked (kTableBoundsChecked); compiles to nothing elsewhere.
    void check([[maybe_unused]] std::ptrdiff_t i) const noexcept
    {
        if constexpr (kTableBoundsChecked) {
            if (!cells() || !contains(i)) [[unlikely]]
                tablecheck::indexFault(mName, cells() != nullptr, i, Low, High);
        }
    }

    tablestore::TableStore<T> mStore;
    std::uint64_t mChanges = 0;
    const char* mName = "table";
};

// A two-dimensional table indexed (Low1..High1, Low2..High2), allocated once;
// read and written as table(i, j).
template <typename T, std::ptrdiff_t Low1, std::ptrdiff_t High1, std::ptrdiff_t Low2,
          std::ptrdiff_t High2>
class FixedTable2 {
public:
    static_assert(Low1 <= High1 && Low2 <= High2);
    using value_type = T;
    static constexpr std::ptrdiff_t kRows = High1 - Low1 + 1;
    static constexpr std::ptrdiff_t kColumns = High2 - Low2 + 1;
    static constexpr std::ptrdiff_t kSize = kRows * kColumns;

    constexpr FixedTable2() noexcept = default;
    constexpr explicit FixedTable2(const char* name) noexcept : mName(name) {}
    FixedTable2(const FixedTable2&) = delete;
    FixedTable2& operator=(const FixedTable2&) = delete;

    static constexpr bool contains(std::ptrdiff_t i, std::ptrdiff_t j) noexcept
    {
        return i >= Low1 && i <= High1 && j >= Low2 && j <= High2;
    }

    T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) noexcept
    {
        check(i, j);
        ++mChanges;
        return cells()[(i - Low1) * kColumns + (j - Low2)];
    }
    const T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const noexcept
    {
        check(i, j);
        return cells()[(i - Low1) * kColumns + (j - Low2)];
    }

    bool allocated() const noexcept { return mStore.allocated(); }
    void allocate()
    {
        ++mChanges;
        mStore.allocate(std::size_t(kSize));
    }
    void fill(const T& value)
    {
        ++mChanges;
        mStore.fill(value);
    }
    // Every cell back to T{}; costs what the run touched.
    void reset()
    {
        ++mChanges;
        mStore.reset();
    }

    T* begin() noexcept
    {
        ++mChanges;
        return cells();
    }
    T* end() noexcept
    {
        ++mChanges;
        return cells() ? cells() + kSize : nullptr;
    }

    // As FixedTable::changes() and touch().
    std::uint64_t changes() const noexcept { return mChanges; }
    void touch() noexcept { ++mChanges; }

    const char* name() const noexcept { return mName; }

private:
    T* cells() const noexcept { return mStore.data(); }

    // As FixedTable::check().
    void check([[maybe_unused]] std::ptrdiff_t i, [[maybe_unused]] std::ptrdiff_t j) const noexcept
    {
        if constexpr (kTableBoundsChecked) {
            if (!cells() || !contains(i, j)) [[unlikely]]
                tablecheck::indexFault2(mName, cells() != nullptr, i, j, Low1, High1, Low2, High2);
        }
    }

    tablestore::TableStore<T> mStore;
    std::uint64_t mChanges = 0;
    const char* mName = "table";
};

}  // namespace tavelcor
