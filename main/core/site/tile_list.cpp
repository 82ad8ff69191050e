// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/tile_list.h"

#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/state_resets.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"

#include <QBuffer>
#include <QHash>

#include <algorithm>

namespace tavelcor {
namespace {

const QString kTileListName = QStringLiteral("Eld.AR2");

QString tileListPath()
{
    return platform::findFileNoCase(WorkFolder, kTileListName);
}

// The hash index of TileCache(1..indexed): each name to its first index.
struct TileIndex {
    QHash<QString, int> first;
    int indexed = 0;

    void clear()
    {
        first.clear();
        indexed = 0;
    }

    // Follows the table: entries appended since the last look are added; a
    // shorter list is indexed anew.
    void follow()
    {
        // A count outside 0..kTileCacheTop is clamped, so a negative TileCacheCount indexes
        // nothing. For example, with 3 entries indexed and TileCacheCount now 5, only entries 4
        // and 5 are added.
        const int count = std::clamp(TileCacheCount, 0, kTileCacheTop);
        if (count < indexed)
            clear();
        for (int i = indexed + 1; i <= count; ++i) {
            // For a duplicated name only its first index is kept: for names "a", "b", "a", "a"
            // maps to 1.
            if (!first.contains(TileCache[i]))
                first.insert(TileCache[i], i);
        }
        indexed = count;
    }
};

// A reset empties the index with the table it mirrors.
TileIndex& tileIndex()
{
    static TileIndex index;
    // The reset hook is registered once, on the first call, so a state reset also empties the
    // index.
    static const bool registered = registerStateReset(
        {"tile list index", [] { index.clear(); }, [] { return index.indexed == 0 && index.first.isEmpty(); }});
    (void)registered;
    return index;
}

QStringList takeLines(platform::LineReader& reader)
{
    QStringList names;
    QString line;
    // The loop stops at kTileCacheTop names, so further lines are never read.
    while (names.size() < kTileCacheTop && reader.readLine(line))
        names.append(line);
    return names;
}

}  // namespace

QStringList parseTileList(QByteArrayView bytes)
{
    // QBuffer reads from a QByteArray, so the view's bytes are copied into one that outlives the
    // reader.
    QByteArray copy = bytes.toByteArray();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    platform::LineReader reader(&buffer);
    return takeLines(reader);
}

void setTileCache(const QStringList& names)
{
    // The count and the index are emptied first, so the next lookup indexes the new names from
    // entry 1.
    TileCacheCount = 0;
    tileIndex().clear();
    for (const QString& name : names) {
        if (TileCacheCount >= kTileCacheTop)
            break;
        TileCache[++TileCacheCount] = name;
    }
}

void readTileList()
{
    const QString path = tileListPath();
    if (!platform::fileExists(path)) {
        setTileCache(platform::listFiles(WorkFolder));
        return;
    }
    platform::TextFileReader file(path);
    setTileCache(takeLines(file.lines()));
}

bool writeTileList(QString* reason)
{
    // An empty list returns false before the writer is made, so the existing file is left as it
    // was.
    if (TileCacheCount <= 0)
        return false;
    platform::TextFileWriter writer(tileListPath());
    for (int i = 1; i <= TileCacheCount && i <= kTileCacheTop; ++i)
        writer.writeLine(TileCache[i]);
    if (writer.commit())
        return true;
    if (reason != nullptr)
        *reason = writer.errorString();
    return false;
}

bool rebuildTileList()
{
    setTileCache(platform::listFiles(WorkFolder));
    // This also gives false when the folder lists no files.
    return writeTileList();
}

int findTileName(const QString& name)
{
    TileIndex& index = tileIndex();
    // The index catches up first, so names added by appendTileName since the last lookup are
    // found.
    index.follow();
    const auto hit = index.first.constFind(name);
    if (hit == index.first.cend())
        return 0;
    // An entry rewritten in place behind the index's back: index anew.
    if (TileCache[*hit] != name) {
        index.clear();
        index.follow();
        return index.first.value(name, 0);
    }
    return *hit;
}

bool appendTileName(const QString& name)
{
    if (TileCacheCount < 0 || TileCacheCount >= kTileCacheTop)
        return false;
    // The index is not touched here; the next findTileName picks the new entry up through
    // follow().
    TileCache[++TileCacheCount] = name;
    return true;
}

}  // namespace tavelcor
