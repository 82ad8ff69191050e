// SPDX-License-Identifier: LicenseRef-Tavelcor
// Start-up on a full-size site (saved_full_size_site.h: 500000 named
// coordinates, 32767 parcels with attributes, 500000 points, 500000 lines,
// 1000000 hand-stroke vertices, 30000 texts; about 119 MB of site files),
// last saved yesterday, opened through the chooser from its TAVELCOR.TVX as
// a user opens it, side by side in each iteration:
// - floor_ms: the site with no backups;
// - work_ms, BM_StartUpBesideADayOfBackups: the same site whose day folder
//   of today holds a working day of backups written after the site's files
//   were: the hour folders 8 to 17, each the whole site (the same files,
//   linked), and two session copies, all of them this site's with their
//   work held, and one hour folder of another site of the folder;
// - work_ms, BM_StartUpBesideTwoYearsOfAnEarlierVersionsBackups: the same
//   site with 730 day folders before its last save, each of eleven hour
//   folders (8 to 18) of an earlier version, without notes;
// - work_ms, BM_FirstStartUpBesideTwoYearsOfAnEarlierVersionsBackups: the
//   same, each start the first of this version there (its register of runs
//   at risk taken away outside the timing), which reads every day folder
//   once.
// Start-up looks at the register of runs at risk for earlier work, after
// reading every day folder once where the register was never made. CPU time of the thread,
// one start-up of each per iteration; run on one processor (taskset -c N)
// with --benchmark_repetitions for medians: the ratio must stay within 1.10.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "program_bench_main.h"
#include "saved_full_size_site.h"

#include "main/app/app_context.h"
#include "main/app/wirings.h"
#include "main/core/site/copy_note.h"
#include "main/core/state/tables.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/scripted_prompter.h"
#include "platform/gui/forms/form_holder.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace tavelcor;

const QStringList kSiteFiles{QStringLiteral("TAVELCOR.TVX"), QStringLiteral("ZAHYO.SIM"),  QStringLiteral("POINT.DAT"),
                             QStringLiteral("LINE.DAT"),     QStringLiteral("TEGAKI.DAT"), QStringLiteral("TEXT.DAT"),
                             QStringLiteral("画地属性.txt")};

bool writeNote(const QString& copy, const QString& siteFile)
{
    QFile note(copy + u'/' + QString::fromUtf16(kCopyNoteName));
    const QByteArray bytes = copyNoteBytes({siteFile, QStringLiteral("a run of yesterday"), false, {}});
    return note.open(QIODevice::WriteOnly) && note.write(bytes) == bytes.size();
}

// A copy of the site at `from` as folder `copy`: its files linked, so that
// each is the whole site's without another 119 MB on the disk.
bool linkCopy(const QString& from, const QString& copy, const QString& siteFile)
{
    if (!QDir().mkpath(copy))
        return false;
    for (const QString& name : kSiteFiles) {
        if (::link(QFile::encodeName(from + name).constData(), QFile::encodeName(copy + u'/' + name).constData()) != 0)
            return false;
    }
    return writeNote(copy, siteFile);
}

// The site files dated a day back: the backups of the day came after them.
bool dateBack(const QString& site)
{
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    for (const QString& name : kSiteFiles) {
        QFile file(site + name);
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(yesterday, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

// The site at `from` as the folder `site`, its files linked.
bool linkSite(const QString& from, const QString& site)
{
    bool ok = QDir().mkpath(site);
    for (const QString& name : kSiteFiles)
        ok = ok && ::link(QFile::encodeName(from + name).constData(), QFile::encodeName(site + name).constData()) == 0;
    return ok;
}

// Two years of day folders before the site's last save (yesterday), each
// of the hour folders 8 to 18 that an earlier version wrote: its sign file
// (linked), and no note.
bool twoYearsOfAnEarlierVersion(const QString& from, const QString& site)
{
    constexpr int kDays = 730;
    const QDate today = QDate::currentDate();
    bool ok = true;
    for (int back = 2; back < 2 + kDays && ok; ++back) {
        const QString day = site + QStringLiteral("TVXBAK") + today.addDays(-back).toString(QStringLiteral("yyyyMMdd"));
        for (int hour = 8; hour <= 18 && ok; ++hour) {
            const QString folder = day + u'/' + QString::number(hour);
            ok = QDir().mkpath(folder)
                 && ::link(QFile::encodeName(from + QStringLiteral("TAVELCOR.TVX")).constData(),
                           QFile::encodeName(folder + QStringLiteral("/TAVELCOR.TVX")).constData())
                        == 0;
        }
    }
    return ok;
}

struct Sites {
    QTemporaryDir root;
    QString bare;         // the site with no backups
    QString withBackups;  // the same site with a working day of backups
    QString earlierVersion;  // the same site with two years of an earlier version's backups
};

Sites& sites()
{
    static Sites made = [] {
        Sites s;
        benchsupport::useProgramFoldersIn(s.root.path());
        s.bare = s.root.path() + QStringLiteral("/bare/");
        s.withBackups = s.root.path() + QStringLiteral("/backed-up/");
        s.earlierVersion = s.root.path() + QStringLiteral("/earlier-version/");
        bool ok = QDir().mkpath(s.bare) && benchsupport::saveFullSizeSite(s.bare) && dateBack(s.bare)
                  && linkSite(s.bare, s.withBackups) && linkSite(s.bare, s.earlierVersion)
                  && twoYearsOfAnEarlierVersion(s.bare, s.earlierVersion);
        const QString day =
            s.withBackups + QStringLiteral("TVXBAK") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd/"));
        for (int hour = 8; hour <= 17; ++hour)
            ok = ok && linkCopy(s.bare, day + QString::number(hour), QStringLiteral("TAVELCOR.TVX"));
        ok = ok && linkCopy(s.bare, day + QStringLiteral("SESSION-121500"), QStringLiteral("TAVELCOR.TVX"))
             && linkCopy(s.bare, day + QStringLiteral("SESSION-174500"), QStringLiteral("TAVELCOR.TVX"))
             && linkCopy(s.bare, day + QStringLiteral("9-2"), QStringLiteral("GENBA.SIM"));
        if (!ok) {
            std::fprintf(stderr, "cannot make the sites in %s\n", qPrintable(s.root.path()));
            std::exit(1);
        }
        allocateTables();
        registerPlotWirings();
        return s;
    }();
    return made;
}

// One start-up on the site in folder through its sign file; ends the
// program again outside the caller's timing.
double startUpMs(const QString& folder)
{
    platform::ScopedScriptedPrompter script(
        [](const QString& failure) { std::fprintf(stderr, "unexpected prompt: %s\n", qPrintable(failure)); });
    script->expectOpenFile(folder + QStringLiteral("TAVELCOR.TVX"), QStringLiteral("TVX SIMA 呼び出し"));
    const double ms = benchsupport::timedMs([] { plot(); });
    if (plotRunState().startupEnd != StartupEnd::Drawn) {
        std::fprintf(stderr, "the site in %s did not open\n", qPrintable(folder));
        std::exit(1);
    }
    platform::destroyAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetTables();
    plotRunState() = PlotRunState{};
    return ms;
}

// Start-ups of the site with no backups and of `work`, one each per
// iteration, side by side.
void besideTheBareSite(benchmark::State& state, const QString& work)
{
    const QString& bare = sites().bare;
    // The first start of this version there reads every day folder once
    // (BM_FirstStartUp... times it); the starts timed are the ones after.
    startUpMs(work);
    double workMs = 0.0;
    double floorMs = 0.0;
    for (auto _ : state) {
        floorMs += startUpMs(bare);
        workMs += startUpMs(work);
    }
    benchsupport::setRatioCounters(state, workMs, floorMs, "floor_ms");
}

void BM_StartUpBesideADayOfBackups(benchmark::State& state)
{
    besideTheBareSite(state, sites().withBackups);
}

BENCHMARK(BM_StartUpBesideADayOfBackups)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_StartUpBesideTwoYearsOfAnEarlierVersionsBackups(benchmark::State& state)
{
    besideTheBareSite(state, sites().earlierVersion);
}

BENCHMARK(BM_StartUpBesideTwoYearsOfAnEarlierVersionsBackups)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FirstStartUpBesideTwoYearsOfAnEarlierVersionsBackups(benchmark::State& state)
{
    const QString& bare = sites().bare;
    const QString& work = sites().earlierVersion;
    double workMs = 0.0;
    double floorMs = 0.0;
    for (auto _ : state) {
        QDir(work + QString::fromUtf16(kRiskFolderName)).removeRecursively();
        floorMs += startUpMs(bare);
        workMs += startUpMs(work);
    }
    benchsupport::setRatioCounters(state, workMs, floorMs, "floor_ms");
}

BENCHMARK(BM_FirstStartUpBesideTwoYearsOfAnEarlierVersionsBackups)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    return tavelcor::benchsupport::runProgramBenchmarks(argc, argv);
}
