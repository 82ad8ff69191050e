// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/files.h"

#include "platform/core/system/folders.h"
#include "platform/core/text/aside_file.h"
#include "platform/core/text/file_failure.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace platform {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;
constexpr qint64 kCopyChunk = 1 << 20;

QDate dateEpoch()
{
    return QDate(1899, 12, 30);
}

// folder + "/" + name with exactly one "/" between them.
QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name
                                             : folder + QLatin1Char('/') + name;
}

// Copies in into out; false with the reason when a read or write fails.
bool streamCopy(QFile& in, QFileDevice& out, QString& reason)
{
    QByteArray chunk;
    while (!in.atEnd()) {
        const FileCall reading;
        chunk = in.read(kCopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            reason = reading.reason(in);
            return false;
        }
        const FileCall writing;
        if (out.write(chunk) != chunk.size()) {
            reason = writing.reason(out);
            return false;
        }
    }
    return true;
}

// Sets *reason when the caller asked for it.
bool failed(QString* reason, const QString& why)
{
    if (reason != nullptr)
        *reason = why;
    return false;
}

}  // namespace

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool folderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool copyFile(const QString& from, const QString& to, QString* reason)
{
    if (!fileExists(from))
        return failed(reason, qt_error_string(ENOENT));
    if (to.isEmpty() || folderExists(to))
        return failed(reason, qt_error_string(EISDIR));
    QFile in(from);
    if (const FileCall call; !in.open(QIODevice::ReadOnly))
        return failed(reason, call.reason(in));
    AsideFile out(to);
    if (!out.isOpen())
        return failed(reason, out.failure());
    // The last flush of the copy's buffer, the sync or the close may fail
    // (a full disk, a full quota on a share): the writing is finished first,
    // and the copy given up when that fails.
    QString why;
    if (!streamCopy(in, out.device(), why) || !(why = finishWriting(out.device())).isEmpty()) {
        out.discard();
        return failed(reason, why);
    }
    if (!out.commit())
        return failed(reason, out.failure());
    if (why = syncFolderOf(out.target()); !why.isEmpty())
        return failed(reason, why);
    return true;
}

bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* reason)
{
    QString why;
    const bool written = writeFileAtomically(
        path,
        [bytes, &why](QIODevice& out) {
            const FileCall writing;
            if (out.write(bytes.data(), bytes.size()) == bytes.size())
                return true;
            why = writing.reason(static_cast<QFileDevice&>(out));
            return false;
        },
        reason);
    if (!written && reason != nullptr && reason->isEmpty())
        *reason = why;
    return written;
}

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce, QString* reason)
{
    if (path.isEmpty())
        return failed(reason, qt_error_string(ENOENT));
    if (folderExists(path))
        return failed(reason, qt_error_string(EISDIR));
    AsideFile out(path);
    if (!out.isOpen())
        return failed(reason, out.failure());
    // A producer that gives up because a write failed (a full disk) has
    // left the device's error; one that gave up for reasons of its own has
    // none.
    if (const FileCall producing; !produce(out.device())) {
        const QString why = out.device().error() != QFileDevice::NoError ? producing.reason(out.device()) : QString();
        out.discard();
        return failed(reason, why);
    }
    // As in copyFile: a failed last flush, sync or close must not let the
    // file be put in place.
    if (const QString why = finishWriting(out.device()); !why.isEmpty()) {
        out.discard();
        return failed(reason, why);
    }
    if (!out.commit())
        return failed(reason, out.failure());
    if (const QString why = syncFolderOf(out.target()); !why.isEmpty())
        return failed(reason, why);
    return true;
}

bool removeFile(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

bool makeFolder(const QString& path)
{
    return ensureFolder(path);
}

bool removeFolderTree(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == QStringLiteral("/"))
        return false;
    // A link is never followed: removing the tree behind it would empty a
    // folder elsewhere (a link planted in the shared temporary folder could
    // point anywhere). The link itself goes.
    if (QFileInfo(clean).isSymLink())
        return QFile::remove(clean);
    if (!QFileInfo(clean).isDir())
        return !QFileInfo(clean).exists();
    QDir dir(clean);
    return dir.removeRecursively() && !QFileInfo(clean).exists();
}

MoveOutcome moveFolderAsNew(const QString& from, const QString& to, QString* reason)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const auto failed = [reason](const FileCall& call) {
        if (reason != nullptr)
            *reason = call.reason();
        return errno == EEXIST || errno == ENOTEMPTY ? MoveOutcome::Taken : MoveOutcome::Failed;
    };
    // Moved once the folder that holds the new name has it on the disk.
    const auto moved = [&to, reason] {
        const QString why = syncFolderOf(to);
        if (why.isEmpty())
            return MoveOutcome::Moved;
        if (reason != nullptr)
            *reason = why;
        return MoveOutcome::Failed;
    };
    {
        const FileCall moving;
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
            return moved();
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return failed(moving);
    }
    // A file system that cannot refuse to replace in the rename itself (a
    // network share): the name is taken first with a folder of its own, which
    // only one caller can make, and the rename then replaces that empty
    // folder.
    if (const FileCall claiming; ::mkdir(target.constData(), 0700) != 0)
        return failed(claiming);
    if (const FileCall moving; ::rename(source.constData(), target.constData()) != 0) {
        const MoveOutcome outcome = failed(moving);
        ::rmdir(target.constData());
        return outcome == MoveOutcome::Taken ? MoveOutcome::Failed : outcome;
    }
    return moved();
}

std::optional<QDateTime> lastModified(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    return info.lastModified().toLocalTime();
}

QByteArray fileStamp(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    constexpr qint64 kNsPerSec = 1000000000;
    const qint64 ns = qint64(info.st_mtim.tv_sec) * kNsPerSec + qint64(info.st_mtim.tv_nsec);
    return QByteArray::number(ns) + ':' + QByteArray::number(qint64(info.st_size));
}

double toDateDouble(const QDateTime& when)
{
    if (!when.isValid())
        return 0.0;
    const QDateTime local = when.toLocalTime();
    const qint64 days = dateEpoch().daysTo(local.date());
    const double fraction = double(local.time().msecsSinceStartOfDay()) / double(kMsecsPerDay);
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime fromDateDouble(double days)
{
    if (!std::isfinite(days))
        return {};
    const double whole = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - whole) * double(kMsecsPerDay));
    qint64 dayOffset = qint64(whole);
    if (msecs >= kMsecsPerDay) {  // rounding reached the next midnight
        msecs -= kMsecsPerDay;
        dayOffset += days >= 0 ? 1 : -1;
    }
    const QDate date = dateEpoch().addDays(dayOffset);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

std::optional<double> lastModifiedDateDouble(const QString& path)
{
    const std::optional<QDateTime> when = lastModified(path);
    if (!when)
        return std::nullopt;
    return toDateDouble(*when);
}

QStringList listFiles(const QString& folder)
{
    QStringList names;
    if (!folderExists(folder))
        return names;
    const QDir dir(folder);
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
}

std::optional<QStringList> listFolderEntries(const QString& folder)
{
    DIR* opened = ::opendir(QFile::encodeName(folder).constData());
    if (opened == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR)
            return QStringList();
        return std::nullopt;
    }
    QStringList names;
    errno = 0;
    while (const dirent* entry = ::readdir(opened)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QStringLiteral(".") && name != QStringLiteral(".."))
            names << name;
        errno = 0;
    }
    const bool whole = errno == 0;
    ::closedir(opened);
    return whole ? std::optional(names) : std::nullopt;
}

bool isBareFileName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

QString findFileNoCase(const QString& folder, const QString& name)
{
    const QString designed = joined(folder, name);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || fileExists(designed))
        return designed;
    QString best;
    QDirIterator it(folder.isEmpty() ? QStringLiteral(".") : folder,
                    QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString candidate = it.fileName();
        if (candidate.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (best.isEmpty() || candidate < best)
            best = candidate;
    }
    return best.isEmpty() ? designed : joined(folder, best);
}

std::optional<FilePlace> placeOf(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (info.exists()) {
        const QFileInfo real(info.canonicalFilePath());
        return FilePlace{real.absolutePath(), real.fileName()};
    }
    // The folder as spelt, not cleaned: "lnk/.." is the link's parent as the
    // system resolves it, which QFileInfo::absolutePath() would drop.
    const QString spelt = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    const qsizetype slash = spelt.lastIndexOf(QLatin1Char('/'));
    const QString folder = QFileInfo(slash == 0 ? QStringLiteral("/") : spelt.left(slash)).canonicalFilePath();
    if (folder.isEmpty())
        return std::nullopt;
    return FilePlace{folder, spelt.mid(slash + 1)};
}

QString sameFileKey(const QString& path)
{
    const std::optional<FilePlace> place = placeOf(path);
    if (!place)
        return {};
    return joined(place->folder, place->name.toCaseFolded());
}

bool isSameFile(const QString& path, const QString& other)
{
    const QString key = sameFileKey(path);
    return !key.isEmpty() && key == sameFileKey(other);
}

}  // namespace platform
