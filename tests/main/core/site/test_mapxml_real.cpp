// SPDX-License-Identifier: LicenseRef-Tavelcor
// The map XML import over three published registry maps (../shared/data/
// mojxml; 出典：「登記所備付地図データ 千葉市稲毛区」「同 熊毛郡屋久島町」「同 富良野市」
// （法務省）, read here by the program under test): each is also parsed
// independently with Qt's XML stream reader (no entity of any kind is
// declared in them), and the tables the import fills are compared with what
// that parse says they must hold.
#include "mapxml_fixture.h"

#include "main/core/site/mapxml.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace tavelcor {
namespace {

using importtest::MapXmlTest;
using platform::MsgResult;

// ---- a small tree of the document ------------------------------------------------------

struct Node {
    QString name;  // local name ("GM_Point", "筆")
    QString id;
    QString idref;
    QString text;
    std::vector<std::unique_ptr<Node>> children;

    // Returns the first direct child with local name n, or nullptr; unlike find it never looks
    // below the children.
    const Node* child(QStringView n) const
    {
        for (const auto& c : children)
            if (c->name == n)
                return c.get();
        return nullptr;
    }
    // The first descendant named n, depth first.
    const Node* find(QStringView n) const
    {
        for (const auto& c : children) {
            if (c->name == n)
                return c.get();
            if (const Node* d = c->find(n))
                return d;
        }
        return nullptr;
    }
    // Pre-order walk that keeps searching inside a match, so nested elements of the same name are
    // all appended, outer before inner.
    void findAll(QStringView n, std::vector<const Node*>& out) const
    {
        for (const auto& c : children) {
            if (c->name == n)
                out.push_back(c.get());
            c->findAll(n, out);
        }
    }
    // An absent child and a child with no text both give an empty string.
    QString childText(QStringView n) const
    {
        const Node* c = child(n);
        return c ? c->text : QString();
    }
};

// Builds the whole element tree in memory. The returned root is an unnamed node whose one child is
// the document element. Gives nullptr when the file cannot be opened or the stream reader reports
// an error.
std::unique_ptr<Node> parseDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QXmlStreamReader xml(&file);
    auto root = std::make_unique<Node>();
    // The back of the stack is always the innermost open element; the synthetic root stays at the
    // bottom.
    std::vector<Node*> stack{root.get()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            auto node = std::make_unique<Node>();
            node->name = xml.name().toString();
            node->id = xml.attributes().value(QLatin1String("id")).toString();
            node->idref = xml.attributes().value(QLatin1String("idref")).toString();
            Node* raw = node.get();
            stack.back()->children.push_back(std::move(node));
            stack.push_back(raw);
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            stack.back()->text += xml.text();
        } else if (xml.isEndElement()) {
            // Each end element closes the node pushed by its start element, returning the stack to
            // the parent.
            stack.pop_back();
        }
    }
    if (xml.hasError())
        return nullptr;
    return root;
}

// "P000000123" -> 123.
int number(const QString& id)
{
    // Drops the one-letter prefix; QString::toInt gives 0 when the rest is not a number.
    return id.mid(1).toInt();
}

// ---- what the tables must hold -----------------------------------------------------------

struct Expected {
    int zone = 0;
    // Keyed by point number, holding X then Y as written in the file.
    std::map<int, std::pair<double, double>> points;
    std::map<int, QString> names;
    // True when the point got a name through a 点番名 tag, in any theme.
    std::map<int, bool> namedByPointNumber;
    std::map<int, std::pair<int, int>> curveEnds;  // curves by point references
    // X1, Y1, X2, Y2 of a curve written with direct positions.
    std::vector<std::array<double, 4>> directLines;
    std::map<int, std::vector<int>> surfaceCurves;  // the first ring
    struct Parcel {
        QString name;
        QString info;
    };
    // Keyed by the number of the 筆 element's id.
    std::map<int, Parcel> parcels;
    std::vector<std::pair<int, int>> boundaries;  // curve, colour index
    struct Sheet {
        QString name;
        std::array<double, 8> corners{};  // lower left, upper left, upper right, lower right
        std::vector<int> parcels;
    };
    std::vector<Sheet> sheets;
};

std::pair<double, double> position(const Node& n)
{
    // Takes the first X and the first Y found depth first below n.
    return {n.find(u"X")->text.toDouble(), n.find(u"Y")->text.toDouble()};
}

void collectGeometry(const Node& root, Expected& e)
{
    std::vector<const Node*> nodes;
    root.findAll(u"GM_Point", nodes);
    for (const Node* p : nodes)
        e.points[number(p->id)] = position(*p);
    nodes.clear();
    root.findAll(u"GM_Curve", nodes);
    for (const Node* c : nodes) {
        std::vector<const Node*> columns;
        c->findAll(u"GM_PointArray.column", columns);
        // A curve whose first column holds a direct position becomes a line on its own. Otherwise
        // its first two point references are kept under the curve number. Curves with fewer than
        // two columns are skipped.
        if (columns.size() >= 2 && columns[0]->child(u"GM_Position.direct") != nullptr) {
            const auto a = position(*columns[0]);
            const auto b = position(*columns[1]);
            e.directLines.push_back({a.first, a.second, b.first, b.second});
        } else if (columns.size() >= 2) {
            e.curveEnds[number(c->id)] = {number(columns[0]->find(u"GM_PointRef.point")->idref),
                                          number(columns[1]->find(u"GM_PointRef.point")->idref)};
        }
    }
    nodes.clear();
    root.findAll(u"GM_Surface", nodes);
    for (const Node* s : nodes) {
        std::vector<const Node*> generators;
        // find returns the first GM_Ring depth first, so only that ring's generators are listed.
        s->find(u"GM_Ring")->findAll(u"GM_CompositeCurve.generator", generators);
        for (const Node* g : generators)
            e.surfaceCurves[number(s->id)].push_back(number(g->idref));
    }
}

void collectThemes(const Node& map, Expected& e)
{
    const Node* themes = map.child(u"主題属性");
    for (const auto& t : themes->children) {
        const QString kind = t->childText(u"線種別");
        // Only these three kinds of line become boundaries; any other 線種別 adds none.
        static const std::map<QString, int> kColors = {{"大字界線", 11}, {"小字界線", 10}, {"市区町村界線", 13}};
        if (const auto color = kColors.find(kind); color != kColors.end())
            e.boundaries.emplace_back(number(t->child(u"形状")->idref), color->second);
        // When a theme has both tags, 名称 is read second and its text replaces the 点番名 text. The
        // flag is OR-ed, so it stays true once any theme names the point by 点番名.
        for (const char16_t* tag : {u"点番名", u"名称"}) {
            if (const Node* n = t->child(tag)) {
                const int p = number(t->child(u"形状")->idref);
                e.names[p] = n->text;
                e.namedByPointNumber[p] = e.namedByPointNumber[p] || QStringView(tag) == u"点番名";
            }
        }
        if (t->name == u"筆") {
            // The parcel name gets each member 地番 of 筆界未定構成筆 appended in parentheses, for example
            // 4 with members 5 and 6 gives "4(5)(6)".
            Expected::Parcel parcel{t->childText(u"地番"), t->childText(u"大字名")};
            std::vector<const Node*> members;
            if (const Node* undetermined = t->child(u"筆界未定構成筆"))
                undetermined->findAll(u"地番", members);
            for (const Node* m : members)
                parcel.name += u'(' + m->text + u')';
            e.parcels[number(t->id)] = parcel;
        }
    }
}

// Only direct children named 図郭 count as sheets. Their parcel references keep document order, and
// corners are stored as four X, Y pairs.
void collectSheets(const Node& map, Expected& e)
{
    for (const auto& s : map.children) {
        if (s->name != u"図郭")
            continue;
        Expected::Sheet sheet;
        sheet.name = s->childText(u"地図番号");
        const char16_t* corners[] = {u"左下座標", u"左上座標", u"右上座標", u"右下座標"};
        for (std::size_t k = 0; k < 4; ++k) {
            const auto xy = position(*s->child(corners[k]));
            sheet.corners[2 * k] = xy.first;
            sheet.corners[2 * k + 1] = xy.second;
        }
        for (const auto& c : s->children)
            if (c->name == u"筆参照")
                sheet.parcels.push_back(number(c->idref));
        e.sheets.push_back(sheet);
    }
}

Expected expectedOf(const Node& root)
{
    Expected e;
    // The document element must be 地図, since the root node is synthetic.
    const Node* map = root.child(u"地図");
    const QString zone = map->childText(u"座標系");
    if (zone.contains(u"公共"))
        e.zone = zone.mid(zone.indexOf(u"公共") + 4).chopped(1).toInt();
    collectGeometry(*map, e);
    collectThemes(*map, e);
    collectSheets(*map, e);
    return e;
}

// ---- the comparison ----------------------------------------------------------------------

void expectPoints(const Expected& e)
{
    // ASSERT here only returns from this helper; the test itself goes on.
    ASSERT_FALSE(e.points.empty());
    EXPECT_EQ(ZahyoMax, e.points.rbegin()->first);
    int sampled = 0;
    for (const auto& [p, xy] : e.points) {
        // Samples points 1, 8, 15 and so on rather than every point.
        if (p % 7 != 1)
            continue;
        EXPECT_DOUBLE_EQ(ZahyoX[p], xy.first) << p;
        EXPECT_DOUBLE_EQ(ZahyoY[p], xy.second) << p;
        ++sampled;
    }
    EXPECT_GT(sampled, 10);
    int named = 0;
    // Table entries whose name differs from freeZahyoName() must be exactly the named points of
    // the file.
    for (int p = 1; p <= ZahyoMax; ++p) {
        if (ZahyoName[p] != freeZahyoName())
            ++named;
    }
    EXPECT_EQ(named, int(e.names.size()));
    for (const auto& [p, name] : e.names) {
        EXPECT_EQ(ZahyoName[p], name) << p;
        // ZahyoUsed is 1 exactly for points named through 点番名.
        EXPECT_EQ(ZahyoUsed[p], e.namedByPointNumber.at(p) ? 1 : 0) << p;
    }
}

// Lines: the curves of direct positions, the marked boundaries, four frame
// lines per map sheet, after the empty entry 1.
void expectLines(const Expected& e)
{
    int i = 2;
    for (const auto& d : e.directLines)
        importtest::expectLine(i++, {d[0], d[1], d[2], d[3], 7});
    for (const auto& [curve, color] : e.boundaries) {
        const auto& [a, b] = e.curveEnds.at(curve);
        // A boundary line runs between the two referenced points of its curve, in the colour from
        // kColors.
        importtest::expectLine(i++, {e.points.at(a).first, e.points.at(a).second, e.points.at(b).first,
                                     e.points.at(b).second, color});
    }
    for (const auto& sheet : e.sheets) {
        const auto& c = sheet.corners;
        for (std::size_t k = 0; k < 4; ++k) {
            // Joins each corner to the next one. For k = 3, to is 0, which closes the frame from
            // lower right back to lower left.
            const std::size_t to = 2 * ((k + 1) % 4);
            importtest::expectLine(i++, {c[2 * k], c[2 * k + 1], c[to], c[to + 1], 6});
        }
    }
    // LineNext must be one past the last expected entry.
    EXPECT_EQ(LineNext, i);
}

void expectSheetPoints(const Expected& e)
{
    // Each sheet becomes one table point, numbered from 1 in document order.
    ASSERT_EQ(PointCount, int(e.sheets.size()));
    for (std::size_t t = 0; t < e.sheets.size(); ++t) {
        const int p = int(t) + 1;
        EXPECT_EQ(PointName[p], e.sheets[t].name);
        // corners[2] and corners[3] are the upper left corner.
        EXPECT_DOUBLE_EQ(PointX[p], e.sheets[t].corners[2]);
        EXPECT_DOUBLE_EQ(PointY[p], e.sheets[t].corners[3]);
        EXPECT_EQ(PointMark[p], 1);
    }
}

// Parcel i of the tables is parcel (and surface) source of the file.
void expectParcel(int i, int source, const QString& name, const Expected& e)
{
    SCOPED_TRACE("parcel " + std::to_string(i));
    EXPECT_EQ(KakuchiName[i], name);
    EXPECT_EQ(KakuchiInfo[i], e.parcels.at(source).info);
    const std::vector<int>& curves = e.surfaceCurves.at(source);
    // The parcel's vertex range must hold one vertex per curve of the surface's first ring.
    ASSERT_EQ(KakuchiLast[i] - KakuchiFirst[i] + 1, int(curves.size()));
    for (std::size_t k = 0; k < curves.size(); ++k)
        EXPECT_EQ(KakuchiVertex[KakuchiFirst[i] + int(k)], e.curveEnds.at(curves[k]).first) << k;
}

struct RealFile {
    const char* file;
    int zone;  // as the file gives it; 0 for none
    // Counts the independent parse must find before the import is compared with it.
    std::size_t namedPoints, parcels, boundaries, sheets;
};

// Makes gtest print the file name instead of the raw bytes of the parameter.
void PrintTo(const RealFile& f, std::ostream* os)
{
    *os << f.file;
}

class RealMap : public MapXmlTest, public ::testing::WithParamInterface<RealFile> {};

TEST_P(RealMap, TablesMatchAnIndependentParse)
{
    const QString folder = QStringLiteral(TAVELCOR_SHARED_DATA "/mojxml");
    // Without the shared data the test is skipped, not failed.
    if (!QDir(folder).exists())
        GTEST_SKIP() << "the shared sample maps are not present: " << folder.toStdString();
    const RealFile& f = GetParam();
    const QString path = folder + u'/' + QString::fromLatin1(f.file);
    const std::unique_ptr<Node> root = parseDocument(path);
    ASSERT_NE(root, nullptr) << "the XML stream reader cannot parse " << f.file;
    const Expected e = expectedOf(*root);
    // The published contents, as their sources describe them.
    EXPECT_EQ(e.zone, f.zone);
    EXPECT_EQ(e.names.size(), f.namedPoints);
    EXPECT_EQ(e.parcels.size(), f.parcels);
    EXPECT_EQ(e.boundaries.size(), f.boundaries);
    EXPECT_EQ(e.sheets.size(), f.sheets);

    SiteFolder = folder + u'/';  // the maps' folder holds no attribute file
    // For a file that gives no zone, the import asks a question the script answers with Yes. The
    // names below then carry the sheet name.
    if (f.zone == 0)
        mScript->expectMessage(MsgResult::Yes, QStringLiteral("地番の後に図面番号を追加しますか"));
    ASSERT_EQ(read(path), ReadOutcome::Ok);

    // A file without a zone leaves the import at zone 6.
    EXPECT_EQ(ZoneNo, f.zone == 0 ? 6 : f.zone);
    expectPoints(e);
    expectLines(e);
    expectSheetPoints(e);
    if (f.zone != 0) {
        // With a zone, table parcel h is file parcel h, so the count is the highest parcel number.
        ASSERT_EQ(KakuchiCount, e.parcels.rbegin()->first);
        for (const auto& [h, parcel] : e.parcels)
            expectParcel(h, h, parcel.name, e);
        return;
    }
    // Without a zone, parcels are laid out sheet by sheet in reference order and renamed
    // name_sheet. A parcel referenced by two sheets appears twice.
    int i = 0;
    for (std::size_t t = 0; t < e.sheets.size(); ++t) {
        for (const int h : e.sheets[t].parcels)
            expectParcel(++i, h, e.parcels.at(h).name + u'_' + e.sheets[t].name, e);
    }
    EXPECT_EQ(KakuchiCount, i);
}

// Each entry gives the file, the zone in the file, the named points, the parcels, the boundaries
// and the sheets.
INSTANTIATE_TEST_SUITE_P(MapXml, RealMap,
                         ::testing::Values(RealFile{"12103-0400-76.xml", 9, 610, 1, 4, 21},
                                           RealFile{"46505-3411-1.xml", 2, 164, 8, 0, 4},
                                           RealFile{"01229-4500-1.xml", 0, 286, 130, 0, 3}),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param.file;
                             std::replace(name.begin(), name.end(), '-', '_');
                             // Drops the four-character ".xml". "12103-0400-76.xml" becomes
                             // "file12103_0400_76".
                             return "file" + name.substr(0, name.size() - 4);
                         });

// A parcel numbered 別図-5 keeps its number as its name.
TEST_F(MapXmlTest, ParcelNumberedBetsuzu)
{
    const QString path = QStringLiteral(TAVELCOR_SHARED_DATA "/mojxml/46505-3411-1.xml");
    if (!QFile::exists(path))
        GTEST_SKIP() << "the shared sample maps are not present";
    // The attribute lookup uses the map's own folder.
    SiteFolder = QFileInfo(path).path() + u'/';
    ASSERT_EQ(read(path), ReadOutcome::Ok);
    EXPECT_EQ(KakuchiName[3], QStringLiteral("別図-5"));
    EXPECT_EQ(KakuchiInfo[3], QStringLiteral("安房"));
    EXPECT_EQ(KakuchiName[4], QStringLiteral("地区外-43774"));
    // Parcel 4 of this file gets an empty info string.
    EXPECT_EQ(KakuchiInfo[4], QString());
}

}  // namespace
}  // namespace tavelcor
