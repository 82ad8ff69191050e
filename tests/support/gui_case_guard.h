// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

namespace testing_support {

// Adds the check after every case of a GUI test program (gui_case_guard.cpp):
// windows left loaded and the end flag left on fail the case and go.
void installGuiCaseGuard();

}  // namespace testing_support
