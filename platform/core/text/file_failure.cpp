// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/text/file_failure.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The file system cannot sync this file, or not this way: no failure of the
// data, which went the way the file system keeps it.
bool cannotSyncHere(int error)
{
    return error == EINVAL || error == EROFS || error == ENOSYS || error == EOPNOTSUPP;
}

}  // namespace

FileCall::FileCall()
{
    errno = 0;
}

QString FileCall::reason() const
{
    const int error = errno;
    return error != 0 ? qt_error_string(error) : QString();
}

QString FileCall::reason(const QFileDevice& file) const
{
    const QString text = reason();
    return text.isEmpty() ? file.errorString() : text;
}

QString finishWriting(QFileDevice& file)
{
    if (const FileCall flushing; !file.flush())
        return flushing.reason(file);
    const int fd = file.handle();
    if (fd < 0)
        return qt_error_string(EBADF);
    if (const FileCall syncing; ::fdatasync(fd) != 0) {
        const int error = errno;
        if (!cannotSyncHere(error))
            return syncing.reason();
    }
    // The file stays open for its owner; a second descriptor of it is
    // closed instead, which reports what a close of the file would (the
    // system flushes a network file at every close of any of its
    // descriptors).
    const int second = ::dup(fd);
    if (second < 0)
        return qt_error_string(errno);
    if (const FileCall closing; ::close(second) != 0 && errno != EINTR)
        return closing.reason();
    return {};
}

QString syncFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // A folder this account may write into but not read cannot be opened
    // for the sync: its entries stay where the file system keeps them.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error == 0 || cannotSyncHere(error) ? QString() : qt_error_string(error);
}

QString failureMessage(QString firstLine, const QString& path, const QString& reason)
{
    for (const QString& detail : {path, reason}) {
        if (!detail.isEmpty())
            firstLine += u'\n' + detail;
    }
    return firstLine;
}

}  // namespace platform
