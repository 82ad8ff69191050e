// SPDX-License-Identifier: LicenseRef-Tavelcor
// COLSELECT.JKN, the site's shown colours.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/display_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    // The input bytes are written as the site's COLSELECT.JKN, so LoadColorSelect reads them as
    // that file.
    fuzz::writeSiteFile(QStringLiteral("COLSELECT.JKN"), data, size);
    (void)tavelcor::LoadColorSelect();
    // The loader's result is discarded; libFuzzer expects 0 back from each case.
    return 0;
}
