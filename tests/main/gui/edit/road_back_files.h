// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the history test knows of a site's files for the road back from a
// copy, file by file (each file the road back writes whole:
// workFileNames()): whether work was saved into the site after what the
// copy's run read or saved, judged from the bytes the test saw each run
// read and save; what a settings file of the site may hold after a road
// back from a copy that lacked it (the site's file with the values the run
// changed, and nothing else); and another program's save that changes one
// digit of a number and keeps the file's size.
#pragma once

#include "app_fixture.h"

#include "main/core/site/site_files.h"
#include "main/core/site/site_files_held.h"
#include "platform/core/system/files.h"
#include "platform/core/text/cp932.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavelcor::apptest {

/// Each file the road back writes whole, by name, with its bytes (empty
/// where the folder has none).
using WorkFiles = QMap<QString, QByteArray>;

inline WorkFiles workFilesIn(const QString& folder)
{
    WorkFiles files;
    for (const QString& name : workFileNames())
        files.insert(name, fileBytes(platform::findFileNoCase(folder, name)));
    return files;
}

/// Sets the modification time of the file at path, as another program's
/// write or a touch leaves it.
inline bool setModifiedTime(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}


namespace roadback {

// The lines of a settings file, each without its line end.
inline QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The items of a line: separated by commas outside double quotes.
inline QList<QByteArray> itemsOf(const QByteArray& line)
{
    QList<QByteArray> items{QByteArray()};
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted)
            items << QByteArray();
        else
            items.last() += c;
    }
    return items;
}

// The site's line with the items where `asRead` and `now` differ taken
// from `now`.
inline QByteArray lineWithChangedItems(const QByteArray& site, const QByteArray& asRead, const QByteArray& now)
{
    QList<QByteArray> items = itemsOf(site);
    const QList<QByteArray> before = itemsOf(asRead);
    const QList<QByteArray> after = itemsOf(now);
    for (qsizetype k = 0; k < after.size(); ++k) {
        if (k < before.size() && before[k] == after[k])
            continue;
        while (items.size() <= k)
            items << QByteArray();
        items[k] = after[k];
    }
    return items.join(',');
}

}  // namespace roadback

/// What a settings file of the site must hold after the road back from a
/// copy that lacked it: the site's file as it was (`site`) with each value
/// the run changed (where the file as the run's writer gave it after the
/// run read the copy, `asRead`, and before the save, `now`, differ) made
/// the run's; a site's file too short for one gets the run's lines up to
/// it; no change, the site's file byte for byte; no site's file, the run's
/// whole.
inline QByteArray siteFileWithChangesOnly(const QByteArray& site, const QByteArray& asRead, const QByteArray& now)
{
    if (asRead == now)
        return site;
    if (site.isEmpty())
        return now;
    const QList<QByteArray> s = roadback::linesOf(site);
    const QList<QByteArray> a = roadback::linesOf(asRead);
    const QList<QByteArray> n = roadback::linesOf(now);
    qsizetype lastChanged = -1;
    for (qsizetype i = 0; i < n.size(); ++i) {
        if (i >= a.size() || a[i] != n[i])
            lastChanged = i;
    }
    QByteArray merged;
    for (qsizetype i = 0; i < std::max(s.size(), lastChanged + 1); ++i) {
        if (i >= s.size())
            merged += n.value(i);
        else if (i >= n.size() || (i < a.size() && a[i] == n[i]))
            merged += s[i];
        else
            merged += roadback::lineWithChangedItems(s[i], a.value(i), n[i]);
        merged += "\r\n";
    }
    return merged;
}

/// What a work file holds as its reader reads it, one entry a row: for a
/// table or ZAHYO.SIM each row its reader takes, as the writer would write
/// it (the reader's own key, site_files.h), rows it passes over left out;
/// for the parcel attribute file each line without the empty fields at its
/// end; for a settings file each value (an item between commas or line
/// ends) without the blanks around it, as the item reader takes it. A
/// POINT.DAT of an hour backup (with its empty slots) and one of a save
/// hold the same.
inline QList<QByteArray> heldAsRead(const QString& name, const QByteArray& bytes)
{
    QList<QByteArray> held;
    for (const sitefiles::DataFile& file : sitefiles::dataFiles()) {
        if (sitefiles::name(file.name).compare(name, Qt::CaseInsensitive) != 0 || file.rowAsRead == nullptr)
            continue;
        QByteArray scratch;
        for (const QByteArray& row : roadback::linesOf(bytes)) {
            if (const std::optional<QByteArrayView> key = file.rowAsRead(row, scratch))
                held << key->toByteArray();
        }
        return held;
    }
    const bool attributes = name.compare(sitefiles::name(sitefiles::kParcelAttributes), Qt::CaseInsensitive) == 0;
    for (const QByteArray& line : roadback::linesOf(bytes)) {
        QList<QByteArray> items = roadback::itemsOf(line);
        if (attributes) {
            while (!items.isEmpty() && items.last().trimmed().isEmpty())
                items.removeLast();
            held << items.join(',');
            continue;
        }
        for (const QByteArray& item : items)
            held << item.trimmed();
    }
    return held;
}

/// The files of `site` that the road back from a copy that does not say
/// what the site held must ask about: each work file, but those the copy
/// lacks (`lacked`: the site keeps its own), where what the site's file
/// holds as its reader reads it differs from what the copy's own holds.
inline QStringList filesDifferingAsRead(const WorkFiles& site, const WorkFiles& copy, const QStringList& lacked)
{
    QStringList differing;
    for (const QString& name : workFileNames()) {
        if (lacked.contains(name))
            continue;
        if (heldAsRead(name, site.value(name)) != heldAsRead(name, copy.value(name)))
            differing << name;
    }
    return differing;
}

/// The files of `site` that hold work saved after what the copy's run read
/// or saved (`read`; nullopt where its note does not say, and the copy's own
/// files are then all that is known of the site): a file that holds
/// neither that nor what the copy holds as its reader reads it (`copy`;
/// nothing of it would be replaced, however the two were spelt), but none
/// the copy lacks (`lacked`: the site keeps its own).
inline QStringList filesSavedSince(const WorkFiles& site, const std::optional<WorkFiles>& read, const WorkFiles& copy,
                                   const QStringList& lacked)
{
    QStringList saved;
    for (const QString& name : workFileNames()) {
        if (lacked.contains(name))
            continue;
        const QByteArray now = site.value(name);
        if ((read && now == read->value(name)) || heldAsRead(name, now) == heldAsRead(name, copy.value(name)))
            continue;
        saved << name;
    }
    return saved;
}

/// The first line in which two settings files differ, for a report.
inline QString firstLineDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = roadback::linesOf(expected);
    const QList<QByteArray> b = roadback::linesOf(actual);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("(none)");
        const QByteArray y = i < b.size() ? b[i] : QByteArray("(none)");
        if (x != y)
            return QStringLiteral("line %1: expected \"%2\", got \"%3\"")
                .arg(i + 1)
                .arg(platform::fromCp932(x), platform::fromCp932(y));
    }
    return expected == actual ? QStringLiteral("same bytes") : QStringLiteral("same lines, other line ends");
}

/// The bytes with one digit changed where another program's save would
/// change a number without changing the file's length: the last decimal of
/// a number with a decimal point that ends a field, the one `pick` counts
/// to among them, 9 made 8 and any other digit one more. nullopt where the
/// bytes hold no such number.
inline std::optional<QByteArray> withOneDecimalChanged(QByteArray bytes, std::uint32_t pick)
{
    std::vector<qsizetype> lastDecimals;
    bool decimals = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '.') {
            decimals = i > 0 && bytes[i - 1] >= '0' && bytes[i - 1] <= '9';
            continue;
        }
        const bool digit = c >= '0' && c <= '9';
        if (!digit) {
            decimals = false;
            continue;
        }
        const char next = i + 1 < bytes.size() ? bytes[i + 1] : '\n';
        if (decimals && (next == ',' || next == '\r' || next == '\n'))
            lastDecimals.push_back(i);
    }
    if (lastDecimals.empty())
        return std::nullopt;
    char& digit = bytes[lastDecimals[pick % lastDecimals.size()]];
    digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
    return bytes;
}

}  // namespace tavelcor::apptest
