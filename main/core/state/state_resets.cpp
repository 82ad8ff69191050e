// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/state_resets.h"

#include <cstddef>
#include <utility>

namespace tavelcor {
namespace {

std::vector<StateReset>& registry()
{
    static std::vector<StateReset> entries;
    return entries;
}

std::vector<std::function<void()>>& serviceRegistry()
{
    static std::vector<std::function<void()>> restores;
    return restores;
}

}  // namespace

bool registerStateReset(StateReset entry)
{
    registry().push_back(std::move(entry));
    return true;
}

void resetRegisteredStates()
{
    // By index: a reset may register another object, which moves the list.
    std::vector<StateReset>& entries = registry();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::function<void()> reset = entries[i].reset;
        if (reset)
            reset();
    }
}

std::vector<const char*> statesNotAtStart()
{
    std::vector<const char*> names;
    std::vector<StateReset>& entries = registry();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::function<bool()> atStart = entries[i].atStart;
        if (atStart && !atStart())
            names.push_back(entries[i].name);
    }
    return names;
}

bool registerServiceDefault(std::function<void()> restore)
{
    serviceRegistry().push_back(std::move(restore));
    return true;
}

void restoreServiceDefaults()
{
    // By index: a restore never registers another struct today, but the
    // list may grow under it if one ever does.
    std::vector<std::function<void()>>& restores = serviceRegistry();
    for (std::size_t i = 0; i < restores.size(); ++i) {
        const std::function<void()> restore = restores[i];
        restore();
    }
}

}  // namespace tavelcor
