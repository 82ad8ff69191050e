// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/drive_type.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <array>
#include <utility>

#include <sys/vfs.h>

namespace platform {

namespace {

// statfs magic numbers (linux/magic.h and the file systems' own headers).
constexpr quint64 kFuseMagic = 0x65735546;

// Looked up in order and the first match wins. Each magic appears only once, so the order of the
// entries does not change the answer.
constexpr std::array<std::pair<quint64, int>, 17> kMagicTable{{
    {0x6969, kDriveNetwork},        // NFS
    {0xFF534D42, kDriveNetwork},    // CIFS
    {0xFE534D42, kDriveNetwork},    // SMB2/SMB3
    {0x517B, kDriveNetwork},        // SMB (old)
    {0x5346414F, kDriveNetwork},    // AFS (OpenAFS)
    {0x6B414653, kDriveNetwork},    // AFS (kernel)
    {0x73757245, kDriveNetwork},    // Coda
    {0x564C, kDriveNetwork},        // NCP
    {0x01021997, kDriveNetwork},    // 9P
    {0x00C36400, kDriveNetwork},    // Ceph
    {0x01161970, kDriveNetwork},    // GFS2
    {0x7461636F, kDriveNetwork},    // OCFS2
    {0x0BD00BD0, kDriveNetwork},    // Lustre
    {0x01021994, kDriveRam},        // tmpfs
    {0x858458F6, kDriveRam},        // ramfs
    {0x9660, kDriveOptical},        // ISO 9660
    {0x15013346, kDriveOptical},    // UDF
}};

// FUSE mount type names, as QStorageInfo reports them, that count as remote. They are compared
// exactly and case-sensitively, so "fuse.SSHFS" gives the fixed code.
constexpr std::array<const char16_t*, 5> kRemoteFuse{
    u"fuse.sshfs", u"fuse.rclone", u"fuse.s3fs", u"fuse.curlftpfs", u"fuse.gvfsd-fuse",
};

}  // namespace

int driveTypeOfFileSystem(quint64 magic, QStringView typeName)
{
    for (const auto& [known, code] : kMagicTable) {
        if (known == magic)
            return code;
    }
    // The table has no entry for the FUSE magic, so a FUSE mount reaches this check. An empty or
    // unlisted typeName falls through to fixed.
    if (magic == kFuseMagic) {
        for (const char16_t* remote : kRemoteFuse) {
            if (typeName == QStringView(remote))
                return kDriveNetwork;
        }
    }
    // Any magic not matched above, 0 included, counts as a local fixed disk.
    return kDriveFixed;
}

std::optional<int> driveType(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    // statfs is given a folder: for "/a/b.txt" it asks "/a", and for a folder the folder itself.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    struct statfs fs {};
    if (statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return std::nullopt;
    // Going through unsigned long and masking to 32 bits lets a signed f_type with its top bit set
    // compare equal to the table's unsigned constants.
    const auto magic = static_cast<quint64>(static_cast<unsigned long>(fs.f_type)) & 0xFFFFFFFFULL;
    // The mount type name is read only for a FUSE mount, the one case where it decides the answer.
    const QString typeName =
        magic == kFuseMagic ? QString::fromUtf8(QStorageInfo(folder).fileSystemType()) : QString();
    return driveTypeOfFileSystem(magic, typeName);
}

}  // namespace platform
