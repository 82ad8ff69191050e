// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/view_services.h"

#include "main/core/state/state_resets.h"

namespace tavelcor {

ViewServices& viewServices()
{
    static ViewServices services;
    static const bool registered = registerServiceDefault(services);
    (void)registered;
    return services;
}

ViewState& viewState()
{
    static ViewState state;
    static const bool registered = registerStateReset(
        {"view state", [] { state = ViewState{}; }, [] { return state.LastAddress == ViewState{}.LastAddress; }});
    (void)registered;
    return state;
}

GeocodeAnswer geocodeAddress(const QString& place)
{
    const auto& geocode = viewServices().geocode;
    if (geocode)
        return geocode(place);
    return GeocodeAnswer{};
}

bool askYesNo(const QString& question)
{
    const auto& ask = viewServices().askYesNo;
    // Without the yes/no window the question takes the answer the window
    // gives when it is closed without a choice.
    return !ask || ask(question);
}

void hideBackgroundWindow()
{
    const auto& hide = viewServices().hideBackgroundWindow;
    if (hide)
        hide();
}

}  // namespace tavelcor
