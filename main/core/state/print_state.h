// SPDX-License-Identifier: LicenseRef-Tavelcor
// Printing: what the print dialog prints and the paper and margins last
// applied.
#pragma once

#include <QString>

#include <cstdint>

namespace tavelcor {

struct PrintValues {
    // What the print dialog prints: 1 the plot, 2 the text in PrintText.
    std::int16_t PrintKind = 0;

    // Text of plain-text printing, lines ended by CR LF.
    QString PrintText;

    // 1 printing, 10 while a preview runs, 9 after printing was declined in one.
    std::uint8_t PrintMode = 0;

    // Paper last applied: 0 A4 landscape, 1 A4 portrait, 2 A3 landscape, 3 A3 portrait.
    std::uint8_t PaperChoice = 0;

    // The printer's left offset and bottom margin in twips.
    std::int32_t PrintOffsetL = 0;
    std::int32_t PrintMarginB = 0;

    bool operator==(const PrintValues&) const = default;
};

inline PrintValues printValues;

// The names the code uses.
inline auto& PrintKind = printValues.PrintKind;
inline auto& PrintText = printValues.PrintText;
inline auto& PrintMode = printValues.PrintMode;
inline auto& PaperChoice = printValues.PaperChoice;
inline auto& PrintOffsetL = printValues.PrintOffsetL;
inline auto& PrintMarginB = printValues.PrintMarginB;

// Gives every value of this group its start value.
void resetPrintState();

}  // namespace tavelcor
