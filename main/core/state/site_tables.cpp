// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/site_tables.h"

#include "main/core/state/group_tables.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    // Each table of the group is named once here, and both allocateSiteTables and resetSiteTables
    // pass through this list.
    f(ZahyoName), f(ZahyoX), f(ZahyoY), f(ZahyoH), f(ZahyoPX), f(ZahyoPY), f(ZahyoUsed), f(ZahyoLink);
    f(KakuchiName), f(KakuchiInfo), f(KakuchiFirst), f(KakuchiLast), f(KakuchiSel), f(KakuchiLabelX);
    f(KakuchiLabelY), f(KakuchiVertex);
    f(PointName), f(PointName2), f(PointX), f(PointY), f(PointMark);
    f(LineX1), f(LineY1), f(LineX2), f(LineY2), f(LineColor);
    f(TegakiX), f(TegakiY), f(TegakiColor), f(TegakiPen);
    f(TxtX), f(TxtY), f(TxtString), f(TxtColor), f(TxtSel);
}

// Attribute rows by parcel 0..kKakuchiTop. A row is empty (no heap) until the
// parcel gets its first non-empty cell; it then holds the columns up to the
// highest one written.
struct AttrRows {
    std::unique_ptr<std::vector<QString>[]> rows;
    // Number of parcels whose row is not empty. It goes up when a row first grows and goes back to
    // 0 only in clearKakuchiAttrs.
    int count = 0;
    int top = -1;  // the highest parcel that got a row; clearing stops there
};

AttrRows& attrRows()
{
    // The rows are created on first use and live for the whole run.
    static AttrRows attrs;
    return attrs;
}

void allocateAttrRows()
{
    AttrRows& attrs = attrRows();
    // The array of 50001 empty vectors is made once. Later calls keep every row.
    if (!attrs.rows)
        attrs.rows = std::make_unique<std::vector<QString>[]>(std::size_t(kKakuchiTop) + 1);
}

bool attrIndexes(int parcel, int column)
{
    return parcel >= 0 && parcel <= kKakuchiTop && column >= 0 && column <= kKakuchiAttrTop;
}

}  // namespace

void allocateSiteTables()
{
    // ZahyoName stands for the whole group: after the first allocation, later calls return here.
    if (ZahyoName.allocated())
        return;
    forEachTable([](auto& table) { table.allocate(); });
    // Gives ZahyoName the free name as its start value, so that reset() and clearZahyo mark every
    // number free.
    ZahyoName.setStartValue(freeZahyoName());
    allocateAttrRows();
}

void resetSiteTables()
{
    // Allocating first lets a reset run before any explicit allocation.
    allocateSiteTables();
    forEachTable([](auto& table) { table.reset(); });
    clearKakuchiAttrs();
    siteValues = SiteValues{};
}

QString freeZahyoName()
{
    return QStringLiteral("_?>");
}

QString openFigureName()
{
    return QStringLiteral("type open");
}

void clearZahyo()
{
    ZahyoName.reset();  // its start value is the free name
    ZahyoX.reset();
    ZahyoY.reset();
    ZahyoH.reset();
    ZahyoPX.reset();
    ZahyoPY.reset();
    ZahyoUsed.reset();
    ZahyoLink.reset();
}

void freeZahyo(int n)
{
    if (n < 0 || n > kZahyoTop)
        return;
    ZahyoName[n] = freeZahyoName();
    ZahyoX[n] = 0.0;
    ZahyoY[n] = 0.0;
    ZahyoH[n] = 0.0;
    ZahyoPX[n] = 0.0;
    ZahyoPY[n] = 0.0;
    ZahyoUsed[n] = 0;
    ZahyoLink[n].clear();
}

bool withinZahyoCount(int n)
{
    // The count is capped by the table: with ZahyoMax 1200 this is 1..1200; with 600000 it is
    // 1..500000.
    return n >= 1 && n <= std::min<int>(siteValues.ZahyoMax, kZahyoTop);
}

bool isParcelVertex(int n)
{
    // A negative KakuchiCount (signed 16-bit) scans no parcel.
    const int parcels = std::clamp<int>(siteValues.KakuchiCount, 0, kKakuchiTop);
    for (int k = 1; k <= parcels; ++k) {
        // Run bounds are clamped into 1..kKakuchiVertexTop, so a bad KakuchiFirst or KakuchiLast
        // cannot index outside KakuchiVertex. A run whose first lies past its last scans nothing.
        const int first = std::max<int>(std::as_const(KakuchiFirst)[k], 1);
        const int last = std::min<int>(std::as_const(KakuchiLast)[k], kKakuchiVertexTop);
        for (int slot = first; slot <= last; ++slot) {
            if (std::as_const(KakuchiVertex)[slot] == n)
                return true;
        }
    }
    return false;
}

QString KakuchiAttr(int parcel, int column)
{
    const AttrRows& attrs = attrRows();
    if (!attrs.rows || !attrIndexes(parcel, column))
        return QString();
    const std::vector<QString>& row = attrs.rows[std::size_t(parcel)];
    // A column past the row's end was never written, so it reads empty.
    return std::size_t(column) < row.size() ? row[std::size_t(column)] : QString();
}

bool setKakuchiAttr(int parcel, int column, const QString& text)
{
    if (!attrIndexes(parcel, column))
        return false;
    allocateAttrRows();
    AttrRows& attrs = attrRows();
    std::vector<QString>& row = attrs.rows[std::size_t(parcel)];
    // Example: a row of size 2 gets "x" in column 5. It grows to 6, and columns 2..4 read empty.
    if (std::size_t(column) >= row.size()) {
        if (text.isEmpty())
            return true;  // an unwritten cell already reads empty
        // Only a row that goes from empty to holding cells counts. Writing "" into an existing
        // cell keeps the row and the count.
        if (row.empty())
            ++attrs.count;
        attrs.top = std::max(attrs.top, parcel);
        row.resize(std::size_t(column) + 1);
    }
    row[std::size_t(column)] = text;
    return true;
}

void reserveKakuchiAttr(int parcel, int column)
{
    AttrRows& attrs = attrRows();
    // Reserving never creates a row, so count and top stay true.
    if (!attrIndexes(parcel, column) || !attrs.rows || attrs.rows[std::size_t(parcel)].empty())
        return;
    attrs.rows[std::size_t(parcel)].reserve(std::size_t(column) + 1);
}

void clearKakuchiAttrs()
{
    AttrRows& attrs = attrRows();
    if (!attrs.rows || attrs.count == 0)
        return;
    // Parcels above top never got a row, so the loop ends at top.
    for (int p = 0; p <= attrs.top; ++p)
        std::vector<QString>().swap(attrs.rows[std::size_t(p)]);
    attrs.count = 0;
    attrs.top = -1;
}

int kakuchiAttrRowCount()
{
    return attrRows().count;
}

}  // namespace tavelcor
