// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/text/file_failure.h"

#include <QFileDevice>
#include <QtGlobal>

#include <cerrno>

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

}  // namespace platform
