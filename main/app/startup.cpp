// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/startup.h"

#include "main/app/app_forms.h"
#include "main/app/clipboard_start.h"
#include "main/app/control_bindings.h"
#include "main/app/earlier_backups.h"
#include "main/app/plot_procedures.h"
#include "main/app/road_back.h"
#include "main/app/save_command.h"
#include "main/app/site_state.h"
#include "main/app/site_writer.h"
#include "main/app/startup_internal.h"
#include "main/app/view_fit.h"
#include "main/app/window_layout.h"
#include "main/core/site/dat_files.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/format2000.h"
#include "main/core/site/mapxml.h"
#include "main/core/site/opened_copy.h"
#include "main/core/site/parcel_labels.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/site_files.h"
#include "main/core/site/symbol_file.h"
#include "main/core/site/text_presets.h"
#include "main/core/site/tile_list.h"
#include "main/core/state/background_state.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/export_state.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/print_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/wheel_zoom.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/mode_marks.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/system/folders.h"
#include "platform/core/system/window_presence.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/desktop/screen.h"
#include "platform/gui/desktop/system_clipboard.h"
#include "platform/gui/forms/control.h"

#include <QFileInfo>
#include <QWidget>

namespace tavelcor {

namespace startup {

// Returns the clipboard installed in appServices() when there is one. Otherwise it returns a
// SystemClipboard made on first use and kept for the rest of the run. So a clipboard installed
// beforehand is the one start-up reads, and the one that startFromPointRows and startFromHandover
// clear.
platform::Clipboard& clipboard()
{
    static platform::SystemClipboard desktop;
    platform::Clipboard* chosen = appServices().clipboard;
    return chosen != nullptr ? *chosen : desktop;
}

// Paints at once rather than through the event loop, and only when the form has a window that is
// shown; an absent or hidden window is left alone.
void repaintNow(platform::Form& form)
{
    if (QWidget* widget = form.window(); widget != nullptr && widget->isVisible())
        widget->repaint();
}

// Only the value Pointer_in returns is kept, as ForeHwnd; the name of the active control it fills
// in is dropped.
void recordWindowInFront(Plot& window)
{
    QString activeControl;
    ForeHwnd = static_cast<std::uintptr_t>(Pointer_in(window, activeControl));
}

// The folder read is whatever SiteFolder holds at the call: the program folder during
// prepareTables, the site's folder when openSignFile calls it again.
void readPointSymbols(Plot& window)
{
    PlotSymbolButtons buttons(window);
    LoadPointSymbols(SiteFolder + sitefiles::name(sitefiles::kPointSymbols), buttons);
}

// Any layout code in the settings is applied to this window through the callback. Only a
// StopProgram outcome gives false; every other outcome lets start-up go on.
bool readMainSettings(Plot& window)
{
    const SettingsReadResult read =
        LoadSettings([&window](float layoutCode) { applyWindowLayout(window, layoutCode); });
    return read.outcome != ReadOutcome::StopProgram;
}

void readTextPresets(Plot& window)
{
    PlotPresetControls controls(window);
    LoadTextPresets(SiteFolder + sitefiles::name(sitefiles::kTextPresets), controls);
}

}  // namespace startup

namespace {

using startup::ChosenKind;
using startup::ModeOutcome;
using startup::recordWindowInFront;

// The screen's twips-per-pixel factors are stored 0.2 % larger, e.g. 15 becomes 15.03.
constexpr double kTwipFactorBias = 1.002;
// Above this many points the first drawing runs with SkipPointview, SkipTxtview and SkipTegakidraw
// set; drawFirstTime clears them right after.
constexpr int kLargePointCount = 500;
// The name the single-instance lock is taken under.
const QString kInstanceName = QStringLiteral("TAVELCOR");

// ------------------------------------------------------------------ preparing

void storeTwipFactors()
{
    const auto screen = platform::primaryScreenMetrics();
    // With no primary screen metrics, a default ScreenMetrics is used, so the factors come from
    // its default values.
    const platform::ScreenMetrics metrics = screen.value_or(platform::ScreenMetrics{});
    TwipPixX = static_cast<float>(metrics.twipsPerPixelX * kTwipFactorBias);
    TwipPixY = static_cast<float>(metrics.twipsPerPixelY * kTwipFactorBias);
}

void giveFirstInitialValues()
{
    FullLayout = 1;
    PointChanged = LineChanged = TxtChanged = TegakiChanged = 1;
    SelOnly = 0;
    TextScale = 1.0F;
    VarFont = 1;
    WembraOff = 1;
    TxtLineEdit = -1;
    TxtSplit = 0;
    SimaZahyoStart = SimaKakuchiStart = 1;
    ZahyoBaseMax = 0;
}

void giveSecondInitialValues()
{
    HaikeiTop = 1;
    ZoneNo = 6;
    MarkSize = 70;
    HitRadius = 10;
    FontSize = PointFontSize = 12;
    WindowLayout = 0.0F;
    KeepStation = QStringLiteral("1");
    GpsColor = 14;
    TegakiCount = PointCount = 0;
    LineNext = 1;
    TxtColorCur = 12;
    // Every line colour index from 0 to 15 gets width 2, and then index 8 alone is set back to 1.
    for (int c = 0; c <= 15; ++c)
        LineWidthOf[c] = 2;
    LineWidthOf[8] = 1;
    TileScreens = 5;
    SlideFactor = 1.0F;
    LineSubState = 0;
    DanmenPitch = 1;
}

// The splash window shows while the work folder is made, its pictures saved
// and its tile list read.
void prepareWorkFolder(Plot& window)
{
    start().Show();
    WorkFolder = platform::workFolder();
    platform::ensureFolder(WorkFolder);
    // Both pictures are written into the work folder under fixed names, so the work folder must
    // exist by now; ensureFolder comes first for that reason.
    window.Picture4.canvas().SavePicture(WorkFolder + QStringLiteral("/ELD.BMP"));
    window.Picture7.canvas().SavePicture(WorkFolder + QStringLiteral("/WHITE.BMP"));
    PrintMarginB = 0;
    PrintOffsetL = 0;
    // The pointer is saved and put back, so the hourglass shows only while the tile list is read.
    const int pointer = window.MousePointer();
    window.setMousePointer(platform::pointer::Hourglass);
    readTileList();
    // SiteFolder starts as the program folder with a trailing slash. The start modes replace it
    // once a site file is chosen, and chosenFileNotOpened sets it back.
    SiteFolder = platform::programFolder() + QStringLiteral("/");
    window.setMousePointer(pointer);
    startForm().unload();
}

// A second instance only warns and starts as the first. A program folder
// that cannot be written is no sign of one: that is said instead.
void warnWhenAnotherInstanceRuns()
{
    PlotRunState& run = plotRunState();
    // A lock this process already holds is not taken again.
    if (run.instance)
        return;
    // A null result leads only to the multiple-start message; start-up then goes on as usual.
    std::unique_ptr<platform::SingleInstance> held = platform::SingleInstance::acquire(kInstanceName);
    if (held) {
        // A handle that exists but holds no lock is reported as an unwritable program folder, and
        // the handle is kept all the same.
        if (!held->holdsLock())
            platform::MsgBox(platform::programFolderNotWritableMessage(platform::programFolder()));
        run.instance = std::move(held);
        return;
    }
    platform::MsgBox(QStringLiteral("TAVELCORを複数起動します"), platform::MsgButtons::OkOnly,
                     platform::MsgIcon::None, std::nullopt, true);
}

// The colour options show the colour they stand for.
void paintColourOptions(Plot& window)
{
    // Only these twelve indexes are painted; an index missing from either option group is skipped.
    for (const int c : {0, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14}) {
        if (platform::OptionButton* option = window.Option8.find(c))
            option->setBackColor(platform::QBColor(c));
        if (platform::OptionButton* option = window.Option14.find(c))
            option->setBackColor(platform::QBColor(c));
    }
}

void resetEditorCaptions()
{
    // CrtextPhrase 1 to 9 get these built-in captions. readEditorCaptions may later replace 1 to 8
    // from the site's file, but 9 always keeps the value set here.
    const char16_t* captions[] = {u"に分筆",       u"から分筆",     u"を合筆",
                                  u"→山林　不詳", u"→畑　不詳",   u"→宅地　不詳",
                                  u"→公道　不詳", u"→用悪水路　不詳", u"→田　不詳"};
    for (int n = 1; n <= 9; ++n)
        CrtextPhrase[n] = QString::fromUtf16(captions[n - 1]);
}

// The screen size, and a maximised window for layout code 1.
void storeScreenSize(Plot& window)
{
    // Without primary screen metrics, ScreenW and ScreenH keep whatever they held before.
    if (const auto screen = platform::primaryScreenMetrics()) {
        ScreenW = static_cast<float>(screen->widthTwips);
        ScreenH = static_cast<float>(screen->heightTwips);
    }
    // WindowLayout is 0 after giveSecondInitialValues, so the window is maximised only when
    // something in between set it to exactly 1.
    if (WindowLayout == 1.0F)
        window.setWindowState(platform::WindowState::Maximized);
}

void clearSiteTables()
{
    // The counts are zeroed and the coordinate table cleared before a start mode fills them; point
    // rows later set StartMode to 1, the hand-over to 2.
    StartMode = 0;
    CalcPickCount = 0;
    ZahyoMax = 0;
    KakuchiCount = 0;
    KakuchiOpenCount = 0;
    RclickMode = 1;
    clearZahyo();
}

void prepare(Plot& window)
{
    storeTwipFactors();
    // LoadingFlag stays 9 until finish or offerMapOnly sets it to 0.
    LoadingFlag = 9;
    // The native window id is taken before the wheel hook is installed, and the window must exist
    // here.
    PlotHwnd = static_cast<std::uintptr_t>(window.window()->winId());
    HookWheel();
    giveFirstInitialValues();
    prepareWorkFolder(window);
    window.Label28.setVisible(true);
    // BaseCaption keeps the caption as the window was made. showFileInCaption appends paths to it,
    // and chosenFileNotOpened restores it.
    BaseCaption = window.Caption();
    KakuchiColor = 8;
    DataDirty = 0;
    SiteMode = 0;
}

// False when a settings file there could not be read (said): the program
// ends.
bool prepareTables(Plot& window)
{
    // Every colour from 0 to 14 starts shown for points, lines, text and Tegaki.
    for (int c = 0; c <= 14; ++c)
        PointColorShown[c] = LineColorShown[c] = TxtColorShown[c] = TegakiColorShown[c] = 1;
    paintColourOptions(window);
    giveSecondInitialValues();
    startup::readPointSymbols(window);
    // A settings read that stops the program ends start-up before the text presets, captions,
    // screen size and site tables are touched.
    if (!startup::readMainSettings(window))
        return false;
    startup::readTextPresets(window);
    resetEditorCaptions();
    Setting6Text.clear();
    storeScreenSize(window);
    clearSiteTables();
    return true;
}

ModeOutcome runStartMode(Plot& window, const QString& clipboardText)
{
    // The clipboard text decides the mode: point rows or a SIMA hand-over start from it, and
    // anything else falls through to the site chooser.
    switch (clipboardStartMode(clipboardText)) {
    case ClipboardStart::PointRows:
        return startup::startFromPointRows(window, clipboardText);
    case ClipboardStart::SimaHandover:
        return startup::startFromHandover(window, clipboardText);
    case ClipboardStart::Chooser:
        break;
    }
    return startup::runSiteChooser(window);
}

// ----------------------------------------------------------- after the reader

void shiftImportedRows(ChosenKind kind)
{
    // Both shifts use the origin that fitViewToCoordinates has just set, so this step must follow
    // it. The map-XML rows are shifted only when that reader ran.
    if (LineImported > 0)
        shiftImportedLines(OriginX, OriginY);
    if (kind == ChosenKind::MapXml)
        shiftMapXmlRows(OriginX, OriginY);
}

void applyParcelPresets(Plot& window)
{
    // Example: one parcel with none open ticks Check1 and Check2 and places the labels. Zero
    // parcels with zero open gives no ticks and hides the controls, because the open count equals
    // the count.
    const ParcelPresets presets = parcelPresets();
    if (presets.tickNumbers)
        window.Check1.setValue(1);
    if (presets.tickNames)
        window.Check2.setValue(1);
    if (!presets.hideParcelControls) {
        placeParcelLabels();
        return;
    }
    for (platform::Control* control :
         std::initializer_list<platform::Control*>{&window.Command18, &window.Text4, &window.Option5,
                                                   &window.Check35, &window.Check37, &window.Check6,
                                                   &window.Label19, &window.Option29})
        control->setVisible(false);
    // When the controls are hidden the presets never ticked anything, so this clears ticks set
    // earlier, such as Check2 from the hand-over start.
    window.Check1.setValue(0);
    window.Check2.setValue(0);
}

// A map-sheet frame file beside the chosen file.
void offerFrameImport(Plot& window)
{
    // This is the dialog's file name as the start mode left it: the header path after Format 2000,
    // the SIMA path after a sign file, and empty when nothing was opened or the open failed.
    const QString chosen = window.CommonDialog1.FileName();
    if (!chosen.isEmpty())
        ImportFormat2000Frames(chosen);
}

// The captions of the text editor's insert buttons.
void readEditorCaptions()
{
    // The captions file is looked up without regard to case. A file that cannot be read leaves the
    // built-in captions. Only the first 8 lines are used, so a 5-line file replaces captions 1 to
    // 5.
    const QString path = platform::findFileNoCase(SiteFolder, sitefiles::name(sitefiles::kEditorCaptions));
    const std::optional<QStringList> lines = platform::readTextLines(path);
    if (!lines)
        return;
    for (int n = 1; n <= 8 && n <= lines->size(); ++n)
        CrtextPhrase[n] = lines->at(n - 1);
}

// The display settings files; false when a file stopped the program.
bool readDisplaySettings()
{
    // The colour selection is read only when the line widths did not stop the program. The
    // background settings are read only when both of those went on.
    if (LoadLineWidths() == ReadOutcome::StopProgram || LoadColorSelect() == ReadOutcome::StopProgram)
        return false;
    const AppServices& services = appServices();
    // With no background window service installed, the background settings are read with a null
    // window.
    BackgroundWindow* background = services.backgroundWindow ? services.backgroundWindow() : nullptr;
    return LoadBackgroundSettings(background) != ReadOutcome::StopProgram;
}

void drawFirstTime()
{
    if (PointCount > kLargePointCount)
        SkipPointview = SkipTxtview = SkipTegakidraw = 1;
    // AppliedAtFloor means the saved window was narrower than the smallest span allowed and was
    // widened; the user is told.
    if (applySavedView(plotRunState().signWindow) == SavedView::AppliedAtFloor)
        platform::MsgBox(smallestSpanMessage());
    crtplot();
    // Cleared after the first drawing, so later drawings show every kind.
    SkipPointview = SkipTxtview = SkipTegakidraw = 0;
}

StartupEnd finish(Plot& window, ChosenKind kind)
{
    recordWindowInFront(window);
    // The coordinates the reader left out play no part in the extent. The origin set here is used
    // by both shiftImportedRows and setPlotCoordinates.
    fitViewToCoordinates(plotRunState().unplacedCoordinates);
    shiftImportedRows(kind);
    setPlotCoordinates();
    applyParcelPresets(window);
    if (SiteMode == 1) {
        Bbc(0);
        // The site's dat files are read only in site mode; a read that stops the program ends
        // start-up before the frame import.
        if (readSiteDatFiles(SiteFolder) == ReadOutcome::StopProgram)
            return StartupEnd::ProgramEnds;
    }
    offerFrameImport(window);
    readEditorCaptions();
    window.setMousePointer(platform::pointer::Default);
    // The window in front is taken again, after the site files, frame import and captions have
    // been read.
    recordWindowInFront(window);
    if (!readDisplaySettings())
        return StartupEnd::ProgramEnds;
    // Cleared just before the first drawing, so crtplot draws.
    LoadingFlag = 0;
    drawFirstTime();
    // The coordinate count at the first drawing is kept as ZahyoSaved.
    ZahyoSaved = ZahyoMax;
    window.Picture1.SetFocus();
    return StartupEnd::Drawn;
}

}  // namespace

StartupEnd Form_Load(Plot& window)
{
    PlotRunState& run = plotRunState();
    // The run state is reset, so a second call does not see the result, saved window or left-out
    // coordinates of the first.
    run.startupEnd = StartupEnd::NotRun;
    run.signWindow.reset();
    run.unplacedCoordinates.clear();
    prepare(window);
    // The clipboard is read once, before the instance check and the tables, and that text decides
    // the start mode.
    const QString clipboardText = startup::clipboard().text();
    warnWhenAnotherInstanceRuns();
    if (!prepareTables(window)) {
        run.startupEnd = StartupEnd::ProgramEnds;
        return run.startupEnd;
    }
    const ModeOutcome mode = runStartMode(window, clipboardText);
    // A mode that has already ended (ProgramEnds or MapOnly) skips finish entirely.
    run.startupEnd = mode.ended ? *mode.ended : finish(window, mode.kind);
    // What was read is what the site's files hold: edits are measured from
    // here, also once the site's folder has gone.
    if (run.startupEnd == StartupEnd::Drawn || run.startupEnd == StartupEnd::MapOnly) {
        // MapOnly counts as read too: the coordinates it set are treated as written.
        noteCoordinatesWritten();
        if (SiteMode == 1) {
            noteSiteStateSaved();
            noteSiteAsRead();
        }
    }
    // What saves killed part-way left in the site's folder goes, now that
    // the folder is known.
    if (SiteMode == 1 && run.startupEnd == StartupEnd::Drawn)
        removeAbandonedSiteWrites(SiteFolder);
    // The site this run's copies belong to: the file chosen for it.
    run.siteFile = QFileInfo(SiteSources.value(0)).fileName();
    // Only a site that was actually drawn notes an opened copy and says where earlier work lies.
    if (SiteMode == 1 && run.startupEnd == StartupEnd::Drawn) {
        noteCopyOpened();
        openedcopy::noteCopyRead(run.copyFolder, run.copyOrigin);
        sayWhereEarlierWorkLies();
    }
    return run.startupEnd;
}

void wireStartup(Plot& window)
{
    // The window is captured by reference and must outlive its Load event. The result is dropped
    // here, but it stays in plotRunState().startupEnd.
    window.Load = [&window] { Form_Load(window); };
}

}  // namespace tavelcor
