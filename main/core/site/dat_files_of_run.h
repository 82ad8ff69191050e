// SPDX-License-Identifier: LicenseRef-Tavelcor
// The DAT files that hold rows of this run: files whose rows the readers
// took into the tables, and files the writers wrote. A table that becomes
// empty in the run (its rows undone or taken away) leaves such a file
// holding rows the site no longer has; the writers empty it, so that what
// was taken away does not come back at the next start. A file of an empty
// table that the run never read nor wrote (another site's, in a folder a
// save-as chose; one beside lines that another reader loaded) is none of
// these and stays as it is.
#pragma once

#include <QString>

namespace tavelcor {

/// Notes that the file at path holds rows this run read or wrote.
void noteDatFileOfRun(const QString& path);

/// True when the file at path is one noteDatFileOfRun() named (the same
/// file, however its path is spelt).
bool isDatFileOfRun(const QString& path);

}  // namespace tavelcor
