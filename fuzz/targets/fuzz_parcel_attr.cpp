// SPDX-License-Identifier: LicenseRef-Tavelcor
// 画地属性.txt, the parcel attribute file, read for a few parcels whose names
// the attribute lines may match (one of them with the "V1" the reader
// removes before comparing). A file read whole holds what it gave the
// parcels, as the end of the session reads it again; a cell changed since
// is no longer held. What it holds as its reader reads it can be told.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/site_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const char16_t* names[] = {u"1", u"12-1V1", u"12-1", u"宅地", u""};
    for (const char16_t* name : names)
        tavelcor::KakuchiName[++tavelcor::KakuchiCount] = QString::fromUtf16(name);
    const QString path = fuzz::writeSiteFile(QStringLiteral("画地属性.txt"), data, size);
    if (tavelcor::readParcelAttributes(fuzz::siteFolder()) != tavelcor::ReadOutcome::Ok)
        return 0;
    if (!tavelcor::parcelAttributesReadAs(path))
        fuzz::fail(QStringLiteral("the file read does not hold what it gave"));
    if (tavelcor::workDigest(path, QStringLiteral("画地属性.txt")).isEmpty())
        fuzz::fail(QStringLiteral("what the file read holds could not be told"));
    const QString changed = tavelcor::KakuchiAttr(2, 40) + QStringLiteral("変");
    tavelcor::setKakuchiAttr(2, 40, changed);
    if (tavelcor::parcelAttributesReadAs(path))
        fuzz::fail(QStringLiteral("a cell changed since is held"));
    return 0;
}
