// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once
// State objects of the upper libraries put back to their start values with
// the shared tables.
//
// A library above this one that keeps a state object of its own (a struct
// held by a function-local static, created on first use) registers the
// object here the first time it is used:
//
//     RenderState& renderState()
//     {
//         static RenderState state;
//         static const bool registered = registerStateReset(
//             {"render state", [] { resetRenderState(state); },
//              [] { return renderStateAtStart(state); }});
//         (void)registered;
//         return state;
//     }
//
// resetTables() then calls every registered reset after the tables' own
// reset. Nothing is registered at static initialisation, and this library
// knows none of the objects: an object never used in a run has nothing to
// reset and is not listed.
//
// Each registration also gives a check that a sample of the object's fields
// holds its start values; the tests' check after every case uses it.
// Single-threaded, like the tables.
#include <functional>
#include <vector>

namespace tavelcor {

struct StateReset {
    /// Names the object in reports ("render state", "GPS client state").
    const char* name = "";
    /// Gives the object its start values. Parts that are no state (an
    /// installed hook, a handle to a window or to the process's lock) are
    /// kept.
    std::function<void()> reset;
    /// True when a sample of the object's fields holds the start values.
    std::function<bool()> atStart;
};

/// Adds `entry` to the resets resetTables() runs; true, so that it can
/// initialise a function-local static once.
bool registerStateReset(StateReset entry);

/// Runs every registered reset, in the order registered. A reset that uses
/// an object not registered yet registers it, and its reset runs too.
void resetRegisteredStates();

/// The names of the registered objects whose sample is not at its start
/// values (empty when all are).
std::vector<const char*> statesNotAtStart();

// The program's replaceable hooks: the services structs whose members the
// program's wiring fills in (the clipboard, the clock, the web service
// addresses, the windows one part opens for another). They are no state:
// resetTables() keeps them, as the program installs them once for its run.
// Each registers, the first time it is used, the value it had then:
//
//     AppServices& appServices()
//     {
//         static AppServices services;
//         static const bool registered = registerServiceDefault(services);
//         (void)registered;
//         return services;
//     }
//
// The test programs put every registered one back to that value after each
// case (restoreServiceDefaults), so that a case that replaced a service and
// ended early (a failed assertion, an exception) hands no stand-in, dead
// server or forced answer to the cases after it. The program never calls it.

/// Adds a restore to those restoreServiceDefaults() runs; true, so that it
/// can initialise a function-local static once.
bool registerServiceDefault(std::function<void()> restore);

/// Registers `services` with the value it holds now as its default; the
/// object must live for the whole run.
template <class Services>
bool registerServiceDefault(Services& services)
{
    return registerServiceDefault([&services, start = services] { services = start; });
}

/// Gives every registered services struct its default back, in the order
/// registered.
void restoreServiceDefaults();

}  // namespace tavelcor
