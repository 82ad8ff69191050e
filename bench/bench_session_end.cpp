// SPDX-License-Identifier: LicenseRef-Tavelcor
// The end of the desktop session on a full-size site (bench_site_files.cpp:
// 500000 named coordinates, 32767 parcels with attributes, 500000 points,
// 500000 lines, 1000000 hand-stroke vertices, 30000 texts; about 119 MB of
// site files), opened through the chooser from its TAVELCOR.TVX as a user
// opens it, on the disk of the system temporary folder:
// - BM_SessionEndNothingUnsaved: nothing changed since the site was opened;
//   no copy is made.
// - BM_SessionEndEditedFirstFile: a point renamed (POINT.DAT, the first data
//   file compared); a copy is made and removed again outside the timing.
// - BM_SessionEndEditedLastFile: an attribute of the last parcel changed
//   (画地属性.txt, the last data file compared).
// - BM_SiteStateDigest: the digest of the site that start-up takes once it
//   has read a site and each save once it has written it whole, by which a
//   close tells unsaved edits where the site's folder has gone (CPU only).
// Wall-clock times: the copies are written and synced to the disk. Run on
// one processor (taskset -c N) with --benchmark_repetitions for medians.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "opened_full_size_site.h"
#include "program_bench_main.h"

#include "main/app/session_copy.h"
#include "main/app/site_state.h"
#include "main/core/state/program_state.h"
#include "platform/core/system/files.h"

#include <QDateTime>

#include <cstddef>

namespace {

using namespace tavelcor;

const QDateTime kEnd(QDate(2024, 1, 5), QTime(9, 0));

benchsupport::OpenedSite& openSite()
{
    static benchsupport::OpenedSite open = benchsupport::openSavedFullSizeSite();
    return open;
}

void checkOutcome(benchmark::State& state, const WriteResult& kept, WriteOutcome expected)
{
    if (kept.outcome != expected)
        state.SkipWithError(("unexpected outcome: " + kept.path + u' ' + kept.error).toStdString().c_str());
}

void BM_SessionEndNothingUnsaved(benchmark::State& state)
{
    benchsupport::OpenedSite& open = openSite();
    plotRunState().lastSessionCopy.clear();
    for (auto _ : state)
        checkOutcome(state, keepSessionCopyAt(*open.window, kEnd), WriteOutcome::Skipped);
}

// A session end after the text `text` was changed, the copy removed and the
// text put back outside the timing.
template <typename Change>
void sessionEndsEdited(benchmark::State& state, const QString text, Change change)
{
    benchsupport::OpenedSite& open = openSite();
    for (auto _ : state) {
        state.PauseTiming();
        plotRunState().lastSessionCopy.clear();
        change(text + QStringLiteral("改"));
        state.ResumeTiming();
        const WriteResult kept = keepSessionCopyAt(*open.window, kEnd);
        state.PauseTiming();
        checkOutcome(state, kept, WriteOutcome::Written);
        platform::removeFolderTree(kept.path);
        change(text);
        state.ResumeTiming();
    }
}

void BM_SessionEndEditedFirstFile(benchmark::State& state)
{
    openSite();
    sessionEndsEdited(state, PointName[1], [](const QString& name) { PointName[1] = name; });
}

void BM_SessionEndEditedLastFile(benchmark::State& state)
{
    openSite();
    sessionEndsEdited(state, KakuchiAttr(KakuchiCount, 2),
                      [](const QString& use) { setKakuchiAttr(KakuchiCount, 2, use); });
}

void BM_SiteStateDigest(benchmark::State& state)
{
    openSite();
    const std::size_t opened = plotRunState().savedState.value_or(0);
    for (auto _ : state) {
        if (siteStateDigest() != opened)
            state.SkipWithError("the digest differs from the one start-up took");
    }
}

BENCHMARK(BM_SessionEndNothingUnsaved)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SessionEndEditedFirstFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SessionEndEditedLastFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SiteStateDigest)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    return tavelcor::benchsupport::runProgramBenchmarks(argc, argv);
}
