// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/background/web_maps.h"

#include "geodesy/constants.h"
#include "main/core/background/gsi_tiles.h"
#include "main/core/background/web_services.h"
#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"
#include "platform/core/system/documents.h"
#include "platform/core/text/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavelcor {
namespace {

// Extents below this are widened for the aerial view.
constexpr double kOrthoLeastExtentM = 200.0;

// Trimmed so that the blank platform::Str puts before a non-negative number does not end up inside
// the address.
QString numberText(double value)
{
    return platform::Str(value).trimmed();
}

QString spanText(double extentM)
{
    return platform::StrSingle(webMapSpan(extentM)).trimmed();
}

struct Centre {
    QString lat;
    QString lon;
};

Centre viewCentre()
{
    // The fourth argument picks the angle: 0 fills lat and 1 fills lon, in the order the struct
    // declares them.
    return {numberText(planeToDegrees(ViewCX, ViewCY, ZoneNo, 0)),
            numberText(planeToDegrees(ViewCX, ViewCY, ZoneNo, 1))};
}

QString firstSiteAddress(const QString& spanKey, double eastM, double northM)
{
    const Centre c = viewCentre();
    // The extents go east first, then north, each as webMapSpan's half-extent angle; the centre is
    // sent both as ll and as q.
    return QStringLiteral("/?ll=") + c.lat + u',' + c.lon + spanKey + spanText(eastM) + u',' + spanText(northM)
           + QStringLiteral("&q=") + c.lat + u',' + c.lon;
}

void openAddress(const QString& address)
{
    platform::openUrl(address);
}

}  // namespace

float webMapSpan(double extentM)
{
    // Half the extent is divided by the circumference π·12740000 m and multiplied by 360: 200 m
    // gives 100 / 40023890 × 360 ≈ 0.000899, which is floored at five decimals to 0.00089.
    const double degrees = extentM * 0.5 / (12740000.0 * geodesy::kPi) * 360.0;
    return static_cast<float>(std::floor(degrees * 100000.0) / 100000.0);
}

QString webMapScaleCode(double eastExtentM)
{
    // Lower bounds of the codes 2 to 16.
    static constexpr std::array<double, 15> kFrom{500,   600,   700,    800,    1000,   1500,   4000,   7500,
                                                  20000, 35000, 100000, 150000, 350000, 700000, 1000000};
    // upper_bound finds the first bound above the extent, so an extent equal to a bound takes that
    // bound's code: 650 m stops at 700 (index 2), giving code 3; 500 m stops at 600, giving code
    // 2; from 1000000 it reaches the end, giving code 16.
    const auto above = std::upper_bound(kFrom.begin(), kFrom.end(), eastExtentM);
    return QString::number(1 + (above - kFrom.begin()));
}

QString googleMapAddress()
{
    return firstSiteAddress(QStringLiteral("&spn="), ViewSpanY, ViewSpanX);
}

QString googleOrthoAddress()
{
    // Each axis is widened on its own: a 50 m by 800 m view is sent as 200 m by 800 m.
    return firstSiteAddress(QStringLiteral("&t=k&spn="), std::max(ViewSpanY, kOrthoLeastExtentM),
                            std::max(ViewSpanX, kOrthoLeastExtentM));
}

QString yahooMapAddress()
{
    const Centre c = viewCentre();
    return QStringLiteral("/pl?type=scroll&lat=") + c.lat + QStringLiteral("&lon=") + c.lon + QStringLiteral("&sc=")
           + webMapScaleCode(ViewSpanY) + QStringLiteral("&mode=map&pointer=on&datum=wgs");
}

void Command46_Click()
{
    // The base has its trailing slashes dropped (webServices) and each address begins with "/", so
    // exactly one slash joins them.
    openAddress(webServices().webMap1Base + googleMapAddress());
}

void Command56_Click()
{
    openAddress(webServices().webMap1Base + googleOrthoAddress());
}

void Command58_Click()
{
    openAddress(webServices().webMap2Base + yahooMapAddress());
}

}  // namespace tavelcor
