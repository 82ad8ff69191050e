// SPDX-License-Identifier: LicenseRef-Tavelcor
// Test helper: the two ways a test makes a file write fail, a folder that
// cannot be written (ScopedReadOnlyFolder) and a disk that fills up
// (ScopedFileSizeLimit), with the reason the system gives for each. A test
// goes through kWriteBlocks and holds a ScopedWriteBlock of the case around
// the write that is to fail.
#pragma once

#include "tests/platform/core/system/file_size_limit.h"
#include "tests/platform/core/system/read_only_folder.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <optional>

namespace testing_support {

enum class WriteBlock { ReadOnlyFolder, FullDisk };

struct WriteBlockCase {
    const char* name;
    WriteBlock block;
    int error;  // what the system says
};

inline constexpr WriteBlockCase kWriteBlocks[] = {
    {"read-only folder", WriteBlock::ReadOnlyFolder, EACCES},
    {"full disk", WriteBlock::FullDisk, EFBIG},
};

/// While the object lives, `folder` cannot be written (ReadOnlyFolder), or
/// files this process writes cannot grow past `sizeLimitBytes` (FullDisk);
/// the other argument goes unused. Everything is put back when it goes.
class ScopedWriteBlock {
public:
    ScopedWriteBlock(WriteBlock block, const QString& folder, qint64 sizeLimitBytes)
    {
        if (block == WriteBlock::ReadOnlyFolder)
            mReadOnly.emplace(folder);
        else
            mFullDisk.emplace(static_cast<rlim_t>(sizeLimitBytes));
    }
    ScopedWriteBlock(const ScopedWriteBlock&) = delete;
    ScopedWriteBlock& operator=(const ScopedWriteBlock&) = delete;

    /// False when the block could not be set up (the test cannot go on).
    bool isActive() const { return mReadOnly ? mReadOnly->isActive() : mFullDisk->isActive(); }

private:
    std::optional<ScopedReadOnlyFolder> mReadOnly;
    std::optional<ScopedFileSizeLimit> mFullDisk;
};

}  // namespace testing_support
