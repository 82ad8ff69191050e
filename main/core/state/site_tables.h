// SPDX-License-Identifier: LicenseRef-Tavelcor
// The site: coordinates (Zahyo), parcels (Kakuchi), observation points
// (Point), lines (Line), hand-stroke vertices (Tegaki) and texts (Txt), with
// the site origin, the data extent and what has changed since the last save.
// Every subsystem reads and changes them directly, so code reads as
// `ZahyoX[n]`, `KakuchiAttr(p, c)`, `PointCount`.
//
// - Coordinates: X is north, Y east, metres. "Plot" values are minus the
//   site origin (OriginX, OriginY); "absolute" values are not.
// - Single precision stays `float` where the data is single precision:
//   results depend on it.
// - The parcel attribute columns are stored sparsely (see KakuchiAttr):
//   50001 x 41 text cells would cost 48 MB while most sites hold a few
//   columns for some parcels.
// - The tables are sized by table_bounds.h and stored as fixed_table.h
//   describes; resetSiteTables() gives the start values, tables.h resets
//   every group at once.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace tavelcor {

// Clears the coordinate table for numbers 0..500000: X, Y, H, plot X/Y 0,
// name "_?>", not a parcel vertex, no linked file. ZahyoMax is not changed.
void clearZahyo();

// Name of a free coordinate number.
QString freeZahyoName();

// Frees coordinate n (0..500000) as clearZahyo frees every number: name
// "_?>", X, Y, H and plot X/Y 0, no parcel vertex, no linked file.
// ZahyoMax is not changed; a number outside the table changes nothing.
void freeZahyo(int n);

// True when n lies within the site's coordinate count, 1..ZahyoMax. A number
// above it belongs to no site (coordinate_writes.h): it is free, or holds a
// computed coordinate that Undo took back, and is free to every question
// whether a number is taken.
bool withinZahyoCount(int n);

// True when coordinate n is a vertex of one of the parcels 1..KakuchiCount
// (their runs KakuchiFirst..KakuchiLast of KakuchiVertex). Looks at every
// vertex: for the rare question whether a coordinate may leave the site.
bool isParcelVertex(int n);

// Name under which a figure that is not a closed parcel is stored.
QString openFigureName();

// The largest plane coordinate (X or Y), absolute metres. A zone's plane
// coordinates of any place in Japan lie within about 1000 km of its origin,
// and no point of the earth lies 10000 km north or south of it: a larger
// value in a file is no plane coordinate (a damaged or foreign file). The
// readers refuse it, so that it can never decide the site origin, which
// every other value is stored relative to.
inline constexpr double kPlaneCoordinateLimit = 10000000.0;

// True when metres can be a plane coordinate: finite and within
// kPlaneCoordinateLimit of the zone's origin.
inline bool isPlaneCoordinate(double metres)
{
    return metres >= -kPlaneCoordinateLimit && metres <= kPlaneCoordinateLimit;  // false for NaN
}

// Indexed by coordinate number 1..500000; number 0 is the scratch slot of the
// calculations, number 500000 serves the parcel-label test.
// Name; "_?>" marks a free number, a trailing "_?_" a temporary coordinate.
inline FixedTable<QString, 0, kZahyoTop> ZahyoName{"ZahyoName"};

// X (north), Y (east), H (height), absolute metres.
inline FixedTable<double, 0, kZahyoTop> ZahyoX{"ZahyoX"};
inline FixedTable<double, 0, kZahyoTop> ZahyoY{"ZahyoY"};
inline FixedTable<double, 0, kZahyoTop> ZahyoH{"ZahyoH"};

// Plot X and Y: X, Y minus the origin, metres.
inline FixedTable<double, 0, kZahyoTop> ZahyoPX{"ZahyoPX"};
inline FixedTable<double, 0, kZahyoTop> ZahyoPY{"ZahyoPY"};

// 1 when the coordinate is a vertex of some parcel, else 0.
inline FixedTable<std::int32_t, 0, kZahyoTop> ZahyoUsed{"ZahyoUsed"};

// Linked file of a hand-over point (at most 200 characters); "" = none.
inline FixedTable<QString, 0, kZahyoTop> ZahyoLink{"ZahyoLink"};

// Parcels 1..KakuchiCount (at most 32767 in use).
// Name; "type open" marks an open figure.
inline FixedTable<QString, 0, kKakuchiTop> KakuchiName{"KakuchiName"};

// Info text (the parcel's location).
inline FixedTable<QString, 0, kKakuchiTop> KakuchiInfo{"KakuchiInfo"};

// First and last slot of the parcel's vertices in KakuchiVertex.
inline FixedTable<std::int32_t, 0, kKakuchiTop> KakuchiFirst{"KakuchiFirst"};
inline FixedTable<std::int32_t, 0, kKakuchiTop> KakuchiLast{"KakuchiLast"};

// 1 = selected.
inline FixedTable<std::uint8_t, 0, kKakuchiTop> KakuchiSel{"KakuchiSel"};

// Label point, plot coordinates (north, east), single precision.
inline FixedTable<float, 0, kKakuchiTop> KakuchiLabelX{"KakuchiLabelX"};
inline FixedTable<float, 0, kKakuchiTop> KakuchiLabelY{"KakuchiLabelY"};

// Shared vertex list: coordinate numbers of all parcels, in order.
inline FixedTable<std::int32_t, 0, kKakuchiVertexTop> KakuchiVertex{"KakuchiVertex"};

// Attribute text of parcel 0..50000, column 0..40 (column 1 is the name).
// Empty for a cell never written and for indexes outside the table.
QString KakuchiAttr(int parcel, int column);

// Writes an attribute cell. A parcel's row is allocated at its first non-empty
// write and holds columns up to the highest written one; writing "" into a
// parcel without a row allocates nothing. False (nothing written) for indexes
// outside the table.
bool setKakuchiAttr(int parcel, int column, const QString& text);

// Makes room in a parcel's row, when it has one, for columns up to column,
// for a reader about to write them one by one: one allocation instead of one
// per growth. Writes no cell and changes no row's columns; nothing for a
// parcel without a row or indexes outside the table.
void reserveKakuchiAttr(int parcel, int column);

// Drops every attribute row.
void clearKakuchiAttrs();

// Number of parcels that hold an attribute row (0 after a reset).
int kakuchiAttrRowCount();

// A deleted point, line or text keeps its entry: deleting adds kDeletedFlag
// to its marker (PointMark) or colour (LineColor, TxtColor), and restoring
// takes it off again. The files write the value with the flag.
inline constexpr int kDeletedFlag = 100;

// Whether a marker or colour marks a deleted item.
inline constexpr bool isDeleted(int markOrColour)
{
    return markOrColour >= kDeletedFlag;
}

// A marker or colour with the deleted flag added (deleting) or taken off
// (restoring); the callers add it only where it is not there and take it off
// only where it is.
inline constexpr std::uint8_t withDeletedFlag(int markOrColour)
{
    return static_cast<std::uint8_t>(markOrColour + kDeletedFlag);
}
inline constexpr std::uint8_t withoutDeletedFlag(int markOrColour)
{
    return static_cast<std::uint8_t>(markOrColour - kDeletedFlag);
}

// Points 1..PointCount (highest index in use).
inline FixedTable<QString, 0, kPointTop> PointName{"PointName"};

// Second name; "済" anywhere in it marks a measured point.
inline FixedTable<QString, 0, kPointTop> PointName2{"PointName2"};

// Plot X (north) and Y (east), metres.
inline FixedTable<double, 0, kPointTop> PointX{"PointX"};
inline FixedTable<double, 0, kPointTop> PointY{"PointY"};

// Symbol 1..18; plus 100 marks a deleted point; 0 an empty slot.
inline FixedTable<std::uint8_t, 0, kPointTop> PointMark{"PointMark"};

// Lines 1..LineNext - 1; ends in plot coordinates, metres.
inline FixedTable<double, 0, kLineTop> LineX1{"LineX1"};
inline FixedTable<double, 0, kLineTop> LineY1{"LineY1"};
inline FixedTable<double, 0, kLineTop> LineX2{"LineX2"};
inline FixedTable<double, 0, kLineTop> LineY2{"LineY2"};

// Colour index; drawn when 99 or less; 100 or more marks a deleted line.
inline FixedTable<std::uint8_t, 0, kLineTop> LineColor{"LineColor"};

// Vertices 1..TegakiCount; plot coordinates, single precision.
inline FixedTable<float, 0, kTegakiTop> TegakiX{"TegakiX"};
inline FixedTable<float, 0, kTegakiTop> TegakiY{"TegakiY"};

// Colour index.
inline FixedTable<std::uint8_t, 0, kTegakiTop> TegakiColor{"TegakiColor"};

// 1 stroke start, 2 continue, 3 end, 0 deleted (the TegakiPenCode values).
inline FixedTable<std::uint8_t, 0, kTegakiTop> TegakiPen{"TegakiPen"};
enum TegakiPenCode : std::uint8_t { kPenDeleted = 0, kPenFirst = 1, kPenNext = 2, kPenLast = 3 };

// Texts 1..TxtCount; anchor in plot coordinates, single precision.
inline FixedTable<float, 0, kTxtTop> TxtX{"TxtX"};
inline FixedTable<float, 0, kTxtTop> TxtY{"TxtY"};

// The text; half-width blanks separate the lines of a multi-line text.
inline FixedTable<QString, 0, kTxtTop> TxtString{"TxtString"};

// Colour index; 20 or more is not drawn; 100 or more marks a deleted text.
inline FixedTable<std::uint8_t, 0, kTxtTop> TxtColor{"TxtColor"};

// 1 = selected.
inline FixedTable<std::uint8_t, 0, kTxtTop> TxtSel{"TxtSel"};

struct SiteValues {
    // Last-modified time of the site sign file when opened, then the time of the
    // last complete save, as a date double (days since 1899-12-30); 0 = unknown.
    double SignFileDate = 0.0;

    // SIMA text of a clipboard hand-over or workbook reload; not empty = every
    // save rewrites ZAHYO.SIM.
    QString KeptSima;

    // -1 = the site data count as modified (backup and exit save); 0 = not.
    std::int16_t DataDirty = 0;

    // 1 = write this table at the next hourly backup.
    std::uint8_t PointChanged = 1;
    std::uint8_t LineChanged = 1;
    std::uint8_t TxtChanged = 1;
    std::uint8_t TegakiChanged = 1;

    // The site origin, absolute metres: the centre of the data extent at load.
    double OriginX = 0.0;
    double OriginY = 0.0;

    // Extent of the site's coordinates, absolute metres.
    double DataXMax = 0.0;
    double DataXMin = 0.0;
    double DataYMax = 0.0;
    double DataYMin = 0.0;

    // Highest coordinate number in use.
    std::int32_t ZahyoMax = 0;

    // ZahyoMax before the first computed coordinate of the run; 0 = none yet.
    std::int32_t ZahyoBaseMax = 0;

    // ZahyoMax at load or at the last save that wrote added coordinates.
    std::int32_t ZahyoSaved = 0;

    // 1 once coordinates were added or changed in this run.
    std::uint8_t ZahyoDirty = 0;

    // Number of parcels, open figures included (signed 16-bit).
    std::int16_t KakuchiCount = 0;

    // Number of open figures among them.
    std::int32_t KakuchiOpenCount = 0;

    // Highest point index in use.
    std::int32_t PointCount = 0;

    // Next free line index.
    std::int32_t LineNext = 1;

    // Lines 1..LineImported were stored absolute by the format-2000 reader.
    std::int32_t LineImported = 0;

    // Highest hand-stroke vertex in use.
    std::int32_t TegakiCount = 0;

    // Highest text index in use.
    std::int32_t TxtCount = 0;

    bool operator==(const SiteValues&) const = default;
};

inline SiteValues siteValues;

// The names the code uses.
inline auto& SignFileDate = siteValues.SignFileDate;
inline auto& KeptSima = siteValues.KeptSima;
inline auto& DataDirty = siteValues.DataDirty;
inline auto& PointChanged = siteValues.PointChanged;
inline auto& LineChanged = siteValues.LineChanged;
inline auto& TxtChanged = siteValues.TxtChanged;
inline auto& TegakiChanged = siteValues.TegakiChanged;
inline auto& OriginX = siteValues.OriginX;
inline auto& OriginY = siteValues.OriginY;
inline auto& DataXMax = siteValues.DataXMax;
inline auto& DataXMin = siteValues.DataXMin;
inline auto& DataYMax = siteValues.DataYMax;
inline auto& DataYMin = siteValues.DataYMin;
inline auto& ZahyoMax = siteValues.ZahyoMax;
inline auto& ZahyoBaseMax = siteValues.ZahyoBaseMax;
inline auto& ZahyoSaved = siteValues.ZahyoSaved;
inline auto& ZahyoDirty = siteValues.ZahyoDirty;
inline auto& KakuchiCount = siteValues.KakuchiCount;
inline auto& KakuchiOpenCount = siteValues.KakuchiOpenCount;
inline auto& PointCount = siteValues.PointCount;
inline auto& LineNext = siteValues.LineNext;
inline auto& LineImported = siteValues.LineImported;
inline auto& TegakiCount = siteValues.TegakiCount;
inline auto& TxtCount = siteValues.TxtCount;

// The highest point index a walk over the points may read.
inline int lastPointIndex() { return std::min(PointCount, kPointTop); }

// The highest line index a walk over the lines may read.
inline int lastLineIndex() { return std::min(LineNext - 1, kLineTop); }

// Gives every table and value of this group its start value: every
// coordinate number free, every other table empty, no origin, nothing
// changed. Costs what was touched since the last reset.
void resetSiteTables();

}  // namespace tavelcor
