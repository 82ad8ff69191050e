// SPDX-License-Identifier: LicenseRef-Tavelcor
// The SIMA registration's start numbers and choices, kept for the run.
#pragma once

#include <QString>

#include <cstdint>

namespace tavelcor {

struct ExportValues {
    // Start numbers of the SIMA registration.
    std::int32_t SimaZahyoStart = 1;
    std::int32_t SimaKakuchiStart = 1;

    // The SIMA registration's choices, kept for the run: target 1..6 (0 is
    // shown and used as 1), 9 = the options dialog was cancelled or closed,
    // 1 = renumber the written coordinates.
    std::uint8_t SimaTarget = 0;
    std::uint8_t SimaCancel = 0;
    std::uint8_t SimaCompress = 0;

    bool operator==(const ExportValues&) const = default;
};

inline ExportValues exportValues;

// The names the code uses.
inline auto& SimaZahyoStart = exportValues.SimaZahyoStart;
inline auto& SimaKakuchiStart = exportValues.SimaKakuchiStart;
inline auto& SimaTarget = exportValues.SimaTarget;
inline auto& SimaCancel = exportValues.SimaCancel;
inline auto& SimaCompress = exportValues.SimaCompress;

// Gives every value of this group its start value.
void resetExportState();

}  // namespace tavelcor
