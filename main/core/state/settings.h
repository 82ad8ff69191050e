// SPDX-License-Identifier: LicenseRef-Tavelcor
// The settings of tavelcor.jkn, by line of the file. The start values are
// those of a start without the file: the values start-up sets, then the
// settings reader's defaults.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <cstdint>

namespace tavelcor {

// 33..42: entry k = 0: line k of split texts is shown (1..10 from the file,
// the rest 0).
inline FixedTable<std::uint8_t, 0, kTxtLineTop> TxtLineShow{"TxtLineShow"};

// 43..52: entry k = 0: attribute column k is printed (1..10 from the file).
inline FixedTable<std::uint8_t, 0, kKakuchiAttrTop> KakuchiAttrShow{"KakuchiAttrShow"};

struct SettingsValues {
    // 1: coordinate hit tolerance 1..30 (tolerance = HitRadius x ViewSpanX / 2000 m).
    std::int16_t HitRadius = 10;

    // 2: letter size of names, texts and reports, 8..30 points.
    std::int16_t FontSize = 12;

    // 3: window layout code (1 maximised, 2, 3 proportions of the screen).
    float WindowLayout = 0.0F;

    // 5: keep the radial inverse's station: "1" yes, "2" no.
    QString KeepStation = QStringLiteral("1");

    // 6: free text of line 6.
    QString Setting6Text;

    // 7: a left drag on the idle plot: 1 zoom window, 2 pan.
    std::uint8_t DiagZoom = 2;

    // 8: 1 = the GPS program's "準備中" state switches GPS off with a message.
    std::uint8_t GpsWaitMsg = 0;

    // 9..11: SXF text, point-mark and point-text heights, mm.
    float SxfTextH = 2.0F;
    float SxfMarkH = 2.0F;
    float SxfPointTextH = 2.0F;

    // 12: minutes between backups; 0 no backup.
    std::uint8_t BackupMinutes = 5;

    // 13: SXF point output: 1 symbol, 0 text.
    std::uint8_t SxfMarkMode = 0;

    // 14: -1 texts break into lines at half-width blanks, 0 not. Starts as the
    // settings reader's default, which replaces the 0 start-up gives first.
    std::int16_t TxtSplit = -1;

    // 15: -1 texts are edited in the line-break editor, 0 not.
    std::int16_t TxtLineEdit = -1;

    // 16: after an operation return to 追加: 0 no, 1 yes, 2 after delete only.
    std::uint8_t BackToAdd = 0;

    // 17: value 1..5 of line 17.
    std::uint8_t Setting17 = 0;

    // 18: 1 = the WEMBRA workbook link is not used.
    std::uint8_t WembraOff = 1;

    // 19: plane rectangular coordinate zone 1..19.
    std::uint8_t ZoneNo = 6;

    // 20: screens of map tiles, 1..99.
    std::uint8_t TileScreens = 5;

    // 21: hover label height above the pointer in label heights, 0..9 (9 hides it).
    float SlideFactor = 1.0F;

    // 22: 1 = no web map access.
    std::uint8_t GsiOffline = 0;

    // 27: 1 = points are added by double click.
    std::uint8_t DblClickInput = 0;

    // 28: most observation points drawn.
    std::int32_t PointLimit = 1000;

    // 29: texts drawn only below this count.
    std::int32_t TxtLimit = 500;

    // 30: data collector: 1 SDL, else TS.
    std::uint8_t CollectorSdl = 0;

    // 31: 1 = start the keypad program when a number field gets the focus.
    std::uint8_t KintabAuto = 0;

    // 32: 1 = only selected parcels and texts are drawn when any is selected.
    std::uint8_t SelOnly = 0;

    // 53: 1 = label sizes shrink with the number of items in view.
    std::uint8_t VarFont = 1;

    // 54: 1 = "記録" is the main workbook action.
    std::uint8_t RecordMain = 0;

    // 55: 1 = restore the view saved in the sign file.
    std::uint8_t KeepView = 0;

    // 56: 0 fill the selected parcels, 9 not.
    std::uint8_t FillSelected = 0;

    bool operator==(const SettingsValues&) const = default;
};

inline SettingsValues settingsValues;

// The names the code uses.
inline auto& HitRadius = settingsValues.HitRadius;
inline auto& FontSize = settingsValues.FontSize;
inline auto& WindowLayout = settingsValues.WindowLayout;
inline auto& KeepStation = settingsValues.KeepStation;
inline auto& Setting6Text = settingsValues.Setting6Text;
inline auto& DiagZoom = settingsValues.DiagZoom;
inline auto& GpsWaitMsg = settingsValues.GpsWaitMsg;
inline auto& SxfTextH = settingsValues.SxfTextH;
inline auto& SxfMarkH = settingsValues.SxfMarkH;
inline auto& SxfPointTextH = settingsValues.SxfPointTextH;
inline auto& BackupMinutes = settingsValues.BackupMinutes;
inline auto& SxfMarkMode = settingsValues.SxfMarkMode;
inline auto& TxtSplit = settingsValues.TxtSplit;
inline auto& TxtLineEdit = settingsValues.TxtLineEdit;
inline auto& BackToAdd = settingsValues.BackToAdd;
inline auto& Setting17 = settingsValues.Setting17;
inline auto& WembraOff = settingsValues.WembraOff;
inline auto& ZoneNo = settingsValues.ZoneNo;
inline auto& TileScreens = settingsValues.TileScreens;
inline auto& SlideFactor = settingsValues.SlideFactor;
inline auto& GsiOffline = settingsValues.GsiOffline;
inline auto& DblClickInput = settingsValues.DblClickInput;
inline auto& PointLimit = settingsValues.PointLimit;
inline auto& TxtLimit = settingsValues.TxtLimit;
inline auto& CollectorSdl = settingsValues.CollectorSdl;
inline auto& KintabAuto = settingsValues.KintabAuto;
inline auto& SelOnly = settingsValues.SelOnly;
inline auto& VarFont = settingsValues.VarFont;
inline auto& RecordMain = settingsValues.RecordMain;
inline auto& KeepView = settingsValues.KeepView;
inline auto& FillSelected = settingsValues.FillSelected;

// Gives every table and value of this group its start value.
void resetSettings();

}  // namespace tavelcor
