// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/catalogues.h"

#include "main/core/state/group_tables.h"

#include <cstddef>

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    f(CrtextPhrase), f(SymbolChar), f(SymbolColor), f(SymbolLabel), f(PhraseKey), f(PhraseText);
}

}  // namespace

void allocateCatalogues()
{
    forEachTable([](auto& table) { table.allocate(); });
}

void resetCatalogues()
{
    allocateCatalogues();
    forEachTable([](auto& table) { table.reset(); });
    catalogueValues = CatalogueValues{};
    for (std::size_t i = 0; i < kCrtextPhraseStart.size(); ++i)
        CrtextPhrase[std::ptrdiff_t(i) + 1] = QString::fromUtf16(kCrtextPhraseStart[i]);
}

}  // namespace tavelcor
