// SPDX-License-Identifier: LicenseRef-Tavelcor
// The main window's web commands as a user meets them: the address search
// 住所で地図表示 with the geocoder asking a local server, and the three web-map
// buttons handing their addresses to the desktop's URL opener (faked here).
#include "tests/main/gui/render/view_fixture.h"
#include "tests/support/local_http_server.h"

#include "geodesy/plane_rectangular.h"
#include "main/core/background/web_services.h"
#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"
#include "platform/core/system/documents.h"
#include "platform/core/text/numbers.h"

namespace tavelcor::viewtest {
namespace {

using testing_support::LocalHttpServer;

// Fixture that points the geocoder at a local server and gives the web-map services fixed bases. A
// recording opener collects every URL the buttons open, so nothing reaches the desktop.
class WebCommandsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE(server.isListening());
        // The previous services are copied here and restored in TearDown, so the next test sees
        // the settings as they were.
        saved = webServices();
        webServices().geocodeBase = server.base();
        webServices().webMap1Base = QStringLiteral("https://maps.example");
        webServices().webMap2Base = QStringLiteral("https://map2.example");
        webServices().timeoutMs = 1000;
    }

    void TearDown() override
    {
        webServices() = saved;
        ViewTest::TearDown();
    }

    void answer(QByteArray body)
    {
        // The body is captured by value, and every request, whatever its target, gets a 200 reply
        // carrying it as XML.
        server.setHandler([body](const QByteArray&) { return LocalHttpServer::Reply{200, body, "text/xml"}; });
    }

    /// The view centred on the origin of zone 9 (36°N, 139°50'E), `eastM`
    /// by `northM` metres.
    static void zoneOriginView(double eastM, double northM)
    {
        ZoneNo = 9;
        ViewCX = 0.0;
        ViewCY = 0.0;
        // The spans are crossed over: Y runs east and X runs north, so the east extent goes into
        // ViewSpanY.
        ViewSpanY = eastM;
        ViewSpanX = northM;
    }

    static QString centreText(int which)
    {
        // `which` chooses latitude (0) or longitude (1) of the zone origin. The value is scaled
        // down by 10000 and converted with DmsToDeg, giving the trimmed decimal text that the URLs
        // are expected to carry.
        return platform::Str(geodesy::DmsToDeg(geodesy::XYtoBL(0.0, 0.0, 9, which) / 10000.0)).trimmed();
    }

    LocalHttpServer server;
    WebServices saved;
    platform::RecordingUrlOpener opener;
    // This is declared after `opener`, so it is destroyed first and the recorder stays installed
    // for the whole test.
    platform::ScopedUrlOpener openerScope{opener};
};

TEST_F(WebCommandsTest, AnAddressFoundByTheServiceCentresTheView)
{
    // The found latitude and longitude are projected into this zone, so the expected centre below
    // uses zone 9 as well.
    ZoneNo = 9;
    answer("<result><coordinate><lat>35.6812</lat><lng>139.7671</lng></coordinate></result>");
    Plot& w = shownPlot();
    script().expectInput(QStringLiteral("東京駅"), QStringLiteral("住所、またはランドマークを入力してください"));
    click(w.Command27);
    // The typed address arrives as the `q` parameter in percent-encoded UTF-8.
    EXPECT_EQ(server.targets(), QList<QByteArray>{"/api/?q=%E6%9D%B1%E4%BA%AC%E9%A7%85"});
    // The expected centre goes through float, the precision the view centre is compared at.
    const auto x = static_cast<float>(geodesy::BLtoXY(356812.0, 1397671.0, 9, 0));
    const auto y = static_cast<float>(geodesy::BLtoXY(356812.0, 1397671.0, 9, 1));
    EXPECT_DOUBLE_EQ(ViewCX, static_cast<double>(x));
    EXPECT_DOUBLE_EQ(ViewCY, static_cast<double>(y));
    // Exactly one full redraw follows a successful centring.
    EXPECT_EQ(redraws, 1);
}

TEST_F(WebCommandsTest, AReplyWithoutTheTagsSaysTheAddressIsNotFound)
{
    answer("<result><error>001</error></result>");
    Plot& w = shownPlot();
    script().expectInput(QStringLiteral("どこにもない町"));
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("住所が見つかりません"));
    click(w.Command27);
    // An unmatched reply leaves the centre at the site origin and triggers no redraw.
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
    EXPECT_EQ(redraws, 0);
}

TEST_F(WebCommandsTest, AFailedRequestDoesNothing)
{
    server.stop();
    Plot& w = shownPlot();
    script().expectInput(QStringLiteral("東京駅"));
    click(w.Command27);  // no message: the scripted prompter fails the test on one
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
    EXPECT_EQ(redraws, 0);
}

TEST_F(WebCommandsTest, TheMapButtonOpensTheViewWithTheEastSpanFirst)
{
    Plot& w = shownPlot();
    // The view is 2000 m east by 1500 m north. In `spn` the larger, east value comes first.
    zoneOriginView(2000.0, 1500.0);
    click(w.Command46);
    const QString ll = centreText(0) + u',' + centreText(1);
    EXPECT_EQ(opener.urls(), QStringList{QStringLiteral("https://maps.example/?ll=") + ll
                                         + QStringLiteral("&spn=.00899,.00674&q=") + ll});
}

TEST_F(WebCommandsTest, TheAerialButtonWidensSmallViewsAndTheMapButtonDoesNot)
{
    Plot& w = shownPlot();
    // In this small view, the aerial link gets a widened span with equal values, while the map
    // link keeps the view's own smaller spans.
    zoneOriginView(120.0, 80.0);
    click(w.Command56);
    click(w.Command46);
    ASSERT_EQ(opener.urls().size(), 2);
    EXPECT_TRUE(opener.urls()[0].contains(QStringLiteral("&t=k&spn=.00089,.00089&q="))) << qPrintable(opener.urls()[0]);
    EXPECT_TRUE(opener.urls()[1].contains(QStringLiteral("&spn=.00053,.00035&q="))) << qPrintable(opener.urls()[1]);
    EXPECT_FALSE(opener.urls()[1].contains(QStringLiteral("&t=k")));
}

TEST_F(WebCommandsTest, TheSecondSitesButtonGivesTheScaleCodeOfTheEastExtent)
{
    Plot& w = shownPlot();
    const struct {
        double east;
        const char* code;
    } rows[] = {{500.0, "2"}, {1000000.0, "16"}};
    for (const auto& row : rows) {
        zoneOriginView(row.east, 100.0);
        click(w.Command58);
        // `last()` checks only the URL opened on this pass of the loop.
        EXPECT_EQ(opener.urls().last(), QStringLiteral("https://map2.example/pl?type=scroll&lat=") + centreText(0)
                                            + QStringLiteral("&lon=") + centreText(1) + QStringLiteral("&sc=")
                                            + QString::fromLatin1(row.code)
                                            + QStringLiteral("&mode=map&pointer=on&datum=wgs"));
    }
}

}  // namespace
}  // namespace tavelcor::viewtest
