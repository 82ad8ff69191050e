// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/prompt/common_dialog.h"

#include "platform/core/prompt/prompter.h"

#include <QFileInfo>

namespace platform {

QString CommonDialog::FileTitle() const
{
    // For "C:/data/report.txt" this gives "report.txt"; an empty FileName gives an empty title.
    return QFileInfo(mFileName).fileName();
}

bool CommonDialog::showFile(bool save)
{
    FileRequest request;
    request.mode = save ? FileDialogMode::Save : FileDialogMode::Open;
    request.title = mDialogTitle;
    request.fileName = mFileName;
    request.filter = mFilter;
    request.filterIndex = mFilterIndex;
    request.initialFolder = mInitDir;
    // Each flag applies only to its own mode, so Flags 0x1002 on a save dialog asks before
    // replacing but does not require an existing file.
    request.confirmOverwrite = save && (mFlags & kOverwritePrompt) != 0;
    request.mustExist = !save && (mFlags & kFileMustExist) != 0;
    const std::optional<FileChoice> choice = prompter().file(request);
    // On a cancel, FileName and FilterIndex keep the values they had.
    if (!choice)
        return false;
    mFileName = choice->path;
    mFilterIndex = choice->filterIndex;
    return true;
}

bool CommonDialog::ShowOpen()
{
    return showFile(false);
}

bool CommonDialog::ShowSave()
{
    return showFile(true);
}

bool CommonDialog::ShowColor()
{
    // The current Color seeds the dialog, and only a colour that was actually chosen replaces it.
    const std::optional<std::uint32_t> chosen = prompter().color(ColorRequest{mColor, mDialogTitle});
    if (!chosen)
        return false;
    mColor = *chosen;
    return true;
}

}  // namespace platform
