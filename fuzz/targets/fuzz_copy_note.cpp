// SPDX-License-Identifier: LicenseRef-Tavelcor
// The note in each copy of a site's backups (.TVXCOPY), which any program
// on a shared site folder may have written or cut short: a note that reads
// is written again to the same bytes' meaning, so that what a run notes of
// another's copy never changes on the way.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/copy_note.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const std::optional<tavelcor::CopyNote> note =
        tavelcor::parseCopyNote(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (note && tavelcor::parseCopyNote(tavelcor::copyNoteBytes(*note)) != note)
        std::abort();
    return 0;
}
