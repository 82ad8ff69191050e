// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "keypad/gui/module1.h"

#include "keypad/core/geometry.h"
#include "keypad/core/keys.h"
#include "keypad/core/settings_file.h"
#include "keypad/gui/form1.h"
#include "keypad/gui/jyouken.h"

#include "platform/core/prompt/prompter.h"
#include "platform/core/system/folders.h"
#include "platform/core/system/window_presence.h"
#include "platform/core/text/numbers.h"
#include "platform/gui/desktop/screen.h"
#include "platform/gui/forms/form.h"

#include <memory>
#include <optional>
#include <utility>

namespace kintab {

namespace {

// A function-local static made at the first call and shared by every keypad() caller;
// resetKeypadState assigns into it, so references already taken stay valid.
KeypadState& stateSlot()
{
    static KeypadState state;
    return state;
}

// ownWindows owns the default desktop that services.windows points to; installed tells services()
// whether the default still has to be built.
struct ServicesSlot {
    KeypadServices services;
    std::unique_ptr<platform::ForegroundWindows> ownWindows;
    bool installed = false;
};

ServicesSlot& servicesSlot()
{
    static ServicesSlot slot;
    return slot;
}

// The file's values in force: flag, factor with size and place, stored
// position, compact-mode switch.
void applyFileValues(const KeypadFileValues& values)
{
    KeypadState& state = keypad();
    Form1& keys = form1();
    if (values.upperCaseFlag)
        state.UpperCaseFlag = *values.upperCaseFlag;
    // The size changes only when the file's factor differs from the current one. The keypad is
    // first sized with its top-left corner kept, then moved to the corner placeForFactor gives for
    // the screen.
    if (values.sizeFactor && *values.sizeFactor != state.SizeFactor) {
        state.SizeFactor = *values.sizeFactor;
        const OuterSize size = sizeForFactor(state.SizeFactor);
        state.KeypadWidth = size.width;
        state.KeypadHeight = size.height;
        keys.Move(keys.Left(), keys.Top(), size.width, size.height);
        const Corner corner =
            placeForFactor(state.SizeFactor, size, screenWidthTwips(), screenHeightTwips());
        keys.Move(corner.left, corner.top);
    }
    // A stored position only moves the keypad up or left. Example: top 3000 with 1200 in the file
    // gives 1200, while 4000 in the file keeps 3000; a negative value is ignored.
    if (values.top >= 0 && values.top < keys.Top())
        keys.setTop(values.top);
    if (values.left >= 0 && values.left < keys.Left())
        keys.setLeft(values.left);
    // A file without the compact-mode value gives 1.
    state.IconMode = values.iconMode.value_or(1);
}

// The letters that pass, then the dialog from the values.
// Each dialog control whose value changes runs its handler.
void showValues(const KeypadFileValues& values)
{
    KeypadState& state = keypad();
    for (int n = 1; n <= 3; ++n) {
        // A letter that acceptedLetter rejects leaves both the state and the key's caption as they
        // were.
        if (const std::optional<QChar> letter = acceptedLetter(values.letters.at(n - 1))) {
            state.KeyLetter.at(n - 1) = QString(*letter);
            form1().Command59(kFirstLetterKey + n - 1).setCaption(QString(*letter));
        }
    }
    Jyouken& dialog = jyouken();
    dialog.Check1.setValue(state.UpperCaseFlag == 1 ? 1 : 0);
    dialog.Text4.setText(platform::CStrSingle(state.SizeFactor));
    dialog.Check2.setValue(state.IconMode == 1 ? 1 : 0);
    (void)dialog.HScroll1.setValue(platform::CLng(state.SizeFactor * 10.0));
}

}  // namespace

KeypadState& keypad()
{
    return stateSlot();
}

void resetKeypadState()
{
    stateSlot() = KeypadState{};
}

KeypadServices& services()
{
    ServicesSlot& slot = servicesSlot();
    // The default is built only at the first call without installServices(); it sets no
    // endProgram.
    if (!slot.installed) {
        slot.ownWindows = platform::openForegroundWindows();
        slot.services.windows = slot.ownWindows.get();
        slot.services.openKeySender = [] { return platform::openKeySender(); };
        slot.installed = true;
    }
    return slot.services;
}

void installServices(KeypadServices next)
{
    ServicesSlot& slot = servicesSlot();
    slot.services = std::move(next);
    // The default desktop is dropped; the new windows pointer is the caller's to keep alive.
    slot.ownWindows.reset();
    slot.installed = true;
}

double screenWidthTwips()
{
    // Each call asks for the screen again.
    const std::optional<platform::ScreenMetrics> metrics = platform::primaryScreenMetrics();
    return metrics ? metrics->widthTwips : 0.0;
}

double screenHeightTwips()
{
    const std::optional<platform::ScreenMetrics> metrics = platform::primaryScreenMetrics();
    return metrics ? metrics->heightTwips : 0.0;
}

void KeepOnTop(platform::Form& form)
{
    form.setTopMost(true);
}

void LoadKeypadSettings()
{
    KeypadState& state = keypad();
    // Using the dialog loads it first; its load runs a whole reading, and
    // this one then finds the values in place.
    Jyouken& dialog = jyouken();
    // The letters come from the key captions first, so without a file the dialog shows the keys'
    // current letters.
    for (int n = 1; n <= 3; ++n) {
        state.KeyLetter.at(n - 1) = form1().Command59(kFirstLetterKey + n - 1).Caption();
        dialog.letterBox(n).setText(state.KeyLetter.at(n - 1));
    }
    // jyouken() is already loaded here, so the flag comes from its hidden check box.
    state.UpperCaseFlag = static_cast<std::uint8_t>(jyouken().Check1.Value());

    const std::optional<KeypadFileValues> values = readKeypadFile(keypadSettingsPath());
    // No readable file: the letters and flag read above are all that change.
    if (!values)
        return;
    // The keypad is sized and placed before the dialog shows the values.
    applyFileValues(*values);
    showValues(*values);
}

void SaveKeypadSettings()
{
    KeypadState& state = keypad();
    Form1& keys = form1();
    KeypadFileContents contents;
    for (int n = 1; n <= 3; ++n) {
        // The keys get the letters being saved, whether or not the write succeeds.
        keys.Command59(kFirstLetterKey + n - 1).setCaption(state.KeyLetter.at(n - 1));
        contents.letters.at(n - 1) = state.KeyLetter.at(n - 1);
    }
    contents.upperCaseFlag = state.UpperCaseFlag;
    contents.sizeFactor = state.SizeFactor;
    contents.top = static_cast<float>(keys.Top());
    contents.left = static_cast<float>(keys.Left());
    contents.iconMode = state.IconMode;
    const QString failure = writeKeypadFile(keypadSettingsPath(), contents);
    // An empty failure text means the file was written.
    if (!failure.isEmpty())
        platform::MsgBox(QStringLiteral("KINTAB.JKNを保存できませんでした。\n") + failure,
                         platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);

    // The keypad is sized even after a failed write. Move keeps Left and Top, so the top-left
    // corner stays.
    const OuterSize size = sizeForFactor(state.SizeFactor);
    state.KeypadWidth = size.width;
    state.KeypadHeight = size.height;
    keys.Move(keys.Left(), keys.Top(), size.width, size.height);
}

std::unique_ptr<platform::SingleInstance> claimTheProgram()
{
    std::unique_ptr<platform::SingleInstance> instance =
        platform::SingleInstance::acquire(QStringLiteral("KINTAB"));
    // A null instance means another keypad runs, and nothing is said. An instance without the lock
    // is warned about and still returned.
    if (instance && !instance->holdsLock())
        platform::MsgBox(platform::programFolderNotWritableMessage(platform::programFolder()),
                         platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
    return instance;
}

void endForSession()
{
    // Nothing happens when the keypad was never loaded. With this mode Form_QueryUnload closes the
    // full keypad without shrinking it, and restores the compact one before the close.
    if (Form1* keys = form1Holder().ifLoaded())
        keys->requestUnload(platform::UnloadMode::AppWindows);
}

}  // namespace kintab
