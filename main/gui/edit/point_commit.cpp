// SPDX-License-Identifier: LicenseRef-Tavelcor
// The point panel's duplicate check, its commit 確定 and its cancel 取消.
#include "main/core/edit/point_names.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/history_withdrawals.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"
#include "main/gui/edit/point_drawing.h"
#include "main/gui/edit/point_panel.h"
#include "main/gui/edit/xyin.h"
#include "main/gui/survey/workbook_measure.h"
#include "main/gui/window/option_arrays.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/strings.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tavelcor {

namespace {

constexpr int kCarriedLineWidth = 2;

bool live(int i)
{
    return !isDeleted(PointMark[i]);
}

// The added point taken out of the count again, with the name after the
// previous point's proposed.
void withdrawAddedPoint(Plot& window, QString& d)
{
    d = std::as_const(PointName)[std::max(PointCount - 1, 0)];
    window.Text6.setText(NextPointName(d));
    window.Text7.setText(QString());
    --PointCount;
}

// The chosen symbol, 1 to 18 (the design keeps one chosen).
int chosenSymbol(Plot& window)
{
    return std::clamp(SelectedIndex(window.Option13), 1, 18);
}

void captionSymbolButton(Plot& window, int mark)
{
    const platform::OptionButton* symbol = window.Option13.find(mark);
    const platform::Label* label = window.Label24.find(mark);
    if (symbol != nullptr && label != nullptr)
        window.Command24.setCaption(symbol->Caption() + QLatin1Char(' ') + label->Caption());
}

// The live points standing exactly at point p's place drawn again: wiping
// p in white also took their pixels.
void redrawPointsAtPlaceOf(Plot& window, int p)
{
    const int last = std::min<int>(PointCount, kPointTop);
    const auto& xs = std::as_const(PointX);
    const auto& ys = std::as_const(PointY);
    for (int i = 1; i <= last; ++i) {
        if (i != p && live(i) && xs[i] == xs[p] && ys[i] == ys[p])
            drawPointInPlace(window, i, false);
    }
}

// The point p just added, withdrawn from the count by the duplicate check
// at 確定, leaves the plot and the history: its drawing is wiped and its
// addition record (entry `added`) withdrawn, with the line cut it made, so
// that neither Undo nor Redo brings it back. 確定 goes with it: the panel
// has no added point left for it, and the point now highest in the count
// is an older one, which the commit must not rename.
void forgetWithdrawnPoint(Plot& window, int p, int added)
{
    drawPointInPlace(window, p, true);
    redrawPointsAtPlaceOf(window, p);
    withdrawPointAddition(added);
    AddedPointSerial = 0;
    window.Command32.setVisible(false);
}

// The entry of the addition of the point the panel added last, while that
// addition stands, added point PointCount and nothing recorded since
// changed the point's names (standingPointAddition); nullopt otherwise.
std::optional<int> panelsStandingAddition()
{
    if (PointCount < 1 || PointCount > kPointTop || AddedPointSerial == 0)
        return std::nullopt;
    const std::optional<int> added = standingPointAddition(PointCount);
    if (!added || std::as_const(UndoSerial)[*added] != AddedPointSerial)
        return std::nullopt;
    return added;
}

// Names the site's files cannot keep are said, and the commit stores
// nothing: the fields keep them and 確定 stays for the correction.
bool namesSavable(const Plot& window)
{
    return savableAsTyped({window.Text6.Text(), window.Text7.Text()});
}

void attributeCommit(Plot& window)
{
    if (!namesSavable(window))
        return;
    const int p = CurPoint;
    QString d = window.Text6.Text();
    int sw = 0;
    Pointnamecheck(window, d, p, sw, NameCheckFor::ExistingPoint);
    const QString before = joinPointNames(std::as_const(PointName)[p], platform::RTrim(std::as_const(PointName2)[p]));
    const int oldMark = PointMark[p];
    drawPointInPlace(window, p, true);
    const QString name = window.Text6.Text();
    PointName[p] = name;
    AddNameCandidate(name);
    LastCommittedName = name;
    PointName2[p] = window.Text7.Text();
    const int mark = chosenSymbol(window);
    PointMark[p] = static_cast<std::uint8_t>(mark);
    pushUndoRecord(UndoRecordFields(undo_kind::kPointChanged)
                       .item(p)
                       .values(static_cast<float>(oldMark), static_cast<float>(mark))
                       .texts(before, joinPointNames(name, window.Text7.Text())));
    captionSymbolButton(window, mark);
    drawPointInPlace(window, p, false);
    window.Label28.setVisible(false);
    window.Text6.setText(QString());
    CurPoint = 0;
}

// Acts only on the point the panel itself added last, while its addition
// stands and nothing recorded since changed the point's names: after Undo
// took it back, or the duplicate check withdrew it, PointCount names an
// older point, which a commit must not rename (the commit writes no step,
// so such a rename could never be undone), and a point renamed in the
// attribute mode since keeps the names its record gives it.
void addModeCommit(Plot& window)
{
    const std::optional<int> added = panelsStandingAddition();
    if (!added || !namesSavable(window))
        return;
    const int p = PointCount;
    QString d = window.Text6.Text();
    int sw = 0;
    Pointnamecheck(window, d, p, sw, NameCheckFor::AddedPoint);
    if (sw == 1) {
        forgetWithdrawnPoint(window, p, *added);
        return;
    }
    drawPointInPlace(window, p, true);
    PointName[p] = window.Text6.Text();
    AddNameCandidate(window.Text6.Text());
    PointName2[p] = window.Text7.Text();
    PointMark[p] = static_cast<std::uint8_t>(chosenSymbol(window));
    drawPointInPlace(window, p, false);
    window.Command32.setVisible(false);
    if (PointCount > 0) {
        window.Text6.setText(NextPointName(std::as_const(PointName)[PointCount]));
        window.Text7.setText(QString());
    }
}

// Puts the carried ends of one MoveLines list back where each lay before
// the move. An end is carried when it lies within 0.01 m of the point, so
// its place may differ from the point's old place by that much; the move's
// records are withdrawn with the cancel, and the site must be as it was.
void returnCarriedEnds(Plot& window, int list)
{
    for (int n = 1; n <= kMoveLinesTop; ++n) {
        const int line = MoveLines(list, n);
        if (line == 0)
            break;
        if (line < 1 || line > kLineTop)
            continue;
        drawLineInPlace(window, line, true, kCarriedLineWidth);
        const double x = std::as_const(MoveLineOldX)(list, n);
        const double y = std::as_const(MoveLineOldY)(list, n);
        if (list == 0) {
            LineX1[line] = x;
            LineY1[line] = y;
        } else {
            LineX2[line] = x;
            LineY2[line] = y;
        }
        drawLineInPlace(window, line, false, kCarriedLineWidth);
    }
}

void cancelMove(Plot& window)
{
    const int p = MovedPoint;
    if (!window.Option11.Value() || p < 1 || p > kPointTop)
        return;
    drawPointInPlace(window, p, true);
    PointX[p] = MoveOldX;
    PointY[p] = MoveOldY;
    drawPointInPlace(window, p, false);
    returnCarriedEnds(window, 0);
    returnCarriedEnds(window, 1);
    // The move is taken back as if it had not been made: its records go, so
    // that Redo does not make it again.
    withdrawPointMove(p);
    MovedPoint = 0;
    clearMoveLines();
    window.Command31.setVisible(false);
}

}  // namespace

void Pointnamecheck(Plot& window, QString& d, int j, int& sw, NameCheckFor target)
{
    if (j < 1 || j > kPointTop)
        return;
    const int bound = std::min<int>(PointCount, kPointTop);
    for (int i = 1; i <= bound; ++i) {
        bool last = false;
        const auto& xs = std::as_const(PointX);
        const auto& ys = std::as_const(PointY);
        if (i != j && xs[i] == xs[j] && ys[i] == ys[j] && live(i)) {
            platform::MsgBox(QStringLiteral("同位置に(") + std::as_const(PointName)[i]
                             + QStringLiteral(")名のポイントが登録済みです。登録をキャンセルします"));
            i = bound;
            last = true;
            if (target == NameCheckFor::AddedPoint && j == PointCount) {
                withdrawAddedPoint(window, d);
                sw = 1;
            }
        }
        if (std::as_const(PointName)[i] == d && live(i) && !d.isEmpty() && i != j) {
            last = true;
            const platform::MsgResult answer = platform::MsgBox(
                d + QStringLiteral("は、すでに登録済みです。この名称で登録しますか？"), platform::MsgButtons::YesNo);
            if (answer != platform::MsgResult::Yes) {
                if (target == NameCheckFor::AddedPoint && j == PointCount) {
                    withdrawAddedPoint(window, d);
                    sw = 1;
                } else {
                    window.Text6.setText(std::as_const(PointName)[j]);
                }
            }
        }
        if (last)
            break;
    }
}

void Command32_MouseDown(Plot& window)
{
    xyin().Hide();
    window.Command85.setVisible(false);
    if (window.Option9.Value()) {
        // Only a point of the site: not one whose addition was taken back
        // since the pick, nor one deleted since.
        if (CurPoint > 0 && CurPoint <= std::min<int>(PointCount, kPointTop) && live(CurPoint))
            attributeCommit(window);
    } else if (window.Option12.Value()) {
        addModeCommit(window);
    }
    window.Picture1.SetFocus();
}

void Command31_Click(Plot& window)
{
    PointChanged = 1;
    if (!window.Option9.Value()) {
        window.Command31.setVisible(false);
        cancelMove(window);
        return;
    }
    measurePoint(window, MeasureButton::Command31);
}

}  // namespace tavelcor
