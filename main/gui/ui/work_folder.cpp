// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/ui/work_folder.h"

#include "main/core/site/settings_file.h"
#include "main/core/site/shared_utilities.h"
#include "main/core/site/tile_list.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/survey/keypad_start.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/files.h"
#include "platform/core/system/processes.h"
#include "platform/gui/forms/form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavelcor {

namespace {

// The pointer number shown while busy; the destructor puts back pointer 0.
constexpr int kBusyPointer = 11;

// Shows the wait pointer over a form for its lifetime.
class BusyPointer {
public:
    // The wait pointer is restored on every return path, early returns included.
    explicit BusyPointer(platform::Form& form) : mForm(form) { mForm.setMousePointer(kBusyPointer); }
    ~BusyPointer() { mForm.setMousePointer(0); }
    // Copying is barred, so that no copy's destructor can reset the pointer while the original
    // still holds it.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    platform::Form& mForm;
};

// True when the settings are kept in the work folder: the site has no sign
// file, so clearing the folder took tavelcor.jkn with it.
bool settingsLiveInWorkFolder()
{
    // Compares folders, not file names. For example, a settings file at WorkFolder + "/x.jkn" has
    // WorkFolder as its absolutePath, so the result is true.
    return QFileInfo(settingsFileToWrite()).absolutePath() == QFileInfo(WorkFolder).absoluteFilePath();
}

// The work folder made again with what the program keeps there.
bool refillWorkFolder()
{
    // mkpath also makes missing parent folders and succeeds when the folder exists. Each later
    // step runs only if the one before it succeeded.
    if (!QDir().mkpath(WorkFolder))
        return false;
    const Plot& window = plot();
    // Picture4 holds the map credit text drawn onto its canvas when the window is built; Picture7
    // is a white picture.
    if (!window.Picture4.canvas().SavePicture(WorkFolder + QStringLiteral("/ELD.BMP")))
        return false;
    if (!window.Picture7.canvas().SavePicture(WorkFolder + QStringLiteral("/WHITE.BMP")))
        return false;
    // Settings are saved again only when they live in the work folder, since only then did
    // clearing the folder remove them. The callback passed to SaveSettings enables the main
    // window's Timer3.
    if (settingsLiveInWorkFolder() && SaveSettings([] { plot().Timer3.setEnabled(true); }).failed())
        return false;
    return true;
}

}  // namespace

void startKeypadProgram()
{
    const QString program = kintabProgram();
    platform::ProcessStarter& starter = platform::processStarter();
    // Checks first, so that a missing program gets a message instead of a failed start.
    if (!starter.isStartable(program)) {
        platform::MsgBox(kintabMissingMessage());
        return;
    }
    // The program starts detached, so it keeps running on its own, and gets no arguments.
    starter.startDetached(program, {});
}

void clearWorkFolderAsked(platform::Form& busy)
{
    const platform::MsgResult answer = platform::MsgBox(
        QStringLiteral("一時ファイルを消去する前に、現場を保存してください。消去しますか？"), platform::MsgButtons::YesNo);
    // The pointer is set only after the question is answered, so the wait pointer does not show
    // over the message box.
    BusyPointer pointer(busy);
    if (answer != platform::MsgResult::Yes)
        return;
    // Short-circuit: the folder is refilled only if clearing succeeded. Both failures give the
    // same message.
    if (!ClearWorkFolder() || !refillWorkFolder()) {
        platform::MsgBox(QStringLiteral("一時保存フォルダを削除できませんでした"));
        return;
    }
    // The tile list is emptied only on success, because the listed files are gone then.
    setTileCache({});
    platform::MsgBox(QStringLiteral("一時保存ファイルを削除しました"));
}

void rebuildTileIndex(platform::Form& busy)
{
    BusyPointer pointer(busy);
    // The old index is found whatever the case of its name. It is removed before listing, so it
    // never appears in the new list.
    const QString old = platform::findFileNoCase(WorkFolder, QStringLiteral("Eld.AR2"));
    if (QFileInfo(old).isFile())
        QFile::remove(old);
    setTileCache(platform::listFiles(WorkFolder));
    bool written = false;
    // The count comes from the listing just set. An empty listing still leaves an Eld.AR2: opening
    // with Truncate creates a zero-length file, and QFile closes it when it goes out of scope.
    if (TileCacheCount > 0) {
        written = writeTileList();
    } else {
        QFile empty(WorkFolder + QStringLiteral("/Eld.AR2"));
        written = empty.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    platform::MsgBox(written ? QStringLiteral("地理院地図インデックスを再作成しました")
                             : QStringLiteral("地理院地図インデックスを作成できませんでした"));
}

}  // namespace tavelcor
