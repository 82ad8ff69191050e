// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/site/program_state.h"

namespace tavelcor {

void resetProgramState()
{
    programValues = ProgramValues{};
}

}  // namespace tavelcor
