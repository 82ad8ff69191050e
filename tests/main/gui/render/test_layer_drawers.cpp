// SPDX-License-Identifier: LicenseRef-Tavelcor
// Observation points, lines, hand strokes, texts, the area polyline and the
// single-item highlights.
#include "main/core/state/print_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "plot_fixture.h"

#include <QString>

#include <cmath>
#include <vector>

namespace tavelcor::render::testing_support {
namespace {

class DrawersTest : public PlotFixture {
protected:
    // VarFont 0 and FontSize 12 fix the text size, so the reference texts and pixel counts do not
    // depend on how many items are drawn.
    void SetUp() override
    {
        PlotFixture::SetUp();
        VarFont = 0;
        FontSize = 12;
    }
};

TEST_F(DrawersTest, PointsAreDrawnUpToTheLimitAndNotBeyond)
{
    // With a limit of 3, three points are drawn. A fourth point inside the window makes the drawer
    // draw none, and the whole 400 by 300 picture stays free of ink.
    PointLimit = 3;
    for (int k = 0; k < 3; ++k)
        addPoint(QStringLiteral("P%1").arg(k), QString(), -60.0 + 40 * k, 0, 1);
    crtplot(*face);
    EXPECT_GT(countPixels(platform::QBColor(9)), 0) << "3 points of a limit of 3";

    addPoint(QStringLiteral("P4"), QString(), 100, 100, 1);
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(9)), 0) << "4 points: none";
    EXPECT_EQ(countInk(QRect(0, 0, 400, 300)), 0);
}

TEST_F(DrawersTest, PointFontSizeShrinksWithTheVariableFont)
{
    VarFont = 1;
    FontSize = 11;
    PointLimit = 3;
    for (int k = 0; k < 3; ++k)
        addPoint(QStringLiteral("P%1").arg(k), QString(), 10.0 * k, 0, 1);
    crtplot(*face);
    EXPECT_EQ(PointFontSize, 6) << "11 / 2 = 5.5 goes to the even 6";
    // PointFontSize is zeroed first, so a value left after the redraw could only come from the
    // point drawer.
    face->setCheck(12, 0);
    PointFontSize = 0;
    crtplot(*face);
    EXPECT_EQ(PointFontSize, 0) << "layer switched off: the drawer does not run";
}

TEST_F(DrawersTest, PointsOutsideTheWindowOrDeletedOrOfHiddenColourAreLeftOut)
{
    // The blue symbol still appears with a limit of 2, so at most two of the five points count
    // toward it. The green one is hidden by its colour flag.
    PointLimit = 2;
    addPoint(QStringLiteral("OUT"), QString(), 1000, 1000, 1);  // outside: not counted
    addPoint(QStringLiteral("DEL"), QString(), 0, 50, 101);     // deleted
    addPoint(QStringLiteral("NONE"), QString(), 0, 60, 0);      // no symbol
    addPoint(QStringLiteral("GREEN"), QString(), 0, -50, 2);
    addPoint(QStringLiteral("BLUE"), QString(), 50, 0, 1);
    PointColorShown[2] = 0;
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(2)), 0);
    EXPECT_GT(countPixels(platform::QBColor(9)), 0);
    EXPECT_EQ(countInk(around(0, 50, 10, 30)), 0) << "deleted point";
}

TEST_F(DrawersTest, MeasuredPointNameIsRedAndHiddenWithoutItsSwitch)
{
    // The red name drawn near the point depends on box 16. Turning the box off removes every red
    // pixel but keeps the blue symbol.
    addPoint(QStringLiteral("K1"), QStringLiteral("済"), 0, 0, 1);
    crtplot(*face);
    EXPECT_GT(countPixels(around(0, 0, 0, 40), platform::QBColor(12)), 0);
    face->setCheck(16, 0);
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0);
    EXPECT_GT(countPixels(platform::QBColor(9)), 0) << "the symbol stays";
}

TEST_F(DrawersTest, LinesInTheirColourAndWidthAndHiddenOrDeletedOnesNot)
{
    addLine(100, -150, 100, 150, 12);
    addLine(50, -150, 50, 150, 12 + 100);  // deleted
    addLine(0, -150, 0, 150, 10);
    addLine(-50, -150, -50, 150, 60);      // no colour flag
    LineColorShown[10] = 0;
    // LineWidthOf is indexed by colour, so every colour-12 line is drawn 3 pixels wide. The 1 by
    // 10 pixel strip crosses the line, so its red count equals that width.
    LineWidthOf[12] = 3;
    crtplot(*face);
    EXPECT_EQ(colorAt(100, 0), platform::QBColor(12));
    EXPECT_EQ(countPixels(QRect(200, 45, 1, 10), platform::QBColor(12)), 3) << "3 pixels wide";
    EXPECT_EQ(countInk(around(50, 0, 3, 3)), 0);
    EXPECT_EQ(countInk(around(0, 0, 3, 3)), 0);
    EXPECT_EQ(countInk(around(-50, 0, 3, 3)), 0);
    // Redrawn is expected to be 1 after a full redraw.
    EXPECT_EQ(Redrawn, 1);
    face->setCheck(13, 0);
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0);
}

TEST_F(DrawersTest, LinesAndStrokesUseTheCopyPenSoLaterPointsDoToo)
{
    // A grey background line: copy pen lines paint over it, so a line over a
    // parcel edge shows its own colour, not the AND of both.
    addCoordinate(3, QStringLiteral("A"), 0, -150);
    addCoordinate(4, QStringLiteral("B"), 0, 150);
    addCoordinate(5, QStringLiteral("C"), 10, 0);
    addParcel(QStringLiteral("1"), {3, 4, 5});
    // Box 6 is off, so no parcel number is drawn near the crossing at (0, 0).
    face->setCheck(6, 0);
    addLine(-100, 0, 100, 0, 12);
    crtplot(*face);
    EXPECT_EQ(colorAt(0, 0), platform::QBColor(12));
}

TEST_F(DrawersTest, StrokeThinningAndPenRepair)
{
    // A stroke whose steps all stay within ViewSpanX / 500 = 0.6 m of its
    // start: drawn as one segment from the start to the end vertex.
    addStrokeVertex(0, 0, 12, 1);
    for (int k = 1; k <= 5; ++k)
        addStrokeVertex(0.1 * k, 0.1 * k, 12, 2);
    addStrokeVertex(0, 100, 12, 3);
    addStrokeVertex(50, 50, 12, 2);   // after an end: becomes a start
    addStrokeVertex(50, 60, 12, 0);   // deleted
    addStrokeVertex(80, 80, 12, 3);
    addStrokeVertex(90, 90, 12, 0);   // deleted after an end: stays deleted
    crtplot(*face);
    EXPECT_EQ(TegakiPen[8], 1);
    EXPECT_EQ(TegakiPen[11], 0);
    EXPECT_EQ(colorAt(0, 50), platform::QBColor(12)) << "start to end";
    EXPECT_EQ(colorAt(65, 65), platform::QBColor(12)) << "second stroke";
    // The flag is per colour, so clearing colour 12 hides both strokes.
    TegakiColorShown[12] = 0;
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0);
}

// The hand-stroke drawer skips work it can prove invisible (segments off
// the picture, whole strokes beyond one side).  A plain walk of the thinning
// rule over the same table must give the same picture and the same repaired
// pen codes.
TEST_F(DrawersTest, StrokesMatchAPlainWalkOfTheThinningRule)
{
    // The fixed seed keeps the random table the same on every run. next() returns values in [0, 1)
    // in steps of 0.0001.
    std::uint32_t seed = 12345;
    auto next = [&] { seed = seed * 1103515245u + 12345u; return (seed >> 8) % 10000 / 10000.0; };
    // There are 300 strokes of 2 to 61 vertices. Each starts anywhere in -400..400 by -500..500
    // and wanders by up to 4 per step, so many strokes cross the picture's edges.
    for (int s = 0; s < 300; ++s) {
        double x = -400 + 800 * next(), y = -500 + 1000 * next();
        const int length = 2 + static_cast<int>(next() * 60);
        for (int k = 0; k < length; ++k) {
            x += (next() - 0.5) * 8;
            y += (next() - 0.5) * 8;
            // Some strokes lack their start code: the end before repairs it.
            int pen = k == 0 ? (next() < 0.3 ? 2 : 1) : (k == length - 1 ? 3 : 2);
            if (next() < 0.05)
                pen = 0;
            addStrokeVertex(x, y, next() < 0.5 ? 12 : 2, pen);
        }
    }
    // Clearing colour 2 hides about half the strokes. The walk below still moves its current point
    // over hidden vertices, so the drawer must do the same.
    TegakiColorShown[2] = 0;
    // The pen codes are copied before the redraw because the drawer repairs TegakiPen in place.
    // The two extra slots cover the look-ahead at i + 1 past the last vertex.
    std::vector<std::uint8_t> pens(TegakiPen.begin(), TegakiPen.begin() + TegakiCount + 2);
    crtplot(*face);
    const QImage drawn = canvas().image().copy();

    // The same picture drawn vertex by vertex, as the rule reads.
    platform::Canvas& c = canvas();
    c.Cls();
    // Pen mode 13 and width 2 are set for the reference drawing before the pixel comparison.
    c.setDrawMode(13);
    c.setDrawWidth(2);
    const double thin = ViewSpanX / 500;
    // A point counts as outside when it is more than 0.6 of the span from the view centre on
    // either axis. The plot-relative values get the origin added before the test.
    auto outside = [](double px, double py) {
        return std::fabs(px + OriginX - ViewCX) > 0.6 * ViewSpanX || std::fabs(py + OriginY - ViewCY) > 0.6 * ViewSpanY;
    };
    // The walk starts from vertex 1 and reads codes from vertex 2 on, so vertex 1's own code is
    // never consulted.
    double px = TegakiX[1], py = TegakiY[1];
    for (int i = 2; i <= TegakiCount; ++i) {
        const double qx = TegakiX[i], qy = TegakiY[i];
        const int col = TegakiColor[i];
        if (pens[i] == 1) {
            px = qx;
            py = qy;
        } else if (pens[i] == 3) {
            // An end turns the next vertex into a start unless that vertex is deleted, which is
            // the repair the drawer must also leave in TegakiPen.
            if (pens[i + 1] != 0)
                pens[i + 1] = 1;
            if (TegakiColorShown[col] == 1)
                c.Line(py, -px, qy, -qx, platform::QBColor(col));
        } else if (pens[i] == 2) {
            const double dx = std::fabs(px - qx), dy = std::fabs(py - qy);
            // A step shorter than 0.5 with both ends outside is skipped without moving the current
            // point.
            if (std::hypot(dx, dy) < 0.5 && outside(px, py) && outside(qx, qy))
                continue;
            // A step is drawn only when it moves at least thin on one axis from the current point.
            // Smaller steps are measured from the same kept point. With thin 0.6, a step of 0.4 is
            // skipped, and a following 0.3 makes 0.7 from the kept point and is drawn.
            if (dx >= thin || dy >= thin) {
                if (TegakiColorShown[col] == 1)
                    c.Line(py, -px, qy, -qx, platform::QBColor(col));
                px = qx;
                py = qy;
            }
        }
    }
    EXPECT_EQ(drawn, c.image());
    for (int i = 1; i <= TegakiCount; ++i)
        ASSERT_EQ(TegakiPen[i], pens[i]) << i;
    // At least 100 red pixels guard against both pictures being empty.
    EXPECT_GT(countPixels(platform::QBColor(12)), 100);
}

TEST_F(DrawersTest, TextsBelowTheLimitAreDrawnAndAtTheLimitNone)
{
    // Unlike points, texts stop at the limit itself: two texts are drawn, and a third with a limit
    // of 3 removes all of them.
    TxtLimit = 3;
    addText(QStringLiteral("AB"), 50, -100, 12);
    addText(QStringLiteral("CD"), -50, 100, 12);
    crtplot(*face);
    EXPECT_GT(countPixels(platform::QBColor(12)), 0);
    addText(QStringLiteral("EF"), 0, 0, 12);
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0) << "3 texts of a limit of 3";
}

TEST_F(DrawersTest, TextScaleWithTheVariableFont)
{
    // With the variable font, 2 texts of a limit of 10 give 1 - 2 / 10 = 0.8.
    VarFont = 1;
    TxtLimit = 10;
    addText(QStringLiteral("A"), 0, 0, 12);
    addText(QStringLiteral("B"), 10, 0, 12);
    crtplot(*face);
    EXPECT_FLOAT_EQ(TextScale, 0.8F);
    for (int k = 0; k < 6; ++k)
        addText(QStringLiteral("C"), -10.0 * k, 50, 12);
    crtplot(*face);
    EXPECT_FLOAT_EQ(TextScale, 0.5F) << "8 of 10 gives 0.2, floored at 0.5";
}

TEST_F(DrawersTest, SelectedTextShowsInMagentaEvenOfAHiddenColour)
{
    // TxtSel[1] selects the first text, which is drawn in magenta although its colour 3 is hidden.
    // SelOnly then leaves out the unselected red text.
    addText(QStringLiteral("SEL"), 50, -100, 3);
    addText(QStringLiteral("OTHER"), -50, -100, 12);
    TxtSel[1] = 1;
    TxtColorShown[3] = 0;
    crtplot(*face);
    EXPECT_GT(countPixels(around(50, -100, 0, 40), platform::QBColor(13)), 0);
    EXPECT_GT(countPixels(around(-50, -100, 0, 40), platform::QBColor(12)), 0);
    SelOnly = 1;
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0) << "only the selected text";
    EXPECT_GT(countPixels(platform::QBColor(13)), 0);
}

// PrintMode 10 is the preview, in which the text layer is not drawn.
TEST_F(DrawersTest, NoTextsInPrintPreview)
{
    addText(QStringLiteral("AB"), 0, 0, 12);
    crtplot(*face);
    EXPECT_GT(countPixels(platform::QBColor(12)), 0) << "the text is drawn outside the preview";
    PrintMode = 10;
    crtplot(*face);
    EXPECT_EQ(countPixels(platform::QBColor(12)), 0);
}

TEST_F(DrawersTest, SplitTextLinesAndTheirLayout)
{
    TxtSplit = -1;
    TxtLineShow[2] = 1;
    const int i = addText(QStringLiteral("A B  C"), 40, -100, 12);
    crtplot(*face);
    TxtLineStr[2] = QStringLiteral("untouched");
    const int e = Txtexserch(*face, i);
    EXPECT_EQ(e, 4);
    // The pitch is the font's points times 20 twips per point, times plot units per twip of the
    // picture width, times TextScale.
    const double pitch = FontSize * canvas().ScaleWidth() / face->pictureWidthTwips() * 20 * TextScale;
    EXPECT_FLOAT_EQ(TxtLinePos[1], 40.0F);
    EXPECT_FLOAT_EQ(TxtLinePos[3], static_cast<float>(40 - pitch));
    EXPECT_FLOAT_EQ(TxtLinePos[4], static_cast<float>(40 - 2 * pitch));
    EXPECT_EQ(TxtLineStr[1], QStringLiteral("A"));
    EXPECT_EQ(TxtLineStr[2], QStringLiteral("untouched"));
    EXPECT_EQ(TxtLineStr[3], QString());
    EXPECT_EQ(TxtLineStr[4], QStringLiteral("C"));
    // The canvas position is (plot y, -plot x), so text at plot (40, -100) is placed at (-100,
    // -40).
    EXPECT_TRUE(containsText(referenceText(-100, -40, QStringLiteral("A"), platform::QBColor(12), 12)));
    EXPECT_TRUE(containsText(
        referenceText(-100, -(40 - 2 * pitch), QStringLiteral("C"), platform::QBColor(12), 12)));
}

TEST_F(DrawersTest, TxtexprintDrawsNothingForDeletedColours)
{
    // Txtexprint draws in the colour it is given. 112 draws nothing, 13 draws magenta, and text
    // index 40000 does nothing.
    const int i = addText(QStringLiteral("AB"), 0, 0, 12);
    crtplot(*face);
    canvas().Cls();
    Txtexprint(*face, i, 112);
    EXPECT_EQ(countInk(QRect(0, 0, 400, 300)), 0);
    Txtexprint(*face, i, 13);
    EXPECT_GT(countPixels(platform::QBColor(13)), 0);
    Txtexprint(*face, 40000, 13);  // no such text: nothing, no crash
}

TEST_F(DrawersTest, AreaPolylineInPurple)
{
    AreaX[1] = 0;
    AreaY[1] = -100;
    AreaX[2] = 0;
    AreaY[2] = 100;
    // AreaCount runs one past the last stored vertex, so vertices 1 and 2 form the purple segment
    // through (0, 0).
    AreaCount = 3;  // two stored vertices while measuring
    crtplot(*face);
    EXPECT_EQ(colorAt(0, 0), platform::QBColor(5));
}

TEST_F(DrawersTest, HighlightLabelsFollowTheSwitches)
{
    addCoordinate(12, QStringLiteral("K5"), 40, -100);
    face->setCheck(17, 0);
    crtplot(*face);
    face->setCheck(1, 1);
    face->setCheck(2, 1);
    redplot(*face, 12);
    EXPECT_EQ(colorAt(40, -100), platform::QBColor(12));
    EXPECT_TRUE(containsText(referenceText(-100, -40, QStringLiteral(" 12:K5"), platform::QBColor(12), 12)));
    EXPECT_EQ(canvas().ForeColor(), platform::QBColor(0)) << "black again after redplot";

    crtplot(*face);
    face->setCheck(1, 0);
    redplot(*face, 12);
    EXPECT_TRUE(containsText(referenceText(-100, -40, QStringLiteral(" K5"), platform::QBColor(12), 12)));

    face->setCheck(2, 0);
    crtplot(*face);
    redplot(*face, 12);
    EXPECT_EQ(countInk(around(40, -100, -2, 40)), 0) << "no label without switches";
    crtplot(*face);
    // ZahyoIDplot writes the same label in magenta and leaves the fore colour magenta, unlike
    // redplot, which restores black.
    ZahyoIDplot(*face, 12);
    EXPECT_TRUE(containsText(referenceText(-100, -40, QStringLiteral(" 12:K5"), platform::QBColor(13), 12)));
    EXPECT_EQ(canvas().ForeColor(), platform::QBColor(13)) << "magenta stays after ZahyoIDplot";
}

TEST_F(DrawersTest, BlueMarkOfAProfileSampleHasNoLabel)
{
    // Stblueplot2 draws only a single blue pixel for "n_p_m", even with boxes 1 and 2 ticked.
    // Coordinate 600000 draws nothing.
    addCoordinate(3, QStringLiteral("n_p_m"), 0, 0);
    face->setCheck(1, 1);
    face->setCheck(2, 1);
    crtplot(*face);
    Stblueplot2(*face, 3);
    EXPECT_EQ(colorAt(0, 0), platform::QBColor(9));
    EXPECT_EQ(countPixels(platform::QBColor(9)), 1) << "the dot only";
    Stblueplot2(*face, 600000);  // no such coordinate: nothing
}

TEST_F(DrawersTest, PointplotFillsTheNameFieldsAndHighlights)
{
    // Pointplot writes the name and the trimmed second name ("済  " becomes "済") into the fields
    // and draws the symbol in magenta. Marker code 30 makes it leave the fields empty.
    const int i = addPoint(QStringLiteral("K7"), QStringLiteral("済  "), 0, 0, 1);
    face->setDeleteOption(true);
    Pointplot(*face, i);
    EXPECT_EQ(face->pointNameField(), QStringLiteral("K7"));
    EXPECT_EQ(face->pointName2Field(), QStringLiteral("済"));
    EXPECT_GT(countPixels(around(0, 0, 20, 20), platform::QBColor(13)), 0) << "magenta symbol";
    PointMark[i] = 30;
    face->setPointNameFields(QString(), QString());
    Pointplot(*face, i);
    EXPECT_TRUE(face->pointNameField().isEmpty()) << "no marker button: nothing highlighted";
}

TEST_F(DrawersTest, TxtplotUnderlinesInMagenta)
{
    // Txtplot draws the text underlined in magenta and turns the canvas underline off again
    // afterwards.
    const int i = addText(QStringLiteral("ABC"), 0, 0, 12);
    Txtplot(*face, i);
    EXPECT_GT(countPixels(around(0, 0, 0, 40), platform::QBColor(13)), 0);
    EXPECT_FALSE(canvas().FontUnderline());
}

}  // namespace
}  // namespace tavelcor::render::testing_support
