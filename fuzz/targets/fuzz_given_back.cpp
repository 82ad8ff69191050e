// SPDX-License-Identifier: LicenseRef-Tavelcor
// The record of the last road back into a site folder (.TVXRISK/GIVEN-BACK),
// which any program on a shared site folder may have written or cut short:
// a record that reads is written again to the same bytes' meaning.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/copy_note.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const std::optional<tavelcor::GivenBack> given =
        tavelcor::parseGivenBack(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (given && tavelcor::parseGivenBack(tavelcor::givenBackBytes(*given)) != given)
        std::abort();
    return 0;
}
