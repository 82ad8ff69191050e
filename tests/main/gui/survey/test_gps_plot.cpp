// SPDX-License-Identifier: LicenseRef-Tavelcor
// The track drawing over the plot, the marker, follow mode and the GPS
// window's switches and track colour.
#include "field_link_fixture.h"

#include "main/core/state/settings.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/color_picker.h"
#include "platform/gui/canvas/colors.h"

namespace tavelcor::fieldlinktest {
namespace {

// The fixture's starting track colour, which the GPS window's colour button also shows. A pixel
// that differs from it means no track was drawn there.
const std::uint32_t kYellow = platform::QBColor(14);

class GpsPlot : public FieldLinkTest {
protected:
    // Fills GpsX and GpsY from slot 1 upward, first value of each pair into GpsX and second into
    // GpsY, then sets GpsCount to the number stored. Slot 0 and any slot above the count are left
    // untouched.
    static void store(std::initializer_list<std::pair<float, float>> positions)
    {
        int n = 0;
        for (const auto& [north, east] : positions) {
            ++n;
            GpsX[n] = north;
            GpsY[n] = east;
        }
        GpsCount = n;
    }
};

TEST_F(GpsPlot, OnePositionPlacesOnlyTheMarker)
{
    Plot& w = shownPlot();
    w.Check7.setValue(1);
    store({{10.0F, -20.0F}});
    Gpsplot(w);
    // s is metres per twip of Picture1 across the view's span. With a span of 300 m over 6000
    // twips, s is 0.05, so the marker's corner is expected at -10 - 10 = -20 within 0.75. Top
    // takes the negated north.
    const double s = ViewSpanY / w.Picture1.Width();
    // The marker's corner stands to the pixel (15 twips).
    EXPECT_NEAR(w.Image1.Top(), -10.0 - 200.0 * s, 15.0 * s);
    EXPECT_NEAR(w.Image1.Left(), -20.0 - 200.0 * s, 15.0 * s);
    // A single position gives no segment, so the fix itself stays unpainted.
    EXPECT_NE(colorAt(10.0, -20.0), kYellow);
}

TEST_F(GpsPlot, TheTrackIsDrawnInItsColourWithAGapAfterAJump)
{
    Plot& w = shownPlot();
    w.Check7.setValue(1);
    // 1 -> 2 a short segment, 2 -> 3 a jump of 1000 m (left out), 3 -> 4
    // crosses the view with both ends outside.
    store({{0.0F, -30.0F}, {0.0F, -10.0F}, {0.0F, 990.0F}, {-100.0F, 25.0F}, {100.0F, 25.0F}});
    // store set the count to 5, so lowering it to 4 makes the first drawing stop before the
    // segment across the view. The drawing at 5 then adds only that segment.
    GpsCount = 4;
    Gpsplot(w);
    EXPECT_EQ(colorAt(0.0, -20.0), kYellow);
    // East 20 lies on the segment from east -10 to 990.
    EXPECT_NE(colorAt(0.0, 20.0), kYellow) << "the jump leaves a gap";
    GpsCount = 5;
    Gpsplot(w);
    // East 25 is on the segment from north -100 to 100, whose ends both lie outside the view.
    EXPECT_EQ(colorAt(0.0, 25.0), kYellow) << "a segment across the view is drawn";
    EXPECT_EQ(w.Picture1.canvas().DrawWidth(), 1);
}

TEST_F(GpsPlot, WithoutTrackShownNothingIsDrawn)
{
    Plot& w = shownPlot();
    // The same two positions are drawn in kYellow when Check7 is 1.
    w.Check7.setValue(0);
    store({{0.0F, -30.0F}, {0.0F, -10.0F}});
    Gpsplot(w);
    EXPECT_NE(colorAt(0.0, -20.0), kYellow);
}

// One follow-mode case: the TileScreens value, the fix's offset, and whether the view must move to
// it.
struct FollowRow {
    int tileScreens;
    double offset;  // east of the centre, in parts of the view's east span
    bool recentres;
};

TEST_F(GpsPlot, FollowModeRecentresBeyondAPartOfTheSpan)
{
    // The rows bracket the threshold: with 2 tile screens it lies between 0.049 and 0.051 of the
    // span, with 5 between 0.199 and 0.201.
    const FollowRow rows[] = {{2, 0.049, false}, {2, 0.051, true}, {5, 0.051, false}, {5, 0.199, false}, {5, 0.201, true}};
    Plot& w = shownPlot();
    w.Check11.setValue(1);
    for (const FollowRow& row : rows) {
        SCOPED_TRACE(row.tileScreens);
        SCOPED_TRACE(row.offset);
        const double offsetM = row.offset * ViewSpanY;
        // The centre is reset for each row so that a recentring in one row does not shift the
        // next.
        ViewCX = kOriginX;
        ViewCY = kOriginY;
        TileScreens = static_cast<std::uint8_t>(row.tileScreens);
        store({{0.0F, static_cast<float>(offsetM)}});
        redraws = 0;
        Gpsplot(w);
        // A recentring shows both as a moved ViewCY and as exactly one redraw.
        EXPECT_EQ(ViewCY != kOriginY, row.recentres);
        EXPECT_EQ(redraws, row.recentres ? 1 : 0);
        if (row.recentres) {
            // The new centre is the origin plus the stored east in single precision. For example,
            // 0.201 of a 300 m span gives 60.3 m.
            EXPECT_DOUBLE_EQ(ViewCY, kOriginY + static_cast<float>(offsetM));
        }
    }
}

TEST_F(GpsPlot, TickingFollowInTheGpsWindowWaitsForTheNextDrawing)
{
    Plot& w = shownPlot();
    store({{0.0F, 40.0F}});
    gpsWindow().Check3.setValue(1);
    // The tick sets the main window's Check11 at once, but the centre only moves when Gpsplot
    // runs.
    EXPECT_EQ(w.Check11.Value(), 1);
    EXPECT_DOUBLE_EQ(ViewCY, kOriginY);
    Gpsplot(w);
    EXPECT_DOUBLE_EQ(ViewCY, kOriginY + 40.0);
}

TEST_F(GpsPlot, TheGpsWindowMirrorsTheSwitchesAndTheTrackColourRedraws)
{
    Plot& w = shownPlot();
    w.Check7.setValue(1);
    w.Check11.setValue(0);
    store({{0.0F, -30.0F}, {0.0F, -10.0F}});
    Gpsplot(w);
    ASSERT_EQ(colorAt(0.0, -20.0), kYellow);
    // The scripted answers run in the order the modal windows open: first this GPS window, then
    // the colour chooser that its Command1 opens. Check2 and Check3 mirror Check7 and Check11.
    script().expectModal([](platform::ModalWindow&) {
        GPS& g = gpsWindow();
        EXPECT_EQ(g.Check1.Value(), 0);
        EXPECT_EQ(g.Check2.Value(), 1);
        EXPECT_EQ(g.Check3.Value(), 0);
        EXPECT_EQ(g.Command1.BackColor(), kYellow);
        // The chooser's scripted choice of 12 is already in GpsColor and on the button when
        // Command1 returns. Command2 then closes the window.
        g.Command1.setValue(true);
        EXPECT_EQ(GpsColor, 12);
        EXPECT_EQ(g.Command1.BackColor(), platform::QBColor(12));
        g.Command2.setValue(true);
    }, QStringLiteral("GPS表示"));
    script().expectModal([](platform::ModalWindow&) {
        Color& chooser = colorPicker();
        chooser.Option14(12).setValue(true);
        chooser.Command1.setValue(true);
    });
    redraws = 0;
    // Command54 opens the GPS window. The colour change causes exactly one redraw, which the test
    // counts.
    w.Command54.setValue(true);
    EXPECT_EQ(redraws, 1);
    EXPECT_NE(colorAt(0.0, -20.0), kYellow) << "the redraw wipes the track until the next drawing";
    EXPECT_FALSE(gpsForm().isLoaded());
}

}  // namespace
}  // namespace tavelcor::fieldlinktest
