// SPDX-License-Identifier: LicenseRef-Tavelcor
// The main() of a benchmark that opens the main program's window: the
// offscreen platform unless another is asked for, the application named as
// the program, the benchmarks run, then every window and the program's
// services gone before the application. For benchmarks that link main_app.
#pragma once

#include <benchmark/benchmark.h>

#include "main/app/app_context.h"
#include "platform/gui/forms/form_holder.h"

#include <QApplication>

namespace tavelcor::benchsupport {

inline int runProgramBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TAVELCOR"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::destroyAllForms();
    resetAppContext();
    return 0;
}

}  // namespace tavelcor::benchsupport
