// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/site/tables.h"

#include "main/site/group_tables.h"
#include "main/site/state_resets.h"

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
    // Only ZahyoX is tested, so this is true once that one table is allocated, whatever the state
    // of the others.
    return ZahyoX.allocated();
}

// More groups are reset than allocateTables allocates. The program, print and export values and
// the registered states have reset calls only here, and the registered states come last.
void resetTables()
{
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
