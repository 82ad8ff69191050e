// SPDX-License-Identifier: LicenseRef-Tavelcor
// The catalogues of the program folder: the point symbols of POINT.JKN, the
// phrases of TEXT.JKN and the captions of the text editor's insert buttons.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tavelcor {

// Captions of the insert buttons of the multi-line text editor, 1..9
// (entries 0 and 10 empty); they start as kCrtextPhraseStart.
inline FixedTable<QString, 0, kCrtextPhraseTop> CrtextPhrase{"CrtextPhrase"};
inline constexpr std::array<const char16_t*, 9> kCrtextPhraseStart = {
    u"に分筆", u"から分筆", u"を合筆", u"→山林　不詳", u"→畑　不詳", u"→宅地　不詳",
    u"→公道　不詳", u"→用悪水路　不詳", u"→田　不詳"};

// Point symbols 1..18: one character, its colour index 0..15, its label.
inline FixedTable<QString, 0, kSymbolCount> SymbolChar{"SymbolChar"};
inline FixedTable<std::uint8_t, 0, kSymbolCount> SymbolColor{"SymbolColor"};
inline FixedTable<QString, 0, kSymbolCount> SymbolLabel{"SymbolLabel"};

// Phrase entries 1..4000 (key and text): 1..6 land categories, 7 "他", 8..
// free phrases.
inline FixedTable<QString, 0, kPhraseTop> PhraseKey{"PhraseKey"};
inline FixedTable<QString, 0, kPhraseTop> PhraseText{"PhraseText"};

struct CatalogueValues {
    // The phrase file last read into the phrase table when its reading stopped
    // before the file's end (a line longer than the reader takes, a read that
    // failed, a file there that would not open); empty when the table holds
    // the whole file. Registering the table then would write the file's lost
    // entries over as empty.
    QString PhraseFileCut;

    bool operator==(const CatalogueValues&) const = default;
};

inline CatalogueValues catalogueValues;

// The names the code uses.
inline auto& PhraseFileCut = catalogueValues.PhraseFileCut;

// Empties the symbols and phrases, forgets a phrase file read short and
// gives the editor captions their start.
void resetCatalogues();

}  // namespace tavelcor
