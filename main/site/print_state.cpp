// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/site/print_state.h"

namespace tavelcor {

void resetPrintState()
{
    printValues = PrintValues{};
}

}  // namespace tavelcor
