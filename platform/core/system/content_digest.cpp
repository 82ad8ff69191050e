// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/content_digest.h"

#include "platform/core/system/files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace platform {

QByteArray fileContentDigest(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return kNoFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return {};
    return hash.result().toHex();
}

QByteArray digestWhileStampHolds(const QString& path, const QByteArray& stamp,
                                 const std::function<QByteArray(const QString&)>& digest)
{
    if (fileStamp(path) != stamp)
        return {};
    const QByteArray taken = digest(path);
    return fileStamp(path) == stamp ? taken : QByteArray();
}

QByteArray contentDigest(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto& [name, digest] : files) {
        if (digest.isEmpty())
            return {};
        hash.addData(name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(digest);
        hash.addData(QByteArrayView("\n"));
    }
    return hash.result().toHex();
}

QByteArray folderContentDigest(const QString& folder, const QStringList& names)
{
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : names)
        files.emplace_back(name, fileContentDigest(findFileNoCase(folder, name)));
    return contentDigest(files);
}

}  // namespace platform
