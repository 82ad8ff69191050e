// SPDX-License-Identifier: LicenseRef-Tavelcor
// The survey calculations and field links: the right-click calculations
// with their picks, the instrument set-up and signal of the workbook, the
// on-map area measurement, the results waiting for the report window and the
// GPS track.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <cstdint>

namespace tavelcor {

// Positions 1..GpsCount in plot coordinates, single precision; wraps after
// 30000.
inline FixedTable<float, 0, kGpsTrackTop> GpsX{"GpsX"};
inline FixedTable<float, 0, kGpsTrackTop> GpsY{"GpsY"};

// Picks in the order the mode uses them, entries 1..; count in CalcPickCount.
inline FixedTable<std::int32_t, 0, kCalcPickListTop> CalcPickList{"CalcPickList"};

// Instrument set-up for the workbook: 0 the cursor, 1 station, 2 back-sight,
// 3.. foresights up to the first 0.
inline FixedTable<std::int32_t, 0, kSightListTop> SightList{"SightList"};

// Vertices 1.. of the on-map area measurement, plot coordinates, single
// precision.
inline FixedTable<float, 0, kAreaTop> AreaX{"AreaX"};
inline FixedTable<float, 0, kAreaTop> AreaY{"AreaY"};

struct SurveyValues {
    // Positions in the GPS track (GpsX, GpsY).
    std::int32_t GpsCount = 0;

    // Colour index of the track.
    std::int16_t GpsColor = 14;

    // The right-click calculation: 0 menu, 1 radial, 2 continuous, 3 perpendicular
    // check, 4 copy/pointing, 5 parcel, 32 link, 34 four-point intersection.
    std::int16_t RclickMode = 1;

    // Coordinate numbers of the first, second and latest further pick; 0 none.
    std::int32_t CalcPick1 = 0;
    std::int32_t CalcPick2 = 0;
    std::int32_t CalcPick3 = 0;

    // Picks in CalcPickList, the step the mode is at and the two picks it
    // works on.
    std::int32_t CalcPickCount = 0;
    std::int32_t CalcStep = 0;
    std::int32_t CalcPickA = 0;
    std::int32_t CalcPickB = 0;

    // Text list built for the clipboard by the copy mode.
    QString CalcPickName;

    // Coordinate numbers of the radial inverse's station and back-sight (single).
    float StationNo = 0.0F;
    float BackNo = 0.0F;

    // Direction angle in degrees shared by the operations that compute one.
    double BaseAzimuth = 0.0;

    // Length in metres of the perpendicular check's base line, point 1 to point 2.
    double BaseLength = 0.0;

    // Whole-number value of the workbook signal cell last read.
    std::int32_t WembraValue = 0;

    // Result lines waiting for the calculation report window; message texts.
    QString MsgText;

    // On-map area measurement: 0 off, else the index of the next vertex in
    // AreaX, AreaY.
    std::int16_t AreaCount = 0;

    // 1 = the selection-release button asked the redisplay to clear selections.
    std::uint8_t SelClearPending = 0;

    // Last operation chosen in the right-click menu: tens the class, units the operation.
    std::uint8_t MenuMode = 0;

    bool operator==(const SurveyValues&) const = default;
};

inline SurveyValues surveyValues;

// The names the code uses.
inline auto& GpsCount = surveyValues.GpsCount;
inline auto& GpsColor = surveyValues.GpsColor;
inline auto& RclickMode = surveyValues.RclickMode;
inline auto& CalcPick1 = surveyValues.CalcPick1;
inline auto& CalcPick2 = surveyValues.CalcPick2;
inline auto& CalcPick3 = surveyValues.CalcPick3;
inline auto& CalcPickCount = surveyValues.CalcPickCount;
inline auto& CalcStep = surveyValues.CalcStep;
inline auto& CalcPickA = surveyValues.CalcPickA;
inline auto& CalcPickB = surveyValues.CalcPickB;
inline auto& CalcPickName = surveyValues.CalcPickName;
inline auto& StationNo = surveyValues.StationNo;
inline auto& BackNo = surveyValues.BackNo;
inline auto& BaseAzimuth = surveyValues.BaseAzimuth;
inline auto& BaseLength = surveyValues.BaseLength;
inline auto& WembraValue = surveyValues.WembraValue;
inline auto& MsgText = surveyValues.MsgText;
inline auto& AreaCount = surveyValues.AreaCount;
inline auto& SelClearPending = surveyValues.SelClearPending;
inline auto& MenuMode = surveyValues.MenuMode;

// Gives every table and value of this group its start value.
void resetSurveyState();

}  // namespace tavelcor
