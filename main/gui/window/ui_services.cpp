// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/window/ui_services.h"

#include "main/core/state/state_resets.h"

namespace tavelcor {

UiServices& uiServices()
{
    static UiServices services;
    // A static's initialiser runs once, so the default is registered only on the first call.
    static const bool registered = registerServiceDefault(services);
    (void)registered;
    return services;
}

}  // namespace tavelcor
