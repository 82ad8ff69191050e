// SPDX-License-Identifier: LicenseRef-Tavelcor
// The allocation of each group's tables, for allocateTables() and for the
// group's own reset (which allocates first). Used by the groups' sources
// only; everyone else calls allocateTables() or a group's reset.
#pragma once

namespace tavelcor {

void allocateSiteTables();
void allocateEditHistory();
void allocateSettings();
void allocateCatalogues();
void allocateViewState();
void allocatePointerState();
void allocateSurveyState();
void allocateBackgroundState();

}  // namespace tavelcor
