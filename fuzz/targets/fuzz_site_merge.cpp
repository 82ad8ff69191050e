// SPDX-License-Identifier: LicenseRef-Tavelcor
// The road back's merge of a run's changed settings into the site's
// settings and parcel attribute files, whose bytes another program or an
// earlier version may have written: the input is the site's file. With
// nothing changed, the merge gives the site's file byte for byte; with a
// value changed it gives some file, without a crash.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/settings_merge.h"

#include <QByteArray>
#include <QString>

namespace {

// The run's file as read and with one value changed, for each file name.
struct RunFile {
    const char* name;
    QByteArray asRead;
    QByteArray now;
};

QByteArray lines(const char* line, int count, int changedAt = -1, const char* changed = "")
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray(i == changedAt ? changed : line) + "\r\n";
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    const QByteArrayView site(reinterpret_cast<const char*>(data), qsizetype(size));
    const RunFile files[] = {
        {"LINEWID.JKN", lines("2", 15), lines("2", 15, 14, "9")},
        {"HAIKEI.JKN", lines("0", 13), lines("0", 13, 9, "\"/r,a.AR2\"")},
        {"COLSELECT.JKN", lines("1", 60), lines("1", 60, 7, "0")},
        {"tavelcor.jkn", lines("1", 56), lines("1", 56, 55, " 3")},
        {"画地属性.txt", "A1,,\r\n", "A1,宅地\r\nB2,田\r\n"},
    };
    for (const RunFile& file : files) {
        const QString name = QString::fromUtf8(file.name);
        if (tavelcor::settingsmerge::mergedSiteFile(name, site, file.asRead, file.asRead) != site)
            fuzz::fail(name + QStringLiteral(": nothing changed, yet the site's file changed"));
        (void)tavelcor::settingsmerge::mergedSiteFile(name, site, file.asRead, file.now);
    }
    return 0;
}
