// SPDX-License-Identifier: LicenseRef-Tavelcor
// The files of a site folder, named in one place: the sign file
// TAVELCOR.TVX, the data files (ZAHYO.SIM, the four DAT files, 画地属性.txt)
// and the settings files (tavelcor.jkn, the catalogues POINT.JKN with its
// backup and TEXT.JKN, the display settings HAIKEI.JKN, LINEWID.JKN and
// COLSELECT.JKN, the text editor's CRTEXT.JKN). The readers and writers take
// their names from here, the comparison of the unsaved state walks the data
// files, and the save dialogs that write a chosen file refuse every one of
// them: a file added here is refused and compared without a second edit.
// Names in a site folder compare without regard to letter case.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <optional>
#include <span>

namespace platform {
class ByteSink;
}  // namespace platform

namespace tavelcor::sitefiles {

inline constexpr char16_t kSign[] = u"TAVELCOR.TVX";
inline constexpr char16_t kZahyoSim[] = u"ZAHYO.SIM";
inline constexpr char16_t kPointDat[] = u"POINT.DAT";
inline constexpr char16_t kLineDat[] = u"LINE.DAT";
inline constexpr char16_t kTegakiDat[] = u"TEGAKI.DAT";
inline constexpr char16_t kTextDat[] = u"TEXT.DAT";
/// The four DAT files, in the order the save writes them.
inline constexpr const char16_t* kDatFiles[] = {kPointDat, kLineDat, kTegakiDat, kTextDat};
inline constexpr char16_t kParcelAttributes[] = u"画地属性.txt";
inline constexpr char16_t kSettings[] = u"tavelcor.jkn";
inline constexpr char16_t kPointSymbols[] = u"POINT.JKN";
/// The former POINT.JKN, kept by each registration of the site's catalogue:
/// the catalogue's name followed by "BAK.JKN".
inline constexpr char16_t kPointSymbolsBackup[] = u"POINT.JKNBAK.JKN";
inline constexpr char16_t kTextPresets[] = u"TEXT.JKN";
inline constexpr char16_t kBackground[] = u"HAIKEI.JKN";
inline constexpr char16_t kLineWidths[] = u"LINEWID.JKN";
inline constexpr char16_t kColorSelect[] = u"COLSELECT.JKN";
inline constexpr char16_t kEditorCaptions[] = u"CRTEXT.JKN";

/// A name of this list as a QString.
inline QString name(const char16_t* file)
{
    return QString::fromUtf16(file);
}

/// A data file of the site, whose contents are the site's data (what differs
/// in it from the saved site is unsaved), with what a copy of the unsaved
/// state holds of it: produce gives its bytes and returns false when a copy
/// would not hold it (its table is empty); rowAsRead is what its reader
/// takes from a row, in the form the writer writes it (nullptr: the whole
/// row). Only that counts: a map XML site's first save leaves out line 1 of
/// LINE.DAT (it has no length), numbering the rows from 2, and names its
/// unnamed parcel vertices "_?>" in ZAHYO.SIM's vertex rows; read back, the
/// rows are numbered from 1 and the vertices have no name, with nothing
/// changed. A text typed with two blanks in a row reads back with one, and a
/// SIMA file of another program keeps its own header rows, which the reader
/// passes over, and its own forms of the numbers. readAs: the file also
/// holds the state when its reader takes from it what the tables hold
/// (nullptr: no such reading); the parcel attribute file, whose lines name
/// the parcels and which the save never replaces, is compared so, a file of
/// another program naming some parcels only or with other numbers of fields.
struct DataFile {
    const char16_t* name;
    bool (*produce)(platform::ByteSink& out);
    std::optional<QByteArrayView> (*rowAsRead)(QByteArrayView row, QByteArray& scratch);
    bool (*readAs)(const QString& path);
};

/// The data files: POINT.DAT, LINE.DAT, TEGAKI.DAT, TEXT.DAT, ZAHYO.SIM and
/// 画地属性.txt, in this order; kDataFileCount of them.
inline constexpr std::size_t kDataFileCount = 6;
std::span<const DataFile> dataFiles();

/// What a file a save of the site writes holds, which decides how the one
/// writer of the site's files writes it (site_writer.h) and which of them
/// the save, a backup and a session copy find due.
enum class SavedFileRole {
    Sign,             // the sign file with the view window
    Table,            // a DAT file: the rows of one table
    Coordinates,      // ZAHYO.SIM: the coordinates and parcels
    Attributes,       // the parcel attribute file
    DisplaySettings,  // HAIKEI.JKN, LINEWID.JKN, COLSELECT.JKN
    Settings,         // tavelcor.jkn
    Catalogue,        // POINT.JKN, TEXT.JKN: written by their editors into the site folder, copied into copies
};

struct SavedFile {
    const char16_t* name;
    SavedFileRole role;
};

/// The files of a site that a save writes, and the catalogues a copy takes
/// from the site beside them, in the order the save writes them: the one
/// list through which the save, the hour folders and the session copies
/// write the site, so that a copy holds every file a save writes.
std::span<const SavedFile> savedFiles();

/// Every file of a site folder: the sign file, the data files and the
/// settings files.
std::span<const char16_t* const> allNames();

/// True when name is one of allNames(), letter case ignored.
bool isSiteFileName(const QString& fileName);

}  // namespace tavelcor::sitefiles
