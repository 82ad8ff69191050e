// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

namespace testing_support {

// Adds the check after every case of a GUI test program (gui_case_guard.cpp):
// windows left loaded and the end flag fail the case and go, the printers
// and the work area are put back as installed.
void installGuiCaseGuard();

}  // namespace testing_support
