// SPDX-License-Identifier: LicenseRef-Tavelcor
// The comparison that tells the end of the session whether a data file
// holds what would be written: a saved file of the input's bytes, and bytes
// made of the input handed over in pieces of a chosen size, with each of
// the keys of what the readers read of a row (whole rows; LINE.DAT's rows
// without the index; TEXT.DAT's rows without the index and the blanks
// around numbers, blank runs made one, rows of a blank text left out;
// ZAHYO.SIM's rows without what the reader passes over, header and other
// rows left out). The comparison must say "the same" exactly when the two
// texts, split into lines by the readers' line reader, agree row for row in
// the keys of the rows that have one.
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/dat_files.h"
#include "main/core/site/sima_file.h"
#include "platform/core/text/textfile.h"

#include <QBuffer>
#include <QList>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

using platform::TextFileComparison;

// The keys of the lines of bytes, as the line reader splits them; lines
// without one are left out.
QList<QByteArray> keysOf(const QByteArray& bytes, TextFileComparison::LineKey key)
{
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    platform::LineReader reader(&device);
    QList<QByteArray> keys;
    QByteArray scratch;
    for (QByteArray line; reader.readLineBytes(line);) {
        const std::optional<QByteArrayView> lineKey = key != nullptr ? key(line, scratch) : QByteArrayView(line);
        if (lineKey)
            keys << lineKey->toByteArray();
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    fuzz::Bytes input(data, size);
    const TextFileComparison::LineKey keys[] = {nullptr, tavelcor::lineDatRowAsRead, tavelcor::textDatRowAsRead,
                                                tavelcor::zahyoSimRowAsRead};
    const TextFileComparison::LineKey key = keys[input.choose(int(std::size(keys)))];
    const qsizetype piece = 1 + input.choose(64);
    const std::size_t savedSize = std::size_t(input.take()) * 4;
    const QByteArray saved = input.takeBytes(savedSize).toByteArray();
    const QByteArray made = input.rest().toByteArray();
    const QString path = fuzz::writeSiteFile(QStringLiteral("LINE.DAT"), saved);

    TextFileComparison comparison({path}, key);
    for (qsizetype at = 0; at < made.size(); at += piece)
        comparison.writeBytes(QByteArrayView(made).sliced(at, std::min(piece, made.size() - at)));
    comparison.finish();
    if (comparison.same(0) != (keysOf(made, key) == keysOf(saved, key)))
        fuzz::fail(QStringLiteral("the comparison says %1").arg(comparison.same(0) ? "same" : "different"));
    return 0;
}
