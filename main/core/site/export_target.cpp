// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/export_target.h"

#include "main/core/state/program_state.h"
#include "platform/core/prompt/common_dialog.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace tavelcor {

namespace {

// The site's data files in its folder (the settings files are every ".JKN").
constexpr const char16_t* kSiteFileNames[] = {u"TAVELCOR.TVX", u"ZAHYO.SIM",  u"POINT.DAT",   u"LINE.DAT",
                                              u"TEGAKI.DAT",   u"TEXT.DAT",   u"画地属性.txt"};
constexpr const char16_t* kSettingsSuffix = u".JKN";

// The files of a format-2000 set beside its header, by extension.
constexpr const char16_t* kFormat2000Extensions[] = {u"HED", u"PNT", u"TCP", u"POL",
                                                     u"ATR", u"LIN", u"COS", u"MAP"};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a path lies: its canonical folder and its name, a link followed to
// the file it names.
struct Place {
    QString folder;
    QString name;
};

std::optional<Place> placeOf(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (info.exists()) {
        const QFileInfo real(info.canonicalFilePath());
        return Place{real.absolutePath(), real.fileName()};
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return std::nullopt;  // no such folder: nothing there to write over
    return Place{folder, info.fileName()};
}

bool isSiteFileName(const QString& name)
{
    return name.endsWith(QString::fromUtf16(kSettingsSuffix), Qt::CaseInsensitive)
           || std::any_of(std::begin(kSiteFileNames), std::end(kSiteFileNames),
                          [&name](const char16_t* site) { return sameName(name, QString::fromUtf16(site)); });
}

// The name before its last point and the extension after it.
std::pair<QString, QString> splitName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {name, QString()};
    return {name.first(dot), name.sliced(dot + 1)};
}

bool isFormat2000Part(const QString& extension)
{
    return std::any_of(std::begin(kFormat2000Extensions), std::end(kFormat2000Extensions),
                       [&extension](const char16_t* part) { return sameName(extension, QString::fromUtf16(part)); });
}

// True when the target is the source, or a file of the format-2000 set
// whose header the source is.
bool isPartOfSource(const Place& target, const QString& source)
{
    const std::optional<Place> read = placeOf(source);
    if (!read || read->folder != target.folder)
        return false;
    if (sameName(read->name, target.name))
        return true;
    const auto [readBase, readExtension] = splitName(read->name);
    const auto [targetBase, targetExtension] = splitName(target.name);
    return sameName(readExtension, QStringLiteral("HED")) && sameName(readBase, targetBase)
           && isFormat2000Part(targetExtension);
}

// Refuses a file of the open site (said) and asks before an existing file
// is replaced; true when the files may be written.
bool mayWrite(const QStringList& paths, ReplaceQuestion question)
{
    for (const QString& path : paths) {
        if (isOpenSiteFile(path)) {
            platform::MsgBox(siteFileRefusalMessage(path));
            return false;
        }
    }
    if (question == ReplaceQuestion::ByTheCommand)
        return true;
    return std::all_of(paths.begin(), paths.end(), [](const QString& path) {
        return !platform::fileExists(path)
               || platform::MsgBox(existingFileQuestion(path), platform::MsgButtons::OkCancel)
                      == platform::MsgResult::Ok;
    });
}

}  // namespace

bool isOpenSiteFile(const QString& path)
{
    const std::optional<Place> target = placeOf(path);
    if (!target)
        return false;
    const QString siteFolder = QFileInfo(SiteFolder).canonicalFilePath();
    if (!siteFolder.isEmpty() && target->folder == siteFolder && isSiteFileName(target->name))
        return true;
    return std::any_of(SiteSources.cbegin(), SiteSources.cend(),
                       [&target](const QString& source) { return isPartOfSource(*target, source); });
}

QString siteFileRefusalMessage(const QString& path)
{
    return path
           + QStringLiteral(" は開いている現場のファイルです。現場のデータを守るため、このファイルには書き出しません。"
                            "別のファイル名を指定してください");
}

QString existingFileQuestion(const QString& path)
{
    return path + QStringLiteral(" は既存ファイルです。上書きしますか？");
}

std::optional<QString> askExportFile(platform::CommonDialog& dialog, ReplaceQuestion question,
                                     const ExportFiles& files)
{
    // The question is asked here, after the site's files are refused, so
    // the dialog asks none of its own.
    dialog.setFlags(dialog.Flags() & ~platform::CommonDialog::kOverwritePrompt);
    for (;;) {
        if (!dialog.ShowSave())
            return std::nullopt;
        const QString chosen = dialog.FileName();
        if (mayWrite(files ? files(chosen) : QStringList{chosen}, question))
            return chosen;
    }
}

}  // namespace tavelcor
