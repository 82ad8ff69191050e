// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/staged_folder.h"

#include "platform/core/system/files.h"
#include "platform/core/text/file_failure.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

const QString kPlacePrefix = QStringLiteral(".build-");
const QString kLockSuffix = QStringLiteral(".lock");
constexpr int kNameAttempts = 16;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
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

// Opens the existing lock file at path and locks it without waiting; -1 when
// it is missing, locked by its builder, or gone meanwhile.
int lockExisting(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isMissing(const QString& path)
{
    struct stat info {};
    return ::lstat(native(path).constData(), &info) != 0 && errno == ENOENT;
}

// Gives up the place of a builder: its folder first, then its lock, so that
// a folder of this name never stands without its lock.
void removePlace(const QString& place, const QString& lockPath, int lock)
{
    removeFolderTree(place);
    ::unlink(native(lockPath).constData());
    ::close(lock);
}

}  // namespace

StagedFolder::StagedFolder(const QString& parent)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString id = QString::number(QRandomGenerator::system()->generate64(), 36);
        mPlace = parent + u'/' + kPlacePrefix + id;
        mLockPath = mPlace + kLockSuffix;
        const FileCall creating;
        const int fd = ::open(native(mLockPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            fail(creating.reason());
            return;
        }
        // A sweeper may have taken the new file for one left behind before
        // it was locked: then it is no longer ours, and another name is tried.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd, mLockPath)) {
            ::close(fd);
            continue;
        }
        mContents = mPlace + QStringLiteral("/new");
        const FileCall making;
        if (::mkdir(native(mPlace).constData(), 0700) != 0 || ::mkdir(native(mContents).constData(), 0777) != 0) {
            fail(making.reason());
            removePlace(mPlace, mLockPath, fd);
            return;
        }
        mLock = fd;
        return;
    }
    fail(qt_error_string(EEXIST));
}

StagedFolder::~StagedFolder()
{
    if (mLock >= 0)
        removePlace(mPlace, mLockPath, mLock);
}

bool StagedFolder::fail(const QString& reason)
{
    mFailure = reason.isEmpty() ? qt_error_string(EIO) : reason;
    return false;
}

bool StagedFolder::place(const QString& target)
{
    if (!ready())
        return false;
    const QByteArray built = native(mContents);
    const QByteArray named = native(target);
    // No target yet (or an empty folder): the new folder takes its name.
    {
        const FileCall renaming;
        if (::rename(built.constData(), named.constData()) == 0)
            return true;
        if (errno != ENOTEMPTY && errno != EEXIST)
            return fail(renaming.reason());
    }
    // A target with contents: exchanged in one step; the old contents are
    // now the builder's and go with its place.
    const FileCall exchanging;
    if (::renameat2(AT_FDCWD, built.constData(), AT_FDCWD, named.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return fail(exchanging.reason());
    // A file system that cannot exchange (a network share): the old target
    // steps aside into the builder's place just before the new one takes its
    // name, and comes back if that fails.
    const QByteArray aside = native(mPlace + QStringLiteral("/old"));
    if (const FileCall moving; ::rename(named.constData(), aside.constData()) != 0)
        return fail(moving.reason());
    if (const FileCall moving; ::rename(built.constData(), named.constData()) != 0) {
        const QString reason = moving.reason();
        ::rename(aside.constData(), named.constData());
        return fail(reason);
    }
    return true;
}

void StagedFolder::removeAbandoned(const QString& parent)
{
    const QStringList names = QDir(parent).entryList({kPlacePrefix + u'*'},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QSet<QString> places;
    for (const QString& name : names)
        places.insert(name.endsWith(kLockSuffix) ? name.chopped(kLockSuffix.size()) : name);
    for (const QString& name : places) {
        const QString place = parent + u'/' + name;
        const QString lockPath = place + kLockSuffix;
        // A builder makes its lock before its folder and removes its folder
        // before its lock: a folder without a lock was left behind.
        if (isMissing(lockPath)) {
            removeFolderTree(place);
            continue;
        }
        const int lock = lockExisting(lockPath);
        if (lock >= 0)
            removePlace(place, lockPath, lock);
    }
}

}  // namespace platform
