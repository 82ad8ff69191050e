// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/settings_file.h"

#include "main/core/site/opened_copy.h"

#include "main/core/site/site_files.h"
#include "main/core/site/site_files_held.h"
#include "main/core/site/site_text.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/view_state.h"
#include "platform/core/system/files.h"
#include "platform/core/system/folders.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/items.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/textfile.h"

#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tavelcor {
namespace {

const QString kSettingsFileName = sitefiles::name(sitefiles::kSettings);
const QString kSignFileName = sitefiles::name(sitefiles::kSign);

// ---- reading one item -------------------------------------------------------

std::optional<std::uint8_t> byteItem(const QString& item)
{
    return platform::toByteChecked(platform::Val(item));
}

// Stores the item as a byte; false when it does not fit (reading then ends).
bool takeByte(std::uint8_t& target, const QString& item)
{
    const std::optional<std::uint8_t> value = byteItem(item);
    if (!value)
        return false;
    target = *value;
    return true;
}

std::optional<float> singleItem(const QString& item)
{
    const float value = static_cast<float>(platform::Val(item));
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// A single-precision setting that is taken only when not 0.
bool takeNonZeroSingle(float& target, const QString& item)
{
    const std::optional<float> value = singleItem(item);
    if (!value)
        return false;
    if (*value != 0.0F)
        target = *value;
    return true;
}

// A byte setting limited to 1..top; 0 or above top gives fallback.
bool takeByteUpTo(std::uint8_t& target, const QString& item, int top, std::uint8_t fallback)
{
    const std::optional<std::uint8_t> value = byteItem(item);
    if (!value)
        return false;
    target = (*value == 0 || *value > top) ? fallback : *value;
    return true;
}

bool takeLongOr(std::int32_t& target, const QString& item, std::int32_t forZero)
{
    const std::optional<std::int32_t> value = platform::toLongChecked(platform::Val(item));
    if (!value)
        return false;
    target = *value == 0 ? forZero : *value;
    return true;
}

// ---- writing one value ------------------------------------------------------

QString signedBlank(double value)
{
    return platform::Str(value);
}

QString plain(double value)
{
    return platform::CStr(value);
}

// A text setting as one item that reads back as written: commas become
// "_" and line breaks blanks, the blanks and tabs that the item reader drops
// around an item are left out, and a leading double quote, which would start
// a quoted item, becomes "_".
QString textValue(const QString& text)
{
    sitetext::Row row;
    sitetext::appendField(row, text);
    QStringView value = row.view();
    const auto dropped = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!value.isEmpty() && dropped(value.front()))
        value = value.sliced(1);
    while (!value.isEmpty() && dropped(value.back()))
        value.chop(1);
    QString written = value.toString();
    if (written.startsWith(u'"'))
        written[0] = u'_';
    return written;
}

// ---- the 56 lines -------------------------------------------------------------

struct SettingLine {
    // Takes the line's item; false when the value does not fit its type.
    bool (*read)(const QString& item, int arg);
    // The line's text.
    QString (*write)(int arg);
    int arg = 0;  // the entry of a table setting (lines 33..52)
};

bool ignoreItem(const QString&, int)
{
    return true;
}

QString emptyLine(int)
{
    return {};
}

constexpr SettingLine kIgnoredLine{ignoreItem, emptyLine};

// The procedures below are made for one setting each by naming its member of
// the settings' values (&SettingsValues::ZoneNo).

// A byte setting taken as it is, written in the signed-blank form.
template <std::uint8_t SettingsValues::*Var>
bool readByte(const QString& item, int)
{
    return takeByte(settingsValues.*Var, item);
}
template <typename T, T SettingsValues::*Var>
QString writeSignedBlank(int)
{
    return signedBlank(static_cast<double>(settingsValues.*Var));
}
template <std::uint8_t SettingsValues::*Var>
constexpr SettingLine kByteLine{readByte<Var>, writeSignedBlank<std::uint8_t, Var>};

// Lines 14 and 15: -1 only for the item "1"; written "1" for -1, else "0".
template <std::int16_t SettingsValues::*Var>
bool readSwitch(const QString& item, int)
{
    (settingsValues.*Var) = item == u"1" ? -1 : 0;
    return true;
}
template <std::int16_t SettingsValues::*Var>
QString writeSwitch(int)
{
    return (settingsValues.*Var) == -1 ? QStringLiteral("1") : QStringLiteral("0");
}

template <float SettingsValues::*Var>
bool readNonZeroSingle(const QString& item, int)
{
    return takeNonZeroSingle(settingsValues.*Var, item);
}
template <float SettingsValues::*Var>
QString writeSingle(int)
{
    return platform::StrSingle(settingsValues.*Var);
}

// Lines 33..52: entry arg of a byte table, written plain.
template <auto& Table>
bool readTableByte(const QString& item, int k)
{
    return takeByte(Table[k], item);
}
template <auto& Table>
QString writeTableByte(int k)
{
    return plain(Table[k]);
}

bool readHitRadius(const QString& item, int)
{
    const std::optional<std::int16_t> value = platform::toIntegerChecked(platform::Val(item));
    if (!value)
        return false;
    if (*value > 0 && *value < 31)
        HitRadius = *value;
    return true;
}

bool readFontSize(const QString& item, int)
{
    const std::optional<std::int16_t> value = platform::toIntegerChecked(platform::Val(item));
    if (!value)
        return false;
    if (*value > 7 && *value < 31)
        FontSize = *value;
    PointFontSize = FontSize;
    return true;
}

bool readWindowLayout(const QString& item, int)
{
    const std::optional<float> value = singleItem(item);
    if (!value)
        return false;
    if (*value > 0.0F && *value < 4.0F)
        WindowLayout = *value;
    return true;
}

bool readKeepStation(const QString& item, int)
{
    KeepStation = item;
    return true;
}

bool readSetting6(const QString& item, int)
{
    Setting6Text = platform::Trim(item);
    return true;
}

bool readBackupMinutes(const QString& item, int)
{
    const double value = platform::roundHalfEven(platform::Val(item));
    if (value < 0)
        return true;  // a negative interval is not taken; the line is passed
    return takeByte(BackupMinutes, item);
}

bool readSxfMarkMode(const QString& item, int)
{
    SxfMarkMode = item == u"1" ? 1 : 0;
    return true;
}

bool readBackToAdd(const QString& item, int)
{
    BackToAdd = item == u"1" ? 1 : item == u"2" ? 2 : 0;
    return true;
}

QString writeBackToAdd(int)
{
    return BackToAdd == 1 || BackToAdd == 2 ? plain(BackToAdd) : QStringLiteral("0");
}

bool readSetting17(const QString& item, int)
{
    return takeByteUpTo(Setting17, item, 5, 5);
}

// A limited byte setting as the reader would take it back: 0 or above top
// gives fallback. Writing the taken value keeps a file read and written again
// the same (the start-up value 0 of line 17 would otherwise turn into 5).
template <std::uint8_t SettingsValues::*Var, int Top, int Fallback>
QString writeByteUpTo(int)
{
    const std::uint8_t value = settingsValues.*Var;
    return signedBlank(value == 0 || value > Top ? Fallback : value);
}

template <std::int32_t SettingsValues::*Var, int ForZero>
QString writeLongOr(int)
{
    const std::int32_t value = settingsValues.*Var;
    return signedBlank(value == 0 ? ForZero : value);
}

bool readWembraOff(const QString& item, int)
{
    WembraOff = platform::Val(item) == 1.0 ? 1 : 0;
    return true;
}

bool readZoneNo(const QString& item, int)
{
    return takeByteUpTo(ZoneNo, item, 19, 6);
}

bool readTileScreens(const QString& item, int)
{
    return takeByteUpTo(TileScreens, item, 99, 5);
}

bool readSlideFactor(const QString& item, int)
{
    const std::optional<float> value = singleItem(item);
    if (!value)
        return false;
    SlideFactor = (*value < 0.0F || *value > 9.0F) ? 1.0F : *value;
    return true;
}

QString writeSlideFactor(int)
{
    const bool inRange = SlideFactor >= 0.0F && SlideFactor <= 9.0F;
    return platform::StrSingle(inRange ? SlideFactor : 1.0F);
}

bool readPointLimit(const QString& item, int)
{
    return takeLongOr(PointLimit, item, 1000);
}

bool readTxtLimit(const QString& item, int)
{
    return takeLongOr(TxtLimit, item, 500);
}

bool readSelOnly(const QString& item, int)
{
    if (item.isEmpty()) {
        SelOnly = 1;
        return true;
    }
    return takeByte(SelOnly, item);
}

const std::array<SettingLine, kSettingsLineCount>& settingLines()
{
    static const std::array<SettingLine, kSettingsLineCount> lines = [] {
        std::array<SettingLine, kSettingsLineCount> l{};
        l[0] = {readHitRadius, writeSignedBlank<std::int16_t, &SettingsValues::HitRadius>};
        l[1] = {readFontSize, writeSignedBlank<std::int16_t, &SettingsValues::FontSize>};
        l[2] = {readWindowLayout, writeSingle<&SettingsValues::WindowLayout>};
        l[3] = kIgnoredLine;
        l[4] = {readKeepStation, [](int) { return textValue(KeepStation); }};
        l[5] = {readSetting6, [](int) { return textValue(Setting6Text); }};
        l[6] = {readByte<&SettingsValues::DiagZoom>, [](int) { return plain(DiagZoom); }};
        l[7] = {readByte<&SettingsValues::GpsWaitMsg>, [](int) { return plain(GpsWaitMsg); }};
        l[8] = {readNonZeroSingle<&SettingsValues::SxfTextH>, writeSingle<&SettingsValues::SxfTextH>};
        l[9] = {readNonZeroSingle<&SettingsValues::SxfMarkH>, writeSingle<&SettingsValues::SxfMarkH>};
        l[10] = {readNonZeroSingle<&SettingsValues::SxfPointTextH>, writeSingle<&SettingsValues::SxfPointTextH>};
        l[11] = {readBackupMinutes, writeSignedBlank<std::uint8_t, &SettingsValues::BackupMinutes>};
        l[12] = {readSxfMarkMode, writeSignedBlank<std::uint8_t, &SettingsValues::SxfMarkMode>};
        l[13] = {readSwitch<&SettingsValues::TxtSplit>, writeSwitch<&SettingsValues::TxtSplit>};
        l[14] = {readSwitch<&SettingsValues::TxtLineEdit>, writeSwitch<&SettingsValues::TxtLineEdit>};
        l[15] = {readBackToAdd, writeBackToAdd};
        l[16] = {readSetting17, writeByteUpTo<&SettingsValues::Setting17, 5, 5>};
        l[17] = {readWembraOff, writeSignedBlank<std::uint8_t, &SettingsValues::WembraOff>};
        l[18] = {readZoneNo, writeByteUpTo<&SettingsValues::ZoneNo, 19, 6>};
        l[19] = {readTileScreens, writeByteUpTo<&SettingsValues::TileScreens, 99, 5>};
        l[20] = {readSlideFactor, writeSlideFactor};
        l[21] = kByteLine<&SettingsValues::GsiOffline>;
        for (int i = 22; i <= 25; ++i)
            l[i] = kIgnoredLine;
        l[26] = kByteLine<&SettingsValues::DblClickInput>;
        l[27] = {readPointLimit, writeLongOr<&SettingsValues::PointLimit, 1000>};
        l[28] = {readTxtLimit, writeLongOr<&SettingsValues::TxtLimit, 500>};
        l[29] = kByteLine<&SettingsValues::CollectorSdl>;
        l[30] = kByteLine<&SettingsValues::KintabAuto>;
        l[31] = {readSelOnly, writeSignedBlank<std::uint8_t, &SettingsValues::SelOnly>};
        for (int k = 1; k <= 10; ++k) {
            l[31 + k] = {readTableByte<TxtLineShow>, writeTableByte<TxtLineShow>, k};
            l[41 + k] = {readTableByte<KakuchiAttrShow>, writeTableByte<KakuchiAttrShow>, k};
        }
        l[52] = kByteLine<&SettingsValues::VarFont>;
        l[53] = kByteLine<&SettingsValues::RecordMain>;
        l[54] = kByteLine<&SettingsValues::KeepView>;
        l[55] = kByteLine<&SettingsValues::FillSelected>;
        return l;
    }();
    return lines;
}

void setReaderDefaults()
{
    // The reader's defaults are these settings' start values.
    const SettingsValues start;
    KeepStation = start.KeepStation;
    SxfTextH = start.SxfTextH;
    SxfMarkH = start.SxfMarkH;
    SxfPointTextH = start.SxfPointTextH;
    BackupMinutes = start.BackupMinutes;
    DiagZoom = start.DiagZoom;
    TxtSplit = start.TxtSplit;
    TxtLineEdit = start.TxtLineEdit;
    WembraOff = start.WembraOff;
    PointLimit = start.PointLimit;
    TxtLimit = start.TxtLimit;
}

WriteResult writeSettingsFile(const QString& path)
{
    platform::TextFileWriter out(path);
    for (const SettingLine& line : settingLines())
        out.writeLine(line.write(line.arg));
    return sitetext::commitFile(out, path);
}

}  // namespace

QByteArray producedSettings()
{
    QByteArray bytes;
    for (const SettingLine& line : settingLines()) {
        platform::appendCp932(bytes, line.write(line.arg));
        bytes.append("\r\n");
    }
    return bytes;
}

namespace {

bool siteFolderIsSite()
{
    return !SiteFolder.isEmpty()
           && platform::fileExists(sitetext::siteFile(SiteFolder, kSignFileName));
}

}  // namespace

QString settingsFileToRead()
{
    if (!SiteFolder.isEmpty()) {
        // A run on a copy that lacks the file reads its site's (opened_copy.h).
        const QString site = sitetext::siteFile(openedcopy::folderToRead(SiteFolder, kSettingsFileName), kSettingsFileName);
        if (platform::fileExists(site))
            return site;
    }
    if (!WorkFolder.isEmpty()) {
        const QString work = sitetext::siteFile(WorkFolder, kSettingsFileName);
        if (platform::fileExists(work))
            return work;
    }
    return {};
}

QString settingsFileToWrite()
{
    if (siteFolderIsSite())
        return sitetext::siteFile(SiteFolder, kSettingsFileName);
    return sitetext::siteFile(WorkFolder, kSettingsFileName);
}

SettingsReadResult LoadSettings(const std::function<void(float)>& applyWindowLayout)
{
    // A run on a copy that lacked the file keeps its own values while on the
    // copy, or while it holds changes of them not yet in the site: reading
    // the file again would lose them (opened_copy.h).
    if (openedcopy::lackedByTheCopyOpen(kSettingsFileName) || openedcopy::lackedFileChangedUnwritten(kSettingsFileName))
        return {};
    setReaderDefaults();
    SettingsReadResult result;
    result.path = settingsFileToRead();
    if (result.path.isEmpty())
        return result;
    platform::TextFileReader in(result.path);
    const QString fileName = QFileInfo(result.path).fileName();
    if (!in.isOpen()) {
        result.outcome = sitetext::notOpened(result.path, fileName);
        return result;
    }
    // Line 2 starts from 11 and copies the font size to the point font size;
    // a file that ends before it leaves the two in step all the same.
    FontSize = 11;
    PointFontSize = FontSize;
    platform::ItemReader items(in.lines());
    const auto& lines = settingLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<QString> item = items.readItem();
        if (!item || !lines[i].read(*item, lines[i].arg))
            break;
        ++result.linesRead;
        if (i == 2 && applyWindowLayout)
            applyWindowLayout(WindowLayout);
    }
    result.outcome = sitetext::readingEnd(in, fileName);
    // Back in the site of a copy that lacked the file: what was read is the
    // site's, written (not a change of the run's).
    if (result.outcome == ReadOutcome::Ok)
        openedcopy::noteLackedFileReadFromTheSite(kSettingsFileName);
    return result;
}

WriteResult SaveSettings(const std::function<void()>& switchOnWembraTimer)
{
    const bool intoWorkFolder = !siteFolderIsSite();
    // No work folder to write into: the file is named, with the system's
    // word for a folder that is not there.
    if (intoWorkFolder && WorkFolder.isEmpty())
        return {WriteOutcome::Failed, settingsFileToWrite(), qt_error_string(ENOENT)};
    if (intoWorkFolder)
        platform::ensureFolder(WorkFolder);
    const QString path = settingsFileToWrite();
    // A run on a copy that lacked the file writes none into the copy, and
    // only its changes into the site's (opened_copy.h).
    static constexpr sitefiles::SavedFile kSettingsFile{sitefiles::kSettings, sitefiles::SavedFileRole::Settings};
    const std::optional<WriteResult> lacked =
        intoWorkFolder ? std::nullopt : openedcopy::writeOfLackedFile(kSettingsFile, path);
    const WriteResult result = lacked ? *lacked : writeSettingsFile(path);
    // The run's own save of the site's settings file: the road back of its
    // copies takes it for no other writer's.
    if (!lacked && !result.failed())
        noteSiteFileWrittenByRun(path);
    if (!result.failed() && WembraOff == 0 && switchOnWembraTimer)
        switchOnWembraTimer();
    return result;
}

WriteResult writeSettingsInto(const QString& folder)
{
    return writeSettingsFile(sitetext::siteFile(folder, kSettingsFileName));
}

}  // namespace tavelcor
