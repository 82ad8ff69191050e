// SPDX-License-Identifier: LicenseRef-Tavelcor
// The record of who builds in a place of a folder built aside, read from
// the place's lock file, which any program (of any machine) on a shared
// site folder may have written or cut short, and judged as a sweep judges
// it (a process of this machine is looked up, never signalled).
#include "fuzz/support/fuzz_support.h"

#include "platform/core/system/builder_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const platform::BuilderSeen seen =
        platform::judgeBuilder(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    (void)(seen == platform::BuilderSeen::Ended);
    return 0;
}
