// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/survey/keypad_start.h"

#include "main/core/state/settings.h"
#include "main/core/state/state_resets.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/system/folders.h"
#include "platform/core/system/processes.h"
#include "platform/core/system/window_presence.h"

namespace tavelcor {

namespace {

// The keypad's missing file is reported once a run.
bool& missingReported()
{
    // Created on the first call, which registers it once with the state resets: the first lambda
    // clears it, the second is true while it is unset.
    static bool reported = false;
    static const bool registered = registerStateReset(
        {"keypad missing reported", [] { reported = false; }, [] { return !reported; }});
    (void)registered;
    return reported;
}

}  // namespace

QString kintabProgram()
{
    return platform::executableFolder() + QStringLiteral("/kintab");
}

QString kintabMissingMessage()
{
    return QStringLiteral("KIXTAB.EXEが見つかりません。手動で起動して下さい。");
}

void KintabDisp()
{
    // Any value other than 1 turns the start off, not only 0.
    if (KintabAuto != 1)
        return;
    // Any window with this title counts as a running keypad, so repeated field entries start no
    // second copy.
    if (platform::windowTitledExists(QStringLiteral("KINTAB")))
        return;
    const QString program = kintabProgram();
    platform::ProcessStarter& starter = platform::processStarter();
    if (!starter.isStartable(program)) {
        if (!missingReported()) {
            missingReported() = true;
            platform::MsgBox(kintabMissingMessage());
        }
        return;
    }
    starter.startDetached(program, {});
}

void resetKintabDisp()
{
    // Going through missingReported() registers the flag with the state resets even when
    // KintabDisp has never run.
    missingReported() = false;
}

}  // namespace tavelcor
