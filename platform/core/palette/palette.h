// SPDX-License-Identifier: LicenseRef-Tavelcor
// The classic 16-colour palette as plain 24-bit values (0x00BBGGRR, red in
// the low byte). Header only and without Qt, so that code which only
// compares colour values (the display filters of the exports) can use it
// without the drawing surface; platform::QBColor (colors.h) reads the same
// table.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr std::array<std::uint32_t, 16> kQBPalette = {
    0x000000, // 0 black
    0x800000, // 1 navy
    0x008000, // 2 dark green
    0x808000, // 3 teal
    0x000080, // 4 maroon
    0x800080, // 5 purple
    0x008080, // 6 olive
    0xC0C0C0, // 7 silver
    0x808080, // 8 grey
    0xFF0000, // 9 blue
    0x00FF00, // 10 lime
    0xFFFF00, // 11 cyan
    0x0000FF, // 12 red
    0xFF00FF, // 13 magenta
    0x00FFFF, // 14 yellow
    0xFFFFFF, // 15 white
};

} // namespace platform
