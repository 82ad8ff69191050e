// SPDX-License-Identifier: LicenseRef-Tavelcor
// Backgrounds and web services: the raster slots and their settings, the
// tile mosaic last drawn and the tile cache list, the photo candidates of
// the link mode with the photo viewer's flags, and the elevation profile's
// settings.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tavelcor {

// Names of the cached files of the work folder, entries 1..TileCacheCount.
inline FixedTable<QString, 0, kTileCacheTop> TileCache{"TileCache"};

// Background rasters by slot 0..3 and row 0..10000: image file and its
// rectangle in absolute metres. Slots 0..2 hold rasters 1..3 (a slot's rows
// end at the first empty file name); slot 3 row 0 is the snapshot, rows 1..
// the placement preview.
inline FixedTable2<QString, 0, kHaikeiSlotTop, 0, kHaikeiRowTop> HaikeiFile{"HaikeiFile"};
inline FixedTable2<double, 0, kHaikeiSlotTop, 0, kHaikeiRowTop> HaikeiXMin{"HaikeiXMin"};
inline FixedTable2<double, 0, kHaikeiSlotTop, 0, kHaikeiRowTop> HaikeiYMin{"HaikeiYMin"};
inline FixedTable2<double, 0, kHaikeiSlotTop, 0, kHaikeiRowTop> HaikeiXMax{"HaikeiXMax"};
inline FixedTable2<double, 0, kHaikeiSlotTop, 0, kHaikeiRowTop> HaikeiYMax{"HaikeiYMax"};

// Brightness level 0..5 per layer code 0..9 (0 = as it is).
inline FixedTable<std::uint8_t, 0, kHaikeiLayerTop> HaikeiBright{"HaikeiBright"};

// Full paths of the raster definition files of rasters 1..3 at 0..2; "" none.
inline FixedTable<QString, 0, kHaikeiDefTop> HaikeiDef{"HaikeiDef"};

// Photo candidates of the link mode: entry 0 the count n, 1..n coordinate
// numbers (32-bit: coordinate numbers reach 500000).
inline FixedTable<std::int32_t, 0, kLinkCandTop> LinkCand{"LinkCand"};

struct BackgroundValues {
    // Entries in TileCache.
    std::int32_t TileCacheCount = 0;

    // Layer codes of background 1 and 2: 0 none, 1..3 rasters, 5..9 tile layers.
    std::uint8_t Haikei1Code = 0;
    std::uint8_t Haikei2Code = 0;

    // 1 while the background settings are loaded without file dialogs.
    std::uint8_t HaikeiAutoLoad = 0;

    // 1 = the background dialog stays above other windows.
    std::uint8_t HaikeiTop = 1;

    // Zoom level of the last tile mosaic.
    std::int32_t TileZoom = 0;

    // Turn of the last tile mosaic in degrees (the meridian convergence at its
    // middle tile, 0 below zoom 9); kept when the convergence cannot be computed.
    float TileRotation = 0.0F;

    // Size factor of the last raster drawn.
    float RasterSize = 0.0F;

    // 0 tiles are fetched by file download, 1 by the web request.
    std::uint8_t TileDlMode = 0;

    // Per tile layer code 5..9 (indexed by the code), true once tiles of
    // that layer that could not be had have been said: the message is not
    // said again at every redraw, only after a mosaic of the same layer
    // whose tiles all came from the service, or after the user turned the
    // service on again in the settings dialog (which clears every layer).
    std::array<bool, kHaikeiLayerTop + 1> TileFailureSaid{};

    // The user's TileScreens, put aside while the background dialog's tile-cache
    // pass runs with its own screen count.
    std::uint8_t TileScreensSaved = 0;

    // Position 1..n of the candidate the photo viewer shows; 0 while closed.
    std::int16_t LinkCandCount = 0;

    // Photo viewer flags: 1 = load again / a transformed copy is in use.
    std::uint8_t PhotoReload = 0;
    std::uint8_t PhotoUseTemp = 0;

    // Pitch code of the elevation profile.
    std::int32_t DanmenPitch = 1;

    // Vertical factor of the profile drawing, 1..50.
    std::uint8_t DanmenScale = 1;

    // The profile dialog's settings, read by the profile builder: the maximum
    // number of samples 10..1000 (0 until the dialog first loads, which makes it
    // 50), a fixed pitch in metres (0 none), 1 = heights corrected for earth
    // curvature and refraction, 1 = pitch samples become named points.
    std::int16_t DanmenMaxPoints = 0;
    std::int32_t DanmenFixedPitch = 0;
    std::uint8_t DanmenCurvature = 0;
    std::uint8_t DanmenPitchPoints = 0;

    bool operator==(const BackgroundValues&) const = default;
};

inline BackgroundValues backgroundValues;

// The names the code uses.
inline auto& TileCacheCount = backgroundValues.TileCacheCount;
inline auto& Haikei1Code = backgroundValues.Haikei1Code;
inline auto& Haikei2Code = backgroundValues.Haikei2Code;
inline auto& HaikeiAutoLoad = backgroundValues.HaikeiAutoLoad;
inline auto& HaikeiTop = backgroundValues.HaikeiTop;
inline auto& TileZoom = backgroundValues.TileZoom;
inline auto& TileRotation = backgroundValues.TileRotation;
inline auto& RasterSize = backgroundValues.RasterSize;
inline auto& TileDlMode = backgroundValues.TileDlMode;
inline auto& TileFailureSaid = backgroundValues.TileFailureSaid;
inline auto& TileScreensSaved = backgroundValues.TileScreensSaved;
inline auto& LinkCandCount = backgroundValues.LinkCandCount;
inline auto& PhotoReload = backgroundValues.PhotoReload;
inline auto& PhotoUseTemp = backgroundValues.PhotoUseTemp;
inline auto& DanmenPitch = backgroundValues.DanmenPitch;
inline auto& DanmenScale = backgroundValues.DanmenScale;
inline auto& DanmenMaxPoints = backgroundValues.DanmenMaxPoints;
inline auto& DanmenFixedPitch = backgroundValues.DanmenFixedPitch;
inline auto& DanmenCurvature = backgroundValues.DanmenCurvature;
inline auto& DanmenPitchPoints = backgroundValues.DanmenPitchPoints;

// Gives every table and value of this group its start value.
void resetBackgroundState();

}  // namespace tavelcor
