// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/display_settings.h"

#include "main/core/site/opened_copy.h"

#include "main/core/site/site_files.h"
#include "main/core/site/site_messages.h"
#include "main/core/site/site_text.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/state_resets.h"
#include "main/core/state/view_state.h"
#include "platform/core/system/files.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/items.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/textfile.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>

namespace tavelcor {
namespace {

const QString kLineWidthFile = sitefiles::name(sitefiles::kLineWidths);
const QString kColorSelectFile = sitefiles::name(sitefiles::kColorSelect);
const QString kBackgroundFile = sitefiles::name(sitefiles::kBackground);

// Colours the writers put out (indexes 0..14; the tables go to 16).
constexpr int kWrittenColors = 15;
// More values than this in COLSELECT.JKN mean four flags per colour.
constexpr int kThreeFlagFormLimit = 50;
// HAIKEI.JKN: 8 brightness levels, 3 raster paths, 2 slot codes.
constexpr int kBrightLines = 8;
constexpr int kRasterCount = 3;
constexpr int kBackgroundValues = 13;
constexpr int kTopBrightness = 5;
// Characters of a stored raster path kept when it is moved to the site's root.
constexpr int kRelocatedLength = 50;

using ByteTable = FixedTable<std::uint8_t, 0, kColorTableTop>;

// Every value of a small settings file (separated by commas or line ends).
struct Values {
    ReadOutcome outcome = ReadOutcome::Missing;
    QStringList values;
};

// The values of folder's file name: Missing when there is no such file;
// StopProgram, after a message naming it, when the file is there but cannot
// be opened or read whole (the save would write the defaults over it).
Values readValues(const QString& folder, const QString& name)
{
    // A run on a copy that lacks the file reads its site's (opened_copy.h).
    const QString path = sitetext::siteFile(openedcopy::folderToRead(folder, name), name);
    platform::TextFileReader in(path);
    if (!in.isOpen())
        return {sitetext::notOpened(path, name), {}};
    platform::ItemReader items(in.lines());
    Values read{ReadOutcome::Ok, {}};
    while (const std::optional<QString> item = items.readItem())
        read.values.append(*item);
    read.outcome = sitetext::readingEnd(in, name);
    return read;
}

// A value as a byte; shows the refusal message and gives nullopt when it
// cannot be one.
std::optional<std::uint8_t> byteValue(const QString& fileName, const QString& value)
{
    const std::optional<std::uint8_t> b = platform::toByteChecked(platform::Val(value));
    if (!b)
        showSiteMessage(outOfRangeMessage(fileName, value));
    return b;
}

void setDefaultLineWidths()
{
    for (int c = 0; c < kWrittenColors; ++c)
        LineWidthOf[c] = 2;
    LineWidthOf[8] = 1;
}

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// The existing file path names, its name matched without regard to case;
// empty when there is none.
QString existingFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (platform::fileExists(path))
        return path;
    const QString found = sitetext::siteFilePath(path);
    return platform::fileExists(found) ? found : QString();
}

void loadRasters(BackgroundWindow* window)
{
    for (int n = 1; n <= kRasterCount; ++n) {
        QString& def = HaikeiDef[n - 1];
        if (def.isEmpty())
            continue;
        QString found = existingFile(def);
        if (found.isEmpty())
            found = existingFile(relocatedRasterPath(def, SiteFolder));
        if (found.isEmpty()) {
            def.clear();  // the definition is gone: forget it
            continue;
        }
        def = found;
        if (window)
            window->loadUserRaster(n, found);
    }
}

// A raster path as one value: quoted when a comma, a leading quote or blanks
// at its ends would otherwise change it on reading. A path that holds a
// quote as well cannot be quoted: its commas become "_" (the reader would
// cut it anyway). Line breaks become blanks.
QString pathValue(const QString& path)
{
    const bool plainSafe = !path.contains(u',') && !path.startsWith(u'"') && !path.startsWith(u' ')
                           && !path.endsWith(u' ');
    sitetext::Row value;
    if (plainSafe || path.contains(u'"')) {
        sitetext::appendField(value, path);
    } else {
        value << u'"';
        sitetext::appendLineText(value, path);
        value << u'"';
    }
    return value.toString();
}

ReadOutcome readLineWidths()
{
    const Values read = readValues(SiteFolder, kLineWidthFile);
    if (read.outcome != ReadOutcome::Ok) {
        setDefaultLineWidths();
        return read.outcome;
    }
    const QStringList* values = &read.values;
    for (int c = 0; c < values->size() && ByteTable::contains(c); ++c) {
        const std::optional<std::uint8_t> width = byteValue(kLineWidthFile, values->at(c));
        if (!width)
            break;
        LineWidthOf[c] = *width;
    }
    return ReadOutcome::Ok;
}

ReadOutcome readColorSelect()
{
    const Values read = readValues(SiteFolder, kColorSelectFile);
    if (read.outcome != ReadOutcome::Ok)
        return read.outcome;
    const QStringList* values = &read.values;
    const std::array<ByteTable*, 4> tables{&PointColorShown, &LineColorShown, &TxtColorShown,
                                           &TegakiColorShown};
    const int perColor = values->size() > kThreeFlagFormLimit ? 4 : 3;
    qsizetype next = 0;
    for (int c = 0; ByteTable::contains(c); ++c) {
        for (int kind = 0; kind < perColor; ++kind) {
            if (next >= values->size())
                return ReadOutcome::Ok;
            const std::optional<std::uint8_t> flag = byteValue(kColorSelectFile, values->at(next++));
            if (!flag)
                return ReadOutcome::Ok;
            (*tables[static_cast<std::size_t>(kind)])[c] = *flag;
        }
    }
    return ReadOutcome::Ok;
}

ReadOutcome readBackgroundSettings(BackgroundWindow* window)
{
    const Values read = readValues(SiteFolder, kBackgroundFile);
    if (read.outcome != ReadOutcome::Ok) {
        HaikeiAutoLoad = 0;
        return read.outcome;
    }
    const QStringList* values = &read.values;
    std::array<std::optional<std::uint8_t>, 2> codes;
    const int count = std::min<int>(static_cast<int>(values->size()), kBackgroundValues);
    for (int i = 0; i < count; ++i) {
        const QString& value = values->at(i);
        if (i < kBrightLines) {
            const double level = platform::roundHalfEven(platform::Val(value));
            HaikeiBright[i + 1] = level >= 0 && level <= kTopBrightness ? static_cast<std::uint8_t>(level) : 0;
        } else if (i < kBrightLines + kRasterCount) {
            HaikeiDef[i - kBrightLines] = value;
        } else {
            std::optional<std::uint8_t> code = platform::toByteChecked(platform::Val(value));
            if (!code || *code > kHaikeiLayerTop) {
                showSiteMessage(outOfRangeMessage(kBackgroundFile, value));
                break;
            }
            codes[static_cast<std::size_t>(i - kBrightLines - kRasterCount)] = code;
        }
    }
    HaikeiAutoLoad = 1;
    loadRasters(window);
    if (codes[0])
        Haikei1Code = *codes[0];
    if (codes[1])
        Haikei2Code = *codes[1];
    if (window)
        window->unload();
    HaikeiAutoLoad = 0;
    return ReadOutcome::Ok;
}

}  // namespace

QString relocatedRasterPath(const QString& stored, const QString& siteFolder)
{
    const qsizetype first = std::find_if(stored.cbegin(), stored.cend(), isSeparator) - stored.cbegin();
    if (first >= stored.size())
        return {};
    const QString rest = platform::Trim(QStringView(stored).sliced(first + 1).left(kRelocatedLength));
    const bool network = siteFolder.size() >= 2 && isSeparator(siteFolder[0]) && isSeparator(siteFolder[1]);
    const qsizetype from = network ? 2 : 0;
    const auto rootEnd = std::find_if(siteFolder.cbegin() + from, siteFolder.cend(), isSeparator);
    if (rootEnd == siteFolder.cend())
        return {};
    const QString root = siteFolder.left(rootEnd - siteFolder.cbegin() + 1);
    QString candidate = root + rest;
    if (root.contains(u'/'))
        candidate.replace(u'\\', u'/');
    return candidate;
}

namespace {

QStringList lineWidthLines()
{
    QStringList lines;
    for (int c = 0; c < kWrittenColors; ++c)
        lines.append(QString::number(LineWidthOf[c]));
    return lines;
}

QStringList colorSelectLines()
{
    QStringList lines;
    for (int c = 0; c < kWrittenColors; ++c) {
        for (const ByteTable* table : {&PointColorShown, &LineColorShown, &TxtColorShown, &TegakiColorShown})
            lines.append(QString::number((*table)[c]));
    }
    return lines;
}

QStringList backgroundLines()
{
    QStringList lines;
    for (int layer = 1; layer <= kBrightLines; ++layer)
        lines.append(QString::number(HaikeiBright[layer]));
    for (int n = 0; n < kRasterCount; ++n)
        lines.append(pathValue(HaikeiDef[n]));
    lines.append(u' ' + QString::number(Haikei1Code) + u' ');
    lines.append(u' ' + QString::number(Haikei2Code) + u' ');
    return lines;
}

// The three files in the order writeDisplaySettings writes them.
enum DisplayFile : std::size_t { kBackground, kLineWidths, kColorSelect, kDisplayFiles };

struct DisplayFileWriter {
    const QString* name;
    QStringList (*lines)();
};

const std::array<DisplayFileWriter, kDisplayFiles> kDisplayFileWriters{{
    {&kBackgroundFile, backgroundLines},
    {&kLineWidthFile, lineWidthLines},
    {&kColorSelectFile, colorSelectLines},
}};

// The bytes the writer of file writes from the settings now.
QByteArray producedFile(DisplayFile file)
{
    QByteArray bytes;
    for (const QString& line : kDisplayFileWriters[file].lines()) {
        platform::appendCp932(bytes, line);
        bytes.append("\r\n");
    }
    return bytes;
}

// The files as start-up last read them from the site folder: for each, the
// bytes its writer gave right after the reading, until the file is written
// (a missing file read as the defaults, an older form of COLSELECT.JKN, a
// raster path moved to the site's drive: the settings read, not the bytes).
struct DisplayFilesAsRead {
    QString folder;
    std::array<std::optional<QByteArray>, kDisplayFiles> produced;
};

DisplayFilesAsRead& displayFilesAsRead()
{
    static DisplayFilesAsRead state;
    static const bool registered = registerStateReset(
        {"display files as read", [] { state = {}; },
         [] {
             return state.folder.isEmpty()
                    && std::none_of(state.produced.begin(), state.produced.end(),
                                    [](const auto& bytes) { return bytes.has_value(); });
         }});
    (void)registered;
    return state;
}

void rememberAsRead(DisplayFile file)
{
    DisplayFilesAsRead& asRead = displayFilesAsRead();
    const QString folder = QDir::cleanPath(SiteFolder);
    if (asRead.folder != folder)
        asRead = {folder, {}};
    asRead.produced[file] = producedFile(file);
}

WriteResult writeFile(const QString& folder, DisplayFile file)
{
    const QString path = sitetext::siteFile(folder, *kDisplayFileWriters[file].name);
    platform::TextFileWriter out(path);
    out.writeBytes(producedFile(file));
    return sitetext::commitFile(out, path);
}

// A writer into the site folder: what start-up read there no longer stands.
WriteResult saveFile(DisplayFile file)
{
    displayFilesAsRead().produced[file].reset();
    return writeFile(SiteFolder, file);
}

// Whatever a file gave (nothing, when it is missing), what the writer gives
// now is what the site folder holds; a file that stopped the program leaves
// nothing to compare with.
ReadOutcome rememberedUnlessStopped(ReadOutcome outcome, DisplayFile file)
{
    if (outcome != ReadOutcome::StopProgram)
        rememberAsRead(file);
    return outcome;
}

}  // namespace

ReadOutcome LoadLineWidths()
{
    return rememberedUnlessStopped(readLineWidths(), kLineWidths);
}

ReadOutcome LoadColorSelect()
{
    return rememberedUnlessStopped(readColorSelect(), kColorSelect);
}

ReadOutcome LoadBackgroundSettings(BackgroundWindow* window)
{
    return rememberedUnlessStopped(readBackgroundSettings(window), kBackground);
}

WriteResult SaveLineWidths()
{
    return saveFile(kLineWidths);
}

WriteResult SaveColorSelect()
{
    return saveFile(kColorSelect);
}

WriteResult SaveBackgroundSettings()
{
    return saveFile(kBackground);
}

namespace {

// The display file of name; nullopt for any other name.
std::optional<DisplayFile> displayFileNamed(const char16_t* name)
{
    for (const DisplayFile file : {kBackground, kLineWidths, kColorSelect}) {
        if (kDisplayFileWriters[file].name->compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0)
            return file;
    }
    return std::nullopt;
}

WriteResult notADisplayFile(const QString& folder, const char16_t* name)
{
    return {WriteOutcome::Failed, folder + u'/' + QString::fromUtf16(name), qt_error_string(EINVAL)};
}

}  // namespace

WriteResult saveDisplaySettingsFile(const char16_t* name)
{
    const std::optional<DisplayFile> file = displayFileNamed(name);
    return file ? saveFile(*file) : notADisplayFile(SiteFolder, name);
}

WriteResult writeDisplaySettingsFile(const QString& folder, const char16_t* name)
{
    const std::optional<DisplayFile> file = displayFileNamed(name);
    return file ? writeFile(folder, *file) : notADisplayFile(folder, name);
}

QByteArray producedDisplaySettingsFile(const char16_t* name)
{
    const std::optional<DisplayFile> file = displayFileNamed(name);
    return file ? producedFile(*file) : QByteArray();
}

bool displaySettingsFileAsRead(const char16_t* name)
{
    const std::optional<DisplayFile> file = displayFileNamed(name);
    if (!file)
        return false;
    const std::optional<QByteArray>& produced = displayFilesAsRead().produced[*file];
    return produced && *produced == producedFile(*file);
}

WriteResult writeDisplaySettings(const QString& folder)
{
    for (const DisplayFile file : {kBackground, kLineWidths, kColorSelect}) {
        if (WriteResult written = writeFile(folder, file); written.failed())
            return written;
    }
    return {WriteOutcome::Written, folder, {}};
}

QByteArray producedDisplaySettings()
{
    QByteArray bytes;
    for (const DisplayFile file : {kBackground, kLineWidths, kColorSelect})
        bytes += producedFile(file);
    return bytes;
}

bool displaySettingsHeldBy(const QString& folder, const QStringList& passOver)
{
    const DisplayFilesAsRead& asRead = displayFilesAsRead();
    const bool readHere = asRead.folder == QDir::cleanPath(folder);
    for (const DisplayFile file : {kBackground, kLineWidths, kColorSelect}) {
        if (passOver.contains(*kDisplayFileWriters[file].name, Qt::CaseInsensitive))
            continue;
        const QByteArray produced = producedFile(file);
        if (readHere && asRead.produced[file] == produced)
            continue;
        platform::TextFileComparison comparison({sitetext::siteFile(folder, *kDisplayFileWriters[file].name)});
        comparison.writeBytes(produced);
        comparison.finish();
        if (!comparison.same(0))
            return false;
    }
    return true;
}

}  // namespace tavelcor
