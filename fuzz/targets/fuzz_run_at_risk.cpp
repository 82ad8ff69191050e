// SPDX-License-Identifier: LicenseRef-Tavelcor
// A file of the register of runs at risk in a site folder (.TVXRISK), which
// any program on a shared site folder may have written or cut short: it is
// read without fault whatever the bytes, a run read is written again to
// bytes that read as the same run, and its days are valid, in order and
// once each.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/copy_note.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const std::optional<tavelcor::RunAtRisk> run =
        tavelcor::parseRunAtRisk(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!run)
        return 0;
    if (!std::all_of(run->days.begin(), run->days.end(), [](const QDate& day) { return day.isValid(); })
        || !std::is_sorted(run->days.begin(), run->days.end())
        || std::adjacent_find(run->days.begin(), run->days.end()) != run->days.end())
        std::abort();
    if (tavelcor::parseRunAtRisk(tavelcor::runAtRiskBytes(*run)) != run)
        std::abort();
    if (!tavelcor::isRunAtRiskFileName(tavelcor::runAtRiskFileName(run->run)))
        std::abort();
    return 0;
}
