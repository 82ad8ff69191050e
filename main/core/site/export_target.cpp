// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/export_target.h"

#include "main/core/site/site_files.h"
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

// The files of a format-2000 set beside its header, by extension.
constexpr const char16_t* kFormat2000Extensions[] = {u"HED", u"PNT", u"TCP", u"POL",
                                                     u"ATR", u"LIN", u"COS", u"MAP"};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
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
bool isPartOfSource(const platform::FilePlace& target, const QString& source)
{
    const std::optional<platform::FilePlace> read = platform::placeOf(source);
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

// Shows the save dialog until the user cancels or take accepts the path
// chosen; take gives the path to write, or nullopt to show the dialog again.
// The questions are asked by take, after the site's files are refused, so
// the dialog asks none of its own.
template <class Take>
std::optional<QString> askUntilTaken(platform::CommonDialog& dialog, const Take& take)
{
    dialog.setFlags(dialog.Flags() & ~platform::CommonDialog::kOverwritePrompt);
    for (;;) {
        if (!dialog.ShowSave())
            return std::nullopt;
        if (std::optional<QString> taken = take(dialog.FileName()))
            return taken;
    }
}

}  // namespace

bool isOpenSiteFile(const QString& path)
{
    const std::optional<platform::FilePlace> target = platform::placeOf(path);
    if (!target)
        return false;
    const QString siteFolder = QFileInfo(SiteFolder).canonicalFilePath();
    if (!siteFolder.isEmpty() && target->folder == siteFolder && sitefiles::isSiteFileName(target->name))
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
    return askUntilTaken(dialog, [&](const QString& chosen) -> std::optional<QString> {
        if (!mayWrite(files ? files(chosen) : QStringList{chosen}, question))
            return std::nullopt;
        return chosen;
    });
}

std::optional<QString> askCatalogueFile(const QString& title, const QString& filter, const QString& ownFile)
{
    platform::CommonDialog dialog;
    dialog.setDialogTitle(title);
    dialog.setFilter(filter);
    dialog.setFileName(ownFile);
    return askUntilTaken(dialog, [&ownFile](const QString& chosen) -> std::optional<QString> {
        if (platform::isSameFile(chosen, ownFile))
            return ownFile;
        if (!mayWrite({chosen}, ReplaceQuestion::Asked))
            return std::nullopt;
        return chosen;
    });
}

}  // namespace tavelcor
