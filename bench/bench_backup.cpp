// SPDX-License-Identifier: LicenseRef-Tavelcor
// The hourly backup on a full-size site (saved_full_size_site.h: 500000
// named coordinates, 32767 parcels with attributes, 500000 points, 500000
// lines, 1000000 hand-stroke vertices, 30000 texts; about 119 MB of site
// files), opened through the chooser from its TAVELCOR.TVX as a user opens
// it, backed up again into the hour folder its first backup made, with
// nothing changed since: the backup tells from the site's digest what is
// due (the note's work at risk, the tables, the coordinates) and writes the
// note, the parcel attribute file and the settings again. Side by side in
// each iteration:
// - floor_ms: one digest of the site (siteStateDigest), which the backup
//   cannot do without;
// - work_ms: the backup.
// CPU time of the thread; run on one processor (taskset -c N) with
// --benchmark_repetitions for medians.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "opened_full_size_site.h"
#include "program_bench_main.h"

#include "main/app/backup.h"
#include "main/app/copy_worked_on.h"
#include "main/app/session_copy.h"
#include "main/app/site_state.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavelcor;

const QDateTime kHour(QDate(2024, 1, 5), QTime(9, 0));

// The site opened, and its first backup of the hour made.
benchsupport::OpenedSite& openSite()
{
    static benchsupport::OpenedSite open = [] {
        benchsupport::OpenedSite made = benchsupport::openSavedFullSizeSite();
        if (!runBackup(*made.window, kHour)) {
            std::fprintf(stderr, "the first backup failed\n");
            std::exit(1);
        }
        return made;
    }();
    return open;
}

void BM_BackupWithNothingChanged(benchmark::State& state)
{
    benchsupport::OpenedSite& open = openSite();
    const QString hour = backupHourFolder(kHour);
    double workMs = 0.0;
    double floorMs = 0.0;
    for (auto _ : state) {
        floorMs += benchsupport::timedMs([] { benchmark::DoNotOptimize(siteStateDigest()); });
        workMs += benchsupport::timedMs([&open] {
            if (!runBackup(*open.window, kHour.addSecs(30 * 60)))
                std::fprintf(stderr, "the backup failed: %s\n", qPrintable(plotRunState().lastBackupFailure.error));
        });
    }
    if (plotRunState().backedUpHour != hour)
        state.SkipWithError("the backup did not go into the hour folder of its first backup");
    benchsupport::setRatioCounters(state, workMs, floorMs, "floor_ms");
}

BENCHMARK(BM_BackupWithNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return tavelcor::benchsupport::runProgramBenchmarks(argc, argv);
}
