// SPDX-License-Identifier: LicenseRef-Tavelcor
// The view of the plot and what it shows: the view window with the one
// before and the one memorised, the state of the redraw, the letter and
// marker sizes worked out for the view, the colour filters and line widths,
// and the layout of the text last laid out.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tavelcor {

// Layout of the text last laid out: north of each line's top (plot metres)
// and its string, lines 1..; scratch, valid until the next layout.
inline FixedTable<float, 0, kTxtLineTop> TxtLinePos{"TxtLinePos"};
inline FixedTable<QString, 0, kTxtLineTop> TxtLineStr{"TxtLineStr"};

// Per colour index 0..16: 1 = items of that colour are shown (points by the
// colour of their symbol). Colours 0..kLastShownColour start shown.
inline FixedTable<std::uint8_t, 0, kColorTableTop> PointColorShown{"PointColorShown"};
inline FixedTable<std::uint8_t, 0, kColorTableTop> LineColorShown{"LineColorShown"};
inline FixedTable<std::uint8_t, 0, kColorTableTop> TxtColorShown{"TxtColorShown"};
inline FixedTable<std::uint8_t, 0, kColorTableTop> TegakiColorShown{"TegakiColorShown"};
inline constexpr int kLastShownColour = 14;

// Line width in pixels per colour index 0..16; starts as kLineWidthStart.
inline FixedTable<std::uint8_t, 0, kColorTableTop> LineWidthOf{"LineWidthOf"};
inline constexpr std::array<std::uint8_t, kColorTableTop + 1> kLineWidthStart = {2, 2, 2, 2, 2, 2, 2, 2, 1,
                                                                               2, 2, 2, 2, 2, 2, 2, 0};

struct ViewValues {
    // 1 = the next full redraw leaves out the points / texts / hand strokes.
    std::uint8_t SkipPointview = 0;
    std::uint8_t SkipTxtview = 0;
    std::uint8_t SkipTegakidraw = 0;

    // Colour index of the parcel outlines.
    std::int16_t KakuchiColor = 8;

    // Centre of the view, absolute metres.
    double ViewCX = 0.0;
    double ViewCY = 0.0;

    // Extent of the view along X (north, the plot's height) and Y (east), metres.
    double ViewSpanX = 0.0;
    double ViewSpanY = 0.0;

    // The extents wanted before they were fitted to the plot's aspect.
    double FitSpanX = 0.0;
    double FitSpanY = 0.0;

    // The view shown before the last redraw.
    double PrevCX = 0.0;
    double PrevCY = 0.0;
    double PrevSpanX = 0.0;
    double PrevSpanY = 0.0;

    // One memorised view; all 0 until memorised.
    double MemoCX = 0.0;
    double MemoCY = 0.0;
    double MemoSpanX = 0.0;
    double MemoSpanY = 0.0;

    // Why a redraw runs: 0 normal, 2 a snapshot is registered as background
    // slot 3 row 0, 9 a deferred redraw that does not clear the plot first.
    std::uint8_t RedrawCause = 0;

    // Letter-size factor of texts for the current view.
    float TextScale = 1.0F;

    // Letter size of point names last chosen by the point drawer.
    std::int16_t PointFontSize = 12;

    // Marker size of coordinates in twips.
    std::int16_t MarkSize = 70;

    // 1 = the line drawer ran since the last rubber band was drawn.
    std::uint8_t Redrawn = 0;

    // Coordinate number found by the point search; 0 = none.
    std::int32_t SearchHit = 0;

    bool operator==(const ViewValues&) const = default;
};

inline ViewValues viewValues;

// The names the code uses.
inline auto& SkipPointview = viewValues.SkipPointview;
inline auto& SkipTxtview = viewValues.SkipTxtview;
inline auto& SkipTegakidraw = viewValues.SkipTegakidraw;
inline auto& KakuchiColor = viewValues.KakuchiColor;
inline auto& ViewCX = viewValues.ViewCX;
inline auto& ViewCY = viewValues.ViewCY;
inline auto& ViewSpanX = viewValues.ViewSpanX;
inline auto& ViewSpanY = viewValues.ViewSpanY;
inline auto& FitSpanX = viewValues.FitSpanX;
inline auto& FitSpanY = viewValues.FitSpanY;
inline auto& PrevCX = viewValues.PrevCX;
inline auto& PrevCY = viewValues.PrevCY;
inline auto& PrevSpanX = viewValues.PrevSpanX;
inline auto& PrevSpanY = viewValues.PrevSpanY;
inline auto& MemoCX = viewValues.MemoCX;
inline auto& MemoCY = viewValues.MemoCY;
inline auto& MemoSpanX = viewValues.MemoSpanX;
inline auto& MemoSpanY = viewValues.MemoSpanY;
inline auto& RedrawCause = viewValues.RedrawCause;
inline auto& TextScale = viewValues.TextScale;
inline auto& PointFontSize = viewValues.PointFontSize;
inline auto& MarkSize = viewValues.MarkSize;
inline auto& Redrawn = viewValues.Redrawn;
inline auto& SearchHit = viewValues.SearchHit;

// Gives every table and value of this group its start value.
void resetViewState();

}  // namespace tavelcor
