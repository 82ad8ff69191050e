// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/export_state.h"

namespace tavelcor {

void resetExportState()
{
    exportValues = ExportValues{};
}

}  // namespace tavelcor
