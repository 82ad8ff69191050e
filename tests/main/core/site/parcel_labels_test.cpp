// SPDX-License-Identifier: LicenseRef-Tavelcor
// The label point of each parcel, on hand-built tables (plot coordinates
// x north, y east).
#include "main/core/site/parcel_labels.h"

#include "main/core/state/tables.h"
#include "tests/main/core/state/site_builders.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tavelcor {
namespace {

using sitebuilders::addCoordinate;

// Coordinate n at plot position (x, y).
void coordinate(int n, double x, double y)
{
    addCoordinate(n, QStringLiteral("C%1").arg(n), x, y);
}

// A parcel over coordinate numbers, after the last one.
int parcel(const std::vector<int>& vertices)
{
    return sitebuilders::addParcel(QStringLiteral("P%1").arg(KakuchiCount + 1), vertices);
}

class ParcelLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        allocateTables();
        resetTables();
    }
};

TEST_F(ParcelLabels, ConvexParcelIsLabelledAtItsCentroid)
{
    coordinate(1, 0.0, 0.0);
    coordinate(2, 0.0, 10.0);
    coordinate(3, 6.0, 10.0);
    coordinate(4, 6.0, 0.0);
    parcel({1, 2, 3, 4});
    placeParcelLabels();
    EXPECT_FLOAT_EQ(KakuchiLabelX[1], 3.0F);
    EXPECT_FLOAT_EQ(KakuchiLabelY[1], 5.0F);
}

// Label points of parcels whose centroid lies outside them (x north, y
// east); expected values worked out by hand from the centroid and the
// vertex distances.
TEST_F(ParcelLabels, ParcelWhoseCentroidIsOutsideFallsBackToVertexMidpoints)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> corners;
        float labelX;
        float labelY;
    } rows[] = {
        // an L with arms 2 wide: centroid (3.22, 3.22); nearest the inner
        // corner (2, 2), then (0, 0): their midpoint lies inside
        {"L", {{0, 0}, {0, 10}, {2, 10}, {2, 2}, {10, 2}, {10, 0}}, 1.0F, 1.0F},
        // a V notch from the north: centroid (3.56, 5) in the notch; nearest
        // the notch's tip (3, 5), then (0, 0), which is not its neighbour
        {"V notch", {{0, 0}, {0, 10}, {10, 10}, {3, 5}, {10, 0}}, 1.5F, 2.5F},
        // a square ring cut by a slit from the north: centroid in the hole;
        // the two nearest vertices face each other across the slit, so
        // their midpoint is outside; the label goes between the nearest
        // vertex (8, -0.5) and the one before it in the list (10, -0.5)
        {"slit ring",
         {{10, 0.5}, {10, 10}, {-10, 10}, {-10, -10}, {10, -10}, {10, -0.5},
          {8, -0.5}, {8, -8}, {-8, -8}, {-8, 8}, {8, 8}, {8, 0.5}},
         9.0F, -0.5F},
    };
    for (const auto& row : rows) {
        resetTables();
        std::vector<int> vertices;
        for (const auto& [x, y] : row.corners) {
            const int n = static_cast<int>(vertices.size()) + 1;
            coordinate(n, x, y);
            vertices.push_back(n);
        }
        parcel(vertices);
        placeParcelLabels();
        EXPECT_NEAR(KakuchiLabelX[1], row.labelX, 1e-5) << row.name;
        EXPECT_NEAR(KakuchiLabelY[1], row.labelY, 1e-5) << row.name;
    }
}

TEST_F(ParcelLabels, ParcelWithoutVerticesKeepsTheCentroid)
{
    coordinate(1, 5.0, 5.0);
    KakuchiCount = 1;
    KakuchiFirst[1] = 1;
    KakuchiLast[1] = 0;
    KakuchiLabelX[1] = 99.0F;
    placeParcelLabels();
    EXPECT_FLOAT_EQ(KakuchiLabelX[1], 0.0F);
    EXPECT_FLOAT_EQ(KakuchiLabelY[1], 0.0F);
}

// Only the parcels from `first` on are placed: a label point the user moved
// on an earlier parcel stays where it is.
TEST_F(ParcelLabels, PlacingFromAParcelOnKeepsTheEarlierLabelPoints)
{
    coordinate(1, 0.0, 0.0);
    coordinate(2, 0.0, 10.0);
    coordinate(3, 6.0, 10.0);
    coordinate(4, 6.0, 0.0);
    coordinate(5, 20.0, 20.0);
    coordinate(6, 20.0, 24.0);
    coordinate(7, 24.0, 24.0);
    coordinate(8, 24.0, 20.0);
    parcel({1, 2, 3, 4});
    parcel({5, 6, 7, 8});
    KakuchiLabelX[1] = 40.0F;
    KakuchiLabelY[1] = 50.0F;
    placeParcelLabels(2);
    EXPECT_FLOAT_EQ(KakuchiLabelX[1], 40.0F);
    EXPECT_FLOAT_EQ(KakuchiLabelY[1], 50.0F);
    EXPECT_FLOAT_EQ(KakuchiLabelX[2], 22.0F);
    EXPECT_FLOAT_EQ(KakuchiLabelY[2], 22.0F);
    placeParcelLabels(3);  // no parcel from there on: nothing moves
    EXPECT_FLOAT_EQ(KakuchiLabelX[2], 22.0F);
}

}  // namespace
}  // namespace tavelcor
