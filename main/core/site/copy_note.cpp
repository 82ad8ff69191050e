// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/copy_note.h"

#include "main/core/site/site_files.h"

#include <QStringDecoder>

#include <algorithm>

namespace tavelcor {

namespace {

constexpr QByteArrayView kHeading("TVXCOPY");
constexpr QByteArrayView kSiteKey("site=");
constexpr QByteArrayView kRunKey("run=");
constexpr QByteArrayView kWorkKey("work=");
constexpr QByteArrayView kUnsaved("unsaved");
constexpr QByteArrayView kHeld("held");
constexpr QByteArrayView kBuilderKey("builder=");

// The line at the start of rest, without its line end; rest moves past it.
QByteArrayView takeLine(QByteArrayView& rest)
{
    const qsizetype end = rest.indexOf('\n');
    QByteArrayView line = end < 0 ? rest : rest.first(end);
    rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// A value as a line holds it: UTF-8 with "%", CR and LF written as "%25",
// "%0D" and "%0A" (a file name on this system may hold a line end).
QByteArray escaped(const QString& value)
{
    QByteArray bytes;
    for (const char c : value.toUtf8()) {
        if (c == '%')
            bytes.append("%25");
        else if (c == '\r')
            bytes.append("%0D");
        else if (c == '\n')
            bytes.append("%0A");
        else
            bytes.append(c);
    }
    return bytes;
}

// The value a line holds; nullopt for a "%" that is none of the three
// escapes, or bytes that are not UTF-8.
std::optional<QString> utf8Text(QByteArrayView bytes)
{
    QByteArray plain;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            plain.append(bytes[i]);
            continue;
        }
        const QByteArrayView escape = bytes.sliced(i, std::min<qsizetype>(3, bytes.size() - i));
        if (escape == "%25")
            plain.append('%');
        else if (escape == "%0D")
            plain.append('\r');
        else if (escape == "%0A")
            plain.append('\n');
        else
            return std::nullopt;
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(plain);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> bareName(QByteArrayView bytes)
{
    std::optional<QString> name = utf8Text(bytes);
    if (name && (name->contains(u'/') || name->contains(QChar(0))))
        return std::nullopt;
    return name;
}

// Takes a key's value into slot, read by read; false for a key given twice
// or a value that does not read.
bool takeOnce(std::optional<QString>& slot, QByteArrayView value, std::optional<QString> (*read)(QByteArrayView))
{
    if (slot)
        return false;
    slot = read(value);
    return slot.has_value();
}

}  // namespace

QByteArray copyNoteBytes(const CopyNote& note)
{
    QByteArray bytes;
    bytes.append(kHeading).append("\r\n");
    bytes.append(kSiteKey).append(escaped(note.siteFile)).append("\r\n");
    bytes.append(kRunKey).append(escaped(note.run)).append("\r\n");
    bytes.append(kWorkKey).append(note.unsavedWork ? kUnsaved : kHeld).append("\r\n");
    if (!note.builder.isEmpty())
        bytes.append(kBuilderKey).append(escaped(QString::fromUtf8(note.builder))).append("\r\n");
    return bytes;
}

std::optional<CopyNote> parseCopyNote(QByteArrayView bytes)
{
    if (bytes.size() > kCopyNoteLimit)
        return std::nullopt;
    QByteArrayView rest = bytes;
    if (takeLine(rest) != kHeading)
        return std::nullopt;
    std::optional<QString> site;
    std::optional<QString> run;
    std::optional<bool> unsaved;
    std::optional<QString> builder;
    while (!rest.isEmpty()) {
        const QByteArrayView line = takeLine(rest);
        if (line.startsWith(kSiteKey)) {
            if (!takeOnce(site, line.sliced(kSiteKey.size()), bareName))
                return std::nullopt;
        } else if (line.startsWith(kRunKey)) {
            if (!takeOnce(run, line.sliced(kRunKey.size()), utf8Text))
                return std::nullopt;
        } else if (line.startsWith(kWorkKey)) {
            const QByteArrayView word = line.sliced(kWorkKey.size());
            if (unsaved || (word != kUnsaved && word != kHeld))
                return std::nullopt;
            unsaved = word == kUnsaved;
        } else if (line.startsWith(kBuilderKey)) {
            if (!takeOnce(builder, line.sliced(kBuilderKey.size()), utf8Text))
                return std::nullopt;
        }
    }
    if (!site || !run || !unsaved)
        return std::nullopt;
    return CopyNote{*site, *run, *unsaved, builder.value_or(QString()).toUtf8()};
}

namespace {

constexpr QByteArrayView kLookHeading("TVXLOOK");
constexpr qsizetype kDayDigits = 8;

// A line's day, "yyyyMMdd"; invalid when it is no day.
QDate lookDay(QByteArrayView digits)
{
    if (digits.size() != kDayDigits
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return QDate::fromString(QString::fromLatin1(digits), QStringLiteral("yyyyMMdd"));
}

}  // namespace

QByteArray copyLookBytes(const std::vector<CopyLookLine>& lines)
{
    QByteArray bytes;
    bytes.append(kLookHeading).append("\r\n");
    for (const CopyLookLine& line : lines) {
        bytes.append(line.from.toString(QStringLiteral("yyyyMMdd")).toLatin1())
            .append(' ')
            .append(escaped(line.siteFile))
            .append("\r\n");
    }
    return bytes;
}

std::vector<CopyLookLine> parseCopyLook(QByteArrayView bytes)
{
    std::vector<CopyLookLine> lines;
    if (bytes.size() > kCopyLookLimit)
        return lines;
    QByteArrayView rest = bytes;
    if (takeLine(rest) != kLookHeading)
        return lines;
    while (!rest.isEmpty()) {
        const QByteArrayView line = takeLine(rest);
        if (line.size() <= kDayDigits || line[kDayDigits] != ' ')
            continue;
        const QDate from = lookDay(line.first(kDayDigits));
        const std::optional<QString> site = bareName(line.sliced(kDayDigits + 1));
        if (!from.isValid() || !site)
            continue;
        const bool known = std::any_of(lines.begin(), lines.end(), [&site](const CopyLookLine& taken) {
            return taken.siteFile == *site;
        });
        if (!known)
            lines.push_back({*site, from});
    }
    return lines;
}

namespace {

// True for a file that reads the folder's own site data: a sign file of any
// name, or the folder's ZAHYO.SIM.
bool readsTheFoldersSite(const QString& name)
{
    return name.endsWith(QStringLiteral(".TVX"), Qt::CaseInsensitive)
           || name.compare(sitefiles::name(sitefiles::kZahyoSim), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool namesOneSite(const QString& siteFile, const QString& other)
{
    return siteFile.compare(other, Qt::CaseInsensitive) == 0
           || (readsTheFoldersSite(siteFile) && readsTheFoldersSite(other));
}

bool namesSiteFile(const CopyNote& note, const QString& siteFile)
{
    return namesOneSite(note.siteFile, siteFile);
}

}  // namespace tavelcor
