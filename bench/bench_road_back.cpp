// SPDX-License-Identifier: LicenseRef-Tavelcor
// The road back on a full-size site (saved_full_size_site.h: about 119 MB
// of site files): the site opened from its TAVELCOR.TVX, backed up into its
// hour folder and left (as by a kill); then, in each iteration, that copy
// opened through the chooser and saved over the site's TAVELCOR.TVX (the
// road back: what the site's files hold is compared with what the copy's
// run read, and the copies it holds are noted), beside the program's next
// save of the site into its own folder with nothing changed (保存 after the
// road back), the floor. Side by side in each iteration:
// - floor_ms: the save of the site over its own sign file;
// - work_ms: the road back's save.
// The openings are not timed. CPU time of the thread; run on one processor
// (taskset -c N) with --benchmark_repetitions for medians.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "opened_full_size_site.h"
#include "program_bench_main.h"

#include "main/app/backup.h"
#include "main/app/copy_worked_on.h"
#include "main/app/save_command.h"
#include "platform/core/system/files.h"
#include "platform/gui/forms/form_holder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavelcor;

const QDateTime kHour(QDate(2024, 1, 5), QTime(9, 0));

// The site's folder and the copy its run left, made once.
struct SiteAndCopy {
    benchsupport::OpenedSite open;
    QString copy;       // the copy's folder, ending in "/"
    QByteArray signAsRead;  // the site's sign file as the copy's run read it
};

void endTheRun()
{
    platform::destroyAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetTables();
    plotRunState() = PlotRunState{};
}

SiteAndCopy& siteAndCopy()
{
    static SiteAndCopy made = [] {
        SiteAndCopy s{benchsupport::openSavedFullSizeSite(), {}, {}};
        QFile sign(s.open.site + QStringLiteral("TAVELCOR.TVX"));
        if (sign.open(QIODevice::ReadOnly))
            s.signAsRead = sign.readAll();
        if (!runBackup(*s.open.window, kHour)) {
            std::fprintf(stderr, "the backup failed\n");
            std::exit(1);
        }
        s.copy = backupHourFolder(kHour) + u'/';
        s.open.script.reset();
        endTheRun();
        return s;
    }();
    return made;
}

// Opens the site whose sign file lies in folder, as the chooser does.
Plot& openThrough(platform::ScopedScriptedPrompter& script, const QString& folder)
{
    script->expectOpenFile(folder + QStringLiteral("TAVELCOR.TVX"), QStringLiteral("TVX SIMA 呼び出し"));
    Plot& window = plot();
    if (plotRunState().startupEnd != StartupEnd::Drawn) {
        std::fprintf(stderr, "the site in %s did not open\n", qPrintable(folder));
        std::exit(1);
    }
    return window;
}

// 保存 over the sign file in folder, the overwrite question answered Yes.
double saveOverMs(platform::ScopedScriptedPrompter& script, Plot& window, const QString& folder)
{
    const QString sign = folder + QStringLiteral("TAVELCOR.TVX");
    script->expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
    script->expectMessage(platform::MsgResult::Yes, sign + QStringLiteral("　に上書き保存しますか"));
    SaveEnd end = SaveEnd::Failed;
    const double ms = benchsupport::timedMs([&] { end = saveSite(window); });
    if (end != SaveEnd::Saved) {
        std::fprintf(stderr, "the save into %s did not save\n", qPrintable(folder));
        std::exit(1);
    }
    return ms;
}

void BM_RoadBackBesideASave(benchmark::State& state)
{
    SiteAndCopy& s = siteAndCopy();
    double workMs = 0.0;
    double floorMs = 0.0;
    for (auto _ : state) {
        // The view window each save wrote goes back to what the copy's run
        // read, so that every road back finds the site as it left it.
        if (QString reason; !platform::writeFileAtomically(s.open.site + QStringLiteral("TAVELCOR.TVX"), s.signAsRead,
                                                           &reason)) {
            state.SkipWithError(qPrintable(reason));
            break;
        }
        platform::ScopedScriptedPrompter script(
            [](const QString& failure) { std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(failure)); });
        Plot& window = openThrough(script, s.copy);
        workMs += saveOverMs(script, window, s.open.site);
        floorMs += saveOverMs(script, window, s.open.site);
        endTheRun();
    }
    benchsupport::setRatioCounters(state, workMs, floorMs, "floor_ms");
}

BENCHMARK(BM_RoadBackBesideASave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return tavelcor::benchsupport::runProgramBenchmarks(argc, argv);
}
