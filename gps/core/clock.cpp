// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "gps/core/clock.h"

#include "gps/core/messages.h"

#include <cmath>
#include <ctime>

namespace orbela {

namespace {

// Nine hours in seconds (32400), the offset that gpsLocalDateTime gives the receiver's UTC instant
// so that it reads as Japanese local time.
constexpr int kJapanOffsetSeconds = 9 * 3600;

// True for empty text, so the callers check the length of six before they rely on this.
bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

QDateTime HostClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

bool HostClock::set(const QDateTime& time)
{
    // An invalid time sets nothing and reports failure at once.
    if (!time.isValid())
        return false;
    const qint64 ms = time.toMSecsSinceEpoch();
    timespec ts{};
    // The epoch milliseconds are split for timespec: 1714608330123 gives 1714608330 s and
    // 123000000 ns.
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

std::optional<QString> clockQuestion(double diffDays)
{
    const QString prefix = kMsgClockPrefix.toString();
    // The tests run from the widest band down, so each difference takes the first band it exceeds:
    // 0.1 day fails the first test and passes the second, giving floor(2.4) + 1 = 3 hours.
    if (diffDays > 1)
        return prefix + QString::number(static_cast<qint64>(std::floor(diffDays)))
               + QStringLiteral("日以上ずれているので調整します");
    if (diffDays > 0.042)
        return prefix + QString::number(static_cast<qint64>(std::floor(diffDays * 24)) + 1)
               + QStringLiteral("時間ずれているので調整します");
    if (diffDays > 0.021)
        return prefix + QStringLiteral("30分以上ずれているので調整します");
    if (diffDays > 0.0007)
        return prefix + QStringLiteral("1分以上ずれているので調整します");
    return std::nullopt;
}

std::optional<QString> gpsDateText(QStringView ddmmyy)
{
    if (ddmmyy.size() != 6 || !allDigits(ddmmyy))
        return std::nullopt;
    // The RMC field is ddmmyy, so its parts are put back as yy, mm, dd: "020524" gives
    // "2024/05/02".
    const QString text = QStringLiteral("20") + ddmmyy.mid(4, 2).toString() + QLatin1Char('/')
                         + ddmmyy.mid(2, 2).toString() + QLatin1Char('/')
                         + ddmmyy.mid(0, 2).toString();
    // Six digits that name no real day, such as "310224", are refused here.
    if (!QDate::fromString(text, QStringLiteral("yyyy/MM/dd")).isValid())
        return std::nullopt;
    return text;
}

std::optional<QDateTime> gpsLocalDateTime(const QString& dateText, QStringView hhmmss)
{
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid() || hhmmss.size() != 6 || !allDigits(hhmmss))
        return std::nullopt;
    // An hour of 24 or more, or minutes or seconds of 60 or more, make an invalid QTime and the
    // next line refuses it.
    const QTime time(hhmmss.mid(0, 2).toInt(), hhmmss.mid(2, 2).toInt(), hhmmss.mid(4, 2).toInt());
    if (!time.isValid())
        return std::nullopt;
    // The receiver's UTC date and time, shown as Japanese local time.
    const QDateTime utc(date, time, Qt::UTC);
    // 2024/05/02 15:30:00 UTC becomes 2024/05/03 00:30:00 at +09:00, the same instant.
    return utc.toOffsetFromUtc(kJapanOffsetSeconds);
}

}  // namespace orbela
