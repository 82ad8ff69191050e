// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/abandoned_writes.h"

#include "platform/core/system/drive_type.h"
#include "platform/core/system/files.h"
#include "platform/core/system/staged_folder.h"
#include "platform/core/text/aside_file.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace platform {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// How long a temporary file that no writer of this machine holds locked
// must have stayed unchanged, by the file system's clock, before the sweep
// takes it for a killed writer's. The folder may be shared out from this
// disk (Samba, an NFS server, sshfs): a colleague's save then writes here
// through the server, and its lock lives on the colleague's machine, unseen
// by flock here. A writer at work keeps changing its file's time with every
// write that reaches the disk, and a save of a whole site writes its
// largest file in well under a minute; fifteen minutes leaves room for a
// slow link, a server that stalls and retries, or a client that sends its
// cached writes only when it syncs, and still clears a killed save's file
// at a later save of the same day.
constexpr qint64 kUnlockedQuietSecs = 15 * 60;

enum class Lock {
    Taken,    // no writer of this machine holds the file (the lock is now the sweep's)
    Held,     // a live writer holds it
    Unknown,  // the file system has no locks, or refused this one
};

Lock lockFile(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Lock::Taken;
    return errno == EWOULDBLOCK ? Lock::Held : Lock::Unknown;
}

// Where programs of other machines may write too, and their locks may not
// be seen here: a network share, or a folder whose file system cannot be
// asked.
bool sharedWithOtherMachines(const QString& folder)
{
    const std::optional<int> type = driveType(folder);
    return !type || *type == kDriveNetwork;
}

// Whether the writer of the file at path (open as fd, a regular file) is
// known to have ended; a file found so stays locked by the sweep until it
// is closed. A live writer of this machine holds its lock; one writing
// through a server of this disk, or on a share, may hold it where it is
// not seen, so an unlocked file must also have stayed unchanged: for
// minutes on this machine's disk, for a day where other machines write
// directly or locks are not kept.
class WriterJudge {
public:
    explicit WriterJudge(QString folder) : mFolder(std::move(folder)) {}

    bool ended(int fd, const QString& path)
    {
        switch (lockFile(fd)) {
        case Lock::Held:
            return false;
        case Lock::Taken:
            if (!shared())
                return StagedFolder::unchangedFor(mFolder, path, kUnlockedQuietSecs);
            break;
        case Lock::Unknown:
            break;
        }
        return StagedFolder::quietAsAnEndedBuilder(mFolder, path);
    }

private:
    bool shared()
    {
        if (!mShared)
            mShared = sharedWithOtherMachines(mFolder);
        return *mShared;
    }

    QString mFolder;
    std::optional<bool> mShared;  // asked once, where a file is found
};

}  // namespace

void removeAbandonedWrites(const QString& folder, const std::function<bool(const QString& fileName)>& isTarget)
{
    const QString clean = QDir::cleanPath(folder);
    const std::optional<QStringList> names = listFolderEntries(clean);
    if (!names)
        return;
    WriterJudge judge(clean);
    for (const QString& name : *names) {
        const QString target = asideFileTarget(name);
        if (target.isEmpty() || !isTarget(target))
            continue;
        const QString path = clean + u'/' + name;
        // Open for writing: a network file system takes an exclusive lock
        // only on a file so opened. A link or a pipe of that name is no
        // writer's file.
        const int fd = ::open(native(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && judge.ended(fd, path) && stillNamed(fd, path))
            ::unlink(native(path).constData());
        ::close(fd);
    }
}

}  // namespace platform
