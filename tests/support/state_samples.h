// SPDX-License-Identifier: LicenseRef-Tavelcor
// Whether each group of the shared state holds its start values: every plain
// value of the group (compared with a freshly made values struct) and a
// sample of the cells of each of its tables (the first, the second, one in
// the middle and the last). Used by the check after every case and by the
// tests of the reset itself.
#pragma once

#include "main/core/state/tables.h"

#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

// True when the memory page that holds `cell` is in the process (present or
// swapped out), or when the system does not tell. A large table lies in
// pages of its own whose absent pages read as the table's start value (zero,
// or its start image): the system guarantees that, so a sample cell on an
// absent page is at its start value without being read. Reading it would
// bring the page in, and the next reset would have to give it back: after
// every case of a test program that costs more than the reset itself.
// It asks the system directly, not the tables' own page bookkeeping, so that
// the check does not rest on the mechanism it checks.
inline bool pageInMemory(const void* cell)
{
    static const int pageMap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    static const long pageBytes = ::sysconf(_SC_PAGESIZE);
    if (pageMap < 0 || pageBytes <= 0)
        return true;
    constexpr std::uint64_t kPresent = std::uint64_t(1) << 63;
    constexpr std::uint64_t kSwapped = std::uint64_t(1) << 62;
    const auto page = reinterpret_cast<std::uintptr_t>(cell) / std::uintptr_t(pageBytes);
    std::uint64_t entry = 0;
    if (::pread(pageMap, &entry, sizeof entry, off_t(page * sizeof entry)) != ssize_t(sizeof entry))
        return true;
    return (entry & (kPresent | kSwapped)) != 0;
}

template <typename T>
bool cellIs(const T& cell, const T& start)
{
    return !pageInMemory(&cell) || cell == start;
}

// The four cells of a table looked at.
template <typename Table>
bool cellsAre(const Table& table, const typename Table::value_type& start)
{
    const std::ptrdiff_t low = Table::kLow;
    const std::ptrdiff_t high = Table::kHigh;
    for (std::ptrdiff_t i : {low, low + 1, (low + high) / 2, high}) {
        if (i <= high && !cellIs(table[i], start))
            return false;
    }
    return true;
}

template <typename Table>
bool cells2Are(const Table& table, const typename Table::value_type& start, std::ptrdiff_t rows,
               std::ptrdiff_t columns)
{
    for (std::ptrdiff_t i : {std::ptrdiff_t(0), rows - 1}) {
        for (std::ptrdiff_t j : {std::ptrdiff_t(0), std::ptrdiff_t(1), columns / 2, columns - 1}) {
            if (!cellIs(table(i, j), start))
                return false;
        }
    }
    return true;
}

struct GroupSample {
    const char* name;
    bool (*atStart)();
};

inline bool siteAtStart()
{
    using namespace tavelcor;
    return siteValues == SiteValues{} && cellsAre(ZahyoName, freeZahyoName()) && cellsAre(ZahyoX, 0.0) &&
           cellsAre(ZahyoLink, QString()) && cellsAre(KakuchiName, QString()) && cellsAre(KakuchiVertex, 0) &&
           cellsAre(PointName, QString()) && cellsAre(PointMark, 0) && cellsAre(LineX1, 0.0) &&
           cellsAre(LineColor, 0) && cellsAre(TegakiPen, 0) && cellsAre(TxtString, QString()) &&
           cellsAre(TxtSel, 0) && kakuchiAttrRowCount() == 0;
}

inline bool editHistoryAtStart()
{
    using namespace tavelcor;
    return editHistoryValues == EditHistoryValues{} && cellsAre(UndoKind, 0) && cellsAre(UndoItem, 0) &&
           cellsAre(UndoVal1, 0.0F) && cells2Are(UndoText, QString(), 2, kUndoTop + 1);
}

inline bool settingsAtStart()
{
    using namespace tavelcor;
    return settingsValues == SettingsValues{} && cellsAre(TxtLineShow, 0) && cellsAre(KakuchiAttrShow, 0);
}

inline bool cataloguesAtStart()
{
    using namespace tavelcor;
    return catalogueValues == CatalogueValues{} && cellsAre(SymbolChar, QString()) && cellsAre(SymbolColor, 0) &&
           cellsAre(PhraseKey, QString()) && cellsAre(PhraseText, QString()) && CrtextPhrase[0].isEmpty() &&
           CrtextPhrase[kCrtextPhraseTop].isEmpty() &&
           CrtextPhrase[1] == QString::fromUtf16(kCrtextPhraseStart.front()) &&
           CrtextPhrase[9] == QString::fromUtf16(kCrtextPhraseStart.back());
}

inline bool programAtStart()
{
    using namespace tavelcor;
    return programValues == ProgramValues{};
}

inline bool viewAtStart()
{
    using namespace tavelcor;
    if (!(viewValues == ViewValues{}) || !cellsAre(TxtLinePos, 0.0F) || !cellsAre(TxtLineStr, QString()))
        return false;
    for (int c = 0; c <= kColorTableTop; ++c) {
        const std::uint8_t shown = c <= kLastShownColour ? 1 : 0;
        if (PointColorShown[c] != shown || LineColorShown[c] != shown || TxtColorShown[c] != shown ||
            TegakiColorShown[c] != shown || LineWidthOf[c] != kLineWidthStart[std::size_t(c)])
            return false;
    }
    return true;
}

inline bool pointerAtStart()
{
    using namespace tavelcor;
    return pointerValues == PointerValues{} && cells2Are(MoveLines, 0, 2, kMoveLinesTop + 1) &&
           cells2Are(MoveLineOldX, 0.0, 2, kMoveLinesTop + 1) && cells2Are(MoveLineOldY, 0.0, 2, kMoveLinesTop + 1) &&
           cellsAre(NameCandidates, QString());
}

inline bool surveyAtStart()
{
    using namespace tavelcor;
    return surveyValues == SurveyValues{} && cellsAre(GpsX, 0.0F) && cellsAre(CalcPickList, 0) &&
           cellsAre(SightList, 0) && cellsAre(AreaX, 0.0F);
}

inline bool backgroundAtStart()
{
    using namespace tavelcor;
    return backgroundValues == BackgroundValues{} && cellsAre(TileCache, QString()) &&
           cells2Are(HaikeiFile, QString(), kHaikeiSlotTop + 1, kHaikeiRowTop + 1) &&
           cells2Are(HaikeiXMax, 0.0, kHaikeiSlotTop + 1, kHaikeiRowTop + 1) && cellsAre(HaikeiBright, 0) &&
           cellsAre(HaikeiDef, QString()) && cellsAre(LinkCand, 0);
}

inline bool printAtStart()
{
    return tavelcor::printValues == tavelcor::PrintValues{};
}

inline bool exportAtStart()
{
    return tavelcor::exportValues == tavelcor::ExportValues{};
}

// Every group of the shared state, by name.
inline constexpr GroupSample kGroupSamples[] = {
    {"site tables", siteAtStart},
    {"edit history", editHistoryAtStart},
    {"settings", settingsAtStart},
    {"catalogues", cataloguesAtStart},
    {"program state", programAtStart},
    {"view state", viewAtStart},
    {"pointer and panel state", pointerAtStart},
    {"survey state", surveyAtStart},
    {"background state", backgroundAtStart},
    {"print state", printAtStart},
    {"export state", exportAtStart},
};

// The names of the groups not at their start values (empty when all are).
inline std::vector<const char*> groupsNotAtStart()
{
    std::vector<const char*> names;
    for (const GroupSample& group : kGroupSamples) {
        if (!group.atStart())
            names.push_back(group.name);
    }
    return names;
}

}  // namespace testing_support
