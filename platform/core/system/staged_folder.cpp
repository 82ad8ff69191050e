// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/staged_folder.h"

#include "platform/core/system/builder_record.h"
#include "platform/core/system/files.h"
#include "platform/core/text/file_failure.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

namespace platform {

namespace {

const QString kPlacePrefix = QStringLiteral(".build-");
const QString kLockSuffix = QStringLiteral(".lock");
// A file a sweep makes for a moment beside the places to read the file
// system's clock.
const QString kClockSuffix = QStringLiteral(".clock");
// Inside a place: the contents being built, a target moved aside (its name
// follows the prefix), and what is being removed.
const QString kContentsName = QStringLiteral("new");
const QString kAsidePrefix = QStringLiteral("old-");
const QString kDiscardName = QStringLiteral("gone");
constexpr int kNameAttempts = 16;
// Rounds of place() against other builders that put their own target in
// between; each round that loses means another complete target came in.
constexpr int kPlaceRounds = 16;
// A place of another machine (or without a readable record of its builder)
// that has not changed for this long by the file system's clock is no
// longer being built: a builder cut off by a slow link or suspended with its
// laptop is still at work long after ten minutes.
constexpr qint64 kElsewhereQuietSecs = 24 * 60 * 60;
// A sweep's clock file is older than this only when its sweep was killed.
constexpr qint64 kClockLeftSecs = 60;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The file system has no locks (network shares without a lock service).
bool noLocksHere(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// The file system cannot exchange two names in one step: network file
// systems refuse it, and an overlay's lower layer answers EXDEV.
bool cannotExchange(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV;
}

// A share's refusal of a rename that need not be about rights: sshfs
// answers EPERM to every failure its server names no reason for, an SMB
// server may answer EACCES.
bool refusedWithoutReason(int error)
{
    return error == EPERM || error == EACCES;
}

// A rename to target failed with `error` because target holds another
// folder with contents. A local disk says so; a network share may only
// refuse the rename (refusedWithoutReason), which counts while a folder
// stands at target. A file there is no held target. errno stays as it was,
// for the caller to name the rename's failure.
bool targetHeld(int error, const QByteArray& target)
{
    if (error == ENOTEMPTY || error == EEXIST)
        return true;
    if (!refusedWithoutReason(error))
        return false;
    const int renameError = errno;
    struct stat info {};
    const bool folderThere = ::lstat(target.constData(), &info) == 0 && S_ISDIR(info.st_mode);
    errno = renameError;
    return folderThere;
}

// True when path still names the file open as fd: a sweeper that found the
// file unlocked may have removed its name in the meantime.
bool stillNamed(int fd, const QString& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(native(path).constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

bool isMissing(const QString& path)
{
    struct stat info {};
    return ::lstat(native(path).constData(), &info) != 0 && errno == ENOENT;
}

// When path last changed, by the file system's clock: 0 when it is gone,
// none when it cannot be looked at (a share that fails now).
std::optional<qint64> changedAt(const QString& path)
{
    struct stat info {};
    if (::lstat(native(path).constData(), &info) == 0)
        return qint64(info.st_mtim.tv_sec);
    return errno == ENOENT ? std::optional<qint64>(0) : std::nullopt;
}

// The time of the newest change of a place: its lock file, its folder and
// everything in it (a file being written changes all along, however long it
// takes); none when any of them cannot be looked at.
std::optional<qint64> newestChange(const QString& place, const QString& lockPath)
{
    std::optional<qint64> newest = 0;
    const auto take = [&newest](const QString& path) {
        const std::optional<qint64> changed = changedAt(path);
        newest = newest && changed ? std::optional(std::max(*newest, *changed)) : std::nullopt;
    };
    take(lockPath);
    take(place);
    QDirIterator inside(place, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (inside.hasNext())
        take(inside.next());
    return newest;
}

// The file system's own time, read once from a file made for it beside the
// places: on a share, file times are the server's, and the sweeping
// machine's clock may be far from it. None when no file can be made there.
class FileSystemClock {
public:
    explicit FileSystemClock(QString parent) : mParent(std::move(parent)) {}
    std::optional<qint64> now()
    {
        if (!mRead) {
            mRead = true;
            mNow = readNow();
        }
        return mNow;
    }

private:
    std::optional<qint64> readNow() const
    {
        const QString id = QString::number(QRandomGenerator::system()->generate64(), 36);
        const QByteArray path = native(mParent + u'/' + kPlacePrefix + id + kClockSuffix);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return std::nullopt;
        struct stat made {};
        const bool known = ::fstat(fd, &made) == 0;
        ::close(fd);
        ::unlink(path.constData());
        return known ? std::optional<qint64>(made.st_mtim.tv_sec) : std::nullopt;
    }

    QString mParent;
    bool mRead = false;
    std::optional<qint64> mNow;
};

// True when `changed` lies `secs` or more back by the file system's clock.
bool quietFor(std::optional<qint64> changed, qint64 secs, FileSystemClock& clock)
{
    if (!changed)
        return false;
    const std::optional<qint64> now = clock.now();
    return now && *now - *changed >= secs;
}

// The record of the builder of a place, from its lock file; none when the
// file cannot be opened (another account's, or gone meanwhile).
std::optional<QByteArray> builderRecord(const QString& lockPath)
{
    QFile lock(lockPath);
    if (!lock.open(QIODevice::ReadOnly))
        return std::nullopt;
    return lock.read(kBuilderRecordLimit);
}

// Whether the builder of a place has ended: one of this machine by its
// process; one of another machine, or one whose record cannot be read (cut
// short, or left by an earlier version), once nothing in its place has
// changed for a day. Never by its lock: on some shares a lock holds only on
// the machine that took it. A lock file that is not ours to read keeps its
// place.
bool builderEnded(const QString& place, const QString& lockPath, FileSystemClock& clock)
{
    const std::optional<QByteArray> record = builderRecord(lockPath);
    if (!record)
        return false;
    switch (judgeBuilder(*record)) {
    case BuilderSeen::AtWork:
        return false;
    case BuilderSeen::Ended:
        return true;
    case BuilderSeen::Unknown:
        break;
    }
    return quietFor(newestChange(place, lockPath), kElsewhereQuietSecs, clock);
}

// Removes a folder of a place by renaming it to the place's discard name
// first, so that a removal cut short never leaves part of it under its own
// name.
bool discard(const QString& place, const QString& folder)
{
    const QString gone = place + u'/' + kDiscardName;
    removeFolderTree(gone);
    if (::rename(native(folder).constData(), native(gone).constData()) != 0 && errno != ENOENT)
        return false;
    return removeFolderTree(gone);
}

// Puts back each target that the builder of place had moved aside while it
// is the only copy, where the target's name is free; any other goes. A
// moved-aside target is the only copy only while the place still holds the
// contents being built: once those have taken the target's name, the old
// target is no copy of anything, and a later builder may have moved the new
// one aside in turn (and been killed there): the old one must not take its
// name then. False when a moved-aside target is still the only copy.
bool settleAside(const QString& place)
{
    if (isMissing(place))
        return true;
    // A place that cannot be read (another account's, or a share that fails
    // now) may hold such a copy: it stays.
    if (!QDir(place).isReadable())
        return false;
    const QString parent = QFileInfo(place).path();
    // Folders of that name only (AllDirs would pass every folder by the
    // filter, and take the contents being built for a target moved aside).
    const QStringList names = QDir(place).entryList({kAsidePrefix + u'*'},
                                                    QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const bool onlyCopies = !isMissing(place + u'/' + kContentsName);
    bool settled = true;
    for (const QString& name : names) {
        const QString aside = place + u'/' + name;
        const QString target = parent + u'/' + name.mid(kAsidePrefix.size());
        const QByteArray named = native(target);
        if (onlyCopies && ::rename(native(aside).constData(), named.constData()) == 0)
            continue;
        const int error = errno;
        settled = (!onlyCopies || targetHeld(error, named)) && discard(place, aside) && settled;
    }
    return settled;
}

// Gives up the place of a builder: its folder first, then its lock, so that
// a folder of this name never stands without its lock. A place that holds
// the only copy of a target it could not put back stays, with its lock file,
// for a later sweep.
void removePlace(const QString& place, const QString& lockPath)
{
    if (settleAside(place)) {
        removeFolderTree(place);
        ::unlink(native(lockPath).constData());
    }
}

}  // namespace

StagedFolder::StagedFolder(const QString& parent)
{
    QString reason;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        if (makePlace(parent, reason))
            return;
        if (!reason.isEmpty()) {
            fail(reason);
            return;
        }
    }
    fail(qt_error_string(EEXIST));
}

// One try at a place of a new name: true when it is made; false with reason
// empty when the name was taken (another name is tried), else with why.
bool StagedFolder::makePlace(const QString& parent, QString& reason)
{
    reason.clear();
    const QString id = QString::number(QRandomGenerator::system()->generate64(), 36);
    mPlace = parent + u'/' + kPlacePrefix + id;
    mLockPath = mPlace + kLockSuffix;
    const FileCall creating;
    const int fd = ::open(native(mLockPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != EEXIST)
            reason = creating.reason();
        return false;
    }
    // Who builds here, before the place is used: until the record is whole,
    // a sweep takes the place for one of an unknown builder, which it leaves
    // alone for a day. So does it when the record cannot be written (a full
    // disk): the build goes on, and meets the full disk where it writes its
    // own files, which names the file.
    const QByteArray record = thisBuilderRecord();
    [[maybe_unused]] const ssize_t recorded = ::write(fd, record.constData(), std::size_t(record.size()));
    const FileCall locking;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            // A sweeper took the new file for one left behind before it was
            // locked: it is the sweeper's to remove, and another name is tried.
            ::close(fd);
            return false;
        }
        if (!noLocksHere(error)) {
            reason = locking.reason();
            ::unlink(native(mLockPath).constData());
            ::close(fd);
            return false;
        }
        // No locks here: the place is built without, and swept by its age.
    } else if (!stillNamed(fd, mLockPath)) {
        // A sweeper removed the file before it was locked: no longer ours.
        ::close(fd);
        return false;
    }
    mContents = mPlace + u'/' + kContentsName;
    const FileCall making;
    if (::mkdir(native(mPlace).constData(), 0700) != 0 || ::mkdir(native(mContents).constData(), 0777) != 0) {
        reason = making.reason();
        if (reason.isEmpty())
            reason = qt_error_string(EIO);
        removePlace(mPlace, mLockPath);
        ::close(fd);
        return false;
    }
    mLock = fd;
    return true;
}

StagedFolder::~StagedFolder()
{
    if (mLock >= 0) {
        removePlace(mPlace, mLockPath);
        ::close(mLock);
    }
}

bool StagedFolder::fail(const QString& reason)
{
    mFailure = reason.isEmpty() ? qt_error_string(EIO) : reason;
    return false;
}

// Where the file system cannot exchange: the old target steps aside into
// this place just before the new one takes its name, and comes back if that
// fails. Again when another builder moved the target aside first, or put a
// complete target in between: it stands whole, and the next round replaces
// it.
StagedFolder::Step StagedFolder::placeAside(const QByteArray& built, const QString& target)
{
    const QString aside = mPlace + u'/' + kAsidePrefix + QFileInfo(target).fileName();
    const QByteArray named = native(target);
    if (!mAside.isEmpty()) {
        // What a round before moved aside is no longer the only copy: the
        // target stands again.
        if (!discard(mPlace, mAside)) {
            fail(qt_error_string(EIO));
            return Step::Failed;
        }
        mAside.clear();
    }
    if (const FileCall moving; ::rename(named.constData(), native(aside).constData()) != 0) {
        if (errno == ENOENT)
            return Step::Again;
        fail(moving.reason());
        return Step::Failed;
    }
    mAside = aside;
    const FileCall renaming;
    if (::rename(built.constData(), named.constData()) == 0) {
        mAside.clear();
        return Step::Placed;
    }
    if (targetHeld(errno, named))
        return Step::Again;
    const QString reason = renaming.reason();
    const FileCall puttingBack;
    if (::rename(native(aside).constData(), named.constData()) == 0 || targetHeld(errno, named)) {
        mAside.clear();
        fail(reason);
    } else {
        fail(reason + QStringLiteral("; ") + puttingBack.reason() + QStringLiteral(": ") + aside);
    }
    return Step::Failed;
}

bool StagedFolder::place(const QString& target)
{
    if (!ready())
        return false;
    const QByteArray built = native(mContents);
    const QByteArray named = native(target);
    // In place once the folder that holds the target has the new name on
    // the disk too.
    const auto placed = [this, &target] {
        const QString why = syncFolderOf(target);
        return why.isEmpty() || fail(why);
    };
    for (int round = 0; round < kPlaceRounds; ++round) {
        // No target yet (or an empty folder): the new folder takes its name.
        const FileCall renaming;
        if (::rename(built.constData(), named.constData()) == 0) {
            // The target stands: what a round before moved aside is no copy
            // of anything now, and goes with the place, never back.
            mAside.clear();
            return placed();
        }
        if (const int error = errno; !targetHeld(error, named)) {
            // Refused without a reason while no folder stands at the name:
            // another builder may have moved the target aside just now. The
            // next round tries again; the last one gives the refusal.
            if (!refusedWithoutReason(error) || round + 1 == kPlaceRounds)
                return fail(renaming.reason());
            continue;
        }
        // A target with contents: exchanged in one step where the file
        // system can; the old contents are then the builder's and go with
        // its place.
        if (mCanExchange) {
            const FileCall exchanging;
            if (::renameat2(AT_FDCWD, built.constData(), AT_FDCWD, named.constData(), RENAME_EXCHANGE) == 0)
                return placed();
            if (!cannotExchange(errno))
                return fail(exchanging.reason());
            mCanExchange = false;
        }
        switch (placeAside(built, target)) {
        case Step::Placed:
            return placed();
        case Step::Failed:
            return false;
        case Step::Again:
            break;
        }
    }
    return fail(qt_error_string(EBUSY));
}

void StagedFolder::removeAbandoned(const QString& parent)
{
    removeAbandoned(parent, QDir(parent).entryList({kPlacePrefix + u'*'},
                                                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

bool StagedFolder::quietAsAnEndedBuilder(const QString& parent, const QString& path)
{
    return unchangedFor(parent, path, kElsewhereQuietSecs);
}

bool StagedFolder::unchangedFor(const QString& parent, const QString& path, qint64 secs)
{
    const std::optional<qint64> changed = changedAt(path);
    if (!changed || *changed == 0)
        return false;
    FileSystemClock clock(parent);
    const qint64 now = clock.now().value_or(QDateTime::currentSecsSinceEpoch());
    return now - *changed >= secs;
}

bool StagedFolder::isPlaceEntry(const QString& name)
{
    return name.startsWith(kPlacePrefix);
}

void StagedFolder::removeAbandoned(const QString& parent, const QStringList& names)
{
    QSet<QString> places;
    FileSystemClock clock(parent);
    for (const QString& name : names) {
        if (!isPlaceEntry(name))
            continue;
        if (name.endsWith(kClockSuffix)) {
            // Left by a sweep killed while it read the clock.
            const QString path = parent + u'/' + name;
            if (quietFor(changedAt(path), kClockLeftSecs, clock))
                ::unlink(native(path).constData());
            continue;
        }
        places.insert(name.endsWith(kLockSuffix) ? name.chopped(kLockSuffix.size()) : name);
    }
    for (const QString& name : places) {
        const QString place = parent + u'/' + name;
        const QString lockPath = place + kLockSuffix;
        // A builder makes its lock before its folder and removes its folder
        // before its lock: a folder without a lock was left behind.
        if (isMissing(lockPath)) {
            if (settleAside(place))
                removeFolderTree(place);
            continue;
        }
        if (builderEnded(place, lockPath, clock))
            removePlace(place, lockPath);
    }
}

}  // namespace platform
