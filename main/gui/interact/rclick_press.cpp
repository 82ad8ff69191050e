// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/rclick_press.h"

#include "geodesy/format_fixed.h"
#include "main/core/interact/rclick_calc.h"
#include "main/core/site/parcel_geometry.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "main/gui/interact/rclick_modes.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/survey/stdisp.h"
#include "main/gui/survey/survey_marks.h"
#include "main/gui/survey/survey_services.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/clipboard.h"
#include "platform/core/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tavelcor {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTraverseFull = QStringLiteral("連続逆計算の点は100点までです");
// This is the top at which Frame16 is placed when a parcel is listed.
constexpr double kParcelFrameTop = 4250.0;  // twips

bool ticked(const platform::CheckBox& box)
{
    return box.Value() == platform::check::Checked;
}

bool directionsShown(const Plot& w)
{
    return ticked(w.Check9);
}

bool interiorsShown(const Plot& w)
{
    return ticked(w.Check8);
}

// This is the marking sequence used after each pick: the blue marks of the picks first, then the
// lines between them.
void markPicks()
{
    render::PlotFace& face = plotFace();
    stblueplot(face);
    linedraw(face);
}

void report()
{
    showReportWindow();
}

// Picks kept in CalcPickList as a vector indexed like the list (entry 0 unused).
std::vector<int> pickList(int count)
{
    // The vector has count + 1 entries with entry 0 at zero. For example, a count of 3 gives {0,
    // L1, L2, L3}, where Lk is CalcPickList[k].
    std::vector<int> list(static_cast<std::size_t>(count) + 1, 0);
    for (int k = 1; k <= count; ++k)
        list[static_cast<std::size_t>(k)] = CalcPickList[k];
    return list;
}

// --- parcel information ----------------------------------------------------------

void listParcel(Plot& window, int i, double area)
{
    // The new block is appended to the text already listed, so successive parcels accumulate in
    // Text18.
    QString text = window.Text18.Text() + rclick::parcelBlock(i, area);
    // The caret marks the end of the parcel block, before the optional vertex listing. The
    // selection start is placed there once the text is set.
    const int caret = static_cast<int>(text.size());
    if (ticked(window.Check35))
        text += rclick::parcelVertexListing(i);
    text += kCrLf;
    window.Text18.setText(text);
    window.Frame16.Move(0.0, kParcelFrameTop);
    window.Frame16.setVisible(true);
    window.Text18.setSelStart(caret);
}

// --- radial inverse --------------------------------------------------------------

void radialPress(Plot& w, int n)
{
    // The first press is the station, stored in CalcPick1, CalcPickList[2] and StationNo. The
    // second is the back-sight, stored in CalcPickList[1], and its azimuth from the station
    // becomes BaseAzimuth. Each later press replaces pick 3 and is measured from the station.
    if (CalcPick1 == 0) {
        CalcPick1 = n;
        CalcPickList[2] = n;
        StationNo = static_cast<float>(n);
        MsgText = QStringLiteral("器械点 ") + zahyodisp(w, n) + kCrLf;
    } else if (CalcPick2 == 0) {
        CalcPick2 = n;
        CalcPickList[1] = n;
        CalcPickCount = 2;
        BackNo = static_cast<float>(n);
        const rclick::Leg leg = rclick::legBetween(CalcPick1, n);
        BaseAzimuth = leg.angleDeg;
        MsgText = QStringLiteral("バック ") + zahyodisp(w, n) + rclick::distanceText(leg.distance) + kCrLf;
    } else {
        CalcPick3 = n;
        CalcPickCount = 3;
        CalcPickList[3] = n;
        const rclick::Leg leg = rclick::legBetween(CalcPick1, n);
        MsgText = zahyodisp(w, n) + rclick::directionText(leg.angleDeg, directionsShown(w))
                  + rclick::distanceText(leg.distance);
        // The distance also goes to the clipboard as fixed text: width 11, 3 decimals.
        surveyClipboard().setText(QString::fromStdString(geodesy::FormatFixed(leg.distance, 11, 3)));
        MsgText += rclick::interiorText(leg.angleDeg, BaseAzimuth, interiorsShown(w)) + kCrLf;
    }
    markPicks();
    report();
}

// --- continuous inverse ----------------------------------------------------------

void closeTraverse()
{
    // The area is reported as 0 when none can be computed. CalcPickCount is not reset, but the
    // next press starts a new traverse because CalcPick1 is 0.
    const std::optional<double> area = rclick::traverseArea(pickList(CalcPickCount), CalcPickCount);
    MsgText += QStringLiteral("  面積= ") + QString::fromStdString(geodesy::FormatFixed(area.value_or(0.0), 20, 3))
               + QStringLiteral("㎡") + kCrLf + kCrLf;
    CalcPick1 = CalcPick2 = CalcPick3 = 0;
    CalcPickA = CalcPickB = 0;
}

void continuousPress(Plot& w, int n)
{
    if (CalcPick1 == 0) {
        CalcPick1 = n;
        CalcPickList[1] = n;
        CalcPickCount = 1;
        MsgText = QStringLiteral("1:") + zahyodisp(w, n) + kCrLf;
        markPicks();
        report();
        return;
    }
    if (CalcPick2 == 0) {
        CalcPick2 = n;
        CalcPickList[2] = n;
        const rclick::Leg leg = rclick::legBetween(CalcPick1, n);
        MsgText = QStringLiteral("2:") + zahyodisp(w, n) + rclick::directionText(leg.angleDeg, directionsShown(w))
                  + rclick::distanceText(leg.distance) + kCrLf;
        CalcPickCount = 2;
        markPicks();
        report();
        // The reverse of the leg's azimuth becomes the base for the next interior angle. For
        // example, a leg at 30° gives a BaseAzimuth of 210°.
        BaseAzimuth = leg.angleDeg + 180.0;
        return;
    }
    // Once the list is full the press is refused and nothing is reported; the traverse cannot grow
    // further.
    if (CalcPickCount >= rclick::kMaxPicks) {
        platform::MsgBox(kTraverseFull);
        return;
    }
    CalcPick3 = n;
    ++CalcPickCount;
    CalcPickList[CalcPickCount] = n;
    markPicks();
    // Each later leg runs from the previous pick to this one, not from the first pick.
    const rclick::Leg leg = rclick::legBetween(CalcPickList[CalcPickCount - 1], n);
    const bool backToFirst = n == CalcPickList[1];
    // The label becomes "1:" only from the fourth pick on, while the close below happens from the
    // third pick on.
    const QString label = CalcPickCount > 3 && backToFirst ? QStringLiteral("1:")
                                                           : platform::Str(CalcPickCount).trimmed() + QLatin1Char(':');
    MsgText = label + zahyodisp(w, n) + rclick::directionText(leg.angleDeg, directionsShown(w))
              + rclick::distanceText(leg.distance) + rclick::interiorText(leg.angleDeg, BaseAzimuth, interiorsShown(w))
              + kCrLf;
    BaseAzimuth = leg.angleDeg + 180.0;
    // The area goes into the same report as the closing leg: the report
    // window takes MsgText once per press.
    if (CalcPickCount > 2 && backToFirst)
        closeTraverse();
    report();
}

// --- perpendicular check -----------------------------------------------------------

void takeBaseEdge(Plot& w, const Press& press)
{
    // The press is turned into survey coordinates. For example, with OriginX 1000 and a press at y
    // 200, north is 800.
    const double north = OriginX - press.y;
    const double east = press.x + OriginY;
    const std::optional<rclick::BaseEdge> edge =
        rclick::findBaseEdge(north, east, pickBaseTolerance(HitRadius, ViewSpanX));
    // When no edge lies within the tolerance, the press sets no pick and reports nothing.
    if (!edge)
        return;
    CalcPick1 = CalcPickList[1] = edge->point1;
    CalcPick2 = CalcPickList[2] = edge->point2;
    CalcPickCount = 2;
    const rclick::Leg leg = rclick::legBetween(edge->point1, edge->point2);
    // The azimuth and length from point 1 to point 2 form the base for the perpendicular tests.
    BaseAzimuth = leg.angleDeg;
    BaseLength = leg.distance;
    MsgText = QStringLiteral("1:") + zahyodisp(w, edge->point1) + kCrLf + QStringLiteral("2:")
              + zahyodisp(w, edge->point2) + kCrLf + rclick::directionText(leg.angleDeg, directionsShown(w))
              + rclick::distanceText(leg.distance) + kCrLf;
    report();
    markPicks();
}

void testAgainstBase(Plot& w, int n)
{
    // The perpendicular runs from n onto the base line through CalcPick2 along BaseAzimuth. Its
    // foot goes into slot 0 so zahyodisp can show it. The distance from point 1 is BaseLength plus
    // the along-line part measured from point 2.
    const std::optional<rclick::PerpendicularResult> r = rclick::perpendicularTo(CalcPick2, BaseAzimuth, n);
    if (!r)
        return;
    CalcPick3 = n;
    ZahyoX[0] = r->footX;
    ZahyoY[0] = r->footY;
    ZahyoPX[0] = r->footX - OriginX;
    ZahyoPY[0] = r->footY - OriginY;
    MsgText = QStringLiteral("指定点 ") + zahyodisp(w, n) + kCrLf + zahyodisp(w, 0) + QStringLiteral(" [1]-交点間 = ")
              + QString::fromStdString(geodesy::FormatFixed(BaseLength + r->along, 10, 3)) + QStringLiteral(" 垂線長=")
              + QString::fromStdString(geodesy::FormatFixed(std::abs(r->offset), 10, 3)) + kCrLf;
    // CalcPick1 and CalcPick2 stay set, so each later press is tested against the same base.
    CalcPickCount = 4;
    CalcPickList[3] = 0;
    CalcPickList[4] = n;
    crtplot();
    report();
}

void perpendicularPress(Plot& w, const Press& press, int n)
{
    if (CalcPick1 == 0) {
        // Only the first press may miss the coordinates, and it then picks a parcel edge. Once a
        // base point is set, a press that hits no coordinate is ignored.
        if (n == 0) {
            takeBaseEdge(w, press);
            return;
        }
        CalcPick1 = n;
        MsgText = QStringLiteral("1:") + zahyodisp(w, n) + kCrLf;
        CalcPickList[1] = n;
        CalcPickCount = 1;
        markPicks();
        report();
        return;
    }
    if (n <= 0)
        return;
    if (CalcPick2 == 0) {
        CalcPick2 = n;
        CalcPickList[2] = n;
        const rclick::Leg leg = rclick::legBetween(CalcPick1, n);
        MsgText = QStringLiteral("2:") + zahyodisp(w, n) + rclick::directionText(leg.angleDeg, directionsShown(w))
                  + rclick::distanceText(leg.distance) + kCrLf;
        CalcPickCount = 2;
        markPicks();
        report();
        BaseAzimuth = leg.angleDeg;
        BaseLength = leg.distance;
        return;
    }
    testAgainstBase(w, n);
}

}  // namespace

PressEnd showParcelInformation(Plot& window, const Press& press)
{
    ParcelRange = 0;
    bool any = false;
    // The loop is capped at kKakuchiTop even when KakuchiCount is larger.
    const int parcels = std::min<int>(KakuchiCount, kKakuchiTop);
    for (int i = 1; i <= parcels; ++i) {
        if (KakuchiName[i] == QStringLiteral("type open"))
            continue;
        // Slot 0 of the label positions receives the press as (-y, x), the same pair passed to
        // kseek.
        KakuchiLabelX[0] = static_cast<float>(-press.y);
        KakuchiLabelY[0] = static_cast<float>(press.x);
        const std::optional<float> w = survey::kseek(i, -press.y, press.x);
        // A parcel counts as containing the press only when kseek returns a value with magnitude
        // above 359, such as 360. An empty result is skipped.
        if (!w || std::abs(*w) <= 359.0F)
            continue;
        any = true;
        // The selection flips: 1 becomes 0, and any other value becomes 1.
        KakuchiSel[i] = KakuchiSel[i] == 1 ? 0 : 1;
        crtplot();
        listParcel(window, i, survey::menseki(i).value_or(0.0));
    }
    return any ? PressEnd::Common : PressEnd::Skip;
}

PressEnd runRightClickCalculation(Plot& window, const Press& press, const CoordinatePick& pick)
{
    const int n = pick.number;
    // The link mode runs even when the press hit no coordinate. It then falls through, since no
    // other branch matches 32.
    if (RclickMode == 32)
        rclick_modes::linkPress(window, pick);
    if (RclickMode > 0) {
        // For any mode, a minimized report window is restored before the calculation so its new
        // lines are visible.
        if (Stdisp* open = stdispForm().ifLoaded(); open && open->windowState() == platform::WindowState::Minimized)
            open->setWindowState(platform::WindowState::Normal);
    }
    // Modes 1 and 2 need a coordinate. Mode 3 also takes a miss, which is used to pick a base
    // edge.
    if (RclickMode == 1 && n != 0)
        radialPress(window, n);
    else if (RclickMode == 2 && n != 0)
        continuousPress(window, n);
    else if (RclickMode == 3)
        perpendicularPress(window, press, n);
    else if (RclickMode == 34 && n > 0)
        return rclick_modes::intersectionPress(window, n);
    else if (RclickMode == 4 && n > 0 && rclick::isCoordinateNumber(n) && !ZahyoName[n].endsWith(QStringLiteral("_?_")))
        rclick_modes::copyOrPointPress(window, n);
    return PressEnd::Common;
}

}  // namespace tavelcor
