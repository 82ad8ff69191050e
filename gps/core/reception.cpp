// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "gps/core/reception.h"

#include "geodesy/format_fixed.h"
#include "gps/core/messages.h"
#include "gps/core/plane_conversion.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/file_failure.h"
#include "platform/core/text/numbers.h"

#include <limits>

namespace orbela {

namespace {

// Fields 1 to 10 are set to a single space at the start of each receive call and on any other
// communication event.
constexpr int kLastLeadingField = 10;
// nextCaption counts mCaptionStep 1 to 5 and resets it to 0 after step 5, so the caption cycles
// through five steps.
constexpr int kMaxCaptionStep = 4;

QString fixed1(const QString& text, int width)
{
    return QString::fromStdString(geodesy::FormatFixed(platform::Val(text), width, 1));
}

// The zone of the zone field; a text beyond a byte's range is no zone at all
// (the conversion then reports it).
int zoneOf(const QString& zoneText)
{
    return platform::toByteChecked(platform::Val(zoneText)).value_or(0);
}

}  // namespace

int receptionTarget(ReceptionMode mode)
{
    // Continuous returns 0, which control() takes as no count: the watchdog is armed instead of a
    // stop.
    switch (mode) {
    case ReceptionMode::Once: return 1;
    case ReceptionMode::Twice: return 2;
    case ReceptionMode::Ten: return 10;
    case ReceptionMode::Fifty: return 50;
    case ReceptionMode::Continuous: break;
    }
    return 0;
}

Reception::Reception(SystemClock& clock) : mClock(clock) {}

// Element 1 is the start and 2 the end of the last located sentence; any other element gives 0,
// and both give 0 after a scan without GGA.
int Reception::SentencePos(int element) const
{
    if (element == 1)
        return mSentenceStart;
    if (element == 2)
        return mSentenceEnd;
    return 0;
}

void Reception::resetLeadingFields()
{
    for (int f = 1; f <= kLastLeadingField; ++f)
        mField[f] = QStringLiteral(" ");
}

void Reception::otherCommEvent()
{
    resetLeadingFields();
}

QString Reception::nextCaption(const QString& lead)
{
    ++mCaptionStep;
    const QString caption = movingCaption(lead, mCaptionStep);
    if (mCaptionStep > kMaxCaptionStep)
        mCaptionStep = 0;
    return caption;
}

ReceiveOutcome Reception::notReady()
{
    ReceiveOutcome outcome;
    outcome.result = ReceiveResult::NotReady;
    // The not-ready line goes to the log on every such event, and the caption still moves one
    // step.
    mLog.append(kLogNotReady.toString());
    outcome.text7 = kStatusNotReady.toString();
    outcome.caption = nextCaption(kStatusNotReady.toString());
    return outcome;
}

ReceiveResult Reception::checkSentence(QByteArrayView buffer, const ScanOutcome& scan,
                                       QByteArray& sentence)
{
    mSentenceStart = scan.sentenceStart;
    mSentenceEnd = scan.sentenceEnd;
    mGlonassSeen = scan.GlonassSeen;
    mQzssSeen = scan.QzssSeen;
    // mSentenceStart counts from 1, hence the −1; the slice holds mSentenceEnd − mSentenceStart
    // bytes, so start 1 and end 80 give bytes 0 to 78.
    const QByteArrayView located = buffer.sliced(mSentenceStart - 1, mSentenceEnd - mSentenceStart);
    // A sentence without its checksum, cut at the buffer's end or with a
    // wrong one, and one too short to hold every field read, is never used:
    // its fields could be cut or belong to another sentence.
    const auto body = checkedBody(located);
    if (!body)
        return ReceiveResult::Rejected;
    if (storeFields(*body, mField) < sentenceRule(SentenceTag::GGA).minFields)
        return ReceiveResult::Rejected;
    // The kept sentence is "$", the body, "*" and the two checksum digits; any text after the
    // checksum is dropped.
    sentence = located.first(body->size() + 4).toByteArray();
    return ReceiveResult::FixDone;
}

ReceiveOutcome Reception::receive(QByteArrayView buffer, const ReceptionSettings& settings)
{
    resetLeadingFields();
    // The count stops at the largest 32-bit value instead of overflowing, and it rises on every
    // call, including one that brings no fix.
    if (mRecvCount < std::numeric_limits<std::int32_t>::max())
        ++mRecvCount;
    const ScanOutcome scan = GGASEEK(buffer, settings.clockRequested, mScan, mClock, mClockBoxUnticked);
    ReceiveOutcome outcome;
    outcome.untickClockBox = scan.untickClockBox;
    if (scan.result == ScanResult::NoGga) {
        mSentenceStart = mSentenceEnd = 0;
        outcome.result = ReceiveResult::NoGga;
        outcome.endReception = true;
        return outcome;
    }
    if (scan.result == ScanResult::ClockFailed) {
        outcome.result = ReceiveResult::ClockFailed;
        return outcome;
    }
    QByteArray sentence;
    if (checkSentence(buffer, scan, sentence) == ReceiveResult::Rejected) {
        outcome.result = ReceiveResult::Rejected;
        return outcome;
    }
    // Quality is field 7, but more than two satellites in field 8 forces 1 and an empty latitude
    // (field 3) forces 0: quality "0" with "05" satellites goes on as a fix, while quality "6"
    // with "02" waits.
    double q = platform::Val(mField[7]);
    if (platform::Val(mField[8]) > 2)
        q = 1;
    if (mField[3].isEmpty())
        q = 0;
    if (q == 0 || q > 5) {
        ReceiveOutcome waiting = notReady();
        // notReady builds a fresh outcome, so the scan's request to untick the clock box is copied
        // over.
        waiting.untickClockBox = outcome.untickClockBox;
        return waiting;
    }
    outcome.result = ReceiveResult::FixDone;
    outcome.fix = makeFix(sentence, settings);
    outcome.caption = nextCaption(QStringLiteral("衛星") + outcome.fix->satellites);
    mLog.append(outcome.fix->logLine);
    outcome.text7 = outcome.fix->fixText;
    // The fix-shown callback runs before the workbook, point file, track and count steps, with the
    // outcome as it stands then.
    if (mFixShown)
        mFixShown(outcome);
    handOver(*outcome.fix, settings, outcome);
    keep(*outcome.fix, outcome);
    control(settings, outcome);
    return outcome;
}

Fix Reception::makeFix(const QByteArray& sentence, const ReceptionSettings& settings)
{
    Fix fix;
    fix.sentence = sentence;
    fix.latitudeDms = platform::Val(NmeaToDms(mField[3]));
    fix.longitudeDms = platform::Val(NmeaToDms(mField[5]));
    // BLtoXY takes packed d.mmss times 10000, while the geoid look-up takes plain d.mmss, hence
    // the division below.
    const double latitude = fix.latitudeDms * 10000;
    const double longitude = fix.longitudeDms * 10000;
    fix.zone = zoneOf(settings.zoneText);
    fix.x = BLtoXY(latitude, longitude, fix.zone, 0);
    fix.y = BLtoXY(latitude, longitude, fix.zone, 1);
    fix.h = platform::Val(mField[10]);
    if (mGeoid.isAvailable()) {
        fix.geoidHeight = mGeoid.ジオイドget(latitude / 10000, longitude / 10000);
        // Height is field 10 plus field 12 minus the model's geoid height, with no value taken as
        // 0; without a model, field 10 is used alone.
        fix.h = fix.h + platform::Val(mField[12]) - fix.geoidHeight.value_or(0);
    }
    fix.texts = coordinateTexts(fix.x, fix.y, fix.h);
    fix.satellites = satelliteCountText(mField[8]);
    fix.localTime = localTimeText(mField[2]);
    // Field 2 is replaced by the local time so that GpsFixText, which receives mField, sees that
    // text.
    mField[2] = fix.localTime;
    fix.kind = fixKind(mField[7], mGlonassSeen, mQzssSeen);
    fix.logLine = fixLogLine(fix.texts, fix.satellites, fix.localTime, fix.kind);
    fix.fixText = GpsFixText(fix.texts, fix.satellites, fix.localTime, mField);
    return fix;
}

void Reception::handOver(const Fix& fix, const ReceptionSettings& settings, ReceiveOutcome& outcome)
{
    if (settings.workbookLink && mWorkbook) {
        WorkbookFix w;
        w.x = platform::Val(fix.texts.x);
        w.y = platform::Val(fix.texts.y);
        w.h = platform::Val(fix.texts.h);
        w.gps = platform::CByte(platform::Val(mField[8]));
        w.gpsTime = fix.localTime;
        w.status = platform::CByte(platform::Val(mField[7]));
        w.hdop = static_cast<float>(platform::Val(mField[9]));
        w.gioid = static_cast<float>(platform::Val(mField[11]));
        mWorkbook->To_Excel(w);
    }
    // A single point is saved only in Once mode with a point file named; fixed1 rewrites the
    // values with widths 10, 10 and 8.
    if (settings.mode != ReceptionMode::Once || settings.pointFilePath.isEmpty())
        return;
    QString reason;
    const bool saved = mPointFile.SAVEONE(settings.pointFilePath, settings.saveType,
                                          fixed1(fix.texts.x, 10), fixed1(fix.texts.y, 10),
                                          fixed1(fix.texts.h, 8), fix.localTime, &reason);
    if (!saved) {
        platform::MsgBox(platform::failureMessage(kMsgNoFolder.toString(), settings.pointFilePath, reason));
        // The outcome asks the caller to clear the point file path after a failed save.
        outcome.clearPointFilePath = true;
    }
}

void Reception::keep(const Fix& fix, ReceiveOutcome& outcome)
{
    const Track::Added added = mTrack.add(platform::Val(fix.texts.x), platform::Val(fix.texts.y),
                                          static_cast<float>(platform::Val(fix.texts.h)),
                                          fix.localTime);
    // The track file is written only when the track asks for it and a program folder is set; its
    // result goes to the outcome.
    if (added == Track::Added::KeptWriteFile && !mProgramFolder.isEmpty())
        outcome.trackFileWritten = WriteTrackFile(mProgramFolder, mTrack);
}

void Reception::control(const ReceptionSettings& settings, ReceiveOutcome& outcome) const
{
    // In Ten mode, a count of 10 or more sets stopReception.
    const int target = receptionTarget(settings.mode);
    if (target == 0) {
        outcome.armWatchdog = true;
        return;
    }
    // A counted reception ends at the first fix once the count is reached,
    // also when the event that reached it brought no fix.
    outcome.stopReception = mRecvCount >= target;
}

}  // namespace orbela
