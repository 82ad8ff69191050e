// SPDX-License-Identifier: LicenseRef-Tavelcor
// TEXT.DAT of a site folder: the reader of start-up, then a save and a second
// reading, which must give back what the first one kept; a file the reader
// refuses leaves no row of it in the tables, and is told as refused without
// the tables.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/site_checks.h"

#include "main/core/site/dat_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const QString path = fuzz::writeSiteFile(QStringLiteral("TEXT.DAT"), data, size);
    const tavelcor::ReadOutcome outcome = tavelcor::readTextDat(fuzz::siteFolder());
    fuzz::checkToldAsRead(fuzz::DatFile::Text, path, outcome);
    if (outcome == tavelcor::ReadOutcome::StopProgram)
        fuzz::checkRefusedDatLeftNoRow(
            fuzz::DatFile::Text, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (outcome != tavelcor::ReadOutcome::Ok)
        return 0;
    fuzz::checkDatSurvivesSave(fuzz::DatFile::Text);
    return 0;
}
