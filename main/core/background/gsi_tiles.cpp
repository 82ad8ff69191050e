// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/background/gsi_tiles.h"

#include "geodesy/constants.h"
#include "geodesy/plane_rectangular.h"
#include "platform/core/text/numbers.h"

#include <algorithm>
#include <cmath>

namespace tavelcor {
namespace {

// Converts between the web map tile grid and the site's plane coordinates. TileKey packs the
// column and row of a latitude and longitude at a zoom into a key; columnRowOf unpacks it, and
// TileCorners and tileAddress build the tile's outline and its address from it. chooseTileZoom
// picks the zoom from the view width, and the layer table gives names, zoom ranges and extensions
// per code and photo flag. kLowestZoom and kHighestZoom bound both the standard layer and the zoom
// search.
constexpr int kLowestZoom = 5;
constexpr int kHighestZoom = 18;
constexpr double kWidthAtLowestZoom = 1024000.0;
// log10(tan(45° + 85.0511°/2)): the Mercator ordinate of the tiles' north
// edge, so that m runs from -1 to 1 over the whole grid.
constexpr double kMercatorEdge = 1.36437635384188;

// Decimal digits of a whole number, its last 7 kept behind "0000000".
QString lastSevenDigits(long long value)
{
    // A value of more than 7 digits loses its leading digits: 12345678 gives «2345678».
    return (QStringLiteral("0000000") + QString::number(value)).right(7);
}

// Int() of a tile coordinate; a value that is no number (a latitude of 90°
// or beyond) counts as 0, and no value leaves the range of the key digits
// by more than the key can show.
long long wholeTileNumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamping before the floor keeps the result within what a long long holds; only 7 digits
    // reach the key anyway.
    return static_cast<long long>(std::floor(std::clamp(value, -1e15, 1e15)));
}

double arcSin(double x)
{
    // The arcsine is written through atan; at x = ±1 the division gives an infinity and atan
    // returns ±π/2.
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double hyperbolicTangent(double x)
{
    return (std::exp(x) - std::exp(-x)) / (std::exp(-x) + std::exp(x));
}

double northLatitude(long long row, double n)
{
    const double pi = geodesy::kPi;
    // Inverts the Mercator row: row 0 gives tanh(π) and about 85.05°, and row n/2 gives 0°. A
    // row's north edge comes from its own number and its south edge from row + 1.
    return arcSin(hyperbolicTangent(pi - 2.0 * pi * static_cast<double>(row) / n)) * 180.0 / pi;
}

struct Layer {
    const char* name;
    int lowest;
    int highest;
    const char* addressExtension;
};

Layer layerOf(std::uint8_t code, int photo)
{
    if (photo == 1) {
        switch (code) {
        case 7:
            return {"seamlessphoto", 5, 17, ".jpg"};
        case 8:
            return {"gazo1", 10, 17, ".jpg"};
        case 9:
            return {"ort_old10", 10, 17, ".png"};
        default:
            break;
        }
    }
    // Every other combination, photo 0 or a code outside 7..9, falls back to the standard map.
    return {"std", kLowestZoom, kHighestZoom, ".png"};
}

QString fileExtension(std::uint8_t code, int photo)
{
    if (photo != 1)
        return QStringLiteral(".png");
    if (code == 8)
        return QStringLiteral(".jpeg");
    if (code == 9)
        return QStringLiteral(".png");
    return QStringLiteral(".jpg");
}

}  // namespace

double nominalTileWidth(int zoom)
{
    // ldexp multiplies by 2^(5 − zoom), so zoom 6 gives 512000 and each further level halves it.
    return std::ldexp(kWidthAtLowestZoom, kLowestZoom - zoom);
}

int chooseTileZoom(double viewWidthM, int tileScreens, std::uint8_t code)
{
    int level = kLowestZoom - 1;
    // The search runs from the finest level down, so the finest zoom whose tiles still cover the
    // view wins. For a 3000 m view with tileScreens 3, level 15 gives exactly 3000, which is not
    // above the width, so 14 is chosen.
    for (int z = code == 6 ? kHighestZoom : kHighestZoom - 1; z >= kLowestZoom; --z) {
        if (tileScreens * nominalTileWidth(z) > viewWidthM) {
            level = z;
            break;
        }
    }
    // A 100 m view with tileScreens 2 would get 17 and is held at 15.
    if (tileScreens < 3 && level > 15)
        level = 15;
    return level;
}

QString tileKeyOf(long long column, long long row)
{
    return lastSevenDigits(column) + lastSevenDigits(row);
}

QString TileKey(double latDeg, double lonDeg, int zoom)
{
    const double pi = geodesy::kPi;
    const double n = std::ldexp(1.0, zoom);
    // At zoom 5 (n 32), longitude 135 gives column 315 / 11.25 = 28; latitude 0 gives m 0 and row
    // 16, making the key «00000280000016».
    const long long column = wholeTileNumber((lonDeg + 180.0) / (360.0 / n));
    // m runs from 1 at the grid's north edge to −1 at its south edge, so the row number grows
    // southward.
    const double m = std::log10(std::tan((45.0 + latDeg / 2.0) * pi / 180.0)) / kMercatorEdge;
    const long long row = wholeTileNumber(n / 2.0 - m * n / 2.0);
    return tileKeyOf(column, row);
}

TileColumnRow columnRowOf(const QString& key)
{
    return {static_cast<long long>(platform::Val(key.left(7))),
            static_cast<long long>(platform::Val(key.right(7)))};
}

TileCorner TileCorners(const QString& key, int zoom, int zone)
{
    const TileColumnRow tile = columnRowOf(key);
    const double n = std::ldexp(1.0, zoom);
    const double west = static_cast<double>(tile.column) * 360.0 / n - 180.0;
    const double east = static_cast<double>(tile.column + 1) * 360.0 / n - 180.0;
    const double north = northLatitude(tile.row, n);
    const double south = northLatitude(tile.row + 1, n);
    // BLtoXY receives the degrees multiplied by 10000 and returns X for a last argument 0 and Y
    // for 1; each corner is converted on its own.
    const auto x = [zone](double lat, double lon) {
        return static_cast<float>(geodesy::BLtoXY(lat * 10000.0, lon * 10000.0, zone, 0));
    };
    const auto y = [zone](double lat, double lon) {
        return static_cast<float>(geodesy::BLtoXY(lat * 10000.0, lon * 10000.0, zone, 1));
    };
    TileCorner c;
    c.TileNWX = x(north, west);
    c.TileNWY = y(north, west);
    c.TileSEX = x(south, east);
    c.TileSEY = y(south, east);
    c.TileNEX = x(north, east);
    c.TileNEY = y(north, east);
    c.TileSWX = x(south, west);
    c.TileSWY = y(south, west);
    return c;
}

QString tileLayerName(std::uint8_t code, int photo, int zoom)
{
    const Layer layer = layerOf(code, photo);
    if (zoom < layer.lowest || zoom > layer.highest)
        return {};
    return QString::fromLatin1(layer.name);
}

QString tileListName(const QString& key, std::uint8_t code, int photo)
{
    const QString name = key + fileExtension(code, photo);
    // The standard and old-photo layers both keep .png files, so the «Q» keeps an old-photo tile
    // apart from a standard tile with the same key.
    return code == 9 ? QStringLiteral("Q") + name : name;
}

QString tileAddress(const QString& base, const QString& key, int zoom, std::uint8_t code, int photo)
{
    const QString layer = tileLayerName(code, photo, zoom);
    if (layer.isEmpty())
        return {};
    const TileColumnRow tile = columnRowOf(key);
    // Column and row are read back from the key and written without padding. The extension comes
    // from the layer, which for code 8 differs from the file's «.jpeg».
    return base + QStringLiteral("/xyz/") + layer + u'/' + QString::number(zoom) + u'/'
           + QString::number(tile.column) + u'/' + QString::number(tile.row)
           + QString::fromLatin1(layerOf(code, photo).addressExtension);
}

double planeToDegrees(double x, double y, int zone, int which)
{
    return geodesy::DmsToDeg(geodesy::XYtoBL(x, y, zone, which) / 10000.0);
}

bool outsideTileArea(const ViewCorners& c)
{
    // One corner out of its range is enough.
    return c.northWestLat < 20 || c.northWestLat > 55 || c.northWestLon < 100 || c.northWestLon > 150
           || c.southEastLat < 10 || c.southEastLat > 49 || c.southEastLon < 120 || c.southEastLon > 170;
}

}  // namespace tavelcor
