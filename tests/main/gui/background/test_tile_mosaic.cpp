// SPDX-License-Identifier: LicenseRef-Tavelcor
// The GSI map tile mosaic against a local tile server: what is asked, what
// is listed and cached, where the tiles land, the two download modes, the
// fall-backs, the messages that end a mosaic, and a redraw asked for while
// the tiles download.
#include "tile_fixture.h"

#include "geodesy/plane_geometry.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/render/render_state.h"
#include "platform/core/system/network_state.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <numbers>
#include <set>

namespace tavelcor::backgroundtest {
namespace {

constexpr double kTokyoLat = 35.6812;
constexpr double kTokyoLon = 139.7671;
// The origin of zone 9 lies on its central meridian.
constexpr double kMeridianLat = 36.0;
constexpr double kMeridianLon = 139.0 + 50.0 / 60.0;

const QString kZoomedOut = QString::fromUtf16(kTilesZoomedOutMessage);
const QString kOutOfArea = QString::fromUtf16(kTilesOutOfAreaMessage);

class MosaicTest : public TileFixture {
protected:
    /// True when the tiles cover the picture but for seams one pixel wide
    /// between them: tiles are placed on whole pixels, so neighbours may
    /// leave a pixel's gap.
    bool coveredButForSeams()
    {
        const QImage& picture = canvas().image();
        const auto white = [&](int x, int y) {
            return x < 0 || y < 0 || x >= picture.width() || y >= picture.height()
                   || platform::fromQRgb(picture.pixel(x, y)) == kWhite;
        };
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (white(x, y) && (white(x - 1, y) || white(x + 1, y)) && (white(x, y - 1) || white(x, y + 1))) {
                    ADD_FAILURE() << "uncovered at " << x << ", " << y;
                    return false;
                }
            }
        }
        return true;
    }

    QSet<QString> layersAsked() const
    {
        const QStringList layers = requestedLayers();
        return {layers.begin(), layers.end()};
    }
};

TEST_F(MosaicTest, TokyoStationAtZoom17IsAskedByItsStandardPathAndListed)
{
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    EXPECT_EQ(drawLayer(5), 5);
    EXPECT_EQ(TileZoom, 17);
    EXPECT_TRUE(server.targets().contains("/xyz/std/17/116423/51613.png"));
    EXPECT_EQ(layersAsked(), QSet<QString>{QStringLiteral("std/17")});
    // each tile asked once, listed under its key, its file in the work folder
    const std::set<QByteArray> distinct(server.targets().begin(), server.targets().end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(server.targets().size()));
    EXPECT_EQ(TileCacheCount, server.targets().size());
    EXPECT_TRUE(listed().contains(QStringLiteral("01164230051613.png")));
    EXPECT_TRUE(QFile::exists(WorkFolder + QStringLiteral("/01164230051613.png")));
    EXPECT_TRUE(coveredButForSeams());
}

TEST_F(MosaicTest, ACachedTileIsDrawnWithoutARequest)
{
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    drawLayer(5);
    const QImage first = canvas().image().copy();
    server.clearTargets();
    canvas().imageForEdit().fill(Qt::black);
    drawLayer(5);
    EXPECT_TRUE(server.targets().isEmpty());
    EXPECT_EQ(canvas().image(), first);
}

// Every tile whose centre lies in the picture shows its own colour at the
// pixel where the tile's corners, converted on their own here, put that
// centre.
TEST_F(MosaicTest, EachTileLandsWhereItsCornersPutIt)
{
    const struct {
        const char* name;
        double lat;
        double lon;
        double eastM;
        int zoom;
    } rows[] = {
        {"zoom 17 on the central meridian", kMeridianLat, kMeridianLon, 1000.0, 17},
        {"zoom 8 off the meridian, unturned", 36.0, 140.6, 500000.0, 8},
        {"zoom 14 off the meridian, turned", 36.0, 140.6, 8000.0, 14},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        server.clearTargets();
        setTileCache({});
        centreOn(row.lat, row.lon, row.eastM);
        drawLayer(5);
        ASSERT_EQ(TileZoom, row.zoom);
        const platform::Canvas& c = canvas();
        int checked = 0;
        for (const QByteArray& target : server.targets()) {
            const TileRequest tile = *tileRequestOf(target);
            const double n = std::ldexp(1.0, tile.zoom);
            const double lon = (static_cast<double>(tile.column) + 0.5) * 360.0 / n - 180.0;
            const double lat = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * (tile.row + 0.5) / n))) * 180.0
                               / std::numbers::pi;
            const double x = geodesy::BLtoXY(lat * 1e4, lon * 1e4, ZoneNo, 0);
            const double y = geodesy::BLtoXY(lat * 1e4, lon * 1e4, ZoneNo, 1);
            const int px = static_cast<int>(std::floor((y - OriginY - c.ScaleLeft()) / c.ScaleWidth() * 300.0));
            const int py = static_cast<int>(std::floor((OriginX - x - c.ScaleTop()) / c.ScaleHeight() * 200.0));
            if (px < 2 || px > 297 || py < 2 || py > 197)
                continue;
            ++checked;
            EXPECT_EQ(pixel(px, py), tileColor(tile.column, tile.row)) << target.constData();
        }
        EXPECT_GE(checked, 2);
    }
}

TEST_F(MosaicTest, AtZoom8OrLessNothingIsTurnedAndAbove8TheConvergenceTurnsIt)
{
    TileRotation = 7.0F;
    centreOn(36.0, 140.6, 500000.0);
    drawLayer(5);
    EXPECT_EQ(TileZoom, 8);
    EXPECT_EQ(TileRotation, 0.0F);

    centreOn(36.0, 140.6, 8000.0);
    drawLayer(5);
    EXPECT_EQ(TileZoom, 14);
    EXPECT_LT(TileRotation, -0.3F) << "east of the meridian the reversed convergence is negative";
    EXPECT_GT(TileRotation, -0.5F);
}

TEST_F(MosaicTest, Code8IsListedAsJpegAndFetchedAsJpgFromGazo1)
{
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    drawLayer(8);
    EXPECT_EQ(TileZoom, 17);
    EXPECT_EQ(layersAsked(), QSet<QString>{QStringLiteral("gazo1/17")});
    EXPECT_TRUE(server.targets().contains("/xyz/gazo1/17/116423/51613.jpg"));
    EXPECT_TRUE(listed().contains(QStringLiteral("01164230051613.jpeg")));
    EXPECT_TRUE(coveredButForSeams());
}

TEST_F(MosaicTest, Code8AtZoom9HasNoPhotoLayerAndShowsTheStandardMap)
{
    centreOn(36.0, 139.8, 200000.0);
    drawLayer(8);
    EXPECT_EQ(TileZoom, 9);
    EXPECT_EQ(layersAsked(), QSet<QString>{QStringLiteral("std/9")})
        << "no request without a layer name";
    for (const QString& name : listed())
        EXPECT_TRUE(name.endsWith(QStringLiteral(".png"))) << qPrintable(name);
    // The rows are measured on the middle column: 100 km off it a parallel
    // bows about a pixel northwards, so the corners may show a sliver.
    EXPECT_LT(countColor(kWhite), 300 * 200 / 100);
}

TEST_F(MosaicTest, Code9FallsBackToTheStandardMapListedUnderTheOldPhotosName)
{
    server.setHandler([](const QByteArray& target) {
        const TileRequest tile = *tileRequestOf(target);
        if (tile.layer != QStringLiteral("std"))
            return LocalHttpServer::Reply{404, "none"};
        return LocalHttpServer::Reply{200, solidPng(tileColor(tile.column, tile.row)), "image/png"};
    });
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    drawLayer(9);
    EXPECT_TRUE(server.targets().contains("/xyz/ort_old10/17/116423/51613.png"));
    EXPECT_TRUE(server.targets().contains("/xyz/std/17/116423/51613.png"));
    EXPECT_TRUE(listed().contains(QStringLiteral("Q01164230051613.png")));
    EXPECT_FALSE(listed().contains(QStringLiteral("01164230051613.png")));
    EXPECT_TRUE(coveredButForSeams());

    // later found under that name as if it were the old photo
    server.clearTargets();
    drawLayer(9);
    EXPECT_TRUE(server.targets().isEmpty());
    EXPECT_TRUE(coveredButForSeams());
}

TEST_F(MosaicTest, OfflineNoRequestIsMadeListedTilesAreDrawnAndUnlistedLeftOut)
{
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    drawLayer(5);
    // forget one tile: its file gone and its name out of the list
    QStringList names = listed();
    ASSERT_TRUE(names.removeOne(QStringLiteral("01164230051613.png")));
    setTileCache(names);
    ASSERT_TRUE(QFile::remove(WorkFolder + QStringLiteral("/01164230051613.png")));
    server.clearTargets();
    GsiOffline = 1;
    drawLayer(5);
    EXPECT_TRUE(server.targets().isEmpty());
    EXPECT_EQ(countColor(tileColor(116423, 51613)), 0);
    EXPECT_GT(countColor(kWhite), 0);
    EXPECT_GT(countColor(tileColor(116424, 51613)) + countColor(tileColor(116422, 51613)), 0);
}

TEST_F(MosaicTest, WithoutAConnectionNothingIsDrawnNotEvenCachedTiles)
{
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    drawLayer(5);
    server.clearTargets();
    netState = QStringLiteral("non");
    drawLayer(5);
    EXPECT_TRUE(server.targets().isEmpty());
    EXPECT_EQ(countColor(kWhite), 300 * 200);
}

TEST_F(MosaicTest, WhenNoTileOfZoom18CanBeHadTheLayerBecomesTheStandardMap)
{
    server.setHandler([](const QByteArray&) { return LocalHttpServer::Reply{404, "none"}; });
    int switched = 0;
    backgroundServices().zoom18Missing = [&switched] { ++switched; };
    centreOn(kTokyoLat, kTokyoLon, 500.0);
    script->expectMessage(platform::MsgResult::Ok, QString::fromUtf16(kNoZoom18Message));
    EXPECT_EQ(drawLayer(6), 5);
    EXPECT_EQ(TileZoom, 18);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(layersAsked(), QSet<QString>{QStringLiteral("std/18")});
}

TEST_F(MosaicTest, WithoutAConnectionZoom18EndsInTheStandardMapToo)
{
    netState = QStringLiteral("non");
    centreOn(kTokyoLat, kTokyoLon, 500.0);
    script->expectMessage(platform::MsgResult::Ok, QString::fromUtf16(kNoZoom18Message));
    EXPECT_EQ(drawLayer(6), 5);
    EXPECT_TRUE(server.targets().isEmpty());
}

TEST_F(MosaicTest, OfflineZoom18NeverCountsFailures)
{
    GsiOffline = 1;
    centreOn(kTokyoLat, kTokyoLon, 500.0);
    EXPECT_EQ(drawLayer(6), 6);  // no message: the scripted prompter would fail
    EXPECT_TRUE(server.targets().isEmpty());
}

TEST_F(MosaicTest, AViewTooWideForZoom5ShowsTheZoomOutMessageAndStopsTimer5)
{
    Plot& window = plot();
    window.Timer5.setEnabled(true);
    const struct {
        const char* name;
        double eastM;
        int screens;
    } rows[] = {{"5 screens, 5120 km", 5120000.0, 5}, {"1 screen, 1100 km", 1100000.0, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TileScreens = static_cast<std::uint8_t>(row.screens);
        centreOn(kTokyoLat, kTokyoLon, row.eastM);
        script->expectMessage(platform::MsgResult::Ok, kZoomedOut);
        drawLayer(5);
        EXPECT_EQ(TileZoom, 4);
        EXPECT_FALSE(window.Timer5.Enabled());
        EXPECT_TRUE(server.targets().isEmpty());
        EXPECT_EQ(countColor(kWhite), 300 * 200);
    }
}

TEST_F(MosaicTest, AViewWhoseNorthWestCornerLiesSouthOf20DegreesIsOutOfArea)
{
    Plot& window = plot();
    window.Timer5.setEnabled(true);
    ZoneNo = 18;  // origin 20°N, 136°E
    centreOn(19.895, 136.0, 1000.0);
    script->expectMessage(platform::MsgResult::Ok, kOutOfArea);
    drawLayer(5);
    EXPECT_FALSE(window.Timer5.Enabled());
    EXPECT_TRUE(server.targets().isEmpty());
    EXPECT_EQ(countColor(kWhite), 300 * 200);
}

// A view of more than 99 columns does not fit the edge tables: it draws no
// tile and says to zoom out, where the program used to end with an error.
TEST_F(MosaicTest, AGridOfMoreThan99ColumnsDrawsNothingAndAsksToZoomOut)
{
    TileScreens = 99;
    // 99 x 250 m > 24700 m gives zoom 17, whose tiles are 247 m wide here:
    // the view spans 101 columns.
    centreOn(kTokyoLat, kTokyoLon, 24700.0);
    script->expectMessage(platform::MsgResult::Ok, kZoomedOut);
    drawLayer(5);
    EXPECT_EQ(TileZoom, 17);
    EXPECT_TRUE(server.targets().isEmpty());
    EXPECT_EQ(countColor(kWhite), 300 * 200);
}

TEST_F(MosaicTest, AGridOf99ColumnsIsDrawn)
{
    TileScreens = 99;
    // a low picture keeps the rows, and the requests, few
    face = std::make_unique<render::StandalonePlot>(QSize(300, 30));
    centreOn(kTokyoLat, kTokyoLon, 24000.0);
    setView(2400.0, 24000.0);
    drawLayer(5);
    std::set<long long> columns;
    for (const QByteArray& target : server.targets())
        columns.insert(tileRequestOf(target)->column);
    EXPECT_LE(columns.size(), 99U);
    EXPECT_GE(columns.size(), 97U);
    EXPECT_TRUE(coveredButForSeams());
}

// The messages said after a redraw: what the prompter recorded from
// `from` on, as texts.
QStringList saidSince(platform::testing::GTestScriptedPrompter& script, std::size_t from)
{
    QStringList texts;
    for (std::size_t k = from; k < script->records().size(); ++k)
        texts << script->records().at(k).text;
    return texts;
}

class TileFailures : public MosaicTest {
protected:
    /// A redraw of layer `code` in a view panned `step` tiles' widths east
    /// of Tokyo station: the mosaic, then the event loop, where what the
    /// redraw met is said. Returns the messages said; none may come before
    /// the mosaic has ended.
    QStringList redraw(int step, std::uint8_t code = 5)
    {
        centreOn(kTokyoLat, kTokyoLon + step * 0.003, 1000.0);
        const std::size_t before = script->records().size();
        drawLayer(code);
        EXPECT_EQ(script->records().size(), before) << "said in the middle of the redraw";
        QCoreApplication::processEvents();
        return saidSince(script, before);
    }

    /// The one message of `said`, checked to name the tile address asked of
    /// `base` (of layer and zoom `layer`) and a reason containing `reason`.
    static void expectNamed(const QStringList& said, const QString& base, const QString& reason,
                            const QString& layer = QStringLiteral("std/17"))
    {
        ASSERT_EQ(said.size(), 1);
        const QStringList lines = said.at(0).split(u'\n');
        ASSERT_EQ(lines.size(), 3) << said.at(0).toStdString();
        EXPECT_EQ(lines.at(0), QStringLiteral("地理院地図のタイルを取得できませんでした。"
                                              "インターネットへの接続と地理院のサーバーの状態を確認してください"));
        EXPECT_TRUE(lines.at(1).startsWith(base + QStringLiteral("/xyz/") + layer + u'/')) << lines.at(1).toStdString();
        EXPECT_TRUE(lines.at(2).contains(reason, Qt::CaseInsensitive)) << lines.at(2).toStdString();
    }
};

// A service stopped, refusing or not answering is said once, with the
// address asked and the reason, however often the user pans: it used to
// be said, without either, at every redraw.
TEST_F(TileFailures, AServiceThatCannotGiveTilesIsSaidOnceWithTheAddressAndTheReason)
{
    const auto hold = [](const QByteArray&) {
        LocalHttpServer::Reply reply;
        reply.hold = true;
        return reply;
    };
    const auto close = [](const QByteArray&) {
        LocalHttpServer::Reply reply;
        reply.close = true;
        return reply;
    };
    const auto unavailable = [](const QByteArray&) { return LocalHttpServer::Reply{503, "busy"}; };
    const struct {
        const char* name;
        LocalHttpServer::Handler handler;  // none: nothing listens on the port
        QString reason;
        bool lost;  // no answer at all: the mosaic ends at its first tile
    } rows[] = {
        {"stopped", {}, QStringLiteral("refused"), true},
        {"answers with an error", unavailable, QStringLiteral("HTTP 503 Service Unavailable"), false},
        {"closes the connection", close, QStringLiteral("closed"), true},
        {"never answers", hold, QStringLiteral("no reply within 200 ms"), true},
    };
    webServices().timeoutMs = 200;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LocalHttpServer service(row.handler);
        const QString base = service.base();  // a stopped server has no port
        webServices().tileBase = base;
        if (!row.handler)
            service.stop();
        setTileCache({});
        TileDlMode = 0;
        TileFailureSaid.fill(false);  // as at the start of a run
        script->expectMessage(platform::MsgResult::Ok);
        expectNamed(redraw(0), base, row.reason);
        for (int step = 1; step <= 2; ++step)
            EXPECT_EQ(redraw(step), QStringList()) << "pan " << step;
        EXPECT_EQ(TileCacheCount, 0);
        EXPECT_EQ(countColor(kWhite), 300 * 200);
        if (row.lost) {
            // both download modes tried the first tile, and no other was asked
            EXPECT_EQ(TileDlMode, 1);
            EXPECT_LE(service.targets().size(), 3 * 2 * 2);
        }
    }
}

// The photo layers say the standard map's failure, which they fall back
// to; a zoom-18 map whose service cannot be reached says it too, and keeps
// its code.
TEST_F(TileFailures, EachLayerSaysItsFailureOnce)
{
    const struct {
        const char* name;
        std::uint8_t code;
        int status;  // 0: nothing listens on the port
        QString layer;
        QString reason;
    } rows[] = {
        {"photo and map refused", 8, 503, QStringLiteral("std/17"), QStringLiteral("HTTP 503")},
        {"zoom 18 layer stopped", 6, 0, QStringLiteral("std/17"), QStringLiteral("refused")},  // 1000 m: zoom 17
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LocalHttpServer service([status = row.status](const QByteArray&) {
            return LocalHttpServer::Reply{status, "no tile"};
        });
        const QString base = service.base();  // a stopped server has no port
        webServices().tileBase = base;
        if (row.status == 0)
            service.stop();
        setTileCache({});
        TileDlMode = 0;
        TileFailureSaid.fill(false);
        script->expectMessage(platform::MsgResult::Ok);
        expectNamed(redraw(0, row.code), base, row.reason, row.layer);
        EXPECT_EQ(redraw(1, row.code), QStringList());
        EXPECT_EQ(drawLayer(row.code), row.code);
        QCoreApplication::processEvents();
        EXPECT_EQ(TileCacheCount, 0);
        EXPECT_EQ(countColor(kWhite), 300 * 200);
    }
}

// One tile refused among those that come: the map is drawn before the
// missing tile is said, and it is said once.
TEST_F(TileFailures, OneRefusedTileAmongOthersIsSaidOnceOverTheDrawnMap)
{
    server.setHandler([](const QByteArray& target) {
        const TileRequest tile = *tileRequestOf(target);
        if (tile.column == 116423 && tile.row == 51613)
            return LocalHttpServer::Reply{500, "busy"};
        return LocalHttpServer::Reply{200, solidPng(tileColor(tile.column, tile.row)), "image/png"};
    });
    script->expectMessage(platform::MsgResult::Ok);
    const QStringList said = redraw(0);
    expectNamed(said, server.base(), QStringLiteral("HTTP 500 Internal Server Error"));
    EXPECT_TRUE(said.at(0).contains(QStringLiteral("/xyz/std/17/116423/51613.png")));
    EXPECT_FALSE(listed().contains(QStringLiteral("01164230051613.png")));
    EXPECT_EQ(countColor(tileColor(116423, 51613)), 0);
    EXPECT_GT(countColor(tileColor(116424, 51613)) + countColor(tileColor(116422, 51613)), 0);
    // drawn again, the tiles that came are taken from the cache; the one
    // missing is asked for again, and not said again
    server.clearTargets();
    EXPECT_EQ(redraw(0), QStringList());
    EXPECT_EQ(server.targets().size(), 2);  // both download modes for the one tile
}

// A view whose tiles all came from the service in between lets the next
// failure be said again; one drawn from the cache alone does not.
TEST_F(TileFailures, AFailureAfterTilesCameInBetweenIsSaidAgain)
{
    bool failing = true;
    server.setHandler([&failing](const QByteArray& target) {
        const TileRequest tile = *tileRequestOf(target);
        if (failing)
            return LocalHttpServer::Reply{503, "busy"};
        return LocalHttpServer::Reply{200, solidPng(tileColor(tile.column, tile.row)), "image/png"};
    });
    script->expectMessage(platform::MsgResult::Ok);
    expectNamed(redraw(0), server.base(), QStringLiteral("503"));
    EXPECT_EQ(redraw(1), QStringList());

    failing = false;
    EXPECT_EQ(redraw(2), QStringList());
    EXPECT_GT(TileCacheCount, 0);
    EXPECT_FALSE(TileFailureSaid[5]);

    failing = true;
    script->expectMessage(platform::MsgResult::Ok);
    expectNamed(redraw(20), server.base(), QStringLiteral("503"));

    // the cached view again, then a failing one: still said only once
    EXPECT_EQ(redraw(2), QStringList());
    EXPECT_EQ(redraw(40), QStringList());
}

// The service turned on again in the settings dialog (which clears the
// flag): the next failure is said.
TEST_F(TileFailures, AfterTheServiceIsTurnedOnAgainAFailureIsSaidAgain)
{
    const QString base = server.base();  // a stopped server has no port
    server.stop();
    script->expectMessage(platform::MsgResult::Ok);
    expectNamed(redraw(0), base, QStringLiteral("refused"));
    GsiOffline = 1;
    EXPECT_EQ(redraw(1), QStringList());
    GsiOffline = 0;
    TileFailureSaid.fill(false);
    script->expectMessage(platform::MsgResult::Ok);
    expectNamed(redraw(2), base, QStringLiteral("refused"));
}

// ------------------------------------------------ two web layers blended

class BlendedTileFailures : public TileFailures {
protected:
    void SetUp() override
    {
        TileFailures::SetUp();
        installBackgroundCalls();
        ZahyoMax = 2;  // the redraw draws its layers
    }

    /// The full redraw of backgrounds `first` and `second`, blended, in a
    /// view panned `step` tiles' widths east of Tokyo station, then the
    /// event loop. Returns the messages said; none may come before the
    /// redraw has ended.
    QStringList blendedRedraw(int step, std::uint8_t first, std::uint8_t second)
    {
        Haikei1Code = first;
        Haikei2Code = second;
        centreOn(kTokyoLat, kTokyoLon + step * 0.003, 1000.0);
        const std::size_t before = script->records().size();
        render::crtplot(*face);
        EXPECT_EQ(script->records().size(), before) << "said in the middle of the redraw";
        QCoreApplication::processEvents();
        return saidSince(script, before);
    }

    /// The tile requests of `layer` ("std", "seamlessphoto") since the
    /// targets were last cleared.
    int asked(const QString& layer) const
    {
        return static_cast<int>(requestedLayers().filter(QRegularExpression(u'^' + layer + u'/')).size());
    }
};

// The standard map refused, the photo served: four pans say the refused
// layer once, whichever of the two is background 1. The photo's tiles,
// which come at every pan, used to let the refusal be said again each time.
// Once the standard map's own tiles come, its next refusal is said again.
TEST_F(BlendedTileFailures, OneLayerRefusedAndOneServedSayTheRefusalOnceOverFourPans)
{
    bool mapRefused = true;
    server.setHandler([&mapRefused](const QByteArray& target) {
        const TileRequest tile = *tileRequestOf(target);
        if (tile.layer == QStringLiteral("std") && mapRefused)
            return LocalHttpServer::Reply{503, "busy"};
        return LocalHttpServer::Reply{200, solidPng(tileColor(tile.column, tile.row)), "image/png"};
    });
    const struct {
        const char* name;
        std::uint8_t first;
        std::uint8_t second;
    } rows[] = {{"map first", 5, 7}, {"photo first", 7, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mapRefused = true;
        setTileCache({});
        TileDlMode = 0;
        TileFailureSaid.fill(false);
        script->expectMessage(platform::MsgResult::Ok);
        for (int pan = 0; pan < 4; ++pan) {
            SCOPED_TRACE(pan);
            server.clearTargets();
            const QStringList said = blendedRedraw(pan, row.first, row.second);
            EXPECT_GT(asked(QStringLiteral("seamlessphoto")), 0) << "the photo's tiles come at every pan";
            EXPECT_GT(asked(QStringLiteral("std")), 0) << "the refused map is asked again";
            if (pan == 0)
                expectNamed(said, server.base(), QStringLiteral("HTTP 503 Service Unavailable"));
            else
                EXPECT_EQ(said, QStringList());
        }
        // the map's own tiles come: its next refusal is said again
        mapRefused = false;
        EXPECT_EQ(blendedRedraw(4, row.first, row.second), QStringList());
        mapRefused = true;
        script->expectMessage(platform::MsgResult::Ok);
        expectNamed(blendedRedraw(8, row.first, row.second), server.base(), QStringLiteral("503"));
        EXPECT_EQ(blendedRedraw(12, row.first, row.second), QStringList());
    }
}

// Both layers fail, each in its own way: each is said once, with its own
// address and reason, and neither again over the pans that follow. The
// second failure used to go unsaid behind the first.
TEST_F(BlendedTileFailures, EachLayerSaysItsOwnFailureOnce)
{
    server.setHandler([](const QByteArray& target) {
        const TileRequest tile = *tileRequestOf(target);
        LocalHttpServer::Reply reply{503, "busy"};
        if (tile.layer == QStringLiteral("seamlessphoto"))
            reply.close = true;  // the photo's connection is closed unanswered
        return reply;
    });
    script->expectMessage(platform::MsgResult::Ok).expectMessage(platform::MsgResult::Ok);
    const QStringList said = blendedRedraw(0, 5, 7);
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    expectNamed({said.at(0)}, server.base(), QStringLiteral("HTTP 503 Service Unavailable"));
    expectNamed({said.at(1)}, server.base(), QStringLiteral("closed"), QStringLiteral("seamlessphoto/17"));
    for (int pan = 1; pan < 4; ++pan)
        EXPECT_EQ(blendedRedraw(pan, 5, 7), QStringList()) << "pan " << pan;
}

// A tile whose file cannot be written names the file and the reason.
TEST_F(TileFailures, ATileFileThatCannotBeWrittenIsNamedWithTheReason)
{
    const QString folder = WorkFolder;
    WorkFolder = folder + QStringLiteral("/gone");  // a folder that is not there
    script->expectMessage(platform::MsgResult::Ok);
    const QStringList said = redraw(0);
    WorkFolder = folder;
    ASSERT_EQ(said.size(), 1);
    const QStringList lines = said.at(0).split(u'\n');
    ASSERT_EQ(lines.size(), 2) << said.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(folder + QStringLiteral("/gone/"))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(".png に書き込めませんでした"))) << lines.at(0).toStdString();
    EXPECT_FALSE(lines.at(1).isEmpty());
    EXPECT_EQ(TileCacheCount, 0);
}

// ---------------------------------------------- whether the machine is online

int networkLoads = 0;

/// While it lives, loading the network information only counts the loads
/// (and finds no backend), as a system whose network service would keep
/// the caller waiting.
class CountedNetworkLoads {
public:
    CountedNetworkLoads()
        : mPrevious(platform::setNetworkInformationLoader([] {
              ++networkLoads;
              return false;
          }))
    {
        networkLoads = 0;
    }
    ~CountedNetworkLoads() { platform::setNetworkInformationLoader(mPrevious); }
    CountedNetworkLoads(const CountedNetworkLoads&) = delete;
    CountedNetworkLoads& operator=(const CountedNetworkLoads&) = delete;

private:
    platform::NetworkInformationLoader mPrevious;
};

// A redraw never loads the network information, whose backend may keep it
// waiting on the system's network service: tiles were asked for only
// after such a wait. Before the load the machine counts as online; the
// load, made once at start-up, is not made again by a redraw, even when it
// found no backend.
TEST_F(MosaicTest, ARedrawNeverLoadsTheNetworkInformation)
{
    backgroundServices().netState = {};  // the program's own answer
    const CountedNetworkLoads loads;
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    drawLayer(5);
    EXPECT_EQ(networkLoads, 0);
    EXPECT_FALSE(server.targets().isEmpty()) << "not loaded yet: online";

    platform::loadNetworkInformation();
    EXPECT_EQ(networkLoads, 1);
    server.clearTargets();
    setTileCache({});
    drawLayer(5);
    EXPECT_EQ(networkLoads, 1);
    EXPECT_FALSE(server.targets().isEmpty()) << "no backend: online";
}

// ------------------------------------------------------------ download modes

class GetTileTest : public TileFixture {
protected:
    void SetUp() override
    {
        TileFixture::SetUp();
        // A fails once then answers, B answers, C and D never do.
        server.setHandler([this](const QByteArray& target) {
            const int asked = ++askedCount[target];
            const TileRequest tile = *tileRequestOf(target);
            const bool ok = tile.column == 1 ? asked > 1 : tile.column == 2;
            if (!ok)
                return LocalHttpServer::Reply{tile.column == 1 ? 500 : 404, "no"};
            return LocalHttpServer::Reply{200, solidPng(kRed), "image/png"};
        });
    }

    static QString key(long long column) { return tileKeyOf(column, 100); }

    TileFetch get(long long column) { return GetTile(key(column), 17, 0, 5, true); }

    std::map<QByteArray, int> askedCount;
};

TEST_F(GetTileTest, AFailedFileDownloadTriesTheRequestAtOnceWhichStaysUntilAReplyIsNot200)
{
    TileDlMode = 0;
    EXPECT_EQ(get(1).file, QStringLiteral("00000010000100.png"));
    EXPECT_EQ(server.targets().size(), 2) << "the same tile in the second mode";
    EXPECT_EQ(TileDlMode, 1);

    EXPECT_EQ(get(2).file, QStringLiteral("00000020000100.png"));
    EXPECT_EQ(server.targets().size(), 3);
    EXPECT_EQ(TileDlMode, 1);

    EXPECT_EQ(get(3).file, QString());
    EXPECT_EQ(server.targets().size(), 4) << "a reply other than 200 in the second mode is not retried";
    EXPECT_EQ(TileDlMode, 0);

    EXPECT_EQ(get(4).file, QString());
    EXPECT_EQ(server.targets().size(), 6) << "back in the first mode: a failure tries the second";
    EXPECT_EQ(TileDlMode, 0);

    EXPECT_EQ(listed(), (QStringList{QStringLiteral("00000010000100.png"), QStringLiteral("00000020000100.png")}));
}

TEST_F(GetTileTest, AListedTileIsNotFetchedAndAFullListTakesNoMore)
{
    ASSERT_EQ(get(2).file, QStringLiteral("00000020000100.png"));
    server.clearTargets();
    EXPECT_EQ(get(2).file, QStringLiteral("00000020000100.png"));
    EXPECT_TRUE(server.targets().isEmpty());

    TileCacheCount = kTileCacheTop;
    server.setHandler([](const QByteArray&) { return LocalHttpServer::Reply{200, solidPng(kRed), "image/png"}; });
    EXPECT_EQ(get(5).file, QStringLiteral("00000050000100.png")) << "fetched and drawn, not listed";
    EXPECT_EQ(TileCacheCount, kTileCacheTop);
}

// ------------------------------------------------- a redraw while downloading

TEST_F(MosaicTest, ARedrawAskedForWhileTilesDownloadRunsOnceAfterTheRedrawThatDrawsThem)
{
    installBackgroundCalls();
    Haikei1Code = 5;
    ZahyoMax = 2;  // the redraw draws its layers
    centreOn(kTokyoLat, kTokyoLon, 1000.0);
    int mosaics = 0;
    bool inside = false;
    backgroundServices().tileMosaic = [&](render::PlotFace& f, std::uint8_t& code) {
        EXPECT_FALSE(inside) << "a mosaic ran inside another";
        inside = true;
        ++mosaics;
        TileMosaic(f, code);
        inside = false;
    };
    int asks = 0;
    server.setHandler([&](const QByteArray& target) {
        // a click that redraws arrives while the first tiles download
        if (asks++ < 2)
            render::crtplot(*face);
        const TileRequest tile = *tileRequestOf(target);
        return LocalHttpServer::Reply{200, solidPng(tileColor(tile.column, tile.row)), "image/png"};
    });
    render::crtplot(*face);
    EXPECT_EQ(mosaics, 1);
    const qsizetype requests = server.targets().size();
    EXPECT_GT(requests, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(mosaics, 2) << "the redraw asked for twice ran once";
    EXPECT_EQ(server.targets().size(), requests) << "its tiles were cached by then";
    QCoreApplication::processEvents();
    EXPECT_EQ(mosaics, 2);
}

}  // namespace
}  // namespace tavelcor::backgroundtest
