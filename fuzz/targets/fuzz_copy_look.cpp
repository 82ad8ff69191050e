// SPDX-License-Identifier: LicenseRef-Tavelcor
// The look file beside a site's backups (.TVXLOOK), which any program on a
// shared site folder may have written or cut short: its lines are read
// without fault whatever the bytes, and the lines read are written again to
// bytes that read as the same lines.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/copy_note.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const std::vector<tavelcor::CopyLookLine> lines =
        tavelcor::parseCopyLook(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const tavelcor::CopyLookLine& line : lines) {
        if (!line.from.isValid())
            std::abort();
    }
    if (tavelcor::parseCopyLook(tavelcor::copyLookBytes(lines)) != lines)
        std::abort();
    return 0;
}
