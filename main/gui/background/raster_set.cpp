// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/background/raster_set.h"

#include "main/core/background/raster_placement.h"
#include "main/core/site/shared_utilities.h"
#include "main/core/state/background_state.h"
#include "main/core/state/history_withdrawals.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/state_resets.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/undo_history.h"
#include "main/core/state/view_state.h"
#include "main/gui/background/haikei.h"
#include "main/gui/render/view_navigation.h"
#include "main/gui/render/wheel_zoom.h"
#include "main/gui/window/pending_picks.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/file_failure.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/canvas/image_drawing.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavelcor {

namespace {

constexpr int kPreviewSlot = 3;
constexpr int kPreviewRow = 1;
constexpr int kPlacedRaster = 3;
constexpr int kStarMarker = 3;
constexpr double kInset = 100.0;

// The largest placed drawing is reckoned from the drawing's pixel limit and
// the closest view of the zoom commands.
static_assert(kDrawnPixelLimit == platform::kImagePixelLimit);
static_assert(kClosestViewSpan == kZoomFloor);

void say(const char16_t* text)
{
    platform::MsgBox(QString::fromUtf16(text));
}

bool previewLoaded()
{
    return !HaikeiFile(kPreviewSlot, kPreviewRow).isEmpty();
}

RasterRect previewRect()
{
    return {HaikeiXMin(kPreviewSlot, kPreviewRow), HaikeiYMin(kPreviewSlot, kPreviewRow),
            HaikeiXMax(kPreviewSlot, kPreviewRow), HaikeiYMax(kPreviewSlot, kPreviewRow)};
}

void setPreview(const RasterRect& rect)
{
    HaikeiXMin(kPreviewSlot, kPreviewRow) = rect.xMin;
    HaikeiYMin(kPreviewSlot, kPreviewRow) = rect.yMin;
    HaikeiXMax(kPreviewSlot, kPreviewRow) = rect.xMax;
    HaikeiYMax(kPreviewSlot, kPreviewRow) = rect.yMax;
}

// The number at the start of a field, in single precision.
float fieldValue(const platform::TextBox& field)
{
    return typedCoordinate(field.Text());
}

// The message refusing a placement whose drawing the redraw cannot draw;
// nullptr for one it can.
const char16_t* drawingRefusal(PlacedDrawingFault fault)
{
    switch (fault) {
    case PlacedDrawingFault::TooLarge: return kPlacementTooLarge;
    case PlacedDrawingFault::TooSmall: return kPlacementTooSmall;
    case PlacedDrawingFault::None: break;
    }
    return nullptr;
}

// Writes the definition through a temporary name; "" when written, else the
// system's reason (the old file then stays).
QString writeDefinition(const QString& path, const QByteArray& line)
{
    platform::TextFileWriter out(path);
    out.writeBytes(line);
    return out.commit() ? QString() : out.errorString();
}

// The picks of the points (and of a cut's line piece) the window took out
// end, as a step of the history ends the picks, with the buttons that would
// act on them (pending_picks.h): a 取消 of a withdrawn point's move would
// put back line ends whose move the history keeps. When the window took
// out points it added, the add mode's 確定 ends too: it commits names to
// the newest addition, which would now be an older point's.
void endPicksOfDroppedPoints(bool pointsTakenOut)
{
    Plot* window = plotForm().ifLoaded();
    if (pointsTakenOut && window != nullptr && window->Option12.Value())
        window->Command32.setVisible(false);
    endPicksOutsideTables(window);
}

// The points added while the window was shown (the two picks among them)
// leave the point table, and their additions leave the history with what
// was recorded on them since, so that neither Undo nor Redo brings the
// temporary points into the site or acts with their records on a point that
// takes their entries later. Only what was added goes: a point that Undo
// took out meanwhile stays out, and one that stood when the window was
// shown stays in.
void dropPlacementPoints()
{
    const std::uint32_t mark = rasterSetState().historyMarkAtShow;
    const bool added = pointAddedSince(mark);
    const std::optional<int> kept = withdrawPointAdditionsSince(mark);
    if (kept && *kept < PointCount)
        PointCount = *kept;
    endPicksOfDroppedPoints(added);
}

}  // namespace

RasterSetState& rasterSetState()
{
    static RasterSetState state;
    static const bool registered = registerStateReset(
        {"raster placement state", [] { state = RasterSetState{}; }, [] { return state == RasterSetState{}; }});
    (void)registered;
    return state;
}

void resetRasterSetState()
{
    rasterSetState() = RasterSetState{};
}

RasterSet::RasterSet() : platform::Form(QStringLiteral("RasterSet"))
{
    design();
    Load = [this] { Form_Load(); };
    Unload = [this](int&) {
        Hide();
        dropPlacementPoints();
        redrawBackground();
    };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { pick(QString::fromUtf16(kPointAName)); };
    Command3.Click = [this] { pick(QString::fromUtf16(kPointBName)); };
    Command4.Click = [this] { Command4_Click(); };
}

// "BITMAP 呼び出し" on top, the rows of A and B with their pick buttons and
// true coordinates, "実行" and the rotation below.
void RasterSet::design()
{
    setCaption(QStringLiteral("背景図２点指定配置"));
    setBorderStyle(platform::FormBorder::FixedToolWindow);
    setClientSize(kClientWidth, kClientHeight);
    Command1.setCaption(QStringLiteral("BITMAP 呼び出し"));
    Command1.Move(120.0, 120.0, 2400.0, 375.0);
    const struct {
        platform::Label* title;
        platform::CommandButton* pick;
        platform::Label* xLabel;
        platform::TextBox* x;
        platform::Label* yLabel;
        platform::TextBox* y;
        const char16_t* caption;
        double top;
    } rows[] = {{&Label1, &Command2, &Label3, &Text1, &Label4, &Text2, kPointAName, 620.0},
                {&Label2, &Command3, &Label5, &Text3, &Label6, &Text4, kPointBName, 1040.0}};
    for (const auto& row : rows) {
        row.title->setCaption(QString::fromUtf16(row.caption));
        row.title->Move(120.0, row.top + 45.0, 450.0, 255.0);
        row.pick->setCaption(QStringLiteral("図上点指示"));
        row.pick->Move(600.0, row.top, 1200.0, 345.0);
        row.xLabel->setCaption(QStringLiteral("X="));
        row.xLabel->Move(1880.0, row.top + 45.0, 330.0, 255.0);
        row.x->Move(2220.0, row.top, 1080.0, 345.0);
        row.yLabel->setCaption(QStringLiteral("Y="));
        row.yLabel->Move(3400.0, row.top + 45.0, 330.0, 255.0);
        row.y->Move(3740.0, row.top, 1080.0, 345.0);
    }
    Command4.setCaption(QStringLiteral("実行"));
    Command4.Move(120.0, 1540.0, 1680.0, 375.0);
    Label7.setCaption(QStringLiteral("回転角"));
    Label7.Move(1880.0, 1600.0, 800.0, 255.0);
    Text5.setText(QStringLiteral("0"));
    Text5.Move(2700.0, 1555.0, 1080.0, 345.0);
}

void RasterSet::Form_Load()
{
    SetTopMost(*this);
    if (Plot* window = plotForm().ifLoaded()) {
        Move(window->Left() + window->Width() - Width() - kInset,
             window->Top() + window->Height() - Height() - kInset);
    }
    HaikeiFile(kPreviewSlot, kPreviewRow).clear();
}

void RasterSet::Command1_Click()
{
    if (HaikeiAutoLoad == 0) {
        CommonDialog1.setFilter(QStringLiteral("BITMAPァイル|*.BMP"));
        CommonDialog1.ShowOpen();
    }
    const QString path = CommonDialog1.FileName();
    if (path.isEmpty())
        return;
    const std::optional<QSize> pixels = platform::imageFileSize(path);
    const std::optional<RasterRect> preview =
        pixels ? previewForBitmap(*pixels, {ViewCX, ViewCY, ViewSpanX, ViewSpanY}) : std::nullopt;
    if (!preview) {
        say(kBitmapUnreadable);
        return;
    }
    HaikeiFile(kPreviewSlot, kPreviewRow) = path;
    setPreview(*preview);
    redrawBackground();
}

void RasterSet::pick(const QString& name)
{
    if (!previewLoaded()) {
        say(kBitmapFirst);
        return;
    }
    Plot& window = plot();
    window.Option12.setValue(true);
    if (window.Option13.exists(kStarMarker))
        window.Option13(kStarMarker).setValue(true);
    window.Command20.setValue(true);
    window.Text6.setText(name);
    // A point the panel adds under this name before the next press is a
    // pick of this press (placementPoint).
    rasterSetState().pickPresses.push_back({name, historyMark()});
}

void RasterSet::Command4_Click()
{
    if (!previewLoaded()) {
        say(kBitmapFirst);
        return;
    }
    // A name the definition's line cannot hold is refused before anything
    // is written: the reader would refuse the file, and the placement would
    // not be installed.
    switch (definitionNameFault(bareFileName(HaikeiFile(kPreviewSlot, kPreviewRow)))) {
    case DefinitionNameFault::Comma:
        say(kBitmapNameHasComma);
        return;
    case DefinitionNameFault::Unreadable:
        say(kBitmapNameUnwritable);
        return;
    case DefinitionNameFault::None:
        break;
    }
    const std::vector<PlacementPickPress>& presses = rasterSetState().pickPresses;
    const int a = placementPoint(QString::fromUtf16(kPointAName), presses, PointCount);
    if (a == 0) {
        say(kClickPointAFirst);
        return;
    }
    const int b = placementPoint(QString::fromUtf16(kPointBName), presses, PointCount);
    if (b == 0) {
        say(kClickPointBFirst);
        return;
    }
    PlacementInput in;
    in.trueAX = fieldValue(Text1);
    in.trueAY = fieldValue(Text2);
    in.trueBX = fieldValue(Text3);
    in.trueBY = fieldValue(Text4);
    if (in.trueAX == in.trueBX && in.trueAY == in.trueBY) {
        say(kTrueCoordinatesNeeded);
        return;
    }
    in.preview = previewRect();
    in.pickedAX = PointX[a];
    in.pickedAY = PointY[a];
    in.pickedBX = PointX[b];
    in.pickedBY = PointY[b];
    in.originX = OriginX;
    in.originY = OriginY;
    const std::optional<PlacementResult> placed = placeByTwoPoints(in);
    if (!placed) {
        say(kPointsCoincide);
        return;
    }
    // Refused before the rotation is shown or anything is written.
    if (const char16_t* why = drawingRefusal(placedDrawingFault(placed->placed))) {
        say(why);
        return;
    }
    Text5.setText(rotationText(placed->rotationDeg));
    if (rotationWarns(placed->rotationDeg)) {
        MsgText = QStringLiteral("図面が真北より") + Text5.Text()
                  + QStringLiteral("度回転しています。ずれが大きい場合、画像エディタで図面を回転して再度２点配置してください");
        platform::MsgBox(MsgText);
    }
    // The file first: a definition that cannot be written changes nothing.
    const QString bitmap = HaikeiFile(kPreviewSlot, kPreviewRow);
    const QString definition = definitionPathFor(bitmap);
    if (const QString why = writeDefinition(definition, definitionLine(bareFileName(bitmap), placed->placed));
        !why.isEmpty()) {
        platform::MsgBox(platform::failureMessage(QString::fromUtf16(kDefinitionNotWritten), definition, why));
        return;
    }
    setPreview(placed->placed);
    // The success message only for a placement that is installed; a
    // definition the reader refuses has its own message from the reader.
    if (haikei().readRaster(kPlacedRaster, definition)) {
        MsgText = QString::fromUtf16(kPlacedForNow);
        platform::MsgBox(MsgText);
    }
    Hide();
    dropPlacementPoints();
    redrawBackground();
}

platform::FormHolder<RasterSet>& rasterSetForm()
{
    static platform::FormHolder<RasterSet> holder;
    return holder;
}

void showRasterSet()
{
    // Shown again while it is shown, the window goes on with the picks it
    // made: a new mark would leave them in the site at its end.
    if (rasterSetShown()) {
        rasterSet().Show();
        return;
    }
    RasterSet& window = rasterSet();
    window.Show();
    rasterSetState() = RasterSetState{historyMark(), {}};
}

bool rasterSetShown()
{
    const RasterSet* window = rasterSetForm().ifLoaded();
    return window != nullptr && window->Visible();
}

}  // namespace tavelcor
