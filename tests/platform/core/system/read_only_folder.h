// SPDX-License-Identifier: LicenseRef-Tavelcor
// Test helper: a folder that cannot be written. While the object lives, the
// folder has no write permission, as a folder on a share the user may only
// read, and a new file in it fails with "Permission denied". The superuser
// passes over permissions (the capability CAP_DAC_OVERRIDE), so where this
// process could write there all the same, the calling thread puts that
// capability aside for the object's life: the program under test runs its
// file calls on that thread. Everything is put back when the object goes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

namespace testing_support {

class ScopedReadOnlyFolder {
public:
    explicit ScopedReadOnlyFolder(const QString& folder) : mFolder(QFile::encodeName(folder))
    {
        struct stat status {};
        if (::stat(mFolder.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
            return;
        mOldMode = status.st_mode & 07777;
        if (::chmod(mFolder.constData(), mOldMode & ~mode_t(0222)) != 0)
            return;
        mChmodded = true;
        if (canCreateFile())
            mCapabilityAside = putOverrideAside();
        mActive = !canCreateFile();
    }
    ~ScopedReadOnlyFolder()
    {
        if (mCapabilityAside)
            setCapabilities(mKept);
        if (mChmodded)
            ::chmod(mFolder.constData(), mOldMode);
    }
    ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
    ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;

    /// False when the folder could not be made read-only for this thread
    /// (the test cannot go on).
    bool isActive() const { return mActive; }

private:
    // Whether a new file can be made in the folder now (it is removed again).
    bool canCreateFile() const
    {
        const QByteArray probe = mFolder + "/.read-only-probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }

    using Capabilities = __user_cap_data_struct[_LINUX_CAPABILITY_U32S_3];

    static bool setCapabilities(Capabilities& data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    // Takes CAP_DAC_OVERRIDE out of the thread's effective set, keeping it
    // permitted so that it can be taken back.
    bool putOverrideAside()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, mKept) != 0)
            return false;
        Capabilities reduced;
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            reduced[i] = mKept[i];
        reduced[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        return setCapabilities(reduced);
    }

    QByteArray mFolder;
    mode_t mOldMode = 0;
    Capabilities mKept{};
    bool mChmodded = false;
    bool mCapabilityAside = false;
    bool mActive = false;
};

}  // namespace testing_support
