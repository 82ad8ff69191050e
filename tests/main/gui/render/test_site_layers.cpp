// SPDX-License-Identifier: LicenseRef-Tavelcor
// Parcel outlines, the coordinate layer and the parcel labels.
#include "main/core/state/print_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "plot_fixture.h"

#include <QString>

namespace tavelcor::render::testing_support {
namespace {

// Each case starts from PlotFixture's site with VarFont off, so the letter size does not hang on
// kept counts, and with check 6 set for parcel labels. Cases that only look at outlines clear
// check 6, so that a name printed at the label point cannot colour the pixels they probe.
class SiteLayersTest : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        // VarFont stays off for every case except VariableFontFollowsTheCountKeptPerExtent, which
        // turns it back on.
        VarFont = 0;
        face->setCheck(6, 1);  // parcel labels
    }

    // Coordinate markers and labels with numbers and names.
    void showCoordinateLabels()
    {
        // Both switches are set. Clearing both, as LabelSwitchesAndParcelVertices does, leaves
        // neither markers nor labels.
        face->setCheck(1, 1);
        face->setCheck(2, 1);
    }
};

TEST_F(SiteLayersTest, ParcelOutlinesInTheParcelColour)
{
    addSquare(10, -50, -50, 50, 50, QStringLiteral("1"));
    // Labels off: the name "1" would be printed near the centre and could colour the unfilled
    // probe at (0, 0).
    face->setCheck(6, 0);
    crtplot(*face);
    // colorAt takes the northing first, as survey X, then the easting. So (50, 0) is the middle of
    // the north edge and (0, -50) the middle of the west edge.
    EXPECT_EQ(colorAt(50, 0), platform::QBColor(8)) << "north edge";
    EXPECT_EQ(colorAt(0, -50), platform::QBColor(8)) << "west edge";
    EXPECT_EQ(colorAt(-50, 0), platform::QBColor(8)) << "closing edge";
    EXPECT_EQ(colorAt(0, 0), 0xFFFFFFu) << "unfilled";
}

// Regression: the site readers give the first parcel slots from 0 on; the
// outline drawing once took slot 0 for "no slot" and left that parcel out.
TEST_F(SiteLayersTest, ParcelStartingAtSlotZeroIsDrawn)
{
    const int first = addSquare(10, -50, -50, 50, 50, QStringLiteral("1"));
    // Precondition: the case only proves anything if this parcel's slice really begins at slot 0.
    ASSERT_EQ(KakuchiFirst[first], 0);
    face->setCheck(6, 0);
    crtplot(*face);
    EXPECT_EQ(colorAt(50, 0), platform::QBColor(8)) << "north edge";
    EXPECT_EQ(colorAt(-50, 0), platform::QBColor(8)) << "closing edge";
}

TEST_F(SiteLayersTest, OpenFigureHasNoClosingEdgeUnlessSelected)
{
    addSquare(10, -50, -50, 50, 50, QStringLiteral("type open"));
    crtplot(*face);
    EXPECT_EQ(colorAt(50, 0), platform::QBColor(8));
    // The figure named "type open" is left open: unselected, it draws its edges but not the one
    // joining its last vertex back to its first.
    EXPECT_EQ(colorAt(0, 20), 0xFFFFFFu) << "no closing edge south-west to south-east";
    EXPECT_EQ(colorAt(-50, 0), 0xFFFFFFu);
    // Parcel 1 is the square added above. Selecting it lays the navy mark over every edge, the
    // closing one included.
    KakuchiSel[1] = 1;
    crtplot(*face);
    EXPECT_EQ(colorAt(-50, 0), platform::QBColor(1)) << "the navy mark closes it";
}

TEST_F(SiteLayersTest, HiddenParcelColourDrawsNoOutlineNoMarkAndNoMovedLabel)
{
    addSquare(10, -500, -500, 50, 50, QStringLiteral("1"));
    KakuchiSel[1] = 1;
    // The parcel's line colour is hidden, so neither the grey outline nor the navy selection mark
    // may appear anywhere in the picture.
    LineColorShown[KakuchiColor] = 0;
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(8)) + countPixels(platform::QBColor(1)), 0);
    // The square reaches far south-west, so its label point falls outside the view. No label
    // search is made because no edge was drawn, and so no red name is printed.
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0) << "label point outside and no edge drawn: no label";
}

TEST_F(SiteLayersTest, SelectedParcelIsFilledUnlessTheSettingSaysNine)
{
    addSquare(10, -50, -50, 50, 50, QStringLiteral("1"));
    face->setCheck(6, 0);
    KakuchiSel[1] = 1;
    FillSelected = 0;
    crtplot(*face);
    EXPECT_EQ(colorAt(0, 0), platform::RGB(255, 218, 185)) << "filled";
    EXPECT_EQ(colorAt(50, 0), platform::QBColor(1)) << "navy mark over the outline";
    // With the fill on, the navy mark is narrow: two pixels inside the north edge the fill colour
    // already shows.
    EXPECT_EQ(colorAt(48, 0), platform::RGB(255, 218, 185)) << "2 pixels wide";

    FillSelected = 9;
    crtplot(*face);
    EXPECT_EQ(colorAt(0, 0), 0xFFFFFFu) << "not filled";
    // The pixel rectangle spans 20 columns and 6 rows across the north edge. Without the fill the
    // mark is 4 rows thick, so 20 * 4 navy pixels are expected.
    EXPECT_EQ(countPixels(QRect(190, 98, 20, 6), platform::QBColor(1)), 20 * 4)
        << "a 4 pixel wide navy mark along the north edge";
}

// A huge selected parcel seen at a close zoom: a vertex billions of pixels
// away still bounds the fill.  At 1000 pixels per metre the far vertex (4000
// km north, 2000 km east) lies 2e9 pixels out; the edge to it from (-2, -1)
// runs through the view's centre along PX = 2 PY, and the parcel lies on its
// south-east side.
TEST_F(SiteLayersTest, AFarVertexStillBoundsTheFillOfASelectedParcel)
{
    // View of 0.3 by 0.4 m centred on the origin; the fill must still be bounded by an edge whose
    // far end lies some 2e9 pixels away.
    setView(0, 0, 0.3, 0.4);
    addCoordinate(10, QStringLiteral("A"), -2, -1);
    addCoordinate(11, QStringLiteral("F"), 4e6, 2e6);
    addCoordinate(12, QStringLiteral("C"), -2, 3);
    const int i = addParcel(QStringLiteral("1"), {10, 11, 12});
    face->setCheck(6, 0);
    KakuchiSel[i] = 1;
    FillSelected = 0;
    crtplot(*face);
    // The same fill colour as in SelectedParcelIsFilledUnlessTheSettingSaysNine.
    const std::uint32_t fill = platform::RGB(255, 218, 185);
    struct Probe {
        double px, py;
        bool filled;
    };
    // Filled exactly when PX < 2 PY, the parcel's side of the edge. For example, at (0.12, 0.1)
    // the line gives 0.2 > 0.12, so the point is filled, while at (0.14, 0.03) it gives 0.06 <
    // 0.14, so it is not. The other two edges lie metres out of view.
    for (const Probe probe : {Probe{-0.1, 0.1, true}, Probe{0.12, 0.1, true}, Probe{-0.14, -0.05, true},
                              Probe{0.1, -0.1, false}, Probe{-0.12, -0.1, false}, Probe{0.14, 0.03, false}}) {
        SCOPED_TRACE(testing::Message() << probe.px << ", " << probe.py);
        EXPECT_EQ(colorAt(probe.px, probe.py), probe.filled ? fill : 0xFFFFFFu);
    }
}

TEST_F(SiteLayersTest, SelectedOnlyHidesTheOtherParcelsWhileOneIsSelected)
{
    addSquare(10, -50, -50, 50, 50, QStringLiteral("1"));
    addSquare(20, -100, 80, -60, 120, QStringLiteral("2"));
    face->setCheck(6, 0);
    // SelOnly shows only the selected parcels, but only while at least one parcel is selected.
    SelOnly = 1;
    crtplot(*face);
    EXPECT_EQ(colorAt(-60, 100), platform::QBColor(8)) << "nothing selected: all drawn";
    KakuchiSel[1] = 1;
    // No fill, so the navy mark on parcel 1's north edge can be probed while parcel 2 vanishes.
    FillSelected = 9;
    crtplot(*face);
    EXPECT_EQ(colorAt(-60, 100), 0xFFFFFFu);
    EXPECT_EQ(colorAt(50, 0), platform::QBColor(1));
}

TEST_F(SiteLayersTest, MaskPenCombinesOverlappingLayers)
{
    showCoordinateLabels();
    // The red marker of coordinate 30 crosses the grey outline of the
    // parcel: where both lie the picture holds grey AND red = maroon.
    addSquare(10, -50, -50, 50, 50, QStringLiteral("1"));
    // Coordinate 30 sits on the north edge, so its marker overlaps the grey outline.
    addCoordinate(30, QStringLiteral("M"), 50, 20);
    face->setCheck(17, 0);
    face->setCheck(6, 0);
    crtplot(*face);
    // The overlap must hold at least two maroon pixels, and the part of the marker off the edge
    // stays plain red.
    const int maroon = countPixels(around(50, 20, 8, 8), platform::QBColor(4));
    EXPECT_GE(maroon, 2) << "red marker over the grey edge";
    EXPECT_GT(countPixels(around(50, 20, 8, 8), platform::QBColor(12)), 0) << "red off the edge";
}

TEST_F(SiteLayersTest, BrokenVertexListSkipsOnlyThatParcel)
{
    addSquare(10, -50, -50, 50, 50, QStringLiteral("1"));
    const int bad = addSquare(20, -100, 80, -60, 120, QStringLiteral("2"));
    // Vertex number 700000 names no coordinate, so parcel 2 has a broken list.
    KakuchiVertex[KakuchiFirst[bad] + 1] = 700000;  // no such coordinate
    const int noSlots = addSquare(40, -140, -190, -120, -170, QStringLiteral("4"));
    // A first slot one past the last gives parcel 4 no vertices at all.
    KakuchiFirst[noSlots] = KakuchiLast[noSlots] + 1;  // an empty slice
    addSquare(30, 60, -150, 100, -100, QStringLiteral("3"));
    face->setCheck(6, 0);
    crtplot(*face);
    EXPECT_EQ(colorAt(50, 0), platform::QBColor(8));
    // Parcel 3 comes after both broken parcels; it is still drawn, so a bad parcel does not end
    // the outline loop.
    EXPECT_EQ(colorAt(100, -120), platform::QBColor(8)) << "the parcel after the broken one is drawn";
}

TEST_F(SiteLayersTest, CoordinatesWithHiddenNamesAreNeitherCountedNorDrawn)
{
    showCoordinateLabels();
    // Each of the three hidden names contains an underscore. A1 has none, so it is the only one
    // drawn and counted, giving a kept count of 1.
    addCoordinate(3, QStringLiteral("_?>"), 10, 10);
    addCoordinate(4, QStringLiteral("n_p_m"), 20, 20);
    addCoordinate(5, QStringLiteral("P_?_"), 30, 30);
    addCoordinate(6, QStringLiteral("A1"), 40, 40);
    crtplot(*face);
    for (double d : {10.0, 20.0, 30.0})
        EXPECT_EQ(countPixels(around(d, d, 6, 6), platform::QBColor(12)), 0) << d;
    EXPECT_GT(countPixels(around(40, 40, 6, 6), platform::QBColor(12)), 0);
    EXPECT_EQ(renderState().CoordCountKept, 1);
}

TEST_F(SiteLayersTest, CoordinateLimitAppliesOnlyToSitesWithParcels)
{
    showCoordinateLabels();
    // Four coordinates, numbered 3 to 6, against a limit of 3.
    PointLimit = 3;
    for (int n = 3; n <= 6; ++n)
        addCoordinate(n, QStringLiteral("A%1").arg(n), 10.0 * n, 0);
    crtplot(*face);
    EXPECT_GT(countPixels(platform::QBColor(12)), 0) << "no parcels: all shown";

    addCoordinate(7, QStringLiteral("V1"), -400, -400);
    addCoordinate(8, QStringLiteral("V2"), -410, -400);
    addCoordinate(9, QStringLiteral("V3"), -410, -410);
    addParcel(QStringLiteral("1"), {7, 8, 9});
    face->setCheck(6, 0);
    // Without forgetting, the count kept by the first redraw would rule this one too.
    forgetKeptCounts();
    crtplot(*face);
    // Coordinates 7 to 9 lie out of view and are not counted. The four in view exceed the limit
    // once the site has a parcel, so all markers go.
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0) << "4 counted > limit 3 with parcels";
    EXPECT_EQ(countInk(around(40, 0, 0, 40)), 0) << "no label either";
}

TEST_F(SiteLayersTest, NumberRangesDecideMarkersAndLabels)
{
    showCoordinateLabels();
    addCoordinate(3, QStringLiteral("A3"), 50, 0);
    addCoordinate(4, QStringLiteral("A4"), -50, 0);
    face->setRangeText(2, QStringLiteral("1"));
    // "3x" reads as 3, so the first range covers numbers 1 to 3: A3 is inside it and A4 is not.
    face->setRangeText(5, QStringLiteral("3x"));  // reads 3
    face->setRangeText(15, QStringLiteral("200"));
    // From 200 to 100 is empty, so the second range lets nothing in.
    face->setRangeText(16, QStringLiteral("100"));  // empty range
    crtplot(*face);
    EXPECT_GT(countPixels(around(50, 0, 6, 6), platform::QBColor(12)), 0);
    EXPECT_EQ(countInk(around(-50, 0, 6, 30)), 0) << "in view but outside both ranges";
}

TEST_F(SiteLayersTest, LabelSwitchesAndParcelVertices)
{
    showCoordinateLabels();
    addSquare(10, -50, -50, 50, 50, QStringLiteral("1"));
    addCoordinate(30, QStringLiteral("FREE"), -100, -150);
    face->setCheck(6, 0);
    // Check 3 withholds labels on parcel vertices but keeps their markers, while the free
    // coordinate keeps its label.
    face->setCheck(3, 1);  // no labels on parcel vertices
    crtplot(*face);
    // Right of and below each point, clear of its marker.
    const QRect vertexLabel = around(50, 50, -6, 30);
    const QRect freeLabel = around(-100, -150, -6, 30);
    EXPECT_EQ(countInk(vertexLabel), 0);
    EXPECT_GT(countInk(freeLabel), 0);
    EXPECT_GT(countPixels(around(50, 50, 6, 6), platform::QBColor(12)), 0) << "the marker stays";

    face->setCheck(1, 0);
    face->setCheck(2, 0);
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0) << "neither switch: no markers";
    EXPECT_EQ(countInk(freeLabel), 0) << "and no labels";
}

TEST_F(SiteLayersTest, CoordinateLabelText)
{
    showCoordinateLabels();
    addCoordinate(12, QStringLiteral("A1"), 40, -100);
    FontSize = 12;
    crtplot(*face);
    // The label is a space, the coordinate number, a colon and the name, in black at FontSize 12.
    EXPECT_TRUE(containsText(referenceText(-100, -40, QStringLiteral(" 12:A1"), platform::QBColor(0), 12)));
}

TEST_F(SiteLayersTest, PreviewShrinksCoordinateMarkersToATenth)
{
    showCoordinateLabels();
    addCoordinate(3, QStringLiteral("A3"), 0, 0);
    face->setCheck(17, 0);
    crtplot(*face);
    // Marker pixels are counted in the same 8 by 8 box before and after PrintMode is set to 10.
    const int full = countPixels(around(0, 0, 8, 8), platform::QBColor(12));
    PrintMode = 10;
    crtplot(*face);
    const int preview = countPixels(around(0, 0, 8, 8), platform::QBColor(12));
    EXPECT_GE(full, 16);
    // At least 16 pixels at full size against at most 4 in preview, in keeping with a tenth.
    EXPECT_LE(preview, 4);
}

// The redraw leaves the picture at the coordinates' letter size when VarFont
// is on.
TEST_F(SiteLayersTest, VariableFontFollowsTheCountKeptPerExtent)
{
    VarFont = 1;
    FontSize = 12;
    PointLimit = 1000;
    // 3000 coordinates in the west half, 500 in the far east.
    int n = 3;
    // 60 columns at 3 m: northing runs from -100 to 77 and easting from -180 to -33.
    for (int k = 0; k < 3000; ++k, ++n)
        addCoordinate(n, QStringLiteral("W"), -100 + (k % 60) * 3, -180 + (k / 60) * 3);
    // 50 columns at 4 m, with easting from 2000 up: out of the first view.
    for (int k = 0; k < 500; ++k, ++n)
        addCoordinate(n, QStringLiteral("E"), -100 + (k % 50) * 4, 2000 + (k / 50) * 4);
    face->setCheck(17, 0);
    crtplot(*face);
    EXPECT_DOUBLE_EQ(canvas().FontSize(), letterSizeTaken(3.0));

    // Panned over the east group at the same span. The letter size must not change because the
    // count kept from the first redraw still rules.
    setView(0, 2100, 300, 400);  // pan: same extent
    crtplot(*face);
    EXPECT_DOUBLE_EQ(canvas().FontSize(), letterSizeTaken(3.0)) << "the count of the first redraw rules";

    forgetKeptCounts();
    crtplot(*face);
    EXPECT_DOUBLE_EQ(canvas().FontSize(), letterSizeTaken(8.0));
    // The two sizes must differ, or the check after forgetKeptCounts would pass without showing a
    // recount.
    ASSERT_NE(letterSizeTaken(3.0), letterSizeTaken(8.0));
}

TEST_F(SiteLayersTest, ParcelNameIsPrintedCentredOnItsLabelPoint)
{
    addSquare(10, -50, -50, 50, 50, QStringLiteral("123"));
    face->setCheck(1, 0);
    face->setCheck(2, 0);
    crtplot(*face);
    EXPECT_GT(countPixels(around(0, 0, 30, 30), platform::QBColor(4)), 0) << "maroon name";
    KakuchiSel[1] = 1;
    FillSelected = 9;
    crtplot(*face);
    EXPECT_GT(countPixels(around(0, 0, 30, 30), platform::QBColor(12)), 0) << "red when selected";
    // Selected names print in text colour 12; hiding that colour hides the name.
    TxtColorShown[12] = 0;
    crtplot(*face);
    EXPECT_EQ(countPixels(around(0, 0, 30, 30), platform::QBColor(12)), 0) << "hidden colour";
}

TEST_F(SiteLayersTest, InfoTextGoesInFrontOfTheName)
{
    const int i = addSquare(10, -50, -50, 50, 50, QStringLiteral("123"));
    KakuchiInfo[i] = QStringLiteral("字名");
    KakuchiLabelX[i] = 0;
    KakuchiLabelY[i] = -100;  // outside the parcel but in view: centring by name length
    face->setCheck(1, 0);
    face->setCheck(2, 0);
    // Check 36 puts the parcel's info text in front of its name.
    face->setCheck(36, 1);
    // Metres per twip of the main window's height, from the view as asked.
    const double twip = ViewSpanX / face->formHeightTwips();
    crtplot(*face);
    // The text starts 50 twips west for each of the three characters of the name "123". The info
    // text is not counted, or the factor would be 5 for the whole string.
    const double x = -100 - 50 * twip * 3;
    // The text sits 100 twips further down the picture.
    const double y = -0.0 - 100 * twip;
    EXPECT_TRUE(containsText(referenceText(x, y, QStringLiteral("字名123"), platform::QBColor(4), FontSize)));
}

TEST_F(SiteLayersTest, LabelLimitAndHalfLimitSearch)
{
    // Four labels in view is the limit: at four, none are printed.
    TxtLimit = 4;
    face->setCheck(1, 0);
    face->setCheck(2, 0);
    // Parcel 1 reaches the view, its label point lies outside.
    addSquare(10, -145, -195, 400, 400, QStringLiteral("BIG"));
    KakuchiLabelX[1] = 300;
    KakuchiLabelY[1] = 300;
    // No label point lies in view (k = 0), so the search looks for a place inside the view on the
    // parcel for the name.
    crtplot(*face);
    // Ring step 10: first candidate one step below the top (X 140) at Y -190.
    EXPECT_GT(countPixels(around(140, -190, 0, 25), platform::QBColor(4)), 0);
    // The found position is used for this redraw only; the stored label point is back at 300, 300
    // afterwards.
    EXPECT_FLOAT_EQ(KakuchiLabelX[1], 300.0F) << "moved only for the redraw";
    EXPECT_FLOAT_EQ(KakuchiLabelY[1], 300.0F);

    // Two labels in view of a limit of 4: k = 0.5, no search.
    addSquare(20, -20, -20, -10, -10, QStringLiteral("a"));
    addSquare(30, 20, 20, 30, 30, QStringLiteral("b"));
    forgetKeptCounts();
    crtplot(*face);
    EXPECT_EQ(countPixels(around(140, -190, 0, 25), platform::QBColor(4)), 0);
    EXPECT_GT(countPixels(around(-15, -15, 30, 30), platform::QBColor(4)), 0);

    // Four labels in view: none printed.
    addSquare(40, 60, 60, 70, 70, QStringLiteral("c"));
    addSquare(50, -70, 60, -60, 70, QStringLiteral("d"));
    forgetKeptCounts();
    crtplot(*face);
    // Four labels reach the limit, so no maroon pixel remains anywhere.
    EXPECT_EQ(countPixels(platform::QBColor(4)), 0);
}

TEST_F(SiteLayersTest, AttributeRowsPrintTheShownColumnsDownwards)
{
    const int i = addSquare(10, -50, -50, 50, 50, QStringLiteral("77"));
    setKakuchiAttr(i, 1, QStringLiteral("77"));
    setKakuchiAttr(i, 2, QStringLiteral("hidden"));
    setKakuchiAttr(i, 4, QStringLiteral("ABC"));
    for (int col = 2; col <= 40; ++col)
        KakuchiAttrShow[col] = 1;
    KakuchiAttrShow[4] = 0;
    face->setCheck(1, 0);
    face->setCheck(2, 0);
    FontSize = 12;
    crtplot(*face);
    // a is picture units per 20 twips, which is one point. So a * 12 is one line at FontSize 12,
    // and the attribute row sits one line below the name.
    const double a = canvas().ScaleWidth() / face->pictureWidthTwips() * 20.0;
    EXPECT_TRUE(containsText(referenceText(0, 0, QStringLiteral("77"), platform::QBColor(4), 12)));
    EXPECT_TRUE(containsText(referenceText(0, a * 12, QStringLiteral("ABC"), platform::QBColor(4), 12)));
}

TEST_F(SiteLayersTest, LabelsOffMeansNoLabelsAndNoSearch)
{
    addSquare(10, -140, -190, 400, 400, QStringLiteral("BIG"));
    KakuchiLabelX[1] = 300;
    KakuchiLabelY[1] = 300;
    face->setCheck(6, 0);
    // The survey marks are drawn after the labels step, before the moved
    // label points are put back: the label point is still where it was.
    float seenX = 0.0F;
    // The survey-mark hook runs inside the redraw. It records where the label point stands at that
    // moment.
    renderState().hooks.stblueplot = [&seenX](PlotFace&) { seenX = KakuchiLabelX[1]; };
    crtplot(*face);
    // Hooks are cleared at once so that no later redraw calls into the captured local.
    renderState().hooks = RedrawHooks{};
    EXPECT_EQ(countPixels(platform::QBColor(4)), 0);
    EXPECT_FLOAT_EQ(seenX, 300.0F) << "no search moved it";
}

}  // namespace
}  // namespace tavelcor::render::testing_support
