// SPDX-License-Identifier: LicenseRef-Tavelcor
// The run of the main program: its folders, how it was started, the screen
// it runs on and the main window's layout.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tavelcor {

struct ProgramValues {
    // The open site's folder with a trailing "/" (the program folder + "/" before
    // a site is opened); site files are read and written there. The start-up
    // sets it.
    QString SiteFolder;

    // The work folder: system temporary folder + "/Eld", no trailing "/". The
    // start-up sets it.
    QString WorkFolder;

    // The files the open site was read from as start-up chose them (a sign
    // file, a SIMA file, a map XML file, a format-2000 header), which no
    // export may write over. Empty for a site from the clipboard.
    QStringList SiteSources;

    // The main window's caption as designed, kept before file names are appended.
    QString BaseCaption;

    // 9 while start-up runs: the full redraw then draws nothing.
    std::uint8_t LoadingFlag = 0;

    // 0 site chooser, 1 clipboard point rows, 2 clipboard SIMA hand-over.
    std::uint8_t StartMode = 0;

    // 1 after a start through the site chooser (map-only view included): the DAT
    // files are read and shut-down saves.
    std::uint8_t SiteMode = 0;

    // Screen twips per pixel (x, y), each times 1.002.
    float TwipPixX = 0.0F;
    float TwipPixY = 0.0F;

    // Screen width and height in twips.
    float ScreenW = 0.0F;
    float ScreenH = 0.0F;

    // The main window's window id and the foreground window's id as last recorded.
    std::uintptr_t PlotHwnd = 0;
    std::uintptr_t ForeHwnd = 0;

    // 1 standard layout with the side panel, 0 compact layout.
    std::uint8_t FullLayout = 1;

    bool operator==(const ProgramValues&) const = default;
};

inline ProgramValues programValues;

// The names the code uses.
inline auto& SiteFolder = programValues.SiteFolder;
inline auto& WorkFolder = programValues.WorkFolder;
inline auto& SiteSources = programValues.SiteSources;
inline auto& BaseCaption = programValues.BaseCaption;
inline auto& LoadingFlag = programValues.LoadingFlag;
inline auto& StartMode = programValues.StartMode;
inline auto& SiteMode = programValues.SiteMode;
inline auto& TwipPixX = programValues.TwipPixX;
inline auto& TwipPixY = programValues.TwipPixY;
inline auto& ScreenW = programValues.ScreenW;
inline auto& ScreenH = programValues.ScreenH;
inline auto& PlotHwnd = programValues.PlotHwnd;
inline auto& ForeHwnd = programValues.ForeHwnd;
inline auto& FullLayout = programValues.FullLayout;

// Gives every value of this group its start value.
void resetProgramState();

}  // namespace tavelcor
