// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// The arithmetic of the raster placement by two points, apart from its
// window: the preview of a loaded bitmap laid over the view, the placement
// that scales the preview about point A and carries its top-left corner
// around A by the rotation between the picked and the true points, the
// check that the redraw can draw what the placement made, the definition
// file's path beside the bitmap and its one line, and which observation
// points are the picks the placement goes by.
//
// Coordinates: X north, Y east, metres. Preview rectangles are absolute site
// coordinates; picked points are plot coordinates (site minus the origin).
// The image is never turned: it stays north-up and axis-parallel.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavelcor {

/// A raster rectangle in absolute site metres; (xMax, yMin) is the image's
/// top-left corner.
struct RasterRect {
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
};

/// The view the bitmap is laid over: centre (absolute) and extents, metres.
struct PlacementView {
    double centreX = 0.0;
    double centreY = 0.0;
    double spanX = 0.0;  ///< north extent
    double spanY = 0.0;  ///< east extent
};

/// The preview of a bitmap of `pixels` (only the ratio counts): its top-left
/// corner at the view's top-left corner, as large as fits into the view, in
/// its own aspect. nullopt for an empty bitmap or a view without extent.
std::optional<RasterRect> previewForBitmap(QSize pixels, const PlacementView& view);

/// What the placement takes: the preview before the change, the picked
/// points A and B (plot coordinates), the site origin and the true
/// coordinates of A and B as typed (single precision, as the fields give
/// them).
struct PlacementInput {
    RasterRect preview;
    double pickedAX = 0.0;
    double pickedAY = 0.0;
    double pickedBX = 0.0;
    double pickedBY = 0.0;
    double originX = 0.0;
    double originY = 0.0;
    float trueAX = 0.0F;
    float trueAY = 0.0F;
    float trueBX = 0.0F;
    float trueBY = 0.0F;
};

struct PlacementResult {
    double rotationDeg = 0.0;  ///< true direction A'B' minus picked direction AB
    RasterRect placed;         ///< the preview scaled about A and moved to A'
};

/// The placement by two points: scale s = |A'B'| / |AB|, rotation ρ = the
/// direction of A'B' minus that of AB (degrees, directions clockwise from
/// north in [0, 360), computed in single precision); the top-left corner is
/// carried along the vector from A, scaled by s and turned by ρ, to A', and
/// the preview keeps its axes, scaled by s. nullopt when A and B coincide on
/// the plot (no scale can be taken from them).
std::optional<PlacementResult> placeByTwoPoints(const PlacementInput& in);

/// The drawing of a raster image refuses ("GDI ERROR") an image it would
/// draw more than this many pixels long (platform::kImagePixelLimit).
inline constexpr double kDrawnPixelLimit = 1073741824.0;  // 2^30
/// The closest view the zoom commands go to: 0.12 m north (kZoomFloor).
inline constexpr double kClosestViewSpan = 0.12;
/// The tallest plot picture planned for, in pixels: an 8K screen (7680 by
/// 4320 pixels) stood upright, with room to spare.
inline constexpr double kTallestPlotPixels = 8192.0;
/// The largest north or east extent of a placed drawing, metres (about
/// 15.7 km). The redraw draws an image as long in pixels as its extent
/// times the plot's pixels per metre, which the view fitted to the picture
/// keeps alike on both axes and at most kTallestPlotPixels over
/// kClosestViewSpan; so an extent up to this one draws at every view, on
/// every plot. A scanned drawing placed by two points covers a site, far
/// less than this; a larger one comes from picks far closer together than
/// the true points are (0.3 mm apart on the plot for true points 50 m
/// apart scale a 100 m preview to 17,000 km) or from a typing slip.
inline constexpr double kLargestPlacedExtent = kDrawnPixelLimit * kClosestViewSpan / kTallestPlotPixels;

/// Why a placed drawing cannot be drawn.
enum class PlacedDrawingFault {
    None,
    TooLarge,  ///< an extent above kLargestPlacedExtent, or not finite
    TooSmall,  ///< an extent of nothing: the scale lost the drawing's height
               ///< or width beneath the precision of its corner
};

/// Whether the redraw can draw `placed` at every view the program shows:
/// both its extents (Xmax - Xmin, Ymax - Ymin, as the definition holds
/// them) above zero and at most kLargestPlacedExtent. The window refuses a
/// placement with a fault and changes nothing.
PlacedDrawingFault placedDrawingFault(const RasterRect& placed);

/// A true coordinate as the window takes it from its field: the number at
/// the start of the text (0 when there is none) in single precision, and
/// infinite beyond the range of single precision (which the placement
/// refuses).
float typedCoordinate(const QString& text);

/// The rotation as the window shows it: width 8, 4 decimals ("  0.0000").
QString rotationText(double rotationDeg);

/// Above this many degrees the placement warns that the drawing is turned.
inline constexpr double kRotationWarningDeg = 0.05;

/// True when the rotation, taken as the window shows it (4 decimals), is
/// above kRotationWarningDeg; so 0.05 does not warn, 0.0501 does.
bool rotationWarns(double rotationDeg);

/// The definition file beside the bitmap: the bitmap's folder (the path up
/// to and including its last separator, "/" or "\"), the file name up to its
/// first "." (the whole name when it has none) and ".AR2".
QString definitionPathFor(const QString& bitmapPath);

/// The bare file name of a path (after its last "/" or "\").
QString bareFileName(const QString& path);

/// The definition's one line: the bitmap's bare name and the rectangle's
/// Xmin, Ymin, Xmax, Ymax as the shortest texts of up to 15 significant
/// digits, joined by commas, ending in CR LF (CP932).
QByteArray definitionLine(const QString& bitmapName, const RasterRect& rect);

/// Why a bitmap's bare name cannot stand in a definition line.
enum class DefinitionNameFault {
    None,
    Comma,       ///< the name holds a comma, the line's field separator
    Unreadable,  ///< the line would not read back as this name (a line
                 ///< break, a character without a CP932 form)
};

/// Whether the definition line of a bitmap named `bitmapName` reads back,
/// by the definition reader, as one row with that very name; the fault when
/// it does not.
DefinitionNameFault definitionNameFault(const QString& bitmapName);

/// The lowest index in 1..pointCount of a live point (marker below 100)
/// named `name`; 0 when there is none.
int findPlacementPoint(const QString& name, int pointCount);

/// A press of one of the placement window's pick buttons (図上点指示): the
/// name it put into the point panel's name field and the edit history's
/// mark (historyMark) when it was pressed. The window keeps its presses in
/// the order they came.
struct PlacementPickPress {
    QString name;
    std::uint32_t mark = 0;
    bool operator==(const PlacementPickPress&) const = default;
};

/// The point the placement takes as the point named `name`, among points
/// 1..pointCount. First the window's own picks of that name: points whose
/// addition was written after a press for `name` and before the next press
/// (`presses`, in the order they came), and that carry `name`, or `name`
/// numbered on (as the point add names a point after the newest one of the
/// same name: "Ｂ点1"). Of those, the newest whose addition stands (Undo
/// has not taken it back, nor has a withdrawal) and whose point is live is
/// taken, so that a pick made again replaces an earlier one, Undo of it or
/// its deletion or rename gives the earlier one back, and Redo takes it
/// again. With no such pick, findPlacementPoint: the lowest live index, for
/// points of that name made otherwise.
int placementPoint(const QString& name, const std::vector<PlacementPickPress>& presses, int pointCount);

}  // namespace tavelcor
