// SPDX-License-Identifier: LicenseRef-Tavelcor
// The fixed bounds of the shared tables. They are set by the largest sites
// the program takes and never change; a number read from outside is checked
// against them before it indexes a table.
//
// Memory: up to about 120 MB in all; the large tables take pages from the
// system only as they are touched (table_store.h).
#pragma once

namespace tavelcor {

inline constexpr int kZahyoTop = 500000;         // coordinate numbers 0..500000 (0 is scratch)
inline constexpr int kKakuchiTop = 50000;        // parcel slots 0..50000
inline constexpr int kKakuchiCountLimit = 32767; // parcels in use: KakuchiCount is 16-bit
inline constexpr int kKakuchiVertexTop = 600000; // vertex slots 0..600000
inline constexpr int kKakuchiAttrTop = 40;       // attribute columns 0..40 (1 is the name)
inline constexpr int kPointTop = 500000;         // observation points 0..500000
inline constexpr int kLineTop = 500000;          // lines 0..500000
inline constexpr int kTegakiTop = 1000000;       // hand-stroke vertices 0..1000000
inline constexpr int kTxtTop = 30000;            // texts 0..30000
inline constexpr int kUndoTop = 20001;           // undo entries 0..20001 (0 unused)
inline constexpr int kHaikeiSlotTop = 3;         // background raster slots 0..3
inline constexpr int kHaikeiRowTop = 10000;      // rows of a slot 0..10000
inline constexpr int kHaikeiLayerTop = 9;        // background layer codes 0..9
inline constexpr int kHaikeiDefTop = 3;          // raster definition paths 0..3 (0..2 used)
inline constexpr int kGpsTrackTop = 30000;       // GPS positions 0..30000 (1..30000 used)
inline constexpr int kColorTableTop = 16;        // per-colour tables 0..16 (palette 0..15)
inline constexpr int kSymbolCount = 18;          // point symbols 1..18
inline constexpr int kPhraseTop = 4000;          // phrase entries 1..4000
inline constexpr int kSettingsLineCount = 56;    // lines of tavelcor.jkn
inline constexpr int kTileCacheTop = 100000;     // cached tile names 1..100000
inline constexpr int kCrtextPhraseTop = 10;      // editor captions 0..10 (1..9 used)
inline constexpr int kTxtLineTop = 500;          // text line layout entries 0..500
inline constexpr int kAreaTop = 200;             // area measurement vertices 0..200
inline constexpr int kCalcPickListTop = 100;     // right-click pick list 0..100
inline constexpr int kSightListTop = 20;         // instrument set-up entries 0..20
inline constexpr int kLinkCandTop = 1000;        // photo candidates 0..1000
inline constexpr int kMoveLinesTop = 100;        // lines carried by a point move 0..100
inline constexpr int kNameCandidatesTop = 100;   // point-name candidates 0..100

}  // namespace tavelcor
