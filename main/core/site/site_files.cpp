// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/site_files.h"

#include "main/core/site/dat_files.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/sima_file.h"
#include "platform/core/text/textfile.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>

namespace tavelcor::sitefiles {

namespace {

// The row keys of kDataFiles are handed to platform::TextFileComparison as they stand, so this
// check makes any change to either function signature fail at compile time rather than drift
// apart.
static_assert(std::is_same_v<decltype(DataFile::rowAsRead), platform::TextFileComparison::LineKey>,
              "a data file's row key is a key of the file comparison");

// The order here is the order dataFiles() promises: the four DAT files, then ZAHYO.SIM, then the
// parcel attribute file. Every row-based entry has rowAsRead and no readAs; only 画地属性.txt is
// compared through readAs.
constexpr DataFile kDataFiles[] = {
    {kPointDat, [](platform::ByteSink& out) { return producePointDat(out); }, pointDatRowAsRead, nullptr},
    {kLineDat, produceLineDat, lineDatRowAsRead, nullptr},
    {kTegakiDat, produceTegakiDat, tegakiDatRowAsRead, nullptr},
    {kTextDat, produceTextDat, textDatRowAsRead, nullptr},
    {kZahyoSim,
     [](platform::ByteSink& out) {
         // produceZahyoSim reports nothing, so this wrapper fits it to produce's signature and
         // always returns true: a copy of the unsaved state always holds ZAHYO.SIM, however empty
         // its tables.
         produceZahyoSim(out);
         return true;
     },
     zahyoSimRowAsRead, nullptr},
    {kParcelAttributes, produceParcelAttributes, nullptr, parcelAttributesReadAs},
};

// Adding a data file without raising kDataFileCount in the header stops the build here.
static_assert(std::size(kDataFiles) == kDataFileCount, "kDataFileCount counts the data files");

// The save writes these in this order, starting with the sign file. kPointSymbolsBackup and
// kEditorCaptions are site names but are missing from this list, so no save writes them.
constexpr SavedFile kSavedFiles[] = {
    {kSign, SavedFileRole::Sign},
    {kPointDat, SavedFileRole::Table},
    {kLineDat, SavedFileRole::Table},
    {kTegakiDat, SavedFileRole::Table},
    {kTextDat, SavedFileRole::Table},
    {kZahyoSim, SavedFileRole::Coordinates},
    {kParcelAttributes, SavedFileRole::Attributes},
    {kBackground, SavedFileRole::DisplaySettings},
    {kLineWidths, SavedFileRole::DisplaySettings},
    {kColorSelect, SavedFileRole::DisplaySettings},
    {kSettings, SavedFileRole::Settings},
    {kPointSymbols, SavedFileRole::Catalogue},
    {kTextPresets, SavedFileRole::Catalogue},
};

constexpr const char16_t* kSettingsFiles[] = {kSettings,   kPointSymbols, kPointSymbolsBackup, kTextPresets,
                                              kBackground, kLineWidths,   kColorSelect,        kEditorCaptions};

// One sign file, six data files and eight settings files give 15 names.
constexpr std::size_t kNameCount = 1 + std::size(kDataFiles) + std::size(kSettingsFiles);

// Built at compile time in this order: sign, data files, settings. Names are not deduplicated, so
// a name added to both source tables would appear twice.
constexpr std::array<const char16_t*, kNameCount> allNamesInOrder()
{
    std::array<const char16_t*, kNameCount> names{};
    std::size_t next = 0;
    names[next++] = kSign;
    for (const DataFile& file : kDataFiles)
        names[next++] = file.name;
    for (const char16_t* settings : kSettingsFiles)
        names[next++] = settings;
    return names;
}

constexpr std::array<const char16_t*, kNameCount> kAllNames = allNamesInOrder();

}  // namespace

std::span<const DataFile> dataFiles()
{
    return kDataFiles;
}

std::span<const SavedFile> savedFiles()
{
    return kSavedFiles;
}

std::span<const char16_t* const> allNames()
{
    return kAllNames;
}

bool isSiteFileName(const QString& fileName)
{
    return std::any_of(kAllNames.begin(), kAllNames.end(), [&fileName](const char16_t* site) {
        // Each call builds a QString for each of the 15 names. For example, "zahyo.sim" matches
        // ZAHYO.SIM.
        return fileName.compare(QString::fromUtf16(site), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace tavelcor::sitefiles
