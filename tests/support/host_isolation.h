// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// Every test program runs on a desktop of its own, whatever the machine it
// runs on has installed or set: a surveyor's machine may have a GIS or a
// globe viewer registered for KML files, printers, extra fonts, a Japanese
// input method, a Wayland session or a work folder full of map tiles, and
// none of it may change what a test sees, nor may a test touch any of it.
//
// A test program started by a test program (a death test's child, a
// program that runs itself again) keeps its parent's desktop, which
// $TAVELCOR_TEST_HOST names, a marker file shows as one the suite made, and
// the user's folders of the environment already lie in. A marked desktop
// that a killed program left behind gets no program onto it.
//
// Before the application object is made, the program's main points the
// user's folders (HOME, the XDG folders, the runtime folder that holds the
// work folder) into a temporary folder of the program; keeps only the MIME
// database and the window themes of the system's data folders (the file
// types are the system's knowledge; the programs registered for them are
// not) and only the window manager's configuration of the system's
// configuration folders; closes the way to the machine's printers, fonts,
// browser, mail-cap viewers, network state, display and desktop session;
// and clears the settings of the programs under test that a developer may
// have in the shell.
//
// Locale (LANG, LC_ALL) and time zone (TZ) are left as the machine has them
// on purpose: the programs must be right in any of them, and the suite is
// run under several (scripts/foreign-host-check).

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testing_support {

class IsolatedHost {
public:
    IsolatedHost();
    IsolatedHost(const IsolatedHost&) = delete;
    IsolatedHost& operator=(const IsolatedHost&) = delete;

    /// Removes the desktop folder now, if this program made it: for a
    /// program that ends without its destructors (a hung case).
    void removeNow();

private:
    std::optional<QTemporaryDir> mRoot;  // none in a child of a test program
};

// Makes `folder` a data folder that holds only the system's shared MIME
// database (a link "mime" to that of the first folder of $XDG_DATA_DIRS,
// default /usr/local/share:/usr/share, that holds the freedesktop.org
// package; none when no folder does, and Qt then uses its own copy), to be
// $XDG_DATA_DIRS: the file types stay known, and no program installed on
// the machine is registered for any. False when the folder cannot be made.
bool makeMimeOnlyDataFolder(const QString& folder);

}  // namespace testing_support
