// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/print_state.h"

namespace tavelcor {

void resetPrintState()
{
    printValues = PrintValues{};
}

}  // namespace tavelcor
