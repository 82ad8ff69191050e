// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/rclick_modes.h"

#include "geodesy/format_fixed.h"
#include "main/core/interact/rclick_calc.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/undo_history.h"
#include "main/gui/background/photo_viewer.h"
#include "main/gui/edit/point_drawing.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/survey/stdisp.h"
#include "main/gui/survey/survey_marks.h"
#include "main/gui/survey/survey_services.h"
#include "main/gui/window/option_arrays.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/clipboard.h"
#include "platform/core/system/files.h"
#include "platform/core/text/numbers.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tavelcor::rclick_modes {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNoIntersection = QStringLiteral("４点交点が求まりません");
const QString kCopyListFull = QStringLiteral("コピーできる点は100点までです");
const QString kZahyoFull = QStringLiteral("座標の件数が上限の500000件に達しています");
const QString kPointsFull = QStringLiteral("ポイントの件数が上限の500000件に達しています");
// The range the point symbol is clamped to in makePoint: a selected index of Option13 below 1
// becomes symbol 1, and one above 18 becomes 18.
constexpr int kFirstSymbol = 1;
constexpr int kLastSymbol = 18;

bool ticked(const platform::CheckBox& box)
{
    return box.Value() == platform::check::Checked;
}

// Clears all four picks and the count, so the next press starts again at pick 1. Both failures of
// finishIntersection use it, so a failed run is never resumed.
void clearIntersectionPicks()
{
    CalcPick1 = CalcPick2 = CalcPick3 = 0;
    CalcPickList[4] = 0;
    CalcPickCount = 0;
}

// Picks 1 to 3 of the intersection: each noted, listed and reported.
void notePick(Plot& w, int index, int n)
{
    // CalcPickCount follows the index of the latest pick. For example, a second pick of coordinate
    // 42 sets CalcPickList[2] = 42 and the count to 2, and reports "2:" followed by the display of
    // coordinate 42.
    CalcPickList[index] = n;
    CalcPickCount = index;
    MsgText = platform::Str(index).trimmed() + QLatin1Char(':') + zahyodisp(w, n) + kCrLf;
    crtplot();
    showReportWindow();
}

// Coordinate m takes the intersection point; slot 0 holds it as well.
void storeIntersection(int m, const rclick::IntersectionPoint& p)
{
    ZahyoX[0] = ZahyoX[m] = p.x;
    ZahyoY[0] = ZahyoY[m] = p.y;
    ZahyoName[m] = rclick::computedName(m);
    ZahyoH[m] = rclick::intersectionHeight(p.x, p.y, CalcPick1, CalcPick2, CalcPick3, CalcPickList[4]).value_or(0.0);
    ZahyoLink[m].clear();
    ZahyoUsed[m] = 0;
    // The PX/PY slots hold the point relative to the plot origin, the same way as the other
    // coordinates.
    ZahyoPX[0] = ZahyoPX[m] = p.x - OriginX;
    ZahyoPY[0] = ZahyoPY[m] = p.y - OriginY;
}

PressEnd finishIntersection(Plot& w, int point4)
{
    // Empty when the coordinate table has no free number. The picks are then dropped and the press
    // ends without the common ending.
    const std::optional<int> m = rclick::nextComputedNumber();
    if (!m) {
        platform::MsgBox(kZahyoFull);
        clearIntersectionPicks();
        return PressEnd::Skip;
    }
    const std::optional<rclick::IntersectionPoint> p =
        rclick::fourPointIntersection(CalcPick1, CalcPick2, CalcPick3, point4);
    if (!p) {
        // ZahyoMax stays raised: number m is left without a coordinate.
        // Taking it ended the redo of any coordinate Undo had left there.
        freeZahyo(*m);
        platform::MsgBox(kNoIntersection);
        clearIntersectionPicks();
        return PressEnd::Skip;
    }
    storeIntersection(*m, *p);
    // The undo record carries the number less one: coordinate 42 is recorded as 41.
    pushUndoRecord(UndoRecordFields(undo_kind::kCoordinateAppended).values(static_cast<float>(*m - 1)));
    MsgText = QStringLiteral("4:") + zahyodisp(w, point4) + kCrLf + QStringLiteral("交点 ") + zahyodisp(w, *m) + kCrLf
              + kCrLf;
    ZahyoDirty = 1;
    crtplot();
    showReportWindow();
    // The fourth pick stays in CalcPickList[4]. Because CalcPick1 is 0 again, the next press
    // starts a new intersection.
    CalcPick1 = CalcPick2 = CalcPick3 = 0;
    CalcPickCount = 0;
    return PressEnd::Common;
}

// A new observation point at coordinate n; false (nothing written) when the
// point table is full.
bool makePoint(Plot& w, int n, bool numbers, bool names)
{
    // Point numbers are 1-based. When PointCount is already kPointTop, j passes the top and
    // nothing is written, so PointCount is unchanged.
    const int j = PointCount + 1;
    if (j > kPointTop) {
        platform::MsgBox(kPointsFull);
        return false;
    }
    // Observation points are stored relative to the origin, like ZahyoPX/ZahyoPY.
    PointX[j] = ZahyoX[n] - OriginX;
    PointY[j] = ZahyoY[n] - OriginY;
    PointName[j] = rclick::pointNameFor(n, numbers, names);
    PointName2[j].clear();
    PointMark[j] = static_cast<std::uint8_t>(std::clamp(SelectedIndex(w.Option13), kFirstSymbol, kLastSymbol));
    PointCount = j;
    PointChanged = 1;
    // As with coordinates, the record holds j - 1.
    pushUndoRecord(UndoRecordFields(undo_kind::kPointAdded).values(static_cast<float>(j - 1)));
    drawPointInPlace(w, j, false);
    w.Label28.setCaption(QString());
    return true;
}

}  // namespace

// The picks fill CalcPick1..3 in order, and the fourth completes the calculation. Only a repeat of
// the previous pick is ignored, and only at steps 2 and 4. For example, presses 5, 5, 7, 9, 9, 12
// take 5, 7, 9 and then 12.
PressEnd intersectionPress(Plot& w, int n)
{
    if (CalcPick1 == 0) {
        CalcPick1 = n;
        notePick(w, 1, n);
        return PressEnd::Common;
    }
    if (CalcPick2 == 0) {
        if (n == CalcPick1)
            return PressEnd::Common;
        CalcPick2 = n;
        notePick(w, 2, n);
        return PressEnd::Common;
    }
    if (CalcPick3 == 0) {
        CalcPick3 = n;
        notePick(w, 3, n);
        return PressEnd::Common;
    }
    if (n == CalcPick3)
        return PressEnd::Common;
    CalcPickList[4] = n;
    // A count of 5 marks that all four picks are stored before the calculation runs.
    CalcPickCount = 5;
    return finishIntersection(w, n);
}

void copyOrPointPress(Plot& w, int n)
{
    const bool numbers = ticked(w.Check1);
    const bool names = ticked(w.Check2);
    // The copy mode needs both boxes ticked. With either box unticked, each press makes an
    // observation point, and the boxes choose how it is named.
    const bool copy = numbers && names;
    platform::Clipboard& clipboard = surveyClipboard();
    const QString waiting = copy ? clipboard.text() : QString();
    // The first press of a run starts the pick count at 0.
    if (CalcPick1 == 0) {
        CalcPick1 = n;
        CalcPickCount = 0;
    }
    if (CalcPickCount >= rclick::kMaxPicks) {
        // A list that would grow past 100 rows is refused as it stands; a
        // new list or a point starts a new run of picks.
        if (copy && rclick::isWaitingList(waiting)) {
            platform::MsgBox(kCopyListFull);
            return;
        }
        CalcPickCount = 0;
    }
    // The pick list is 1-based, so the first press of a run lands in CalcPickList[1].
    ++CalcPickCount;
    CalcPickList[CalcPickCount] = n;
    stblueplot(plotFace());
    // The clipboard text becomes the list under construction and the clipboard is emptied. If that
    // text is not a waiting list, the notice is shown and the list restarts empty.
    CalcPickName = waiting;
    clipboard.clear();
    if (!rclick::isWaitingList(CalcPickName)) {
        platform::MsgBox(rclick::copyNotice(n, numbers, names));
        CalcPickName.clear();
    }
    if (!CalcPickName.isEmpty()) {
        MsgText = rclick::copyQuestion(CalcPickName, n);
        // Answering No drops the waiting list, so this press begins a new list. CalcPick1 is still
        // set to n below.
        if (platform::MsgBox(MsgText, platform::MsgButtons::YesNo) == platform::MsgResult::No) {
            CalcPickName.clear();
            CalcPick1 = 0;
        }
    }
    if (copy)
        CalcPickName += platform::Str(n).trimmed() + kCrLf;
    else
        makePoint(w, n, numbers, names);
    CalcPick1 = n;
    render::PlotFace& face = plotFace();
    stblueplot(face);
    linedraw(face);
    // The clipboard gets the list back, which is how the list carries over to the next press.
    clipboard.setText(CalcPickName);
}

void linkPress(Plot&, const CoordinatePick& pick)
{
    const auto exists = [](const QString& name) {
        // Only a bare file name that exists in SiteFolder counts as a link.
        return platform::isBareFileName(name) && platform::fileExists(SiteFolder + name);
    };
    const std::vector<int> found = rclick::linkCandidates(pick.number, pick.tolerance, exists);
    if (found.empty())
        return;
    // LinkCand[0] holds the count, and the candidates follow from index 1.
    LinkCand[0] = static_cast<std::int32_t>(found.size());
    for (std::size_t k = 0; k < found.size(); ++k)
        LinkCand[static_cast<std::ptrdiff_t>(k) + 1] = found[k];
    showPhotoCandidates();
}

}  // namespace tavelcor::rclick_modes
