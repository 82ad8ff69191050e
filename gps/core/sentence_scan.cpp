// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "gps/core/sentence_scan.h"

#include "gps/core/messages.h"
#include "gps/core/nmea.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/numbers.h"

#include <QList>

#include <cmath>

namespace orbela {

namespace {

// Comma items of an RMC sentence are split from at most this many characters starting at its tag,
// so the date has to lie within that window.
constexpr qsizetype kRmcWindow = 200;
// The GGA time is looked for only within this many characters from the GGA tag.
constexpr qsizetype kGgaClockWindow = 100;
// The search for the next sentence starts this far past the GGA start, so that the GGA's own
// leading character is not found again.
constexpr qsizetype kNextSentenceDistance = 20;
// Converts the millisecond gap between the clocks into days for clockQuestion.
constexpr double kMsPerDay = 86400000.0;

// The first sentence of `tag` when it holds the fields ORBELA reads of it.
qsizetype findUsable(QByteArrayView buffer, SentenceTag tag)
{
    // Gives -1 both when the tag is absent and when its sentence has fewer fields than
    // sentenceRule requires.
    const qsizetype at = findSentence(buffer, tag);
    if (at < 0 || fieldCount(buffer, at) < sentenceRule(tag).minFields)
        return -1;
    return at;
}

// Splits on every comma, so n commas give n+1 items and an empty field gives an empty item; "a,,b"
// gives "a", "", "b".
QList<QByteArrayView> commaItems(QByteArrayView text)
{
    QList<QByteArrayView> items;
    qsizetype begin = 0;
    // Runs one step past the last character so that the text after the final comma is appended
    // too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            items.append(text.sliced(begin, i - begin));
            begin = i + 1;
        }
    }
    return items;
}

// The UTC time hhmmss of the first GGA sentence, for the clock comparison.
std::optional<QString> ggaClockTime(QByteArrayView buffer)
{
    const qsizetype at = findSentence(buffer, SentenceTag::GGA);
    if (at < 0)
        return std::nullopt;
    // The window is cut at the buffer's end when fewer than 100 characters follow the tag.
    const auto items = commaItems(buffer.sliced(at, std::min(kGgaClockWindow, buffer.size() - at)));
    if (items.size() < 2)
        return std::nullopt;
    // Item 1 is the UTC time field; only its first six characters are kept, so "123519.00" gives
    // "123519".
    const QString time = QString::fromLatin1(items[1]).trimmed();
    if (time.size() <= 5)
        return std::nullopt;
    return time.left(6);
}

enum class ClockStep { Done, Failed };

// Compares the computer's clock with the GPS time and offers once to set it.
ClockStep compareClock(QByteArrayView buffer, ScanMemory& memory, SystemClock& clock)
{
    const auto hhmmss = ggaClockTime(buffer);
    if (!hhmmss)
        return ClockStep::Done;
    const auto gpsTime = gpsLocalDateTime(memory.GpsDateText, *hhmmss);
    if (!gpsTime)
        return ClockStep::Done;
    // The GPS time is kept even when no question follows or the user declines.
    memory.GpsDateTime = gpsTime;
    // The absolute gap is used, so either clock may be ahead; a 90-minute gap is 5,400,000 /
    // 86,400,000 = 0.0625 days.
    const double diffDays = std::fabs(double(gpsTime->msecsTo(clock.now()))) / kMsPerDay;
    const auto question = clockQuestion(diffDays);
    if (!question)
        return ClockStep::Done;
    // Declining still counts as Done; only a refused setting of the clock is Failed.
    if (!platform::askYesNo(*question))
        return ClockStep::Done;
    if (clock.set(*gpsTime))
        return ClockStep::Done;
    platform::MsgBox(kMsgClockFailed.toString());
    return ClockStep::Failed;
}

void classifySatellite(double number, Constellations& seen)
{
    // Numbers in neither range, for example 1 to 32, mark nothing.
    if (number >= 193 && number <= 196)
        seen.qzss = true;
    else if (number >= 65 && number <= 96)
        seen.glonass = true;
}

}  // namespace

std::optional<QString> rmcDate(QByteArrayView buffer)
{
    const qsizetype at = findUsable(buffer, SentenceTag::RMC);
    if (at < 0)
        return std::nullopt;
    const auto items = commaItems(buffer.sliced(at, std::min(kRmcWindow, buffer.size() - at)));
    // Item 0 is the tag itself. In "$GPRMC,t,A,lat,N,lon,E,spd,crs,ddmmyy" the "E" is item 6, and
    // item 9 is the date.
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (items[i] != QByteArrayView("E"))
            continue;
        // When the date item lies beyond the window, the search ends with no date instead of
        // looking for a later "E".
        if (i + 3 >= items.size())
            return std::nullopt;
        return gpsDateText(QString::fromLatin1(items[i + 3]));
    }
    return std::nullopt;
}

Constellations scanConstellations(QByteArrayView buffer)
{
    Constellations seen;
    const qsizetype at = findUsable(buffer, SentenceTag::GSA);
    if (at < 0)
        return seen;
    // The first comma follows the tag and the second follows the mode field; the loop starts at
    // the third, whose next characters begin the first satellite number.
    qsizetype comma = buffer.indexOf(',', at);
    comma = buffer.indexOf(',', comma + 1);  // the second comma, after the mode field
    for (comma = buffer.indexOf(',', comma + 1); comma >= 0; comma = buffer.indexOf(',', comma + 1)) {
        // At most three characters are read after each comma, fewer near the buffer's end; for
        // example "65," is taken as 65, a GLONASS number.
        const QString next = QString::fromLatin1(buffer.sliced(comma + 1, std::min<qsizetype>(3, buffer.size() - comma - 1)));
        const double number = platform::Val(next);
        // An empty field ends the reading, since its value is 0.
        if (number == 0)
            break;
        classifySatellite(number, seen);
    }
    return seen;
}

ScanOutcome GGASEEK(QByteArrayView buffer, bool clockRequested, ScanMemory& memory,
                    SystemClock& clock, const std::function<void()>& untickClockBox)
{
    ScanOutcome outcome;
    // A buffer without a usable RMC keeps the date of an earlier buffer.
    if (const auto date = rmcDate(buffer))
        memory.GpsDateText = *date;
    // The year leads the date text "20yy/mm/dd", so the comparison is tried only once a date later
    // than 2016 has been seen.
    if (clockRequested && platform::Val(memory.GpsDateText) > 2016) {
        outcome.untickClockBox = true;
        if (untickClockBox)
            untickClockBox();
        // On a failed setting the scan returns at once, with no constellation marks and both
        // positions 0.
        if (compareClock(buffer, memory, clock) == ClockStep::Failed) {
            outcome.result = ScanResult::ClockFailed;
            return outcome;
        }
    }
    const Constellations seen = scanConstellations(buffer);
    outcome.GlonassSeen = seen.glonass;
    outcome.QzssSeen = seen.qzss;
    const qsizetype start = findSentence(buffer, SentenceTag::GGA);
    if (start < 0) {
        platform::MsgBox(kMsgCheckLine.toString());
        outcome.result = ScanResult::NoGga;
        return outcome;
    }
    // For example, with GGA at index 10 and the next talker start at index 90, the positions are
    // 11 and 91, and the sentence is the 80 characters from position 11.
    const qsizetype next = buffer.indexOf(talkerStart(), start + kNextSentenceDistance);
    outcome.sentenceStart = static_cast<int>(start + 1);
    outcome.sentenceEnd = static_cast<int>(next >= 0 ? next + 1 : buffer.size());
    outcome.result = ScanResult::Located;
    return outcome;
}

}  // namespace orbela
