// SPDX-License-Identifier: LicenseRef-Tavelcor
// The arithmetic of the raster placement by two points: the preview of a
// bitmap over the view, the placement about A and which placements the
// redraw can draw, the true coordinates as typed, the rotation's text and
// warning, the definition file's path and line, and the choice of the
// picked points among the observation points.
#include "main/core/background/raster_placement.h"

#include "main/core/state/tables.h"
#include "main/core/state/undo_history.h"
#include "platform/core/text/cp932.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace tavelcor {
namespace {

TEST(RasterPreview, TwoToOneBitmapFillsTheViewWidthFromItsTopLeftCorner)
{
    // A view centred at (50, 100), 100 m north by 200 m east.
    const std::optional<RasterRect> rect = previewForBitmap(QSize(400, 200), {50.0, 100.0, 100.0, 200.0});
    ASSERT_TRUE(rect);
    EXPECT_DOUBLE_EQ(rect->xMin, 0.0);
    EXPECT_DOUBLE_EQ(rect->xMax, 100.0);
    EXPECT_DOUBLE_EQ(rect->yMin, 0.0);
    EXPECT_DOUBLE_EQ(rect->yMax, 200.0);
}

TEST(RasterPreview, TwoToOneBitmapInASquareViewTakesHalfItsHeight)
{
    const std::optional<RasterRect> rect = previewForBitmap(QSize(200, 100), {0.0, 0.0, 100.0, 100.0});
    ASSERT_TRUE(rect);
    EXPECT_DOUBLE_EQ(rect->xMax, 50.0);
    EXPECT_DOUBLE_EQ(rect->xMin, 0.0);
    EXPECT_DOUBLE_EQ(rect->yMin, -50.0);
    EXPECT_DOUBLE_EQ(rect->yMax, 50.0);
}

TEST(RasterPreview, EmptyBitmapOrViewGivesNone)
{
    EXPECT_FALSE(previewForBitmap(QSize(0, 10), {0.0, 0.0, 100.0, 100.0}));
    EXPECT_FALSE(previewForBitmap(QSize(10, 10), {0.0, 0.0, 0.0, 100.0}));
}

// The preview X 0..100, Y 0..200; A picked at plot (50, 50), B at (50, 150).
PlacementInput placementOf(float ax, float ay, float bx, float by)
{
    PlacementInput in;
    in.preview = {0.0, 0.0, 100.0, 200.0};
    in.pickedAX = 50.0;
    in.pickedAY = 50.0;
    in.pickedBX = 50.0;
    in.pickedBY = 150.0;
    in.trueAX = ax;
    in.trueAY = ay;
    in.trueBX = bx;
    in.trueBY = by;
    return in;
}

TEST(RasterPlacement, DoubleScaleWithoutRotationMovesAOntoItsTruePlace)
{
    const std::optional<PlacementResult> r = placeByTwoPoints(placementOf(1050, 1050, 1050, 1250));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->rotationDeg, 0.0);
    EXPECT_NEAR(r->placed.xMin, 950.0, 0.01);
    EXPECT_NEAR(r->placed.yMin, 950.0, 0.01);
    EXPECT_NEAR(r->placed.xMax, 1150.0, 0.01);
    EXPECT_NEAR(r->placed.yMax, 1350.0, 0.01);
}

TEST(RasterPlacement, SameScaleAndNoRotationOnlyShifts)
{
    const std::optional<PlacementResult> r = placeByTwoPoints(placementOf(550, 50, 550, 150));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->placed.xMin, 500.0, 1e-3);
    EXPECT_NEAR(r->placed.xMax, 600.0, 1e-3);
    EXPECT_NEAR(r->placed.yMin, 0.0, 1e-3);
    EXPECT_NEAR(r->placed.yMax, 200.0, 1e-3);
}

TEST(RasterPlacement, RotationTurnsOnlyTheCornerAboutA)
{
    // B' lies north of A': the true direction is 0, the picked one 90.
    const std::optional<PlacementResult> r = placeByTwoPoints(placementOf(0, 0, 100, 0));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->rotationDeg, -90.0);
    // The corner (50, -50) from A turned by -90 degrees: (-50, -50).
    EXPECT_NEAR(r->placed.xMax, -50.0, 1e-3);
    EXPECT_NEAR(r->placed.yMin, -50.0, 1e-3);
    // The image keeps its axes and its size.
    EXPECT_NEAR(r->placed.xMax - r->placed.xMin, 100.0, 1e-3);
    EXPECT_NEAR(r->placed.yMax - r->placed.yMin, 200.0, 1e-3);
}

TEST(RasterPlacement, PicksOnOneSpotAreRefused)
{
    PlacementInput in = placementOf(1050, 1050, 1050, 1250);
    in.pickedBX = in.pickedAX;
    in.pickedBY = in.pickedAY;
    EXPECT_FALSE(placeByTwoPoints(in));
}

// Which placements the window takes: those the redraw draws at every view.
// A picked at (50, 50) on the 100 by 200 m preview; the picks' separation
// below which the 200 m wide drawing grows beyond the largest extent is
// 200 m times the true separation over that extent (2.54 m for true points
// 200 m apart).
TEST(RasterPlacement, OnlyPlacementsTheRedrawCanDrawAreTaken)
{
    constexpr double kTrue = 200.0;
    const double closest = 200.0 * kTrue / kLargestPlacedExtent;
    const float far = static_cast<float>(1050.0 + 2.0e7);
    const float beyond = std::numeric_limits<float>::infinity();  // as a typed 1e39 is taken
    const struct {
        const char* label;
        double pickedBX;
        double pickedBY;
        float trueAX;
        float trueAY;
        float trueBX;
        float trueBY;
        std::optional<PlacedDrawingFault> fault;  // nullopt: no placement at all
    } rows[] = {
        {"picks 100 m apart", 50.0, 150.0, 1050, 1050, 1050, 1250, PlacedDrawingFault::None},
        {"picks on one spot", 50.0, 50.0, 1050, 1050, 1050, 1250, std::nullopt},
        {"picks 0.3 mm apart", 50.0, 50.0003, 1050, 1050, 1050, 1250, PlacedDrawingFault::TooLarge},
        {"picks just too close", 50.0, 50.0 + 0.995 * closest, 1050, 1050, 1050, 1250, PlacedDrawingFault::TooLarge},
        {"picks just far enough", 50.0, 50.0 + 1.005 * closest, 1050, 1050, 1050, 1250, PlacedDrawingFault::None},
        {"true points typed 20,000 km apart", 50.0, 150.0, 1050, 1050, 1050, far, PlacedDrawingFault::TooLarge},
        {"a true coordinate beyond the numbers", 50.0, 150.0, 1050, 1050, 1050, beyond,
         PlacedDrawingFault::TooLarge},
        {"true points 1 m apart", 50.0, 150.0, 1050, 1050, 1050, 1051, PlacedDrawingFault::None},
        // At a million metres single precision steps by 1/16 m: a drawing
        // scaled to 3 cm high loses its height beneath the corner's step.
        {"true points one step apart at a million metres", 140.0, 240.0, 1.0e6F, 1.0e6F, 1.0e6F,
         1.0e6F + 0.0625F, PlacedDrawingFault::TooSmall},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        PlacementInput in = placementOf(row.trueAX, row.trueAY, row.trueBX, row.trueBY);
        in.pickedBX = row.pickedBX;
        in.pickedBY = row.pickedBY;
        const std::optional<PlacementResult> r = placeByTwoPoints(in);
        ASSERT_EQ(r.has_value(), row.fault.has_value());
        if (r) {
            EXPECT_EQ(placedDrawingFault(r->placed), *row.fault);
        }
    }
}

TEST(RasterPlacement, ATypedCoordinateBeyondSinglePrecisionIsInfinite)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* text;
        float value;
    } rows[] = {
        {"1050.5", 1050.5F},
        {" -12345.678 m", -12345.678F},
        {"", 0.0F},
        {"3.4e38", 3.4e38F},
        {"1e39", kInfinity},
        {"-1e39", -kInfinity},
    };
    for (const auto& row : rows)
        EXPECT_EQ(typedCoordinate(QString::fromLatin1(row.text)), row.value) << row.text;
}

TEST(RasterPlacement, RotationTextAndWarningLimit)
{
    const struct {
        double degrees;
        const char* text;
        bool warns;
    } rows[] = {
        {0.0, "  0.0000", false},
        {0.05, "  0.0500", false},
        {static_cast<double>(0.05F), "  0.0500", false},  // single-precision 0.05
        {-0.05, " -0.0500", false},
        {0.0501, "  0.0501", true},
        {-0.0501, " -0.0501", true},
        {359.99, "359.9900", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rotationText(row.degrees), QString::fromLatin1(row.text)) << row.degrees;
        EXPECT_EQ(rotationWarns(row.degrees), row.warns) << row.degrees;
    }
}

TEST(RasterDefinitionPath, BesideTheBitmapNamedUpToTheFirstDot)
{
    const struct {
        const char* bitmap;
        const char* definition;
    } rows[] = {
        {"/data/site.east.bmp", "/data/site.AR2"},
        // The folder's name holds the bitmap's name: only the last part is cut.
        {"/data/site.east.bmp.d/site.east.bmp", "/data/site.east.bmp.d/site.AR2"},
        // A name without "." keeps the whole name.
        {"/data/scan", "/data/scan.AR2"},
        {"C:\\maps\\plan.BMP", "C:\\maps\\plan.AR2"},
        {"plan.bmp", "plan.AR2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(definitionPathFor(QString::fromUtf8(row.bitmap)), QString::fromUtf8(row.definition)) << row.bitmap;
}

TEST(RasterDefinitionLine, NameAndFourCoordinatesWithAllTheirDigits)
{
    const RasterRect rect{950.0, -12.5, static_cast<double>(12345.67F), 1350.0};
    EXPECT_EQ(definitionLine(QStringLiteral("site.east.bmp"), rect),
              QByteArray("site.east.bmp,950,-12.5,12345.669921875,1350\r\n"));
    EXPECT_EQ(platform::fromCp932(definitionLine(QStringLiteral("図面.bmp"), {0, 0, 1, 1})),
              QStringLiteral("図面.bmp,0,0,1,1\r\n"));
}

// A bitmap name goes into the definition's line only when that line reads
// back as this very name: a comma would split it, a line break end the line,
// and a character without a CP932 form come back as another name.
TEST(RasterDefinitionLine, OnlyNamesThatReadBackAreWritable)
{
    const struct {
        const char* label;
        const char16_t* name;
        DefinitionNameFault fault;
    } rows[] = {
        {"plain", u"plan.bmp", DefinitionNameFault::None},
        {"japanese_and_blanks", u" 地図 第2版.bmp", DefinitionNameFault::None},
        {"comma", u"plan,2.bmp", DefinitionNameFault::Comma},
        {"comma_first", u",plan.bmp", DefinitionNameFault::Comma},
        {"line_feed", u"plan\n2.bmp", DefinitionNameFault::Unreadable},
        {"carriage_return", u"plan\r2.bmp", DefinitionNameFault::Unreadable},
        {"no_cp932_form", u"plan\u00e9.bmp", DefinitionNameFault::Unreadable},
        {"empty", u"", DefinitionNameFault::Unreadable},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(definitionNameFault(QString::fromUtf16(row.name)), row.fault);
    }
}

class PlacementPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        allocateTables();
        resetTables();
    }
    static void point(int i, const char16_t* name, int mark)
    {
        PointName[i] = QString::fromUtf16(name);
        PointMark[i] = static_cast<std::uint8_t>(mark);
        PointCount = std::max(PointCount, i);
    }
};

TEST_F(PlacementPoints, LowestLiveIndexHoldsAndDeletedPointsAreIgnored)
{
    point(1, u"Ａ点", 103);  // deleted
    point(2, u"Ｂ点", 3);
    point(3, u"Ａ点", 3);
    point(4, u"Ａ点", 3);
    EXPECT_EQ(findPlacementPoint(QStringLiteral("Ａ点"), PointCount), 3);
    EXPECT_EQ(findPlacementPoint(QStringLiteral("Ｂ点"), PointCount), 2);
    // Beyond the count nothing is looked at.
    EXPECT_EQ(findPlacementPoint(QStringLiteral("Ａ点"), 2), 0);
    EXPECT_EQ(findPlacementPoint(QStringLiteral("Ｃ点"), PointCount), 0);
}

// The window's picks: the presses of its pick buttons and the points the
// point add made after them, as the history records them; Undo, deletion
// and renames of the picks as they leave the tables and the history.
struct Picks {
    std::vector<PlacementPickPress> presses;

    void press(const QString& name) { presses.push_back({name, historyMark()}); }

    // The point add: the next point with its addition record.
    static int add(const QString& name)
    {
        const int i = PointCount + 1;
        PointName[i] = name;
        PointMark[i] = 3;
        PointCount = i;
        pushUndoRecord(UndoRecordFields(undo_kind::kPointAdded).values(i - 1));
        return i;
    }

    int placed(const char16_t* name) const { return placementPoint(QString::fromUtf16(name), presses, PointCount); }
};

using PlacementPicks = PlacementPoints;

// What a user does, one act at a time: a pick button pressed (the name it
// gives), a point added, and what becomes of the newest point after.
enum class Act { Press, Add, UndoIt, DeleteIt, WithdrawIt, RenameIt };
struct Acted {
    Act act;
    const char16_t* name = u"";
};

void perform(Picks& picks, const Acted& acted)
{
    const QString name = QString::fromUtf16(acted.name);
    switch (acted.act) {
    case Act::Press: picks.press(name); break;
    case Act::Add: Picks::add(name); break;
    case Act::UndoIt:
        UndoPos = static_cast<std::int16_t>(UndoPos - 1);
        --PointCount;
        break;
    case Act::DeleteIt: PointMark[PointCount] = 103; break;
    case Act::WithdrawIt: UndoKind[UndoPos] = undo_kind::kWithdrawn; break;
    case Act::RenameIt: PointName[PointCount] = name; break;
    }
}

TEST_F(PlacementPicks, TheNewestStandingPickOfTheWindowIsTaken)
{
    constexpr Act P = Act::Press;
    constexpr Act N = Act::Add;
    const struct {
        const char* name;
        std::vector<Acted> acts;
        int a;
        int b;
    } rows[] = {
        {"no press: the lowest live index", {{N, u"Ｂ点"}, {N, u"Ａ点"}, {N, u"Ａ点"}}, 2, 1},
        {"picked again: the newest",
         {{P, u"Ａ点"}, {N, u"Ａ点"}, {P, u"Ｂ点"}, {N, u"Ｂ点"}, {P, u"Ｂ点"}, {N, u"Ｂ点1"}, {P, u"Ａ点"}, {N, u"Ａ点"}},
         4, 3},
        {"a point of the name made before the press, then the pick", {{N, u"Ａ点"}, {P, u"Ａ点"}, {N, u"Ａ点"}}, 2, 0},
        {"the pick undone: the one before", {{P, u"Ｂ点"}, {N, u"Ｂ点"}, {P, u"Ｂ点"}, {N, u"Ｂ点1"}, {Act::UndoIt}}, 0, 1},
        {"the pick deleted: the one before", {{P, u"Ａ点"}, {N, u"Ａ点"}, {P, u"Ａ点"}, {N, u"Ａ点1"}, {Act::DeleteIt}}, 1, 0},
        {"the pick's addition withdrawn: the one before",
         {{P, u"Ａ点"}, {N, u"Ａ点"}, {P, u"Ａ点"}, {N, u"Ａ点"}, {Act::WithdrawIt}}, 1, 0},
        {"renamed away: the one before",
         {{P, u"Ａ点"}, {N, u"Ａ点"}, {P, u"Ａ点"}, {N, u"Ａ点"}, {Act::RenameIt, u"Ｃ点"}}, 1, 0},
        // A full-width digit is not the add's numbering.
        {"named other than the pick: not a pick", {{N, u"Ａ点"}, {P, u"Ａ点"}, {N, u"P9"}, {N, u"Ａ点X"}, {N, u"Ａ点１"}},
         1, 0},
        {"added after a press for the other name: not a pick of this one",
         {{N, u"Ａ点"}, {P, u"Ａ点"}, {P, u"Ｂ点"}, {N, u"Ａ点"}, {N, u"Ｂ点"}}, 1, 3},
        {"the newest of several additions after one press", {{P, u"Ａ点"}, {N, u"Ａ点"}, {N, u"Ａ点1"}}, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        resetTables();
        Picks picks;
        for (const Acted& acted : row.acts)
            perform(picks, acted);
        EXPECT_EQ(picks.placed(u"Ａ点"), row.a);
        EXPECT_EQ(picks.placed(u"Ｂ点"), row.b);
    }
}

TEST_F(PlacementPicks, APickBeyondTheCountIsNotTaken)
{
    Picks picks;
    Picks::add(QStringLiteral("Ａ点"));
    picks.press(QStringLiteral("Ａ点"));
    Picks::add(QStringLiteral("Ａ点"));
    EXPECT_EQ(placementPoint(QStringLiteral("Ａ点"), picks.presses, 1), 1);
    EXPECT_EQ(placementPoint(QStringLiteral("Ａ点"), picks.presses, 0), 0);
}

}  // namespace
}  // namespace tavelcor
