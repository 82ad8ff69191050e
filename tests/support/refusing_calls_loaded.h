// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// Whether the library of refused calls (refusing_calls.cpp) is loaded into
// this process. The loader only warns when it cannot load a library of
// LD_PRELOAD, and a run that asked for refused calls would then pass with
// none refused: every test program fails at once instead, when
// TAVELCOR_REFUSE is set (as tavelcor_add_refusing_run and the children of
// ranWithRefusingCalls() have it) and the library is not loaded.

#include <QtGlobal>

#include <dlfcn.h>

#include <cstdio>

namespace testing_support {

/// True when the library is loaded into this process.
inline bool refusingCallsLoaded()
{
    return ::dlsym(RTLD_DEFAULT, "tavelcor_refusing_calls_loaded") != nullptr;
}

/// The run asks for refused calls and cannot have them.
inline bool refusedCallsMissing()
{
    return qEnvironmentVariableIsSet("TAVELCOR_REFUSE") && !refusingCallsLoaded();
}

inline constexpr char kRefusedCallsMissing[] =
    "TAVELCOR_REFUSE is set, but the library of refused calls is not loaded: no call would be refused";

/// For the main of a test program: false, with the reason written to the
/// standard error output, when the run cannot have the refused calls it
/// asks for.
inline bool refusedCallsAsAsked()
{
    if (!refusedCallsMissing())
        return true;
    std::fprintf(stderr, "%s (LD_PRELOAD=%s)\n", kRefusedCallsMissing, qgetenv("LD_PRELOAD").constData());
    return false;
}

}  // namespace testing_support
