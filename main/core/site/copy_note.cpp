// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/copy_note.h"

#include "main/core/site/site_files.h"
#include "platform/core/system/content_digest.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace tavelcor {

namespace {

// Every key ends in "=", so no key is a prefix of another: "kept=" does not match "keptuntold=",
// "file=" does not match "files=", and "copy=" does not match "copyfile=". The order of the
// parsers' else-if branches therefore never changes which branch a line takes.
constexpr QByteArrayView kHeading("TVXCOPY");
constexpr QByteArrayView kSiteKey("site=");
constexpr QByteArrayView kRunKey("run=");
constexpr QByteArrayView kWorkKey("work=");
constexpr QByteArrayView kUnsaved("unsaved");
constexpr QByteArrayView kHeld("held");
constexpr QByteArrayView kBuilderKey("builder=");
constexpr QByteArrayView kSeqKey("seq=");
constexpr QByteArrayView kSignKey("sign=");
constexpr QByteArrayView kFromRunKey("fromrun=");
constexpr QByteArrayView kFromSeqKey("fromseq=");
constexpr QByteArrayView kFilesKey("files=");
constexpr QByteArrayView kHeldKey("held=");
constexpr QByteArrayView kUntoldKey("untold=");
constexpr QByteArrayView kYes("yes");
constexpr QByteArrayView kKeptKey("kept=");
constexpr QByteArrayView kKeptUntoldKey("keptuntold=");

// The line at the start of rest, without its line end; rest moves past it.
QByteArrayView takeLine(QByteArrayView& rest)
{
    // Splits at LF and drops one trailing CR, so CR LF and bare LF both end a line. A last line
    // without LF is taken whole and empties rest: "a\r\nb" gives "a", then "b". A blank line comes
    // back empty, and the parsers pass it over as an unknown key.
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
    // Escapes byte by byte over the UTF-8 form. Multi-byte UTF-8 sequences never contain the bytes
    // '%', CR or LF, so they pass through unchanged. For example, "a%b\n" becomes "a%25b%0A".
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
    // Unescapes first and decodes UTF-8 afterwards, so an escape never forms part of a multi-byte
    // sequence.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            plain.append(bytes[i]);
            continue;
        }
        // At most three bytes are compared. A '%' in the last two bytes gives a shorter slice that
        // matches no escape, so the value is rejected. The escapes are case-sensitive, so "%0d" is
        // rejected too.
        const QByteArrayView escape = bytes.sliced(i, std::min<qsizetype>(3, bytes.size() - i));
        if (escape == "%25")
            plain.append('%');
        else if (escape == "%0D")
            plain.append('\r');
        else if (escape == "%0A")
            plain.append('\n');
        else
            return std::nullopt;
        // Together with the loop's ++i, this skips the two hex characters of the escape just
        // taken.
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(plain);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// An empty name passes this test. takeHeldFile, keptNames and takeGivenFile reject empty names
// themselves, but a site= value read through takeWhose may be empty.
std::optional<QString> bareName(QByteArrayView bytes)
{
    std::optional<QString> name = utf8Text(bytes);
    if (name && (name->contains(u'/') || name->contains(QChar(0))))
        return std::nullopt;
    return name;
}

// A count of copies: 1 to 18 decimal digits, no sign, not 0.
std::optional<QString> count(QByteArrayView bytes)
{
    // A leading '0' rejects both "0" and "007". Eighteen digits stay below the largest qint64 (19
    // digits), so the later toLongLong calls cannot overflow.
    constexpr qsizetype kMostDigits = 18;
    if (bytes.isEmpty() || bytes.size() > kMostDigits || bytes.front() == '0'
        || !std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return QString::fromLatin1(bytes);
}

// A file's digest as held= gives it: lower-case hexadecimal, kNoFile or
// kUnknownSiteFiles (read as empty: the run could not tell).
std::optional<QByteArray> fileDigest(QByteArrayView bytes)
{
    // The two words are tested before the hex test: kUnknownSiteFiles maps to an empty digest, and
    // kNoFile is kept as its own bytes. Upper-case hex is rejected. copyNoteBytes writes an empty
    // digest back as kUnknownSiteFiles, so "unknown" round-trips.
    constexpr qsizetype kMostDigits = 128;
    if (bytes == kUnknownSiteFiles)
        return QByteArray();
    if (bytes == QByteArrayView(platform::kNoFile))
        return bytes.toByteArray();
    if (bytes.isEmpty() || bytes.size() > kMostDigits
        || !std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return std::nullopt;
    return bytes.toByteArray();
}

// A held= line's digest and file name; false where it does not read or
// names a file given before.
bool takeHeldFile(std::vector<std::pair<QString, QByteArray>>& held, QByteArrayView value)
{
    // Only the first blank separates the two parts, so a file name may itself contain blanks. A
    // duplicate name (exact case) makes the caller reject the whole note.
    const qsizetype blank = value.indexOf(' ');
    if (blank < 0)
        return false;
    const std::optional<QByteArray> digest = fileDigest(value.first(blank));
    const std::optional<QString> name = bareName(value.sliced(blank + 1));
    if (!digest || !name || name->isEmpty())
        return false;
    const bool given = std::any_of(held.begin(), held.end(), [&name](const auto& file) { return file.first == *name; });
    if (given)
        return false;
    held.emplace_back(*name, *digest);
    return true;
}

// The names of a kept= line: bare names separated by single blanks, each
// once; none for an empty value; nullopt where one does not read.
std::optional<QStringList> keptNames(QByteArrayView value)
{
    // An empty value gives an empty list, which says none were kept. This differs from nullopt,
    // which means the value does not read. Two blanks in a row give an empty part, which rejects
    // the note.
    QStringList names;
    if (value.isEmpty())
        return names;
    for (const QByteArrayView part : QByteArray(value.toByteArray()).split(' ')) {
        const std::optional<QString> name = bareName(part);
        if (!name || name->isEmpty() || names.contains(*name))
            return std::nullopt;
        names << *name;
    }
    return names;
}

// Takes a key's value into slot, read by read; false for a key given twice
// or a value that does not read.
bool takeOnce(std::optional<QString>& slot, QByteArrayView value, std::optional<QString> (*read)(QByteArrayView))
{
    // A key seen a second time fails even when both values would read. A failed read leaves slot
    // empty, and every caller then rejects the whole record.
    if (slot)
        return false;
    slot = read(value);
    return slot.has_value();
}

// The keys a note and a file of the register share: whose site, run and
// process they speak of.
struct Whose {
    // Each slot stays nullopt until its key is seen, which lets takeOnce catch repeats. The
    // parsers require site and run; builder is optional.
    std::optional<QString> site;
    std::optional<QString> run;
    std::optional<QString> builder;
};

enum class KeyTaken { NotWhose, Taken, Bad };

// Takes line into whose where it is one of the shared keys.
KeyTaken takeWhose(Whose& whose, QByteArrayView line)
{
    // Each row pairs a key with the member it fills and its reader. site is read as a bare name,
    // while run and builder may hold '/'.
    const struct {
        QByteArrayView key;
        std::optional<QString> Whose::*slot;
        std::optional<QString> (*read)(QByteArrayView);
    } keys[] = {{kSiteKey, &Whose::site, bareName}, {kRunKey, &Whose::run, utf8Text}, {kBuilderKey, &Whose::builder, utf8Text}};
    for (const auto& key : keys) {
        if (line.startsWith(key.key))
            return takeOnce(whose.*key.slot, line.sliced(key.key.size()), key.read) ? KeyTaken::Taken : KeyTaken::Bad;
    }
    return KeyTaken::NotWhose;
}

}  // namespace

// site=, run= and work= are always written, so every note carries the three keys parseCopyNote
// requires. Each other key is written only when set, matching what the reader accepts. fromrun=
// and fromseq= go out only together, as the reader demands.
QByteArray copyNoteBytes(const CopyNote& note)
{
    QByteArray bytes;
    bytes.append(kHeading).append("\r\n");
    bytes.append(kSiteKey).append(escaped(note.siteFile)).append("\r\n");
    bytes.append(kRunKey).append(escaped(note.run)).append("\r\n");
    bytes.append(kWorkKey).append(note.unsavedWork ? kUnsaved : kHeld).append("\r\n");
    if (!note.builder.isEmpty())
        bytes.append(kBuilderKey).append(escaped(QString::fromUtf8(note.builder))).append("\r\n");
    // seq and fromSeq are written only when positive, because count() rejects 0 and anything
    // signed.
    if (note.seq > 0)
        bytes.append(kSeqKey).append(QByteArray::number(note.seq)).append("\r\n");
    if (!note.siteSign.isEmpty())
        bytes.append(kSignKey).append(escaped(QString::fromUtf8(note.siteSign))).append("\r\n");
    if (!note.siteFiles.isEmpty())
        bytes.append(kFilesKey).append(escaped(QString::fromUtf8(note.siteFiles))).append("\r\n");
    if (!note.fromRun.isEmpty() && note.fromSeq > 0) {
        bytes.append(kFromRunKey).append(escaped(note.fromRun)).append("\r\n");
        bytes.append(kFromSeqKey).append(QByteArray::number(note.fromSeq)).append("\r\n");
    }
    // An empty digest is written as kUnknownSiteFiles; fileDigest maps it back to empty on
    // reading.
    for (const auto& [name, digest] : note.heldFiles)
        bytes.append(kHeldKey).append(digest.isEmpty() ? QByteArray(kUnknownSiteFiles) : digest).append(' ')
            .append(escaped(name)).append("\r\n");
    if (note.heldUntold)
        bytes.append(kUntoldKey).append(kYes).append("\r\n");
    // keptFiles holding an empty list writes a bare "kept=", which keptNames reads back as an
    // empty list. nullopt writes no line at all.
    if (note.keptFiles) {
        QStringList names;
        for (const QString& name : *note.keptFiles)
            names << QString::fromUtf8(escaped(name));
        bytes.append(kKeptKey).append(names.join(u' ').toUtf8()).append("\r\n");
    }
    // keptuntold= is written only together with kept=, since the reader rejects keptuntold=
    // without kept=.
    if (note.keptUntold && note.keptFiles)
        bytes.append(kKeptUntoldKey).append(kYes).append("\r\n");
    return bytes;
}

std::optional<CopyNote> parseCopyNote(QByteArrayView bytes)
{
    // The size limit is checked before any line is read. The heading must be the first line
    // exactly; a trailing CR is dropped first.
    if (bytes.size() > kCopyNoteLimit)
        return std::nullopt;
    QByteArrayView rest = bytes;
    if (takeLine(rest) != kHeading)
        return std::nullopt;
    Whose whose;
    std::optional<bool> unsaved;
    std::optional<QString> seq;
    std::optional<QString> sign;
    std::optional<QString> fromRun;
    std::optional<QString> fromSeq;
    std::optional<QString> files;
    std::vector<std::pair<QString, QByteArray>> heldFiles;
    bool untold = false;
    std::optional<QStringList> kept;
    bool keptUntold = false;
    // Lines of unknown keys match no branch and are passed over. A known key with a value that
    // does not read, or one given twice, rejects the whole note.
    while (!rest.isEmpty()) {
        const QByteArrayView line = takeLine(rest);
        if (const KeyTaken taken = takeWhose(whose, line); taken != KeyTaken::NotWhose) {
            if (taken == KeyTaken::Bad)
                return std::nullopt;
        } else if (line.startsWith(kWorkKey)) {
            const QByteArrayView word = line.sliced(kWorkKey.size());
            if (unsaved || (word != kUnsaved && word != kHeld))
                return std::nullopt;
            // unsaved is an optional, so a second work= is caught even when the first said "held",
            // which is stored as false.
            unsaved = word == kUnsaved;
        } else if (line.startsWith(kSeqKey)) {
            if (!takeOnce(seq, line.sliced(kSeqKey.size()), count))
                return std::nullopt;
        } else if (line.startsWith(kSignKey)) {
            if (!takeOnce(sign, line.sliced(kSignKey.size()), utf8Text))
                return std::nullopt;
        } else if (line.startsWith(kFilesKey)) {
            if (!takeOnce(files, line.sliced(kFilesKey.size()), utf8Text))
                return std::nullopt;
        } else if (line.startsWith(kFromRunKey)) {
            if (!takeOnce(fromRun, line.sliced(kFromRunKey.size()), utf8Text))
                return std::nullopt;
        } else if (line.startsWith(kFromSeqKey)) {
            if (!takeOnce(fromSeq, line.sliced(kFromSeqKey.size()), count))
                return std::nullopt;
        } else if (line.startsWith(kHeldKey)) {
            if (!takeHeldFile(heldFiles, line.sliced(kHeldKey.size())))
                return std::nullopt;
        } else if (line.startsWith(kUntoldKey)) {
            if (untold || line.sliced(kUntoldKey.size()) != kYes)
                return std::nullopt;
            untold = true;
        } else if (line.startsWith(kKeptUntoldKey)) {
            if (keptUntold || line.sliced(kKeptUntoldKey.size()) != kYes)
                return std::nullopt;
            keptUntold = true;
        } else if (line.startsWith(kKeptKey)) {
            if (kept)
                return std::nullopt;
            kept = keptNames(line.sliced(kKeptKey.size()));
            if (!kept)
                return std::nullopt;
        }
    }
    // The copy a run was opened from is named by its run and seq together.
    if (fromRun.has_value() != fromSeq.has_value() || (fromRun && fromRun->isEmpty()))
        return std::nullopt;
    // A chain that does not say which files it kept says at least those of
    // its own runs.
    if (!whose.site || !whose.run || !unsaved || (keptUntold && !kept))
        return std::nullopt;
    // seq and fromSeq passed count(), so toLongLong cannot fail here. An absent value becomes 0,
    // and an absent builder, sign or files becomes empty bytes.
    return CopyNote{*whose.site, *whose.run, *unsaved, whose.builder.value_or(QString()).toUtf8(),
                    seq ? seq->toLongLong() : 0, sign.value_or(QString()).toUtf8(),
                    files.value_or(QString()).toUtf8(), fromRun.value_or(QString()),
                    fromSeq ? fromSeq->toLongLong() : 0, std::move(heldFiles), untold, std::move(kept),
                    keptUntold};
}

namespace {

constexpr QByteArrayView kRiskHeading("TVXRISK");
constexpr QByteArrayView kDayKey("day=");
constexpr QByteArrayView kPlaceKey("place=");
// The day folder name is "TVXBAK" followed by these eight digits, which makes fourteen characters
// in all.
constexpr qsizetype kDayDigits = 8;
// The register file name keeps 32 of the 64 lower-case hex digits of a SHA-256 digest, followed by
// this suffix: 36 characters in all.
const QString kRunFileSuffix = QStringLiteral(".run");
// The hexadecimal digits of a register file's name before its suffix.
constexpr qsizetype kRunFileDigits = 32;

// A line's day, "yyyyMMdd"; nullopt when it is no day.
std::optional<QString> dayDigits(QByteArrayView digits)
{
    // The digit test runs first, so "2024-1-5" never reaches QDate. QDate then rejects impossible
    // days such as 20240230.
    if (digits.size() != kDayDigits
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })
        || !QDate::fromString(QString::fromLatin1(digits), QStringLiteral("yyyyMMdd")).isValid())
        return std::nullopt;
    return QString::fromLatin1(digits);
}

// A place: the path of a copy below the site folder, day folder and copy
// by turns ("TVXBAK20240105/EARLIER-9", and deeper); nullopt for anything
// else (an absolute path, "..", an empty part), which names no copy.
std::optional<QString> placePath(QByteArrayView bytes)
{
    const std::optional<QString> path = utf8Text(bytes);
    if (!path)
        return std::nullopt;
    // The path must alternate day folder and copy, which needs an even number of parts and at
    // least two. "TVXBAK20240105" alone is rejected. An absolute path starts with an empty part,
    // which fails the day-folder test.
    const QStringList parts = path->split(u'/');
    if (parts.size() < 2 || parts.size() % 2 != 0)
        return std::nullopt;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool dayFolder = part.size() == 6 + kDayDigits && part.startsWith(QStringLiteral("TVXBAK"))
                               && dayDigits(part.sliced(6).toLatin1());
        // A copy part may not be empty, ".", "..", or contain a NUL or a backslash. This keeps the
        // path below the site folder.
        const bool copy = !part.isEmpty() && part != QStringLiteral(".") && part != QStringLiteral("..")
                          && !part.contains(QChar(0)) && !part.contains(u'\\');
        if (i % 2 == 0 ? !dayFolder : !copy)
            return std::nullopt;
    }
    return path;
}

}  // namespace

QByteArray runAtRiskBytes(const RunAtRisk& run)
{
    // Sorts and dedupes a copy of the days, leaving the caller's record untouched. Invalid dates
    // are then skipped when writing, because dayDigits would reject them on reading.
    std::vector<QDate> days = run.days;
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    QByteArray bytes;
    bytes.append(kRiskHeading).append("\r\n");
    bytes.append(kSiteKey).append(escaped(run.siteFile)).append("\r\n");
    bytes.append(kRunKey).append(escaped(run.run)).append("\r\n");
    if (!run.builder.isEmpty())
        bytes.append(kBuilderKey).append(escaped(QString::fromUtf8(run.builder))).append("\r\n");
    for (const QDate& day : days) {
        if (day.isValid())
            bytes.append(kDayKey).append(day.toString(QStringLiteral("yyyyMMdd")).toLatin1()).append("\r\n");
    }
    // removeDuplicates keeps the first occurrence of each place, in the caller's order.
    QStringList places = run.places;
    places.removeDuplicates();
    for (const QString& place : std::as_const(places))
        bytes.append(kPlaceKey).append(escaped(place)).append("\r\n");
    return bytes;
}

// Unlike a note, a repeated day= or place= is dropped rather than rejected. The days are sorted at
// the end, so parsing the bytes of runAtRiskBytes gives back the same days. A repeated site=, run=
// or builder= still rejects the file.
std::optional<RunAtRisk> parseRunAtRisk(QByteArrayView bytes)
{
    if (bytes.size() > kRunAtRiskLimit)
        return std::nullopt;
    QByteArrayView rest = bytes;
    if (takeLine(rest) != kRiskHeading)
        return std::nullopt;
    Whose whose;
    std::vector<QDate> days;
    QStringList places;
    while (!rest.isEmpty()) {
        const QByteArrayView line = takeLine(rest);
        if (const KeyTaken taken = takeWhose(whose, line); taken != KeyTaken::NotWhose) {
            if (taken == KeyTaken::Bad)
                return std::nullopt;
        } else if (line.startsWith(kDayKey)) {
            const std::optional<QString> digits = dayDigits(line.sliced(kDayKey.size()));
            if (!digits)
                return std::nullopt;
            const QDate day = QDate::fromString(*digits, QStringLiteral("yyyyMMdd"));
            if (std::find(days.begin(), days.end(), day) == days.end())
                days.push_back(day);
        } else if (line.startsWith(kPlaceKey)) {
            const std::optional<QString> place = placePath(line.sliced(kPlaceKey.size()));
            if (!place)
                return std::nullopt;
            if (!places.contains(*place))
                places << *place;
        }
    }
    if (!whose.site || !whose.run)
        return std::nullopt;
    std::sort(days.begin(), days.end());
    return RunAtRisk{*whose.site, *whose.run, whose.builder.value_or(QString()).toUtf8(), days, places};
}

QString runAtRiskFileName(const QString& run)
{
    // The run's id is hashed, so any characters in it give a plain lower-case hex name.
    const QByteArray digest = QCryptographicHash::hash(run.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.left(kRunFileDigits)) + kRunFileSuffix;
}

bool isRunAtRiskFileName(const QString& name)
{
    // The length is tested first: 36 characters ending in ".run". The first 32 characters must be
    // lower-case hex, matching what toHex produces in runAtRiskFileName.
    if (name.size() != kRunFileDigits + kRunFileSuffix.size() || !name.endsWith(kRunFileSuffix))
        return false;
    const QStringView digits = QStringView(name).first(kRunFileDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}


namespace {

constexpr QByteArrayView kGivenHeading("TVXGIVEN");
constexpr QByteArrayView kCopyKey("copy=");
constexpr QByteArrayView kFileKey("file=");
constexpr QByteArrayView kCopyFileKey("copyfile=");
constexpr QByteArrayView kContentKey("content=");
// What a file held as its reader read it, as an earlier build wrote records
// (workDigest, site_files_held.h); read so that its records still tell.
constexpr QByteArrayView kGivenWorkKey("work=");

// A file's stamp as platform::fileStamp writes it: "<digits>:<digits>".
bool isStamp(QByteArrayView bytes)
{
    // The first colon splits the stamp, so a second colon puts a non-digit in the second part and
    // fails. "123:456" passes; ":5" fails because colon must be above 0.
    constexpr qsizetype kLongest = 48;
    const qsizetype colon = bytes.indexOf(':');
    const auto digits = [](QByteArrayView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return bytes.size() <= kLongest && colon > 0 && digits(bytes.first(colon)) && digits(bytes.sliced(colon + 1));
}

// A file= line's stamp and file name; false where it does not read or names
// a file given before.
bool takeGivenFile(std::vector<std::pair<QString, QByteArray>>& files, QByteArrayView value)
{
    // The stamp is stored as the raw bytes before the blank. The name after the first blank may
    // hold further blanks.
    const qsizetype blank = value.indexOf(' ');
    if (blank < 0 || !isStamp(value.first(blank)))
        return false;
    const std::optional<QString> name = bareName(value.sliced(blank + 1));
    if (!name || name->isEmpty()
        || std::any_of(files.begin(), files.end(), [&name](const auto& file) { return file.first == *name; }))
        return false;
    files.emplace_back(*name, value.first(blank).toByteArray());
    return true;
}

// A content= or work= line's digest (lower-case hexadecimal; a work= line
// may say kNoFile) and file name; false where it does not read or names a
// file given before.
bool takeGivenDigest(std::vector<std::pair<QString, QByteArray>>& digests, QByteArrayView value, bool noFileTaken)
{
    const qsizetype blank = value.indexOf(' ');
    // A blank at position 0 means an empty digest, which is rejected before fileDigest runs.
    if (blank <= 0)
        return false;
    const std::optional<QByteArray> digest = fileDigest(value.first(blank));
    const std::optional<QString> name = bareName(value.sliced(blank + 1));
    // kUnknownSiteFiles comes back from fileDigest as empty and is rejected here. kNoFile is
    // accepted only where noFileTaken is true, which is on work= lines.
    if (!digest || digest->isEmpty() || (*digest == platform::kNoFile && !noFileTaken) || !name || name->isEmpty()
        || std::any_of(digests.begin(), digests.end(), [&name](const auto& file) { return file.first == *name; }))
        return false;
    digests.emplace_back(*name, *digest);
    return true;
}

// A folder below the site folder: relative, without "." or ".." parts or
// empty parts.
std::optional<QString> placeBelow(QByteArrayView bytes)
{
    // No leading '/', no NUL, and no empty, "." or ".." part: "a//b" and "a/" are rejected. Unlike
    // placePath, a backslash is allowed here.
    std::optional<QString> place = utf8Text(bytes);
    if (!place || place->isEmpty() || place->startsWith(u'/') || place->contains(QChar(0)))
        return std::nullopt;
    for (const QStringView part : QStringView(*place).split(u'/')) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return std::nullopt;
    }
    return place;
}

}  // namespace

// Stamps and digests are written raw, because their readers allow only digits, ':' and hex. Names,
// run and copy are escaped.
QByteArray givenBackBytes(const GivenBack& given)
{
    QByteArray bytes;
    bytes.append(kGivenHeading).append("\r\n");
    bytes.append(kRunKey).append(escaped(given.run)).append("\r\n");
    if (given.seq > 0)
        bytes.append(kSeqKey).append(QByteArray::number(given.seq)).append("\r\n");
    bytes.append(kCopyKey).append(escaped(given.copy)).append("\r\n");
    for (const auto& [name, stamp] : given.files)
        bytes.append(kFileKey).append(stamp).append(' ').append(escaped(name)).append("\r\n");
    for (const auto& [name, stamp] : given.copyFiles)
        bytes.append(kCopyFileKey).append(stamp).append(' ').append(escaped(name)).append("\r\n");
    for (const auto& [name, digest] : given.contents)
        bytes.append(kContentKey).append(digest).append(' ').append(escaped(name)).append("\r\n");
    for (const auto& [name, digest] : given.works)
        bytes.append(kGivenWorkKey).append(digest).append(' ').append(escaped(name)).append("\r\n");
    return bytes;
}

// parseGivenBack requires a non-empty run and a copy= line. Lines of unknown keys leave taken true
// and are passed over.
std::optional<GivenBack> parseGivenBack(QByteArrayView bytes)
{
    if (bytes.size() > kGivenBackLimit)
        return std::nullopt;
    QByteArrayView rest = bytes;
    if (takeLine(rest) != kGivenHeading)
        return std::nullopt;
    std::optional<QString> run;
    std::optional<QString> seq;
    std::optional<QString> copy;
    // Each key has its own list, so one name may appear once under each of file=, copyfile=,
    // content= and work=, but not twice under any one of them.
    std::vector<std::pair<QString, QByteArray>> files;
    std::vector<std::pair<QString, QByteArray>> copyFiles;
    std::vector<std::pair<QString, QByteArray>> contents;
    std::vector<std::pair<QString, QByteArray>> works;
    while (!rest.isEmpty()) {
        const QByteArrayView line = takeLine(rest);
        bool taken = true;
        if (line.startsWith(kRunKey))
            taken = takeOnce(run, line.sliced(kRunKey.size()), utf8Text);
        else if (line.startsWith(kSeqKey))
            taken = takeOnce(seq, line.sliced(kSeqKey.size()), count);
        else if (line.startsWith(kCopyKey))
            taken = takeOnce(copy, line.sliced(kCopyKey.size()), placeBelow);
        else if (line.startsWith(kFileKey))
            taken = takeGivenFile(files, line.sliced(kFileKey.size()));
        else if (line.startsWith(kCopyFileKey))
            taken = takeGivenFile(copyFiles, line.sliced(kCopyFileKey.size()));
        else if (line.startsWith(kContentKey))
            taken = takeGivenDigest(contents, line.sliced(kContentKey.size()), false);
        else if (line.startsWith(kGivenWorkKey))
            taken = takeGivenDigest(works, line.sliced(kGivenWorkKey.size()), true);
        if (!taken)
            return std::nullopt;
    }
    if (!run || run->isEmpty() || !copy)
        return std::nullopt;
    return GivenBack{*run, seq ? seq->toLongLong() : 0, *copy, std::move(files), std::move(copyFiles),
                     std::move(contents), std::move(works)};
}

namespace {

// True for a file that reads the folder's own site data: a sign file of any
// name, or the folder's ZAHYO.SIM.
bool readsTheFoldersSite(const QString& name)
{
    // The tests ignore case: any name ending ".TVX", or the name sitefiles gives kZahyoSim.
    return name.endsWith(QStringLiteral(".TVX"), Qt::CaseInsensitive)
           || name.compare(sitefiles::name(sitefiles::kZahyoSim), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool namesOneSite(const QString& siteFile, const QString& other)
{
    // Same name ignoring case, or two names that both read the folder's data. "A.TVX" and "b.tvx"
    // match through the second test, while two different SIMA names do not. Two empty names
    // compare equal.
    return siteFile.compare(other, Qt::CaseInsensitive) == 0
           || (readsTheFoldersSite(siteFile) && readsTheFoldersSite(other));
}

// This is namesOneSite with the note's own site file as the first name.
bool namesSiteFile(const CopyNote& note, const QString& siteFile)
{
    return namesOneSite(note.siteFile, siteFile);
}

}  // namespace tavelcor
