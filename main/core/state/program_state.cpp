// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/program_state.h"

namespace tavelcor {

void resetProgramState()
{
    programValues = ProgramValues{};
}

}  // namespace tavelcor
