// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the web look-ups read from their replies and send in their
// addresses: the elevation reply (a reply without a height is a failure,
// never 0 m), the query form of a text, the geocoding reply, the web-map
// addresses, and the service addresses from the environment.
#include "geodesy/plane_rectangular.h"
#include "main/core/background/web_maps.h"
#include "main/core/background/web_requests.h"
#include "main/core/background/web_services.h"
#include "main/core/state/tables.h"
#include "platform/core/text/numbers.h"

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

// Each row shows how the text is formed: it is the number after the first colon, read from at most
// 10 characters, with blanks dropped and a leading zero dropped (0.5 gives ".5"). A reply with no
// colon, such as "42.5", is read whole.
TEST(ElevationReply, GivesTheTrimmedNumberTextAfterTheFirstColon)
{
    const struct {
        const char* reply;
        const char* text;
    } rows[] = {
        {R"({"elevation":123.4,"hsrc":"5m（レーザ）"})", "123.4"},
        {R"({"elevation":0.5,"hsrc":"5m"})", ".5"},
        {R"({"elevation":-1.25,"hsrc":"5m"})", "-1.25"},
        {R"({"elevation":0,"hsrc":"5m"})", "0"},
        {R"({"elevation": 12,"hsrc":"10m"})", "12"},
        // 10 characters after the colon: "1234.56789" of "1234.567891"
        {R"({"elevation":1234.567891,"hsrc":"5m"})", "1234.56789"},
        {"42.5", "42.5"},
    };
    for (const auto& row : rows) {
        const ElevationResult result = parseElevationReply(QString::fromUtf8(row.reply));
        EXPECT_TRUE(result.ok) << row.reply;
        EXPECT_EQ(result.text, QString::fromLatin1(row.text)) << row.reply;
    }
}

// The service answers "-----" for a point without height; an error page
// holds no number after its colon either. Both are failures, not 0 m.
TEST(ElevationReply, AReplyWithoutANumberIsAFailureNotZeroMetres)
{
    // The failures, in order: a height of "-----", an error page whose colon is followed by " x",
    // an empty reply, no colon, nothing after the colon, and letters after it. Each must end in
    // the same failed result.
    for (const char* reply : {R"({"elevation":"-----","hsrc":"-----"})", "<html><head><title>Error: x</title>",
                              "", "no colon at all", "{\"elevation\":", "{\"elevation\":abc}"}) {
        const ElevationResult result = parseElevationReply(QString::fromUtf8(reply));
        EXPECT_FALSE(result.ok) << reply;
        EXPECT_EQ(result.text, QStringLiteral("-9999")) << reply;
        // value() of a failed result is the same -9999 that its text holds.
        EXPECT_EQ(result.value(), -9999.0) << reply;
    }
}

TEST(ElevationReply, ReadsTheSameFromUtf8Bytes)
{
    // The byte overload decodes UTF-8 and must give the same text as the QString form.
    EXPECT_EQ(parseElevationReply(QByteArrayView("{\"elevation\":7.25}")).text, QStringLiteral("7.25"));
}

// The base is followed by the fixed path, with longitude before latitude. Degrees lose their
// leading zero here too: 0.5 gives "lon=.5" and -0.25 gives "lat=-.25".
TEST(ElevationAddress, CarriesTheTrimmedDegreesAndTheJsonKey)
{
    EXPECT_EQ(elevationAddress(QStringLiteral("http://h:1"), 139.7671, 35.6812),
              QStringLiteral("http://h:1/general/dem/scripts/getelevation.php?lon=139.7671&lat=35.6812&outtype=JSON"));
    EXPECT_EQ(elevationAddress(QStringLiteral("http://h"), 0.5, -0.25),
              QStringLiteral("http://h/general/dem/scripts/getelevation.php?lon=.5&lat=-.25&outtype=JSON"));
}

// Every byte is encoded, letters and digits included ("A1" gives "%41%31"). A multi-byte character
// gives one %XX per UTF-8 byte, so the three kanji give nine.
TEST(UrlEncode, WritesEveryUtf8ByteAsPercentAndTwoUpperCaseDigits)
{
    const struct {
        QString text;
        const char* encoded;
    } rows[] = {
        {QStringLiteral("東京駅"), "%E6%9D%B1%E4%BA%AC%E9%A7%85"},
        {QStringLiteral("\t"), "%09"},
        {QStringLiteral("A1"), "%41%31"},
        {QStringLiteral(" &=?"), "%20%26%3D%3F"},
        {QString(), ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(UrlEncode(row.text), QString::fromLatin1(row.encoded)) << row.encoded;
    // Empty text leaves the query empty, but the "?q=" is still written after the base.
    EXPECT_EQ(geocodeAddress(QStringLiteral("http://g"), QString()), QStringLiteral("http://g/api/?q="));
}

// Only the first <lat> and the first <lng> count. Each number is read from at most 20 characters
// after its tag. A missing tag, or a tag without a number, gives 0 for that coordinate alone, as
// the "only the latitude" row shows.
TEST(GeocodeReply, ReadsTheNumbersAfterTheTags)
{
    const struct {
        const char* name;
        const char* reply;
        double lat;
        double lng;
    } rows[] = {
        {"found", "<result><coordinate><lat>35.6812</lat><lng>139.7671</lng></coordinate></result>", 35.6812,
         139.7671},
        {"no tags", "<result><error>001</error></result>", 0.0, 0.0},
        {"error page without tags", "<h1>404 Not Found</h1>", 0.0, 0.0},
        {"tag without a number", "<lat>abc</lat><lng>-</lng>", 0.0, 0.0},
        {"only the latitude", "<lat>35.5</lat>", 35.5, 0.0},
        // 20 characters after the tag: "35.12345678901234567" of "35.1234567890123456789"
        {"cut to 20 characters", "<lat>35.1234567890123456789</lat><lng>1</lng>", 35.12345678901234567, 1.0},
        {"first tag counts", "<lat>1</lat><lng>2</lng><lat>3</lat>", 1.0, 2.0},
    };
    for (const auto& row : rows) {
        const GeocodeAnswer answer = parseGeocodeReply(QString::fromUtf8(row.reply));
        EXPECT_DOUBLE_EQ(answer.latitude, row.lat) << row.name;
        EXPECT_DOUBLE_EQ(answer.longitude, row.lng) << row.name;
    }
    // Characters after the number are ignored: "2.5x" reads as 2.5. No closing tag is needed.
    EXPECT_DOUBLE_EQ(parseGeocodeReply(QByteArrayView("<lat>1.5x<lng>2.5x")).longitude, 2.5);
}

// Tables are reset, zone 9 is chosen and the view centre is put at plot (0, 0). The map addresses
// therefore describe the zone's own origin.
class WebMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        allocateTables();
        resetTables();
        ZoneNo = 9;
        // the origin of zone 9: 36°N, 139°50'E
        ViewCX = 0.0;
        ViewCY = 0.0;
    }

    // The east extent goes into ViewSpanY and the north extent into ViewSpanX, so Y is east and X
    // is north in these tables.
    static void view(double eastM, double northM)
    {
        ViewSpanY = eastM;
        ViewSpanX = northM;
    }

    // The centre's degrees as the addresses write them.
    static QString degrees(int which)
    {
        // XYtoBL's result is scaled by 1/10000 before DmsToDeg turns it into decimal degrees.
        // Argument 0 gives latitude and 1 gives longitude, as the "36...,139..." check below
        // shows.
        return platform::Str(geodesy::DmsToDeg(geodesy::XYtoBL(0.0, 0.0, 9, which) / 10000.0)).trimmed();
    }
};

// The spans are cut, not rounded. A 200 m extent has a half of 100 m, whose angle begins
// 0.00089..., and it gives 0.00089 rather than 0.00090. An extent of 0 gives 0.
TEST_F(WebMapTest, SpansAreHalfTheExtentsAsAnglesCutToFiveDecimals)
{
    const struct {
        double extent;
        float span;
    } rows[] = {{2000.0, 0.00899F}, {1500.0, 0.00674F}, {200.0, 0.00089F}, {0.0, 0.0F}, {100000.0, 0.44973F}};
    for (const auto& row : rows)
        EXPECT_EQ(webMapSpan(row.extent), row.span) << row.extent;
}

// With 2000 m east and 1500 m north, spn reads ".00899,.00674": the east span first, with no
// leading zero. The query repeats the same ll.
TEST_F(WebMapTest, TheMapAddressGivesTheEastSpanFirst)
{
    view(2000.0, 1500.0);
    const QString ll = degrees(0) + u',' + degrees(1);
    EXPECT_TRUE(ll.startsWith(QStringLiteral("36.0000001,139.83333")));
    EXPECT_EQ(googleMapAddress(), QStringLiteral("/?ll=") + ll + QStringLiteral("&spn=.00899,.00674&q=") + ll);
}

// The aerial view raises each extent below 200 m to 200 m on its own. At 120 by 80 both become
// .00089, while the map keeps .00053,.00035. At 300 by 80 only the north extent is raised.
TEST_F(WebMapTest, TheAerialViewWidensExtentsBelow200mAndTheMapDoesNot)
{
    view(120.0, 80.0);
    EXPECT_TRUE(googleOrthoAddress().contains(QStringLiteral("&t=k&spn=.00089,.00089&q=")))
        << qPrintable(googleOrthoAddress());
    EXPECT_TRUE(googleMapAddress().contains(QStringLiteral("&spn=.00053,.00035&q=")))
        << qPrintable(googleMapAddress());
    view(300.0, 80.0);
    EXPECT_TRUE(googleOrthoAddress().contains(QStringLiteral("&t=k&spn=.00134,.00089&q=")));
}

// Each row's extent is the lowest that gets its code, so 499.9 gives 1 and 500 gives 2. From
// 1,000,000 m up the code stays 16.
TEST_F(WebMapTest, TheSecondSiteGetsTheScaleCodeOfTheEastExtent)
{
    const struct {
        double east;
        const char* code;
    } rows[] = {{499.9, "1"},    {500.0, "2"},     {599.0, "2"},     {600.0, "3"},     {700.0, "4"},
                {800.0, "5"},    {999.0, "5"},     {1000.0, "6"},    {1500.0, "7"},    {4000.0, "8"},
                {7500.0, "9"},   {20000.0, "10"},  {35000.0, "11"},  {100000.0, "12"}, {150000.0, "13"},
                {350000.0, "14"}, {700000.0, "15"}, {999999.0, "15"}, {1000000.0, "16"}, {5e6, "16"}};
    for (const auto& row : rows)
        EXPECT_EQ(webMapScaleCode(row.east), QString::fromLatin1(row.code)) << row.east;
    // A 500 m east extent makes sc=2. The address gives latitude, then longitude.
    view(500.0, 100.0);
    EXPECT_EQ(yahooMapAddress(), QStringLiteral("/pl?type=scroll&lat=") + degrees(0) + QStringLiteral("&lon=")
                                     + degrees(1) + QStringLiteral("&sc=2&mode=map&pointer=on&datum=wgs"));
}

// The trailing slash of a base is dropped. An empty variable falls back to the public default
// rather than to an empty base.
TEST(WebServices, PublicDefaultsAreReplacedByTheEnvironment)
{
    const WebServices defaults = publicWebServices();
    EXPECT_EQ(defaults.tileBase, QStringLiteral("https://cyberjapandata.gsi.go.jp"));
    EXPECT_EQ(defaults.elevationBase, QStringLiteral("https://cyberjapandata2.gsi.go.jp"));
    qputenv("TAVELCOR_TILE_BASE", "http://127.0.0.1:8080/");
    qputenv("TAVELCOR_ELEVATION_BASE", "http://e");
    qputenv("TAVELCOR_GEOCODE_BASE", "http://g");
    qputenv("TAVELCOR_WEBMAP1_BASE", "http://m1");
    qputenv("TAVELCOR_WEBMAP2_BASE", "");
    qputenv("TAVELCOR_TERMS_PAGE", "http://t/terms.html");
    const WebServices services = webServicesFromEnvironment();
    EXPECT_EQ(services.tileBase, QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(services.elevationBase, QStringLiteral("http://e"));
    EXPECT_EQ(services.geocodeBase, QStringLiteral("http://g"));
    EXPECT_EQ(services.webMap1Base, QStringLiteral("http://m1"));
    EXPECT_EQ(services.webMap2Base, defaults.webMap2Base) << "an empty value keeps the default";
    EXPECT_EQ(services.termsPage, QStringLiteral("http://t/terms.html"));
    EXPECT_TRUE(defaults.termsPage.startsWith(QStringLiteral("https://www.gsi.go.jp/")));
    // At the end every variable is set to a local port rather than left with this test's values.
    // Later reads of the environment in this process then point at the local host, not at the
    // test's servers or the public ones.
    for (const char* variable : {"TAVELCOR_TILE_BASE", "TAVELCOR_ELEVATION_BASE", "TAVELCOR_GEOCODE_BASE",
                                 "TAVELCOR_WEBMAP1_BASE", "TAVELCOR_WEBMAP2_BASE", "TAVELCOR_TERMS_PAGE"})
        qputenv(variable, "http://127.0.0.1:9");
}

}  // namespace
}  // namespace tavelcor
