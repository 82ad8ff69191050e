// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/ui/ui_wiring.h"

#include "main/gui/ui/text_fields.h"

namespace tavelcor {

void wireUi(Plot& window)
{
    // All of the wiring here is done by wireTextFields, on the given window.
    wireTextFields(window);
}

}  // namespace tavelcor
