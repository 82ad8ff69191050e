// SPDX-License-Identifier: LicenseRef-Tavelcor
// Independent check of the plane rectangular conversion against PROJ.
//
// For every zone, a grid of points up to 300 km east and west of the central
// meridian and 2 degrees north and south of the zone origin is converted by
// PROJ's cs2cs from JGD2011 geographic (EPSG:6668, axis order latitude,
// longitude) to JGD2011 zone N (EPSG:6668 + N, axis order X north, Y east)
// and compared with our forward conversion.  PROJ uses its own exact
// transverse Mercator algorithm, so agreement shows both the series and the
// zone table are right.  One cs2cs process per zone, all points at once.
#include "geodesy/plane_rectangular.h"

#include "geodesy/constants.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double kTrueRadPerDeg = 0.017453292519943295;

struct GridPoint {
    double latDeg;
    double lonDeg;
};

// Distance bands from the central meridian (|Y|, km) in which the worst
// errors are reported.
constexpr std::array<double, 3> kBandLimitsKm{100, 200, 300};

// The agreement required of the conversion is 0.1 mm everywhere on the grid.
// The series' own truncation error, measured against PROJ, is far smaller
// (about 0.001 mm within 200 km, 0.011 mm at 300 km; within 100 km the
// figure is cs2cs's printed micrometre).  These tighter bounds per band pin
// that down, so that a wrong coefficient in a higher-order term, which would
// still pass 0.1 mm, is caught too.
constexpr double kRequiredMetres = 0.0001;
constexpr std::array<double, 3> kSeriesBoundMetres{0.000002, 0.000003, 0.000015};

std::vector<GridPoint> gridFor(int zone)
{
    const geodesy::LatLonRad origin = geodesy::ZoneOrigin(zone);
    const double lat0 = origin.latitude / kTrueRadPerDeg;
    const double lon0 = origin.longitude / kTrueRadPerDeg;
    std::vector<GridPoint> points;
    for (double dLat = -2.0; dLat <= 2.0 + 1e-9; dLat += 0.5) {
        const double lat = lat0 + dLat;
        // Metres per degree of longitude on this parallel (sphere is enough
        // to spread the points; the bands use the computed Y).
        const double metresPerDeg = 6378137.0 * std::cos(lat * kTrueRadPerDeg) * kTrueRadPerDeg;
        for (double eastKm = -300; eastKm <= 300 + 1e-9; eastKm += 25)
            points.push_back({lat, lon0 + eastKm * 1000 / metresPerDeg / 0.9999});
    }
    return points;
}

// Runs cs2cs once for all points of a zone; nullopt when it fails.
std::optional<std::vector<geodesy::PlaneXY>> projForward(const QString& cs2cs, int zone,
                                                         const std::vector<GridPoint>& points)
{
    QByteArray input;
    char line[96];
    for (const GridPoint& p : points) {
        std::snprintf(line, sizeof line, "%.12f %.12f\n", p.latDeg, p.lonDeg);
        input += line;
    }
    QProcess process;
    process.start(cs2cs, {"-f", "%.6f", "EPSG:6668", QString("EPSG:%1").arg(6668 + zone)});
    if (!process.waitForStarted(10000))
        return std::nullopt;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;

    std::vector<geodesy::PlaneXY> result;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray& l : lines) {
        const QList<QByteArray> fields = l.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        bool okX = false, okY = false;
        const double x = fields[0].toDouble(&okX);
        const double y = fields[1].toDouble(&okY);
        if (!okX || !okY)
            return std::nullopt;
        result.push_back({x, y});
    }
    if (result.size() != points.size())
        return std::nullopt;
    return result;
}

std::size_t bandOf(double yMetres)
{
    for (std::size_t i = 0; i < kBandLimitsKm.size(); ++i)
        if (std::fabs(yMetres) <= kBandLimitsKm[i] * 1000 + 1)
            return i;
    return kBandLimitsKm.size() - 1;
}

class ProjCheck : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        mCs2cs = QStandardPaths::findExecutable("cs2cs");
        if (mCs2cs.isEmpty())
            GTEST_FAIL() << "cs2cs (Debian package proj-bin) is not installed (scripts/install-packages installs it)";
    }
    QString mCs2cs;
};

TEST_P(ProjCheck, ForwardAgreesWithProjAndRoundTripReturnsTheStart)
{
    const int zone = GetParam();
    const std::vector<GridPoint> points = gridFor(zone);
    const auto proj = projForward(mCs2cs, zone, points);
    ASSERT_TRUE(proj.has_value()) << "cs2cs failed for zone " << zone;

    std::array<double, kBandLimitsKm.size()> worstForward{};
    std::array<double, kBandLimitsKm.size()> worstRoundTripDeg{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GridPoint& g = points[i];
        const geodesy::PlaneXY ours = geodesy::BLtoXYCalc(g.latDeg * 10000, g.lonDeg * 10000, zone);
        const geodesy::PlaneXY& ref = (*proj)[i];
        const double error = std::hypot(ours.x - ref.x, ours.y - ref.y);
        const std::size_t band = bandOf(ref.y);
        worstForward[band] = std::max(worstForward[band], error);
        EXPECT_LT(error, kRequiredMetres) << "zone " << zone << " lat " << g.latDeg << " lon " << g.lonDeg
                                 << " X " << ref.x << " Y " << ref.y;

        const geodesy::LatLonRad back = geodesy::XYtoBLRad(ours.x, ours.y, zone);
        // kPi is the survey value of pi: radians from the code are turned
        // back into degrees with the same value.
        const double latBack = back.latitude * 180 / geodesy::kPi;
        const double lonBack = back.longitude * 180 / geodesy::kPi;
        const double roundTrip = std::max(std::fabs(latBack - g.latDeg), std::fabs(lonBack - g.lonDeg));
        worstRoundTripDeg[band] = std::max(worstRoundTripDeg[band], roundTrip);
        EXPECT_LT(roundTrip, 1e-9) << "zone " << zone << " lat " << g.latDeg << " lon " << g.lonDeg;
    }
    for (std::size_t b = 0; b < kBandLimitsKm.size(); ++b) {
        EXPECT_LT(worstForward[b], kSeriesBoundMetres[b])
            << "zone " << zone << " within " << kBandLimitsKm[b] << " km";
        RecordProperty("worst_forward_mm_within_" + std::to_string(int(kBandLimitsKm[b])) + "km",
                       std::to_string(worstForward[b] * 1000));
        std::printf("zone %2d  |Y| <= %3.0f km: forward %.6f mm, round trip %.3g deg\n", zone,
                    kBandLimitsKm[b], worstForward[b] * 1000, worstRoundTripDeg[b]);
    }
}

INSTANTIATE_TEST_SUITE_P(AllZones, ProjCheck, testing::Range(1, 20),
                         [](const testing::TestParamInfo<int>& paramInfo) {
                             return "zone_" + std::to_string(paramInfo.param);
                         });

}  // namespace
