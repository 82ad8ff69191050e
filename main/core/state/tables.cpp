// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/tables.h"

#include "main/core/state/group_tables.h"
#include "main/core/state/state_resets.h"

namespace tavelcor {

void allocateTables()
{
    allocateSiteTables();
    allocateEditHistory();
    allocateSettings();
    allocateCatalogues();
    allocateViewState();
    allocatePointerState();
    allocateSurveyState();
    allocateBackgroundState();
}

bool tablesAllocated()
{
    // Only ZahyoX is asked; its allocation is read as that of every group, and resetTables()
    // allocates too, so it turns true after either call.
    return ZahyoX.allocated();
}

void resetTables()
{
    // The groups are reset first and the libraries' registered states last, so that those states
    // are reset after the tables they may read.
    resetSiteTables();
    resetEditHistory();
    resetSettings();
    resetCatalogues();
    resetProgramState();
    resetViewState();
    resetPointerState();
    resetSurveyState();
    resetBackgroundState();
    resetPrintState();
    resetExportState();
    resetRegisteredStates();
}

}  // namespace tavelcor
