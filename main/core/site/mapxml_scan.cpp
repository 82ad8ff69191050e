// SPDX-License-Identifier: LicenseRef-Tavelcor
// The scanners of the map XML import: one per pass of the line-oriented
// reader, each fed every line in order.
#include "main/core/site/mapxml_scan.h"

#include "main/core/site/mapxml.h"
#include "main/core/state/site_tables.h"

#include <algorithm>

namespace tavelcor::mapxml {
namespace {

// Colour of each line entry made from a curve's direct positions; CurveScanner::direct sets it on
// the entry it opens.
constexpr std::uint8_t kDirectCurveColor = 7;
// Colours for the three boundary kinds, in the same order as Markers::boundaryMarks, since
// NameScanner picks both with the same index k.
constexpr std::array<std::uint8_t, 3> kBoundaryColors = {11, 10, 13};

QString numberText(qint64 n)
{
    return QString::number(n);
}

// Grows a table indexed by number so that it holds index n.
template <typename T>
void holdIndex(std::vector<T>& table, std::size_t n)
{
    // A table grows only up to the highest number seen, so naming curve 2000000 makes it hold
    // 2000001 entries; numbers never seen keep the value-initialised 0 or false, which the apply
    // pass reads as not defined.
    if (table.size() <= n)
        table.resize(n + 1);
}

}  // namespace

// Each fixed text is prepared for the file's encoding, the same encoding the Line objects carry,
// and a line matches a marker when it contains that text anywhere.
Markers::Markers(FileEncoding e)
    : zone(u"<座標系>", e), point(u"zmn:GM_Point id=", e), x(u"zmn:X", e), y(u"zmn:Y", e),
      curve(u"zmn:GM_Curve id=", e), directOpen(u"<zmn:GM_Position.direct>", e),
      directClose(u"</zmn:GM_Position.direct>", e), indirect(u"zmn:GM_Position.indirect", e),
      pointRef(u"zmn:GM_PointRef.point idref=", e), surface(u"zmn:GM_Surface id=", e),
      generator(u"zmn:GM_CompositeCurve.generator idref=", e), ringEnd(u"/zmn:GM_Ring", e),
      idref(u"idref=", e), pointName(u"<点番名>", e), name(u"<名称>", e),
      boundaryMarks{Marker(u"大字界線", e), Marker(u"小字界線", e), Marker(u"市区町村界線", e)},
      parcel(u"<筆 id=", e), parcelEnd(u"</筆>", e), district(u"<大字名>", e),
      parcelNumber(u"<地番>", e), undetermined(u"<筆界未定構成筆>", e), sheetNumber(u"<地図番号>", e),
      corners{Marker(u"<左下座標>", e), Marker(u"<左上座標>", e), Marker(u"<右上座標>", e),
              Marker(u"<右下座標>", e)},
      sheetBlock(u"<図郭>", e), sheetBlockEnd(u"</図郭>", e), sheetRef(u"<筆参照 idref=", e),
      rootEnd(u"</地図>", e)
{
}

// ---- context ---------------------------------------------------------------------

ScanContext::ScanContext(FileEncoding encoding, QString name)
    : markers(encoding), fileName(std::move(name))
{
}

// The number comes from idNumber on the line's text. A missing number, or one outside lo..hi,
// fails the import at this line and gives nullopt, so each caller simply drops the line. Example:
// number(line, 1, kZahyoTop) on an id of 0 fails with the range message.
std::optional<int> ScanContext::number(Line& line, int lo, int hi)
{
    const std::optional<qint64> n = idNumber(line.text());
    if (n && *n >= lo && *n <= hi)
        return int(*n);
    failAt(line, QStringLiteral("の番号が範囲外です（") + numberText(lo) + QStringLiteral("～")
                     + numberText(hi) + QStringLiteral("）。"));
    return std::nullopt;
}

void ScanContext::failAt(Line& line, const QString& problem)
{
    failFile(QStringLiteral("の") + numberText(line.number()) + QStringLiteral("行目「") + quotedLine(line.text())
             + QStringLiteral("」") + problem);
}

// For problems noticed after the line they concern, such as an element opened at mStart or a
// stored vertex reference, whose text is no longer at hand, so only its number is given.
void ScanContext::failAtNumber(qint64 n, const QString& problem)
{
    failFile(QStringLiteral("の") + numberText(n) + QStringLiteral("行目") + problem);
}

// Every message ends with the same closing sentence. Within one line the other scanners are still
// fed, but readLines checks import.failed() before reading the next line.
void ScanContext::failFile(const QString& problem)
{
    failure.set(fileName + problem + QStringLiteral("\r\n地図XMLを読み込めません。"));
}

// Also used by the apply pass, so a full table reads alike whether a scanner or apply finds it.
QString tableFullProblem(const QString& what, int limit)
{
    return QStringLiteral("で") + what + QStringLiteral("の件数が上限の") + numberText(limit)
           + QStringLiteral("を超えました。");
}

namespace {

// Used by each scanner's finish when the file ends while the scanner still waits for the rest of
// an element.
QString openElementProblem()
{
    return QStringLiteral("で始まる要素が閉じないままファイルが終わっています（ファイルが途中で切れています）。");
}

}  // namespace

// ---- points ----------------------------------------------------------------------

void PointScanner::feed(Line& line, Line& previous)
{
    const Markers& m = mC.markers;
    // A point takes three lines: its id line gives the number, a later "zmn:X" line the X, and the
    // very next line must hold "zmn:Y". Only then are ZahyoX and ZahyoY written and the point
    // marked defined.
    switch (mState) {
    case State::Idle:
        if (line.contains(m.point)) {
            const auto p = mC.number(line, 1, kZahyoTop);
            if (!p)
                return;
            mPoint = *p;
            mStart = line.number();
            mState = State::WantX;
        }
        return;
    case State::WantX:
        // A second point opening before any X means the first had no coordinates.
        if (line.contains(m.point)) {
            mC.failAtNumber(mStart, QStringLiteral("の点に座標（zmn:X）がありません。"));
        } else if (line.contains(m.x)) {
            mX = coordinate(line.text());
            // An out-of-range X has already failed the import inside isPlane; going Idle leaves
            // the point undefined.
            mState = isPlane(line, mX) ? State::WantY : State::Idle;
        }
        return;
    case State::WantY: {
        if (!line.contains(m.y)) {
            // previous is the X line here, so the message quotes the line that lacks its Y.
            mC.failAt(previous, QStringLiteral("の次の行に「zmn:Y」がありません。"));
            return;
        }
        const double y = coordinate(line.text());
        mState = State::Idle;
        if (!isPlane(line, y))
            return;
        ZahyoX[mPoint] = mX;
        ZahyoY[mPoint] = y;
        // ZahyoMax keeps the highest point number stored, not a count.
        ZahyoMax = std::max(ZahyoMax, mPoint);
        holdIndex(mC.found.pointDefined, std::size_t(mPoint));
        // resolveVertices and appendBoundaries check this flag: a point without it can be neither
        // a vertex nor a line end.
        mC.found.pointDefined[std::size_t(mPoint)] = true;
        return;
    }
    }
}

// A value that cannot be a plane coordinate would decide the site origin:
// the reading fails at its line.
bool PointScanner::isPlane(Line& line, double metres)
{
    if (isPlaneCoordinate(metres))
        return true;
    // The bounds in the message are the limit cut to whole metres.
    const auto limit = static_cast<qint64>(kPlaneCoordinateLimit);
    mC.failAt(line, QStringLiteral("の座標値が範囲外です（") + numberText(-limit) + QStringLiteral("～")
                        + numberText(limit) + QStringLiteral("）。"));
    return false;
}

void PointScanner::finish()
{
    if (mState != State::Idle)
        mC.failAtNumber(mStart, openElementProblem());
}

// ---- curves ----------------------------------------------------------------------

void CurveScanner::feed(Line& line)
{
    const Markers& m = mC.markers;
    // begin runs on every line, so a new curve id restarts the state even in the middle of another
    // curve.
    if (begin(line))
        return;
    switch (mState) {
    case State::Idle:
        return;
    // The first direct or indirect position line after the curve's id decides how the curve is
    // read.
    case State::Seek:
        if (line.contains(m.directOpen)) {
            mEntry = 0;
            mState = State::Direct1;
        } else if (line.contains(m.indirect)) {
            mState = State::Start;
        }
        return;
    case State::Direct1:
        direct(line, true);
        return;
    case State::Direct2:
        direct(line, false);
        return;
    // Both states read point references; the state tells which end the next reference gives.
    case State::Start:
    case State::End:
        reference(line);
        return;
    }
}

// A line naming a new curve; a curve still being read then has no more
// positions (it stays without points).
bool CurveScanner::begin(Line& line)
{
    if (!line.contains(mC.markers.curve))
        return false;
    // Curve numbers may be 0, unlike point and surface numbers.
    const auto c = mC.number(line, 0, kMapXmlCurveTop);
    if (!c)
        return true;
    mCurve = *c;
    mStart = line.number();
    mState = State::Seek;
    return true;
}

// The first direct position gives the start of one line entry, the second
// its end; later positions are not read.
void CurveScanner::direct(Line& line, bool first)
{
    // Direct1's closing tag moves to Direct2, and Direct2's closing goes Idle, so a third position
    // block is never read. Example: two blocks with X 10, Y 20 and X 30, Y 40 give one entry from
    // (10, 20) to (30, 40).
    const Markers& m = mC.markers;
    if (line.contains(m.directClose)) {
        mState = first ? State::Direct2 : State::Idle;
    } else if (line.contains(m.x)) {
        if (!first) {
            // mEntry 0 means the start X got no entry, so the end X has nowhere to go.
            if (mEntry != 0)
                LineX2[mEntry] = coordinate(line.text());
            return;
        }
        // LineNext is the last entry written; a new entry is taken only while it is below
        // kLineTop.
        if (LineNext >= kLineTop) {
            mC.failAt(line, tableFullProblem(QStringLiteral("線"), kLineTop));
            return;
        }
        mEntry = ++LineNext;
        LineColor[mEntry] = kDirectCurveColor;
        LineX1[mEntry] = coordinate(line.text());
        // Y1 and the end are zeroed so an entry whose later positions are missing keeps nothing of
        // what the table held there.
        LineY1[mEntry] = LineX2[mEntry] = LineY2[mEntry] = 0.0;
    } else if (line.contains(m.y) && mEntry != 0) {
        if (first)
            LineY1[mEntry] = coordinate(line.text());
        else
            LineY2[mEntry] = coordinate(line.text());
    }
}

void CurveScanner::reference(Line& line)
{
    // Only the first two point references count. Both are stored together when the second arrives,
    // so a curve with a single reference keeps curveStart 0 and counts as a curve without points.
    if (!line.contains(mC.markers.pointRef))
        return;
    const auto p = mC.number(line, 1, kZahyoTop);
    if (!p)
        return;
    if (mState == State::Start) {
        mStartPoint = *p;
        mState = State::End;
        return;
    }
    Found& f = mC.found;
    // Both tables grow together, so curveEnd[c] exists wherever curveStart[c] does;
    // appendBoundaries checks only curveStart's size.
    holdIndex(f.curveStart, std::size_t(mCurve));
    holdIndex(f.curveEnd, std::size_t(mCurve));
    f.curveStart[std::size_t(mCurve)] = mStartPoint;
    f.curveEnd[std::size_t(mCurve)] = *p;
    mState = State::Idle;
}

void CurveScanner::finish()
{
    // Idle and Seek may end the file: a curve with neither kind of position opened nothing that
    // could be cut off.
    if (mState != State::Idle && mState != State::Seek)
        mC.failAtNumber(mStart, openElementProblem());
}

// ---- surfaces --------------------------------------------------------------------

void SurfaceScanner::feed(Line& line)
{
    const Markers& m = mC.markers;
    // Outside a ring only surface ids matter; after the ring's end the surface's further rings are
    // passed over.
    if (!mInRing) {
        if (!line.contains(m.surface))
            return;
        const auto s = mC.number(line, 1, kKakuchiTop);
        if (!s)
            return;
        mSurface = *s;
        mC.found.highestSurface = std::max(mC.found.highestSurface, mSurface);
        holdIndex(mC.found.surfaceDefined, std::size_t(mSurface));
        // emptyParcelsWithoutSurface skips every parcel flagged here.
        mC.found.surfaceDefined[std::size_t(mSurface)] = true;
        mFirst = true;
        mInRing = true;
        mStart = line.number();
        return;
    }
    if (line.contains(m.ringEnd)) {
        closeRing();
    } else if (line.contains(m.generator)) {
        const auto c = mC.number(line, 0, kMapXmlCurveTop);
        if (!c)
            return;
        // mSlot runs on across all surfaces, so each ring takes the slots after the previous
        // ring's; vertexCurves gets one entry per slot in slot order, which resolveVertices writes
        // to KakuchiVertex[i + 1].
        if (mSlot > kKakuchiVertexTop) {
            mC.failAt(line, tableFullProblem(QStringLiteral("画地の頂点"), kKakuchiVertexTop));
            return;
        }
        if (mFirst)
            KakuchiFirst[mSurface] = mSlot;
        mFirst = false;
        mC.found.vertexCurves.push_back({*c, line.number()});
        ++mSlot;
    } else if (line.contains(m.surface)) {
        // The surface opened at mStart is reported; the new one is not started.
        mC.failAtNumber(mStart, QStringLiteral("の面の外周（GM_Ring）が閉じていません。"));
    }
}

// The ring's vertices are the start points of its curves; the end point of
// the last curve closes the ring and is left out.
void SurfaceScanner::closeRing()
{
    if (mFirst)
        KakuchiFirst[mSurface] = mSlot;  // a ring without curves holds no vertex
    // Example: curves in slots 5, 6 and 7 give first 5 and last 7; a ring without curves gives
    // last one below first, an empty run.
    KakuchiLast[mSurface] = mSlot - 1;
    mInRing = false;
}

void SurfaceScanner::finish()
{
    if (mInRing)
        mC.failAtNumber(mStart, openElementProblem());
}

// ---- names, boundary lines and parcels -------------------------------------------------

void NameScanner::feed(Line& line, Line& previous)
{
    switch (mState) {
    case State::Normal:
        normal(line, previous);
        return;
    case State::AfterName:
        afterName(line);
        return;
    case State::InParcel:
        inParcel(line);
        return;
    }
}

void NameScanner::normal(Line& line, Line& previous)
{
    const Markers& m = mC.markers;
    // Both elements give a name, but only "<点番名>" marks the point as used.
    const bool pointName = line.contains(m.pointName);
    if (pointName || line.contains(m.name)) {
        mName = elementText(line.text());
        mPointName = pointName;
        mState = State::AfterName;
        return;
    }
    for (std::size_t k = 0; k < m.boundaryMarks.size(); ++k) {
        if (!line.contains(m.boundaryMarks[k]))
            continue;
        // A boundary's curve is named by the idref on the line just before its mark; without that
        // line no boundary is recorded.
        if (previous.empty() || !previous.contains(m.idref))
            return;
        const auto c = mC.number(previous, 0, kMapXmlCurveTop);
        if (!c)
            return;
        // Capped at kLineTop like the line table, since each boundary can become one line.
        if (mC.found.boundaries.size() >= std::size_t(kLineTop)) {
            mC.failAt(line, tableFullProblem(QStringLiteral("線"), kLineTop));
            return;
        }
        mC.found.boundaries.push_back({*c, kBoundaryColors[k]});
        return;
    }
    // Checked last, so a line that matched a name or a boundary never opens a parcel.
    if (line.contains(m.parcel))
        startParcel(line);
}

// The line after a point's name: its idref names the point.
void NameScanner::afterName(Line& line)
{
    // Only the line right after the name is looked at; any other line drops the name.
    mState = State::Normal;
    if (!line.contains(mC.markers.idref))
        return;
    const auto p = mC.number(line, 1, kZahyoTop);
    if (!p)
        return;
    ZahyoName[*p] = mName;
    if (mPointName)
        ZahyoUsed[*p] = 1;
}

void NameScanner::startParcel(Line& line)
{
    const auto h = mC.number(line, 1, kKakuchiTop);
    if (!h)
        return;
    mParcel = *h;
    // setParcelCount uses this highest number as the parcel count.
    mC.found.highestParcel = std::max(mC.found.highestParcel, mParcel);
    mUndetermined = false;
    mStart = line.number();
    mState = State::InParcel;
}

void NameScanner::inParcel(Line& line)
{
    const Markers& m = mC.markers;
    if (line.contains(m.parcelEnd)) {
        mState = State::Normal;
    } else if (line.contains(m.parcel)) {
        startParcel(line);  // a parcel without its "</筆>" ends where the next begins
    } else if (line.contains(m.undetermined)) {
        // From here on each "<地番>" is added in parentheses: "12" followed by an undetermined
        // member "13" gives the name "12(13)".
        mUndetermined = true;
    } else if (line.contains(m.district)) {
        KakuchiInfo[mParcel] = elementText(line.text());
    } else if (line.contains(m.parcelNumber)) {
        const QString number = elementText(line.text());
        if (mUndetermined)
            KakuchiName[mParcel] += u'(' + number + u')';
        else
            KakuchiName[mParcel] = number;
    }
}

void NameScanner::finish()
{
    if (mState == State::InParcel)
        mC.failAtNumber(mStart, openElementProblem());
}

// ---- map sheets and their parcel references ----------------------------------------

void SheetScanner::feed(Line& line)
{
    const Markers& m = mC.markers;
    Found& f = mC.found;
    // Blocks are counted from 1 in file order; each reference inside one carries that count as its
    // sheet.
    if (line.contains(m.sheetBlock)) {
        ++mSheetBlocks;
        mInBlock = true;
    } else if (line.contains(m.sheetBlockEnd)) {
        mInBlock = false;
    } else if (mInBlock && line.contains(m.sheetRef)) {
        const auto h = mC.number(line, 1, kKakuchiTop);
        if (h && f.sheetRefs.size() >= std::size_t(kKakuchiTop))
            mC.failAt(line, tableFullProblem(QStringLiteral("筆参照"), kKakuchiTop));
        else if (h)
            f.sheetRefs.push_back({mSheetBlocks, *h});
        return;
    }
    if (line.contains(m.sheetNumber)) {
        // Capped at a quarter of kLineTop, since each sheet takes four frame lines.
        if (f.sheets.size() >= std::size_t(kLineTop / 4)) {
            mC.failAt(line, QStringLiteral("で図郭の件数が上限を超えました。"));
            return;
        }
        // A new sheet starts with every corner unseen; the corner lines that follow belong to it.
        f.sheets.push_back({elementText(line.text(), kSheetNumberWidth), {}, {}});
        mState = State::Idle;
        return;
    }
    for (int k = 0; k < 4; ++k) {
        if (line.contains(m.corners[std::size_t(k)])) {
            mCorner = k;
            mStart = line.number();
            mState = f.sheets.empty() ? State::Idle : State::WantX;  // no sheet yet: nothing to place
            return;
        }
    }
    // A Y counts only after its corner's X; a Y without one is passed over.
    if (mState == State::WantX && line.contains(m.x)) {
        mX = coordinate(line.text());
        mState = State::WantY;
    } else if (mState == State::WantY && line.contains(m.y)) {
        Found::Sheet& sheet = f.sheets.back();
        sheet.corner[std::size_t(2 * mCorner)] = mX;
        sheet.corner[std::size_t(2 * mCorner + 1)] = coordinate(line.text());
        // storeSheets looks at seen[1], the upper-left corner, to colour the frame and place the
        // sheet's point.
        sheet.seen[std::size_t(mCorner)] = true;
        mState = State::Idle;
    }
}

void SheetScanner::finish()
{
    if (mState != State::Idle)
        mC.failAtNumber(mStart, openElementProblem());
}

// ---- the import --------------------------------------------------------------------------

Import::Import(FileEncoding encoding, QString fileName)
    : mContext(encoding, std::move(fileName)), mPoints(mContext), mCurves(mContext),
      mSurfaces(mContext), mNames(mContext), mSheets(mContext)
{
}

void Import::feed(Line& line, Line& previous)
{
    Found& f = mContext.found;
    const Markers& m = mContext.markers;
    // Only the first "<座標系>" line sets the zone; later ones are not looked at.
    if (!f.zone && line.contains(m.zone)) {
        f.zone = zoneNumber(line.text());
        if (!f.zone)
            mContext.failAt(line, QStringLiteral("の座標系の番号が範囲外です。"));
    }
    if (!f.rootEnded && line.contains(m.rootEnd))
        f.rootEnded = true;
    // Every scanner sees every line in this order. They share only mContext, so the same line can
    // move several of them.
    mPoints.feed(line, previous);
    mCurves.feed(line);
    mSurfaces.feed(line);
    mNames.feed(line, previous);
    mSheets.feed(line);
}

void Import::finish(qint64 lastLine)
{
    mPoints.finish();
    mCurves.finish();
    mSurfaces.finish();
    mNames.finish();
    mSheets.finish();
    // Checked after the scanners, so an element left open is reported with its own line number.
    if (!mContext.found.rootEnded)
        mContext.failAtNumber(lastLine, QStringLiteral("でファイルが終わっていますが「</地図>」がありません（ファイルが途中で切れています）。"));
    if (!mContext.found.zone)
        mContext.failFile(QStringLiteral("に「<座標系>」の行がありません。"));
}

}  // namespace tavelcor::mapxml
