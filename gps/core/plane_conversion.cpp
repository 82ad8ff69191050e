// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "gps/core/plane_conversion.h"

#include "geodesy/plane_rectangular.h"
#include "gps/core/messages.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/numbers.h"

namespace orbela {

double BLtoXY(double latitudeDms10000, double longitudeDms10000, int zone, int flag)
{
    // The message does not stop the conversion: the series below still runs with the unknown zone.
    if (!geodesy::IsKnownZone(zone))
        platform::MsgBox(kMsgZone.toString());
    return geodesy::BLtoXYPacked(latitudeDms10000, longitudeDms10000, zone, flag);
}

QString NmeaToDms(QStringView nmea)
{
    const qsizetype p = nmea.indexOf(QLatin1Char('.'));
    const QStringView whole = p < 0 ? nmea : nmea.left(p);
    const double fraction = p < 0 ? 0.0 : platform::Val(nmea.mid(p, 10));
    // fraction * 60 / 100 turns decimal minutes into seconds packed after the minutes: "3539.1234"
    // gives (3539 + 0.07404) / 100 = 35.3907404.
    const double packed = (platform::Val(whole) + fraction * 60 / 100) / 100;
    return platform::CStr(packed);
}

}  // namespace orbela
