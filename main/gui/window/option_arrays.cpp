// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/window/option_arrays.h"

namespace tavelcor {

int SelectedIndex(const platform::ControlArray<platform::OptionButton>& opts)
{
    // The first member that is set wins, in the array's iteration order.
    for (const auto& [index, option] : opts) {
        if (option->Value())
            return index;
    }
    // Also the result for an empty array.
    return -1;
}

}  // namespace tavelcor
