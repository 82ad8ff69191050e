// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/site/export_state.h"

namespace tavelcor {

void resetExportState()
{
    exportValues = ExportValues{};
}

}  // namespace tavelcor
