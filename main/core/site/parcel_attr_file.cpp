// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/parcel_attr_file.h"

#include "main/core/site/opened_copy.h"

#include "main/core/site/site_files.h"
#include "main/core/site/site_text.h"
#include "main/core/state/site_tables.h"
#include "platform/core/system/files.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/text_block.h"
#include "platform/core/text/textfile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace tavelcor {
namespace {

const QString kParcelAttrFileName = sitefiles::name(sitefiles::kParcelAttributes);

// The columns the save command always writes: the name and columns 2 to 7.
constexpr int kWrittenColumns = 7;

// The name an attribute line gives for a parcel: its stored name without "V1".
QString attrName(const QString& parcelName)
{
    QString key = parcelName;
    key.remove(QStringLiteral("V1"));
    return key;
}

// Parcels by attrName, for matching attribute lines in one look-up each:
// the first parcel of each name, and for every parcel the next one of the
// same name (0 after the last), in parcel order. No list per name: a site
// has tens of thousands of parcels, nearly every name its own.
struct ParcelsByName {
    QHash<QString, int> first;
    std::vector<int> next;
};

ParcelsByName parcelsByAttrName()
{
    ParcelsByName parcels;
    parcels.first.reserve(KakuchiCount);
    parcels.next.assign(std::size_t(std::max<int>(KakuchiCount, 0)) + 1, 0);
    std::vector<int> last;  // the last parcel so far of the name at first's parcel
    last.assign(parcels.next.size(), 0);
    for (int p = 1; p <= KakuchiCount; ++p) {
        int& head = parcels.first[attrName(KakuchiName[p])];  // 0 for a name not seen yet
        if (head == 0)
            head = p;
        else
            parcels.next[std::size_t(last[std::size_t(head)])] = p;
        last[std::size_t(head)] = p;
    }
    return parcels;
}

// One line of CP932 bytes: every parcel it names gets its fields, through
// set(parcel, column, text) for column 1 (the trimmed name) and then 2 up
// to the line's last field (at most kKakuchiAttrTop), after reserve(parcel,
// columns). The texts it gives are made in texts.
template <typename Reserve, typename Set>
void applyAttributeLine(QByteArrayView line, const ParcelsByName& parcels, platform::TextBlockMaker& texts,
                        Reserve&& reserve, Set&& set)
{
    const auto fields = sitetext::splitFields<kKakuchiAttrTop>(line);
    if (fields.count == 0)
        return;
    const QString name = texts.fromCp932(sitetext::trimmed(fields[0]));
    const auto match = parcels.first.constFind(name);
    if (match == parcels.first.constEnd())
        return;
    const int columns = std::min(fields.count, kKakuchiAttrTop);
    for (int p = match.value(); p != 0; p = parcels.next[std::size_t(p)]) {
        set(p, 1, name);
        reserve(p, columns);
        for (int c = 2; c <= columns; ++c)
            set(p, c, texts.fromCp932(fields[static_cast<std::size_t>(c - 1)]));
    }
}

// Reads the attribute file through `in` as readParcelAttributes reads it,
// giving each cell to set; false when the reading failed part-way.
template <typename Reserve, typename Set>
bool readAttributeLines(platform::TextFileReader& in, Reserve&& reserve, Set&& set)
{
    const ParcelsByName parcels = parcelsByAttrName();
    platform::TextBlockMaker texts;
    QByteArrayView line;
    while (in.lines().readLineView(line))
        applyAttributeLine(line, parcels, texts, reserve, set);
    return !in.hasError();
}

// The last column to write: 7, or the highest column beyond it that holds
// text in some parcel. 0 when no parcel has an attribute row.
int lastWrittenColumn()
{
    bool anyRow = false;
    int last = kWrittenColumns;
    for (int p = 1; p <= KakuchiCount; ++p) {
        if (KakuchiAttr(p, 1).isEmpty())
            continue;
        anyRow = true;
        for (int c = kKakuchiAttrTop; c > last; --c) {
            if (!KakuchiAttr(p, c).isEmpty()) {
                last = c;
                break;
            }
        }
    }
    return anyRow ? last : 0;
}

}  // namespace

ReadOutcome readParcelAttributes(const QString& folder)
{
    // A run on a copy that lacks the file reads its site's (opened_copy.h).
    const QString path = sitetext::siteFile(openedcopy::folderToRead(folder, kParcelAttrFileName), kParcelAttrFileName);
    const QString fileName = QFileInfo(path).fileName();
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return sitetext::notOpened(path, fileName);
    readAttributeLines(in, reserveKakuchiAttr, setKakuchiAttr);
    return sitetext::readingEnd(in, fileName);
}

bool parcelAttributesReadAs(const QString& path)
{
    // The attributes of parcels 1..KakuchiCount as the file gives them; a
    // parcel it does not name has none.
    std::vector<std::vector<QString>> read(std::size_t(std::max<int>(KakuchiCount, 0)) + 1);
    if (platform::fileExists(path)) {
        platform::TextFileReader in(path);
        const auto reserve = [&read](int p, int columns) { read[std::size_t(p)].reserve(std::size_t(columns) + 1); };
        const auto set = [&read](int p, int c, const QString& text) {
            std::vector<QString>& row = read[std::size_t(p)];
            if (std::size_t(c) >= row.size())
                row.resize(std::size_t(c) + 1);
            row[std::size_t(c)] = text;
        };
        if (!in.isOpen() || !readAttributeLines(in, reserve, set))
            return false;
    }
    for (int p = 1; p <= KakuchiCount; ++p) {
        const std::vector<QString>& row = read[std::size_t(p)];
        for (int c = 1; c <= kKakuchiAttrTop; ++c) {
            const QString& fromFile = std::size_t(c) < row.size() ? row[std::size_t(c)] : QString();
            if (KakuchiAttr(p, c) != fromFile)
                return false;
        }
    }
    return true;
}

WriteResult writeParcelAttributes(const QString& folder)
{
    const QString path = sitetext::siteFile(folder, kParcelAttrFileName);
    if (platform::fileExists(path))
        return {WriteOutcome::Skipped, path, {}};
    if (lastWrittenColumn() == 0)
        return {WriteOutcome::Skipped, path, {}};
    return replaceParcelAttributes(folder);
}

WriteResult replaceParcelAttributes(const QString& folder)
{
    const QString path = sitetext::siteFile(folder, kParcelAttrFileName);
    platform::TextFileWriter out(path);
    produceParcelAttributes(out);
    return sitetext::commitFile(out, path);
}

bool produceParcelAttributes(platform::ByteSink& out)
{
    const int last = lastWrittenColumn();
    if (last == 0)
        return false;
    sitetext::LineBlock lines(out);
    for (int p = 1; p <= KakuchiCount; ++p) {
        lines.appendField(attrName(KakuchiName[p]));
        for (int c = 2; c <= last; ++c) {
            lines << ',';
            lines.appendField(KakuchiAttr(p, c));
        }
        lines.endLine();
    }
    lines.flush();
    return true;
}

}  // namespace tavelcor
