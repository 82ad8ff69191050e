// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/text/file_failure.h"

#include <QFileDevice>
#include <QtGlobal>

#include <cerrno>

#include <unistd.h>

namespace platform {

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
        if (error != EINVAL && error != EROFS && error != ENOSYS && error != EOPNOTSUPP)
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

}  // namespace platform
