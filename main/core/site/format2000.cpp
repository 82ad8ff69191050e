// SPDX-License-Identifier: LicenseRef-Tavelcor
// The format-2000 import: the header, the points of .PNT and .TCP and the
// parcels of .POL, then the later steps (format2000_attr.cpp,
// format2000_lines.cpp) in their order.
#include "main/core/site/format2000.h"

#include "main/core/site/format2000_internal.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_messages.h"
#include "main/core/site/site_text.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "platform/core/system/files.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/textfile.h"
#include "platform/core/text/width.h"

#include <QFileInfo>

namespace tavelcor {
namespace f2000 {

// ---- shared by the import ----------------------------------------------------------

FileSet::FileSet(const QString& headerPath)
{
    // The folder of the header and its name with the last four characters cut off, so "SITE.HED"
    // gives base name "SITE"; a name shorter than four characters gives an empty base name.
    const QFileInfo info(headerPath);
    mFolder = info.path();
    mBaseName = info.fileName().chopped(std::min<qsizetype>(4, info.fileName().size()));
}

QString FileSet::path(QStringView ext) const
{
    // Found without regard to letter case; empty when no such companion exists, which callers take
    // as the file being absent.
    const QString found = platform::findFileNoCase(mFolder, fileName(ext));
    return platform::fileExists(found) ? found : QString();
}

QString cleanName(QStringView field)
{
    // Point names in .PNT/.TCP and vertex names in .POL both pass through here, so the same name
    // matches whether it was written in full-width or half-width characters.
    return platform::toHalfWidth(platform::trimmedView(field));
}

void ZahyoNameIndex::build()
{
    mFirst.clear();
    mFirst.reserve(ZahyoMax);
    // mNext has ZahyoMax + 1 entries so point numbers 1..ZahyoMax index it directly; entry 0 is
    // unused and 0 ends each chain.
    mNext.assign(std::size_t(ZahyoMax) + 1, 0);
    // From the top down, so each number links to the next higher one.
    for (int c = ZahyoMax; c >= 1; --c) {
        auto it = mFirst.find(ZahyoName[c]);
        if (it == mFirst.end()) {
            mFirst.insert(ZahyoName[c], c);
        } else {
            mNext[std::size_t(c)] = *it;
            *it = c;
        }
    }
}

int ZahyoNameIndex::first(const QString& name) const
{
    return mFirst.value(name, 0);
}

// Walks the ascending chain of the name and returns the first number at or above start, or the
// lowest number when none is that high. With chain 2, 5, 9: start 6 gives 9, and start 10 gives 2.
// An unknown name gives 0.
int ZahyoNameIndex::firstFrom(const QString& name, int start) const
{
    const int lowest = first(name);
    for (int c = lowest; c != 0; c = mNext[std::size_t(c)]) {
        if (c >= start)
            return c;
    }
    return lowest;
}

QString ParcelIndex::key(QStringView name, QStringView district, QStringView subDistrict)
{
    // Lengths first, so that no text can pose as a separator.
    QString k;
    k.reserve(name.size() + district.size() + subDistrict.size() + 24);
    for (const QStringView part : {name, district, subDistrict}) {
        k += QString::number(part.size());
        k += u':';
        k += part;
    }
    return k;
}

void ParcelIndex::build()
{
    mIndex.clear();
    mIndex.reserve(KakuchiCount);
    for (int p = 1; p <= KakuchiCount; ++p) {
        const QString k = key(KakuchiName[p], KakuchiAttr(p, 5), KakuchiAttr(p, 6));
        // The first parcel with a key keeps it, so find gives the lowest parcel number among
        // duplicates, or 0 when there is none.
        if (!mIndex.contains(k))
            mIndex.insert(k, p);
    }
}

int ParcelIndex::find(const QString& name, QStringView district, QStringView subDistrict) const
{
    return mIndex.value(key(name, district, subDistrict), 0);
}

bool appendLine(double x1, double y1, double x2, double y2, std::uint8_t color)
{
    // False when LineNext is below 1 or is not a slot of LineX1: the line table is full. Nothing
    // is then written and LineNext stays as it was.
    if (!LineX1.contains(LineNext) || LineNext < 1)
        return false;
    LineX1[LineNext] = x1;
    LineY1[LineNext] = y1;
    LineX2[LineNext] = x2;
    LineY2[LineNext] = y2;
    LineColor[LineNext] = color;
    ++LineNext;
    return true;
}

ReadOutcome stopWith(const QString& message)
{
    showSiteMessage(message);
    return ReadOutcome::StopProgram;
}

ReadOutcome companionNotOpened(const QString& path, const QString& fileName)
{
    // A missing companion is no failure: the import goes on without it. Every other outcome of
    // notOpened is passed on unchanged.
    const ReadOutcome r = sitetext::notOpened(path, fileName);
    return r == ReadOutcome::Missing ? ReadOutcome::Ok : r;
}

ReadOutcome cutShort(const platform::TextFileReader& in, const QString& fileName, const QString& lastLine)
{
    // The file ended before the parcel's vertices did: a read error is reported as one, otherwise
    // the message names the last line that was read.
    return stopWith(in.hasError() ? sitetext::readFailureMessage(in, fileName) : truncatedMessage(fileName, lastLine));
}

namespace {

// ---- header and points ---------------------------------------------------------

// Sets ZoneNo from field 3 of the header's first line. Missing when the
// header cannot be opened.
ReadOutcome readHeader(const QString& path, const QString& fileName)
{
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return ReadOutcome::Missing;
    QString line;
    (void)in.readLine(line);  // an empty header is a line without fields
    if (in.hasError())
        return stopWith(sitetext::readFailureMessage(in, fileName));
    const auto f = sitetext::splitFields<3>(line);
    // Field 3 is the zone, rounded to a byte. Fewer than three fields is reported as a missing
    // comma.
    if (f.count < 3)
        return stopWith(missingCommaMessage(fileName, line));
    const auto zone = platform::toByteChecked(platform::Val(f[2]));
    if (!zone)
        return stopWith(outOfRangeMessage(fileName, line));
    ZoneNo = *zone;
    return ReadOutcome::Ok;
}

// Appends the points of one .PNT or .TCP file after ZahyoMax.
ReadOutcome readPoints(const QString& path, const QString& fileName, const QString& falseMessage)
{
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return companionNotOpened(path, fileName);
    QString line;
    while (in.readLine(line)) {
        const auto f = sitetext::splitFields<3>(line);
        // Each point line needs at least seven fields: field 1 is the name, fields 2 and 3 are the
        // coordinates.
        if (f.count < 7)
            return stopWith(falseMessage);
        if (ZahyoMax >= kZahyoTop)
            return stopWith(tableFullMessage(fileName, line, kZahyoTop));
        const double x = platform::Val(f[1]);
        const double y = platform::Val(f[2]);
        // The checks come before ZahyoMax is raised, so a refused line adds no point.
        if (!isPlaneCoordinate(x) || !isPlaneCoordinate(y))
            return stopWith(outOfRangeMessage(fileName, line));  // it would decide the site origin
        const int c = ++ZahyoMax;
        ZahyoName[c] = cleanName(f[0]);
        ZahyoX[c] = x;
        ZahyoY[c] = y;
    }
    return sitetext::readingEnd(in, fileName);
}

// ---- parcels ------------------------------------------------------------------

// The colour index of a boundary from a vertex of line kind `kind` (above 1).
std::uint8_t boundaryColor(int kind)
{
    // Kinds 1 and below never come here, because addBoundary draws no line for them.
    switch (kind) {
    case 2: return 10;
    case 3: return 11;
    case 4: return 13;
    case 5: return 14;
    case 6: return 7;
    default: return 0;  // kind 7 and above: a line of colour index 0
    }
}

// What the vertices of one parcel leave behind while they are read.
struct VertexWalk {
    double prevX = 0, prevY = 0, curX = 0, curY = 0, firstX = 0, firstY = 0;
    int prevKind = 0;
};

class PolReader {
public:
    PolReader(const FileSet& files, const ZahyoNameIndex& names)
        : mFileName(files.fileName(u".POL")), mNames(names)
    {
    }

    ReadOutcome read(const QString& path);

private:
    ReadOutcome readParcel(platform::TextFileReader& in, const QString& header, qsizetype fieldCount);
    ReadOutcome storeHeader(const QString& header, int vertexCount);
    ReadOutcome readVertex(const QString& line, int v, VertexWalk& walk);
    ReadOutcome addBoundary(const QString& line, const VertexWalk& walk, bool closing);

    QString mFileName;
    const ZahyoNameIndex& mNames;
    // mSlot carries over from parcel to parcel, so the vertices of successive parcels fill
    // consecutive slots of KakuchiVertex.
    int mSlot = 1;         // the next vertex slot
    // The point number of the last vertex found, shared by all parcels of the file.
    int mSearchStart = 1;  // where the name search resumes
};

ReadOutcome PolReader::read(const QString& path)
{
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return companionNotOpened(path, mFileName);
    QString line;
    while (in.readLine(line)) {
        const auto f = sitetext::splitFields<1>(line);
        // Only lines with more than three fields start a parcel; readParcel consumes that parcel's
        // vertex lines from the same reader.
        if (f.count <= 3)
            continue;  // not a parcel header; a surplus vertex line lands here too
        const ReadOutcome r = readParcel(in, line, f.count);
        if (r != ReadOutcome::Ok)
            return r;
    }
    return sitetext::readingEnd(in, mFileName);
}

ReadOutcome PolReader::readParcel(platform::TextFileReader& in, const QString& header,
                                  qsizetype fieldCount)
{
    if (fieldCount < 6)
        return stopWith(missingCommaMessage(mFileName, header));
    const auto f = sitetext::splitFields<6>(header);
    const auto count = platform::toNumberChecked(f[5]);
    if (!count)
        return stopWith(notNumberMessage(mFileName, header));
    const auto n = platform::toLongChecked(*count);
    // Field 6 is the vertex count n, at least 2. It includes the closing return to the first
    // vertex, so only n - 1 lines are read. For n = 5, four lines fill slots mSlot..mSlot + 3.
    if (!n || *n < 2)
        return stopWith(outOfRangeMessage(mFileName, header));
    if (const ReadOutcome r = storeHeader(header, *n); r != ReadOutcome::Ok)
        return r;
    VertexWalk walk;
    // line always holds the last line read, so messages name it; swap moves the new line in
    // without copying.
    QString line = header;  // the last line read
    QString next;
    for (int v = 1; v <= *n - 1; ++v) {
        if (!in.readLine(next))
            return cutShort(in, mFileName, line);
        line.swap(next);
        if (const ReadOutcome r = readVertex(line, v, walk); r != ReadOutcome::Ok)
            return r;
    }
    // The last vertex's kind decides the closing segment back to the first vertex.
    return addBoundary(line, walk, true);
}

ReadOutcome PolReader::storeHeader(const QString& header, int vertexCount)
{
    if (KakuchiCount >= kKakuchiCountLimit)
        return stopWith(tableFullMessage(mFileName, header, kKakuchiCountLimit));
    // Computed in 64 bits so a huge count cannot overflow. Both table limits are checked before
    // anything is stored, so a refused parcel leaves the tables unchanged.
    const qint64 last = qint64(mSlot) + vertexCount - 2;
    if (last > kKakuchiVertexTop)
        return stopWith(tableFullMessage(mFileName, header, kKakuchiVertexTop));
    const auto f = sitetext::splitFields<6>(header);
    const int p = ++KakuchiCount;
    KakuchiName[p] = cleanName(f[4]);
    const QString district = platform::Trim(f[2]);
    if (platform::trimmedView(f[3]).isEmpty()) {
        KakuchiInfo[p] = district;
    } else {
        // The sub-district is joined with 字, and a doubled 字 is collapsed: district "大野" with
        // sub-district "字北" gives "大野字北".
        QString info = district + u'字' + f[3].toString();
        info.replace(QStringLiteral("字字"), QStringLiteral("字"));
        KakuchiInfo[p] = info;
    }
    // Attributes 1, 5 and 6 hold the name, the district and the sub-district as written;
    // ParcelIndex keys on these three.
    setKakuchiAttr(p, 1, KakuchiName[p]);
    setKakuchiAttr(p, 5, f[2].toString());
    setKakuchiAttr(p, 6, f[3].toString());
    KakuchiFirst[p] = mSlot;
    KakuchiLast[p] = int(last);
    return ReadOutcome::Ok;
}

ReadOutcome PolReader::readVertex(const QString& line, int v, VertexWalk& walk)
{
    const QString polFalse = QStringLiteral("POL Data False");
    const auto f = sitetext::splitFields<2>(line);
    // A vertex line has exactly two fields: the point name and the line kind.
    if (f.count != 2)
        return stopWith(polFalse);
    const auto kind = platform::toByteChecked(platform::Val(f[1]));
    if (!kind)
        return stopWith(outOfRangeMessage(mFileName, line));
    // The search resumes 100 below the last vertex's point. Points listed in order are found near
    // the previous one, and a name used more than once resolves to its nearest number at or above
    // there; when there is none, firstFrom falls back to the lowest.
    const int c = mNames.firstFrom(cleanName(f[0]), std::max(1, mSearchStart - 100));
    if (c == 0)
        return stopWith(polFalse);
    KakuchiVertex[mSlot] = c;
    walk.prevX = walk.curX;
    walk.prevY = walk.curY;
    walk.curX = ZahyoX[c];
    walk.curY = ZahyoY[c];
    if (v == 1) {
        walk.firstX = walk.curX;
        walk.firstY = walk.curY;
    }
    // A vertex's kind decides the segment from it to the next vertex. For v = 1 the fresh walk has
    // prevKind 0, so no line is drawn. A full line table stops before the point is marked used.
    if (const ReadOutcome r = addBoundary(line, walk, false); r != ReadOutcome::Ok)
        return r;
    ZahyoUsed[c] = 1;
    mSearchStart = c;
    walk.prevKind = *kind;
    ++mSlot;
    return ReadOutcome::Ok;
}

// The segment from the previous vertex to the current one, or (closing) from
// the last vertex back to the first, when the kind asks for a line.
ReadOutcome PolReader::addBoundary(const QString& line, const VertexWalk& walk, bool closing)
{
    // Kinds 0 and 1 draw no boundary.
    if (walk.prevKind <= 1)
        return ReadOutcome::Ok;
    const std::uint8_t color = boundaryColor(walk.prevKind);
    const bool added = closing ? appendLine(walk.curX, walk.curY, walk.firstX, walk.firstY, color)
                               : appendLine(walk.prevX, walk.prevY, walk.curX, walk.curY, color);
    return added ? ReadOutcome::Ok : stopWith(tableFullMessage(mFileName, line, kLineTop));
}

// Deletes the site's attribute file beside the header.
void removeOldAttributeFile(const FileSet& files)
{
    // Runs only after the whole import has succeeded, so a failed import leaves the attribute file
    // in place.
    const QString path = sitetext::siteFile(files.folder(), sitefiles::name(sitefiles::kParcelAttributes));
    if (platform::fileExists(path))
        platform::removeFile(path);
}

ReadOutcome readPointFiles(const FileSet& files)
{
    // The points of the previous site are dropped. The .TCP points are appended after the .PNT
    // points, and an absent .TCP is skipped.
    ZahyoMax = 0;
    ReadOutcome r = readPoints(files.path(u".PNT"), files.fileName(u".PNT"), QStringLiteral("PNT Data False"));
    if (r != ReadOutcome::Ok)
        return r;
    const QString tcp = files.path(u".TCP");
    if (!tcp.isEmpty())
        r = readPoints(tcp, files.fileName(u".TCP"), QStringLiteral("TCP Data False"));
    return r;
}

// The steps after the points, in their order; stops at the first failure.
ReadOutcome readRest(const FileSet& files, const ParcelAreaFunction& area)
{
    ZahyoNameIndex names;
    // Built after both point files, since vertex and polyline names refer to points of either
    // file.
    names.build();
    KakuchiCount = 0;
    if (const QString pol = files.path(u".POL"); !pol.isEmpty()) {
        PolReader reader(files, names);
        if (const ReadOutcome r = reader.read(pol); r != ReadOutcome::Ok)
            return r;
    }
    // Built after the parcels are read, because the attribute and person-count steps find parcels
    // by name, district and sub-district.
    ParcelIndex parcels;
    parcels.build();
    if (const ReadOutcome r = readAttributes(files, parcels, area); r != ReadOutcome::Ok)
        return r;
    if (const ReadOutcome r = readPolylines(files, names); r != ReadOutcome::Ok)
        return r;
    return readPersonCounts(files, parcels);
}

}  // namespace
}  // namespace f2000

ReadOutcome ReadFormat2000(QString& path, const ParcelAreaFunction& area)
{
    // path is cleared when the header has no .PNT companion, together with Missing. A header that
    // cannot be opened gives Missing with path unchanged.
    const f2000::FileSet files(path);
    const ReadOutcome header = f2000::readHeader(path, QFileInfo(path).fileName());
    if (header != ReadOutcome::Ok)
        return header;
    if (files.path(u".PNT").isEmpty()) {
        path.clear();
        return ReadOutcome::Missing;
    }
    if (const ReadOutcome r = f2000::readPointFiles(files); r != ReadOutcome::Ok)
        return r;
    if (const ReadOutcome r = f2000::readRest(files, area); r != ReadOutcome::Ok)
        return r;
    LineImported = LineNext;
    f2000::removeOldAttributeFile(files);
    return ReadOutcome::Ok;
}

void shiftImportedLines(double originX, double originY)
{
    const int last = std::min(LineImported, LineNext - 1);
    // Also capped at kLineTop. The origin is subtracted from both ends of each line.
    for (int i = 1; i <= last && i <= kLineTop; ++i) {
        LineX1[i] -= originX;
        LineY1[i] -= originY;
        LineX2[i] -= originX;
        LineY2[i] -= originY;
    }
}

}  // namespace tavelcor
