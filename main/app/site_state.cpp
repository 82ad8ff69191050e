// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/site_state.h"

#include "main/app/app_context.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/opened_copy.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/site_files_held.h"
#include "main/core/state/state_resets.h"
#include "main/core/state/site_tables.h"
#include "platform/core/text/textfile.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <map>
#include <span>
#include <string_view>

namespace tavelcor {

namespace {

using DataFile = sitefiles::DataFile;
const std::span<const DataFile> kDataFiles = sitefiles::dataFiles();

// Gives the bytes a producer makes to a digest, block by block whatever
// pieces they come in, so that the same bytes give the same digest. A
// digest only ever meets one made by this process: qHashBits, fast enough
// to digest a full-size site at every start and save.
class DigestSink final : public platform::ByteSink {
public:
    void writeBytes(QByteArrayView bytes) override
    {
        while (!bytes.isEmpty()) {
            const qsizetype taken = std::min(bytes.size(), kBlock - mBlock.size());
            mBlock.append(bytes.first(taken));
            bytes = bytes.sliced(taken);
            if (mBlock.size() == kBlock)
                digestBlock();
        }
    }

    std::size_t finish()
    {
        digestBlock();
        return qHashBits(&mLength, sizeof mLength, mDigest);
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;

    void digestBlock()
    {
        mDigest = qHashBits(mBlock.constData(), std::size_t(mBlock.size()), mDigest);
        mLength += mBlock.size();
        mBlock.clear();
    }

    QByteArray mBlock;
    std::size_t mDigest = 0;
    qint64 mLength = 0;
};

std::size_t digestOfBytes(QByteArrayView bytes)
{
    DigestSink sink;
    sink.writeBytes(bytes);
    return sink.finish();
}

// A digest of one data file as its writer would write it now, and whether
// it would be written at all.
std::size_t dataFileDigest(const DataFile& file)
{
    DigestSink sink;
    const bool produced = file.produce(sink);
    sink.writeBytes(produced ? QByteArrayView("\1", 1) : QByteArrayView("\0", 1));
    return sink.finish();
}

// The digest of a data file that a writer would not write (its table
// empty): what a file the run could not read holds of the run's rows.
std::size_t noFileDigest()
{
    DigestSink sink;
    sink.writeBytes(QByteArrayView("\0", 1));
    return sink.finish();
}

// The place of the data file `name` among the data files.
std::size_t dataFileIndex(const char16_t* name)
{
    const auto found = std::find_if(kDataFiles.begin(), kDataFiles.end(), [name](const DataFile& file) {
        return std::u16string_view(file.name) == std::u16string_view(name);
    });
    return std::size_t(found - kDataFiles.begin());
}

}  // namespace

std::size_t SiteDigests::of(const char16_t* name) const
{
    return files[dataFileIndex(name)];
}

std::size_t SiteDigests::coordinates() const
{
    return of(sitefiles::kZahyoSim);
}

std::size_t SiteDigests::state(std::optional<std::size_t> coordinatesPart) const
{
    DigestSink sink;
    for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
        // Each file's name, then its own digest: no two states run together
        // into the same stream.
        sink.writeBytes(QString::fromUtf16(kDataFiles[i].name).toUtf8());
        const bool isCoordinates = i == dataFileIndex(sitefiles::kZahyoSim);
        const std::size_t digest = isCoordinates && coordinatesPart ? *coordinatesPart : files[i];
        sink.writeBytes(QByteArrayView(reinterpret_cast<const char*>(&digest), sizeof digest));
    }
    sink.writeBytes(QByteArrayView(reinterpret_cast<const char*>(&displaySettings), sizeof displaySettings));
    return sink.finish();
}

SiteDigests siteDigests()
{
    SiteDigests digests;
    for (std::size_t i = 0; i < kDataFiles.size(); ++i)
        digests.files[i] = dataFileDigest(kDataFiles[i]);
    digests.displaySettings = digestOfBytes(producedDisplaySettings());
    return digests;
}

std::size_t siteStateDigest()
{
    return siteDigests().state();
}

std::size_t coordinatesDigest()
{
    return dataFileDigest(kDataFiles[dataFileIndex(sitefiles::kZahyoSim)]);
}

void noteCoordinatesWritten()
{
    plotRunState().writtenCoordinates = coordinatesDigest();
}

bool coordinatesUnwritten()
{
    const std::optional<std::size_t>& written = plotRunState().writtenCoordinates;
    return !written || *written != coordinatesDigest();
}

namespace {

// The site as the run read it at start-up, and as it last noted it saved:
// which files a save writes as the run read them (workFilesAsRead).
struct SiteAsRead {
    std::optional<SiteDigests> read;
    std::optional<SiteDigests> saved;
    std::map<QString, QByteArray> settingsRead;  // the settings files as their writers gave them
};

SiteAsRead& siteAsRead()
{
    static SiteAsRead state;
    static const bool registered = registerStateReset(
        {"the site as the run read it", [] { state = SiteAsRead{}; },
         [] { return !state.read && !state.saved && state.settingsRead.empty(); }});
    (void)registered;
    return state;
}

// What the writer of the settings file `name` (a display settings file or
// tavelcor.jkn) gives now.
QByteArray producedSettingsFile(const QString& name)
{
    if (name.compare(sitefiles::name(sitefiles::kSettings), Qt::CaseInsensitive) == 0)
        return producedSettings();
    return producedDisplaySettingsFile(reinterpret_cast<const char16_t*>(name.utf16()));
}

bool isDataFile(const QString& name)
{
    return std::any_of(kDataFiles.begin(), kDataFiles.end(),
                       [&name](const DataFile& file) { return QString::fromUtf16(file.name) == name; });
}

}  // namespace

bool noteSiteStateSaved(const QStringList& unwritten)
{
    SiteDigests digests = siteDigests();
    const std::size_t now = digests.state();
    // A data file the save did not write (one the run could not read, kept
    // as it is) holds none of the run's rows: those are unsaved.
    SiteDigests held = digests;
    for (const QString& name : unwritten) {
        const std::size_t i = dataFileIndex(reinterpret_cast<const char16_t*>(name.utf16()));
        if (i < held.files.size())
            held.files[i] = noFileDigest();
    }
    plotRunState().savedState = held.state(plotRunState().writtenCoordinates);
    siteAsRead().saved = std::move(digests);
    return *plotRunState().savedState == now && !openedcopy::lackedFilesChangedUnwritten();
}

void noteSiteAsRead()
{
    SiteAsRead& state = siteAsRead();
    state.read = state.saved;
    state.settingsRead.clear();
    for (const QString& name : workFileNames()) {
        if (!isDataFile(name))
            state.settingsRead[name] = producedSettingsFile(name);
    }
}

bool siteChangedSinceRead()
{
    const SiteAsRead& state = siteAsRead();
    if (!state.read)
        return true;
    const SiteDigests now = siteDigests();
    if (now.files != state.read->files || now.displaySettings != state.read->displaySettings)
        return true;
    return std::any_of(state.settingsRead.begin(), state.settingsRead.end(), [](const auto& setting) {
        return producedSettingsFile(setting.first) != setting.second;
    });
}

QStringList workFilesAsRead()
{
    const SiteAsRead& state = siteAsRead();
    QStringList names;
    if (!state.read || !state.saved)
        return names;
    for (const QString& name : workFileNames()) {
        const auto setting = state.settingsRead.find(name);
        const bool asRead = setting != state.settingsRead.end()
                                ? setting->second == producedSettingsFile(name)
                                : state.read->of(reinterpret_cast<const char16_t*>(name.utf16()))
                                      == state.saved->of(reinterpret_cast<const char16_t*>(name.utf16()));
        if (asRead)
            names << name;
    }
    return names;
}

bool siteHasUnsavedEdits()
{
    return siteHasUnsavedEdits(siteDigests());
}

bool siteHasUnsavedEdits(const SiteDigests& digests)
{
    const std::optional<std::size_t>& saved = plotRunState().savedState;
    return !saved || *saved != digests.state() || openedcopy::lackedFilesChangedUnwritten();
}

namespace {

// A sink that keeps nothing: only whether anything is produced counts.
class DiscardedBytes final : public platform::ByteSink {
public:
    void writeBytes(QByteArrayView) override {}
};

}  // namespace

bool tableHoldsRows(const QString& name)
{
    for (const DataFile& file : kDataFiles) {
        if (name.compare(QString::fromUtf16(file.name), Qt::CaseInsensitive) == 0) {
            DiscardedBytes nothing;
            return file.produce(nothing);
        }
    }
    return false;
}

}  // namespace tavelcor
