// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/survey/survey_services.h"

#include "main/core/state/state_resets.h"
#include "platform/gui/desktop/system_clipboard.h"

namespace tavelcor {

SurveyServices& surveyServices()
{
    // Both statics are set up on the first call, so registerServiceDefault runs only once per run.
    static SurveyServices services;
    static const bool registered = registerServiceDefault(services);
    (void)registered;
    return services;
}

platform::Clipboard& surveyClipboard()
{
    static platform::SystemClipboard desktop;
    // When no clipboard is installed, the desktop clipboard is used; it is made on first use and
    // shared by later calls.
    platform::Clipboard* chosen = surveyServices().clipboard;
    return chosen != nullptr ? *chosen : desktop;
}

}  // namespace tavelcor
