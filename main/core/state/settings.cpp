// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/settings.h"

#include "main/core/state/group_tables.h"

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    f(TxtLineShow), f(KakuchiAttrShow);
}

}  // namespace

void allocateSettings()
{
    forEachTable([](auto& table) { table.allocate(); });
}

void resetSettings()
{
    allocateSettings();
    forEachTable([](auto& table) { table.reset(); });
    settingsValues = SettingsValues{};
}

}  // namespace tavelcor
