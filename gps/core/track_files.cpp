// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "gps/core/track_files.h"

#include "platform/core/text/numbers.h"
#include "platform/core/text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>

namespace orbela {

namespace {

// Track files cycle through the numbers 1 to 10.
constexpr int kRingSize = 10;

QString shortDouble(double value) { return platform::Str(value); }
QString shortSingle(float value) { return platform::StrSingle(value); }

// Every blank is removed from the record, including any inside the time text.
QString noBlanks(QString line) { return line.remove(QLatin1Char(' ')); }

void appendPointRecords(QStringList& lines, const Track& track)
{
    // One A01 record per kept point, numbered from 1, holding time, X, Y and height.
    for (int i = 1; i <= track.TrackCount(); ++i)
        lines << noBlanks(QStringLiteral("A01,") + QString::number(i) + QLatin1Char(',')
                          + track.TrackTime(i) + QLatin1Char(',') + shortDouble(track.TrackX(i))
                          + QLatin1Char(',') + shortDouble(track.TrackY(i)) + QLatin1Char(',')
                          + shortSingle(track.TrackH(i)) + QLatin1Char(','));
}

void appendRoute(QStringList& lines, const Track& track)
{
    // The route lists the same point numbers with their times, between D00 and D99.
    lines << QStringLiteral("D00,1,ルート,2,");
    for (int i = 1; i <= track.TrackCount(); ++i)
        lines << noBlanks(QStringLiteral("B01,") + QString::number(i) + QLatin1Char(',')
                          + track.TrackTime(i));
    lines << QStringLiteral("D99,") << QStringLiteral("Z00,,");
}

// Sets *reason when the caller asked for it; false.
bool failed(QString* reason, const QString& why)
{
    if (reason != nullptr)
        *reason = why;
    return false;
}

bool writeLines(const QString& path, const QStringList& lines, QString* reason = nullptr)
{
    // An empty path fails with the text for a missing file, before any open is tried.
    if (path.isEmpty())
        return failed(reason, qt_error_string(ENOENT));
    platform::TextFileWriter writer(path);
    if (!writer.isOpen())
        return failed(reason, writer.errorString());
    for (const QString& line : lines)
        writer.writeLine(line);
    // A commit that fails also fails the write, with the writer's error text.
    if (!writer.commit())
        return failed(reason, writer.errorString());
    return true;
}

}  // namespace

QStringList trackSimaLines(const Track& track)
{
    // SIMA header records are written before the point block, even when the track is empty.
    QStringList lines{QStringLiteral("Z00,,"), QStringLiteral("G00,01,"), QStringLiteral("A00,")};
    appendPointRecords(lines, track);
    lines << QStringLiteral("A99,") << QStringLiteral("Z00,,");
    // A route is added only when the track has at least two points.
    if (track.TrackCount() > 1)
        appendRoute(lines, track);
    return lines;
}

QStringList trackSaveLines(const Track& track, SaveType type)
{
    if (type == SaveType::Sima)
        return trackSimaLines(track);
    QStringList lines;
    // Type1 writes "number,X,Y,,20" and Type2 writes "X,Y,time", each without blanks.
    for (int i = 1; i <= track.TrackCount(); ++i) {
        const QString x = platform::CStr(track.TrackX(i));
        const QString y = platform::CStr(track.TrackY(i));
        if (type == SaveType::Type1)
            lines << noBlanks(QString::number(i) + QLatin1Char(',') + x + QLatin1Char(',') + y
                              + QStringLiteral(",,20"));
        else
            lines << noBlanks(x + QLatin1Char(',') + y + QLatin1Char(',') + track.TrackTime(i));
    }
    return lines;
}

QString trackFilePath(const QString& folder, int n)
{
    return QDir(folder).filePath(QStringLiteral("ORBELATMP%1.SIM").arg(n));
}

int nextTrackFileNumber(const QString& folder)
{
    // The first missing number from 1 to 10 is chosen; when all ten exist, number 1 is reused.
    for (int n = 1; n <= kRingSize; ++n)
        if (!QFileInfo::exists(trackFilePath(folder, n)))
            return n;
    return 1;
}

QString WriteTrackFile(const QString& folder, const Track& track)
{
    const int n = nextTrackFileNumber(folder);
    // Removing file n+1 leaves a gap for the next write: with files 1 to 5 present, 6 is written
    // and 7 is removed, so the next write uses 7.
    QFile::remove(trackFilePath(folder, n + 1));
    const QString path = trackFilePath(folder, n);
    // An empty path reports that the file could not be written.
    return writeLines(path, trackSimaLines(track)) ? path : QString();
}

bool saveTrack(const QString& path, const Track& track, SaveType type, QString* reason)
{
    return writeLines(path, trackSaveLines(track, type), reason);
}

QStringList PointFile::lines(std::int32_t n, SaveType type, const QString& sx, const QString& sy,
                             const QString& sh, const QString& time)
{
    const QString number = QString::number(n);
    const QChar c = QLatin1Char(',');
    switch (type) {
    case SaveType::Type1:
        // Type1 numbers the point with a leading "G", as in "G5,X,Y,0,20".
        return {noBlanks(QLatin1Char('G') + number + c + sx + c + sy + QStringLiteral(",0,20"))};
    case SaveType::Type2:
        return {noBlanks(sx + c + sy + c + time)};
    case SaveType::Sima:
        break;
    }
    return {QStringLiteral("Z00,,"), QStringLiteral("G00,01,"), QStringLiteral("A00,"),
            noBlanks(QStringLiteral("A01,") + number + c + time + c + sx + c + sy + c + sh + c),
            QStringLiteral("A99,"), QStringLiteral("Z00,,")};
}

bool PointFile::SAVEONE(const QString& path, SaveType type, const QString& sx, const QString& sy,
                        const QString& sh, const QString& time, QString* reason)
{
    // The count is raised only after a successful write, so a failed write reuses the same point
    // number.
    if (!writeLines(path, lines(mCount + 1, type, sx, sy, sh, time), reason))
        return false;
    ++mCount;
    return true;
}

}  // namespace orbela
