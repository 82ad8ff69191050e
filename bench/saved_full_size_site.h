// SPDX-License-Identifier: LicenseRef-Tavelcor
// The full-size site with a name on every row (full_size_site.h) saved into
// a site folder as a save leaves it, and the program's folders of a
// benchmark that opens it: about 119 MB of site files. For benchmarks that
// link the site's writers (main_core_site).
#pragma once

#include "full_size_site.h"

#include "main/core/site/dat_files.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/sign_file.h"
#include "main/core/site/sima_file.h"
#include "main/core/state/tables.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace tavelcor::benchsupport {

// The full-size site saved into folder (ending in "/") as a save leaves it;
// the tables hold it afterwards.
inline bool saveFullSizeSite(const QString& folder)
{
    resetTables();
    buildNamedSite();
    bool ok = !writeSignFile(folder + QStringLiteral("TAVELCOR.TVX"), SignFileWindow{-1000.0F, 1000.0F, 1000.0F, -1000.0F})
                   .failed();
    ok = !writeZahyoSim(folder + QStringLiteral("ZAHYO.SIM")).failed() && ok;
    ok = writeParcelAttributes(folder).outcome == WriteOutcome::Written && ok;
    ok = !writePointDat(folder).failed() && ok;
    ok = !writeLineDat(folder).failed() && ok;
    ok = !writeTegakiDat(folder).failed() && ok;
    return !writeTextDat(folder).failed() && ok;
}

// The program folder and the user's runtime folder of the benchmark, inside
// root: set for the process, as the executable finds them.
inline void useProgramFoldersIn(const QString& root)
{
    const QString temp = root + QStringLiteral("/tmp");
    QDir().mkpath(temp);
    qputenv("TAVELCOR_HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", temp.toUtf8());
}

}  // namespace tavelcor::benchsupport
