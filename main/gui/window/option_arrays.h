// SPDX-License-Identifier: LicenseRef-Tavelcor
// The chosen member of an option-button array, the shared module's
// procedure that the panels, the plot's handlers and the dialogs of every
// part call.
#pragma once

#include "platform/gui/forms/buttons.h"
#include "platform/gui/forms/control_array.h"

namespace tavelcor {

/// The index of the first member of `opts`, in index order, whose value is
/// set; -1 when none is.
int SelectedIndex(const platform::ControlArray<platform::OptionButton>& opts);

}  // namespace tavelcor
