// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/background/web_requests.h"

#include "main/core/background/web_services.h"
#include "platform/core/net/http_get.h"
#include "platform/core/text/numbers.h"

#include <QUrl>

namespace tavelcor {
namespace {

// Characters read after the colon of an elevation reply and after a tag of
// a geocoding reply.
constexpr qsizetype kElevationField = 10;
constexpr qsizetype kGeocodeField = 20;

QString trimmedNumberText(double value)
{
    return platform::Str(value).trimmed();
}

ElevationResult elevationFailure()
{
    return {QString::number(kElevationFailed), false};
}

// The number after the first `tag`; 0 when the tag is missing or no number
// follows it.
double numberAfterTag(QStringView reply, QStringView tag)
{
    const qsizetype at = reply.indexOf(tag);
    if (at < 0)
        return 0.0;
    // Val reads the leading number of the next 20 characters: "<lat>35.68</lat>" gives 35.68, and
    // text that does not start with a number gives 0.
    return platform::Val(reply.mid(at + tag.size(), kGeocodeField));
}

// UrlEncode has already percent-encoded the query, so parsing the text as encoded keeps %41 as it
// is instead of encoding its % a second time.
QUrl requestUrl(const QString& address)
{
    // The address is already percent-encoded; it goes out as it is.
    return QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
}

platform::HttpOptions requestOptions()
{
    // Read at each request, so services that a test has replaced take effect from the next call.
    return {webServices().timeoutMs};
}

}  // namespace

double ElevationResult::value() const
{
    return platform::Val(text);
}

ElevationResult parseElevationReply(QStringView reply)
{
    const qsizetype colon = reply.indexOf(u':');
    // Without a colon, indexOf gives -1 and the field starts at the first character; for a reply
    // {"elevation":123.4} the field is 123.4}, whose leading number becomes "123.4".
    const QStringView field = reply.mid(colon + 1, kElevationField);
    const std::optional<double> height = platform::leadingNumber(field);
    if (!height)
        return elevationFailure();
    // The height is returned through its trimmed number text, so the text and value() agree.
    return {trimmedNumberText(*height), true};
}

ElevationResult parseElevationReply(QByteArrayView utf8)
{
    return parseElevationReply(QString::fromUtf8(utf8));
}

QString elevationAddress(const QString& base, double lonDeg, double latDeg)
{
    return base + QStringLiteral("/general/dem/scripts/getelevation.php?lon=") + trimmedNumberText(lonDeg)
           + QStringLiteral("&lat=") + trimmedNumberText(latDeg) + QStringLiteral("&outtype=JSON");
}

ElevationResult GetElevation(double lonDeg, double latDeg)
{
    const QString address = elevationAddress(webServices().elevationBase, lonDeg, latDeg);
    const platform::HttpReply reply = platform::httpGet(requestUrl(address), requestOptions());
    // Every way of not getting a status-200 reply, the time-out included, gives the same -9999 as
    // a reply without a height.
    if (!reply.ok())
        return elevationFailure();
    return parseElevationReply(platform::bodyText(reply));
}

QString UrlEncode(const QString& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    // Every byte, ASCII letters included, becomes three characters, which the reservation above
    // allows for exactly: 東 is three UTF-8 bytes and so nine characters.
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += u'%';
        // The high nibble comes first: byte 0xE6 gives E, then 6.
        out += QLatin1Char(kHex[byte >> 4]);
        out += QLatin1Char(kHex[byte & 0x0F]);
    }
    return out;
}

GeocodeAnswer parseGeocodeReply(QStringView reply)
{
    return {numberAfterTag(reply, u"<lat>"), numberAfterTag(reply, u"<lng>")};
}

GeocodeAnswer parseGeocodeReply(QByteArrayView utf8)
{
    return parseGeocodeReply(QString::fromUtf8(utf8));
}

QString geocodeAddress(const QString& base, const QString& place)
{
    return base + QStringLiteral("/api/?q=") + UrlEncode(place);
}

GeocodeAnswer Geocode(const QString& place)
{
    const QString address = geocodeAddress(webServices().geocodeBase, place);
    const platform::HttpReply reply = platform::httpGet(requestUrl(address), requestOptions());
    // Unlike GetElevation, any reply counts whatever its status; only the lack of any reply gives
    // -1, -1.
    if (!reply.replied())
        return {-1.0, -1.0};
    return parseGeocodeReply(platform::bodyText(reply));
}

}  // namespace tavelcor
