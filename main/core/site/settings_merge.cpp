// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/settings_merge.h"

#include "main/core/site/site_files.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace tavelcor::settingsmerge {
namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
// More values than this in COLSELECT.JKN mean four flags per colour.
constexpr qsizetype kThreeFlagFormLimit = 50;
constexpr qsizetype kColors = 15;

// A line of a file with the line end it had ("\r\n", "\n", or none at the
// end of the file), so that it is written back as it was.
struct Line {
    QByteArray text;
    QByteArray end;
};

std::vector<Line> splitLines(QByteArrayView bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.push_back({bytes.sliced(start).toByteArray(), {}});
            break;
        }
        const bool cr = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = cr ? newline - 1 : newline;
        lines.push_back({bytes.sliced(start, textEnd - start).toByteArray(), cr ? kLineEnd : QByteArray("\n")});
        start = newline + 1;
    }
    return lines;
}

QByteArray joined(const std::vector<Line>& lines)
{
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.text + line.end;
    return bytes;
}

// The writer's lines: one value each.
QList<QByteArray> writerValues(QByteArrayView bytes)
{
    QList<QByteArray> values;
    for (const Line& line : splitLines(bytes))
        values.append(line.text);
    return values;
}

QByteArray writerFile(const QList<QByteArray>& values)
{
    QByteArray bytes;
    for (const QByteArray& value : values)
        bytes += value + kLineEnd;
    return bytes;
}

// The items of a line: its parts between commas outside double quotes (a
// comma in a quoted raster path is part of it). CP932's second bytes are
// never a comma or a quote, so the bytes can be split as they are.
QList<QByteArray> itemsOf(const QByteArray& line)
{
    QList<QByteArray> items;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ',' && !quoted) {
            items.append(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    items.append(line.sliced(start));
    return items;
}

// The site's file as lines of items; value i is the i-th item counted over
// the lines.
struct ItemFile {
    std::vector<Line> lines;
    std::vector<QList<QByteArray>> items;  // per line
    std::vector<std::pair<std::size_t, qsizetype>> places;  // value -> (line, item)
};

ItemFile itemFile(QByteArrayView bytes)
{
    ItemFile file{splitLines(bytes), {}, {}};
    for (std::size_t l = 0; l < file.lines.size(); ++l) {
        file.items.push_back(itemsOf(file.lines[l].text));
        for (qsizetype i = 0; i < file.items.back().size(); ++i)
            file.places.emplace_back(l, i);
    }
    return file;
}

// The values the run changed since it read the copy: value i of now that
// differs from asRead's (or that asRead does not have).
std::map<qsizetype, QByteArray> changedValues(const QList<QByteArray>& asRead, const QList<QByteArray>& now)
{
    std::map<qsizetype, QByteArray> changed;
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (i >= asRead.size() || asRead[i] != now[i])
            changed.emplace(i, now[i]);
    }
    return changed;
}

QByteArray mergedIntoItems(ItemFile file, const QList<QByteArray>& now,
                           const std::map<qsizetype, QByteArray>& changed)
{
    if (changed.empty())
        return joined(file.lines);
    const auto placeCount = static_cast<qsizetype>(file.places.size());
    std::vector<bool> touched(file.lines.size(), false);
    for (const auto& [value, text] : changed) {
        if (value >= placeCount)
            break;
        const auto [line, item] = file.places[static_cast<std::size_t>(value)];
        file.items[line][item] = text;
        touched[line] = true;
    }
    for (std::size_t l = 0; l < file.lines.size(); ++l) {
        if (touched[l])
            file.lines[l].text = file.items[l].join(',');
    }
    // A file too short for a changed value: the run's values from its end on.
    const qsizetype lastChanged = changed.rbegin()->first;
    if (lastChanged >= placeCount) {
        if (!file.lines.empty() && file.lines.back().end.isEmpty())
            file.lines.back().end = kLineEnd;
        for (qsizetype v = placeCount; v <= lastChanged; ++v)
            file.lines.push_back({now[v], kLineEnd});
    }
    return joined(file.lines);
}

QList<QByteArray> threeFlagForm(const QList<QByteArray>& fourFlags)
{
    QList<QByteArray> three;
    for (qsizetype i = 0; i < fourFlags.size(); ++i) {
        if (i % 4 != 3)
            three.append(fourFlags[i]);
    }
    return three;
}

// ---- parcel attribute lines --------------------------------------------------

QByteArray trimmedBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text.toByteArray();
}

// A line's parcel name: its first field without the blanks around it.
QByteArray parcelKey(const QByteArray& line)
{
    const qsizetype comma = line.indexOf(',');
    return trimmedBlanks(comma < 0 ? QByteArrayView(line) : QByteArrayView(line).first(comma));
}

// A line's attributes as the reader takes them: the fields after the name,
// empty fields at the end not counted.
QByteArray parcelAttributes(const QByteArray& line)
{
    const qsizetype comma = line.indexOf(',');
    QByteArray rest = comma < 0 ? QByteArray() : line.sliced(comma + 1);
    while (rest.endsWith(','))
        rest.chop(1);
    return rest;
}

}  // namespace

QByteArray mergedValues(QByteArrayView site, QByteArrayView asRead, QByteArrayView now)
{
    const QList<QByteArray> nowValues = writerValues(now);
    return mergedIntoItems(itemFile(site), nowValues, changedValues(writerValues(asRead), nowValues));
}

QByteArray mergedColorSelect(QByteArrayView site, QByteArrayView asRead, QByteArrayView now)
{
    const ItemFile siteFile = itemFile(site);
    const auto siteCount = static_cast<qsizetype>(siteFile.places.size());
    if (siteCount > kThreeFlagFormLimit)
        return mergedValues(site, asRead, now);
    const QList<QByteArray> asReadValues = writerValues(asRead);
    const QList<QByteArray> nowValues = writerValues(now);
    const std::map<qsizetype, QByteArray> changed = changedValues(asReadValues, nowValues);
    const bool handStrokeChanged =
        std::any_of(changed.begin(), changed.end(), [](const auto& value) { return value.first % 4 == 3; });
    if (!handStrokeChanged) {
        const QList<QByteArray> nowThree = threeFlagForm(nowValues);
        return mergedIntoItems(siteFile, nowThree, changedValues(threeFlagForm(asReadValues), nowThree));
    }
    // The older form cannot hold the hand-stroke flags: the site's flags in
    // the four-flag form, the hand-stroke flags as the run read them, and
    // then the run's changes into that.
    QList<QByteArray> fourFlags;
    for (qsizetype c = 0; c < kColors; ++c) {
        for (qsizetype kind = 0; kind < 4; ++kind) {
            const qsizetype run = c * 4 + kind;
            const qsizetype old = c * 3 + kind;
            const QByteArray runValue = run < asReadValues.size() ? asReadValues[run] : nowValues.value(run);
            if (kind < 3 && old < siteCount) {
                const auto [line, item] = siteFile.places[static_cast<std::size_t>(old)];
                fourFlags.append(siteFile.items[line][item]);
            } else {
                fourFlags.append(runValue);
            }
        }
    }
    return mergedIntoItems(itemFile(writerFile(fourFlags)), nowValues, changed);
}

QByteArray mergedParcelRows(QByteArrayView site, QByteArrayView asRead, QByteArrayView now)
{
    QHash<QByteArray, QByteArray> readAttributes;
    for (const Line& line : splitLines(asRead))
        readAttributes.insert(parcelKey(line.text), parcelAttributes(line.text));
    std::vector<Line> lines = splitLines(site);
    for (const Line& runLine : splitLines(now)) {
        const QByteArray key = parcelKey(runLine.text);
        if (key.isEmpty() || parcelAttributes(runLine.text) == readAttributes.value(key))
            continue;
        bool replaced = false;
        for (Line& line : lines) {
            if (parcelKey(line.text) == key) {
                line.text = runLine.text;
                replaced = true;
            }
        }
        if (!replaced) {
            if (!lines.empty() && lines.back().end.isEmpty())
                lines.back().end = kLineEnd;
            lines.push_back({runLine.text, kLineEnd});
        }
    }
    return joined(lines);
}

QByteArray mergedSiteFile(const QString& fileName, QByteArrayView site, QByteArrayView asRead,
                          QByteArrayView now)
{
    if (fileName.compare(sitefiles::name(sitefiles::kParcelAttributes), Qt::CaseInsensitive) == 0)
        return mergedParcelRows(site, asRead, now);
    if (fileName.compare(sitefiles::name(sitefiles::kColorSelect), Qt::CaseInsensitive) == 0)
        return mergedColorSelect(site, asRead, now);
    return mergedValues(site, asRead, now);
}

}  // namespace tavelcor::settingsmerge
