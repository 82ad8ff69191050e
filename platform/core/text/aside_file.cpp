// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/text/aside_file.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

const QString kSuffix = QStringLiteral(".writing");
constexpr qsizetype kRandomLength = 12;
constexpr char kRandomLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kNameAttempts = 16;
// Links a target goes through before it counts as a loop (as QSaveFile).
constexpr int kLinkDepth = 128;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The file that path names once its links are followed, as far as they
// lead: a link whose file does not exist yet is written as that file.
QString resolvedTarget(const QString& path)
{
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    for (int depth = 0; depth < kLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// A hidden name beside target that no file has yet, with high likelihood.
QString temporaryName(const QString& target)
{
    QString letters(kRandomLength, Qt::Uninitialized);
    for (QChar& letter : letters)
        letter = QLatin1Char(kRandomLetters[QRandomGenerator::system()->bounded(int(sizeof kRandomLetters - 1))]);
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + u'.' + letters + kSuffix;
}

// A file open as fd can be given a name through /proc (linkat): where
// /proc is not mounted, an unnamed file could never be put in place.
QByteArray procPathOf(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

bool procFdsVisible()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

}  // namespace

AsideFile::AsideFile(const QString& path) : mTarget(resolvedTarget(path))
{
    if (path.isEmpty()) {
        fail(ENOENT);
        return;
    }
    struct stat existing {};
    const bool exists = ::stat(native(mTarget).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        fail(EISDIR);
        return;
    }
    if (exists && ::access(native(mTarget).constData(), W_OK) != 0) {
        fail(errno);
        return;
    }
    // Until it has the target's permissions, nobody else may read it.
    const unsigned mode = exists ? 0600 : 0666;
    if (!makeUnnamed(folderOf(mTarget), mode) && !makeNamed(mode))
        return;
    // A file system that keeps no permissions refuses; the file is then as
    // that file system makes every file.
    if (exists) {
        [[maybe_unused]] const int kept = ::fchmod(mFd, existing.st_mode & 0777);
    }
    if (!mDevice.open(mFd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        mFailure = mDevice.errorString();
        discard();
    }
}

AsideFile::~AsideFile()
{
    discard();
}

// A file without a name in folder, locked: nobody can see it before the
// commit names it. False where the file system cannot make one (a network
// share, FAT): a named file is made instead, which reports the failure of
// a folder that is missing or read-only in its own words.
bool AsideFile::makeUnnamed(const QString& folder, unsigned mode)
{
    if (!procFdsVisible())
        return false;
    const int fd = ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode_t(mode));
    if (fd < 0)
        return false;
    // Locked before it can have a name; without locks it is written as is.
    [[maybe_unused]] const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
    mFd = fd;
    return true;
}

// A file of a hidden name of its own beside the target, locked before it
// is used; a name that a sweep took for one left behind before the lock
// came is given up and another one made.
bool AsideFile::makeNamed(unsigned mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = temporaryName(mTarget);
        const int fd = ::open(native(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                // A sweep holds it: it is given up before the sweep decides.
                if (stillNamed(fd, name))
                    ::unlink(native(name).constData());
                ::close(fd);
                continue;
            }
            // No locks here (a share without a lock service): written
            // unlocked, and judged by its age.
        } else if (!stillNamed(fd, name)) {
            // A sweep removed it before it was locked.
            ::close(fd);
            continue;
        }
        mFd = fd;
        mTemporary = name;
        return true;
    }
    return fail(EEXIST);
}

void AsideFile::discard()
{
    if (mFd < 0)
        return;
    mDevice.close();
    removeTemporary();
    closeFile();
}

bool AsideFile::commit()
{
    if (mFd < 0)
        return mFailure.isEmpty() ? fail(EBADF) : false;
    // Everything is written out: the file keeps its descriptor, and its
    // lock, until it has the target's name.
    mDevice.close();
    const bool placed = mTemporary.isEmpty() ? linkIntoPlace() : renameIntoPlace();
    if (!placed)
        removeTemporary();
    closeFile();
    return placed;
}

// The unnamed file takes the target's name: a new target appears whole
// with it; an existing one is replaced by way of a temporary name.
bool AsideFile::linkIntoPlace()
{
    const QByteArray file = procPathOf(mFd);
    if (::linkat(AT_FDCWD, file.constData(), AT_FDCWD, native(mTarget).constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        return fail(errno);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = temporaryName(mTarget);
        if (::linkat(AT_FDCWD, file.constData(), AT_FDCWD, native(name).constData(), AT_SYMLINK_FOLLOW) == 0) {
            mTemporary = name;
            return renameIntoPlace();
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool AsideFile::renameIntoPlace()
{
    if (::rename(native(mTemporary).constData(), native(mTarget).constData()) != 0)
        return fail(errno);
    mTemporary.clear();
    return true;
}

// The temporary file's name goes, where it still names this writer's file.
void AsideFile::removeTemporary()
{
    if (!mTemporary.isEmpty() && mFd >= 0 && stillNamed(mFd, mTemporary))
        ::unlink(native(mTemporary).constData());
    mTemporary.clear();
}

// The descriptor goes, and the lock with it. What a close reports was
// asked for before the commit (finishWriting), from a second descriptor.
void AsideFile::closeFile()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

bool AsideFile::fail(int error)
{
    mFailure = qt_error_string(error != 0 ? error : EIO);
    return false;
}

bool stillNamed(int fd, const QString& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(native(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QString asideFileTarget(QStringView entryName)
{
    if (!entryName.startsWith(u'.') || !entryName.endsWith(kSuffix))
        return {};
    const QStringView inner = entryName.sliced(1, entryName.size() - 1 - kSuffix.size());
    if (inner.size() < kRandomLength + 2 || inner[inner.size() - kRandomLength - 1] != u'.')
        return {};
    for (const QChar letter : inner.last(kRandomLength)) {
        const char16_t c = letter.unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return {};
    }
    return inner.first(inner.size() - kRandomLength - 1).toString();
}

}  // namespace platform
