// SPDX-License-Identifier: LicenseRef-Tavelcor
// The file an export writes, as the user chooses it in a save dialog: never
// a file of the open site, and an existing file only after the question.
//
// The site's files are the files of its folder (site_files.h: the sign file
// TAVELCOR.TVX, ZAHYO.SIM, the DAT files, 画地属性.txt and the settings
// files tavelcor.jkn, POINT.JKN with its backup, TEXT.JKN, HAIKEI.JKN,
// LINEWID.JKN, COLSELECT.JKN and CRTEXT.JKN), and the files the site was
// read from (SiteSources: a SIMA file, a map XML file, a
// format-2000 header with its companions). Two paths name one file as
// platform::isSameFile has it (files.h): by the canonical folder (a link to
// the site folder is the site folder) and the name without regard to letter
// case, as the site's files are found.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class CommonDialog;
}

namespace tavelcor {

/// True when writing path would replace a file of the open site, or make a
/// second file beside one that differs from it only in letter case.
bool isOpenSiteFile(const QString& path);

/// "<path> は開いている現場のファイルです。…": an export refused the file.
QString siteFileRefusalMessage(const QString& path);

/// "<path> は既存ファイルです。上書きしますか？", asked with OK and Cancel
/// before an export replaces a file.
QString existingFileQuestion(const QString& path);

/// Whether the export asks before it replaces an existing file itself.
enum class ReplaceQuestion {
    Asked,         ///< askExportFile asks; Cancel shows the dialog again
    ByTheCommand,  ///< the command asks its own question afterwards
};

/// The files an export writes for the path chosen (nullptr: that path).
using ExportFiles = std::function<QStringList(const QString& chosen)>;

/// Shows the save dialog (as the caller set it up, without the dialog's own
/// overwrite question) until the user cancels or chooses a path whose files
/// may be written: a file of the open site is refused with a message naming
/// it and the dialog comes again; with ReplaceQuestion::Asked each existing
/// file is replaced only after OK to existingFileQuestion, and Cancel shows
/// the dialog again. The chosen path, or nullopt when the user cancelled.
std::optional<QString> askExportFile(platform::CommonDialog& dialog, ReplaceQuestion question,
                                     const ExportFiles& files = nullptr);

/// The save dialog of a catalogue editor, which registers its catalogue to a
/// file the user chooses: shown with title and filter on ownFile (the
/// catalogue's file of the open site, SiteFolder + "POINT.JKN" or
/// "TEXT.JKN") until the user cancels or chooses a file that may be
/// written. A choice of ownFile, however its path is spelled (letter case, a
/// link), gives ownFile as it stands here, without a question: the editor
/// writes its own file as ever. Every other file of the open site is refused
/// with siteFileRefusalMessage, and another existing file is replaced only
/// after OK to existingFileQuestion; both show the dialog again. The path to
/// write, or nullopt when the user cancelled.
std::optional<QString> askCatalogueFile(const QString& title, const QString& filter, const QString& ownFile);

}  // namespace tavelcor
