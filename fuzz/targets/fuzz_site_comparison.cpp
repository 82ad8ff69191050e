// SPDX-License-Identifier: LicenseRef-Tavelcor
// The comparison that tells the end of the session whether a data file
// holds what would be written: a saved file of the input's bytes, and bytes
// made of the input handed over in pieces of a chosen size, with each of
// the keys of what the readers read of a row (whole rows; POINT.DAT's,
// LINE.DAT's, TEGAKI.DAT's, TEXT.DAT's and ZAHYO.SIM's rows as their
// readers take them, rows passed over left out, refused rows whole). The
// comparison must say "the same" exactly when the two texts, split into
// lines by the readers' line reader, agree row for row in the keys of the
// rows that have one.
//
// With a file's key, the made bytes are also read as that file (at one of a
// few site origins) and written again, and compared with the saved file so:
// when they are found the same, the saved file must read without a stop,
// and what the writer writes of it must agree in its keys with what it
// writes of the made bytes (files found the same are written alike).
#include "fuzz/support/fuzz_support.h"

#include "main/core/site/dat_files.h"
#include "main/core/site/sima_file.h"
#include "main/core/state/site_tables.h"
#include "platform/core/text/textfile.h"

#include <QBuffer>
#include <QList>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

using platform::TextFileComparison;
using tavelcor::ReadOutcome;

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

// What a writer gives, gathered.
class Gathered final : public platform::ByteSink {
public:
    void writeBytes(QByteArrayView bytes) override { gathered.append(bytes); }
    QByteArray gathered;
};

// A site file with its key, its reader (of the file `name` in a folder) and
// its writer.
struct SiteFile {
    const char16_t* name;
    TextFileComparison::LineKey key;
    ReadOutcome (*read)(const QString& folder);
    bool (*produce)(platform::ByteSink& out);
};

const SiteFile kFiles[] = {
    {u"LINE.DAT", nullptr, nullptr, nullptr},  // whole rows: no reader
    {u"POINT.DAT", tavelcor::pointDatRowAsRead, tavelcor::readPointDat,
     [](platform::ByteSink& out) { return tavelcor::producePointDat(out); }},
    {u"LINE.DAT", tavelcor::lineDatRowAsRead, tavelcor::readLineDat, tavelcor::produceLineDat},
    {u"TEGAKI.DAT", tavelcor::tegakiDatRowAsRead, tavelcor::readTegakiDat, tavelcor::produceTegakiDat},
    {u"TEXT.DAT", tavelcor::textDatRowAsRead, tavelcor::readTextDat, tavelcor::produceTextDat},
    {u"ZAHYO.SIM", tavelcor::zahyoSimRowAsRead,
     [](const QString& folder) { return tavelcor::ReadSima(folder + QStringLiteral("ZAHYO.SIM")); },
     [](platform::ByteSink& out) {
         tavelcor::produceZahyoSim(out);
         return true;
     }},
};

// Fresh tables at the site origin.
void startAt(double originX, double originY)
{
    fuzz::resetSite();
    tavelcor::OriginX = originX;
    tavelcor::OriginY = originY;
}

// What the writer writes of the tables that the file read from folder
// gives; nullopt when the reader stops.
std::optional<QByteArray> writtenAfterReading(const SiteFile& file, const QString& folder)
{
    if (file.read(folder) != ReadOutcome::Ok)
        return std::nullopt;
    Gathered written;
    file.produce(written);
    return written.gathered;
}

// The made bytes read as the file and written again, against the saved file
// at savedPath (in savedFolder).
void checkWrittenAlike(const SiteFile& file, const QByteArray& made, const QString& savedFolder,
                       const QString& savedPath, double originX, double originY)
{
    const QString name = QString::fromUtf16(file.name);
    startAt(originX, originY);
    fuzz::writeSiteFile(name, made);
    const std::optional<QByteArray> written = writtenAfterReading(file, fuzz::siteFolder());
    if (!written)
        return;
    TextFileComparison comparison({savedPath}, file.key);
    comparison.writeBytes(*written);
    comparison.finish();
    if (!comparison.same(0))
        return;
    startAt(originX, originY);
    const std::optional<QByteArray> writtenOfSaved = writtenAfterReading(file, savedFolder);
    if (!writtenOfSaved)
        fuzz::fail(QStringLiteral("a file found the same stops the reader"));
    if (keysOf(*writtenOfSaved, file.key) != keysOf(*written, file.key))
        fuzz::fail(QStringLiteral("a file found the same is written otherwise"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Case c;
    fuzz::Bytes input(data, size);
    const SiteFile& file = kFiles[input.choose(int(std::size(kFiles)))];
    const double origins[][2] = {{0.0, 0.0}, {1000.0, 2000.0}, {-12345.678, 98765.4321}};
    const auto& origin = origins[input.choose(int(std::size(origins)))];
    const qsizetype piece = 1 + input.choose(64);
    const std::size_t savedSize = std::size_t(input.take()) * 4;
    const QByteArray saved = input.takeBytes(savedSize).toByteArray();
    const QByteArray made = input.rest().toByteArray();
    const QString savedFolder = fuzz::programFolder();
    const QString path = fuzz::writeSiteFile(QString::fromUtf16(file.name), saved, savedFolder);

    tavelcor::OriginX = origin[0];
    tavelcor::OriginY = origin[1];
    {
        TextFileComparison comparison({path}, file.key);
        for (qsizetype at = 0; at < made.size(); at += piece)
            comparison.writeBytes(QByteArrayView(made).sliced(at, std::min(piece, made.size() - at)));
        comparison.finish();
        if (comparison.same(0) != (keysOf(made, file.key) == keysOf(saved, file.key)))
            fuzz::fail(QStringLiteral("the comparison says %1").arg(comparison.same(0) ? "same" : "different"));
    }
    if (file.read != nullptr)
        checkWrittenAlike(file, made, savedFolder, path, origin[0], origin[1]);
    return 0;
}
