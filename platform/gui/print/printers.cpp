// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/print/printers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <utility>

namespace platform {

namespace {

// The printer state of the program: like the original platform's Printer
// object it lives for the whole run.
struct PrinterState {
    PrinterState() = default;
    PrinterState(const PrinterState&) = delete;
    PrinterState& operator=(const PrinterState&) = delete;
    // The unique_ptr is released rather than deleted when no Qt application instance remains at
    // static destruction, so the Printer object is never destroyed after the application.
    ~PrinterState()
    {
        // A print device cannot outlive the application: at the end of the
        // program the last printer object is left to the operating system.
        if (QCoreApplication::instance() == nullptr)
            static_cast<void>(current.release());
    }

    // When set, this list is returned as it stands by installedPrinters; no PDF entry is appended
    // to it.
    std::optional<std::vector<PrinterEntry>> testPrinters;
    std::unique_ptr<Printer> current;
    // This flag keeps "not chosen yet" apart from "chosen, but nothing installed" (current null),
    // so an empty list is searched only once until setInstalledPrinters clears it.
    bool currentChosen = false;
    std::function<void(const QString&)> propertiesHandler;
};

PrinterState& state()
{
    // The function-local static is built on first call and destroyed at program exit, which is
    // when the destructor's null-instance check applies.
    static PrinterState s;
    return s;
}

PrinterEntry pdfEntry()
{
    PrinterEntry entry;
    entry.DeviceName = pdfPrinterName();
    entry.pdfFile = true;
    return entry;
}

// The system default is matched only when no test list is set, and never against the PDF entry.
// For {A, B, PDF} with default B it returns B; with an empty or unknown default it returns A.
std::optional<PrinterEntry> startingPrinter(const std::vector<PrinterEntry>& printers)
{
    if (printers.empty())
        return std::nullopt;
    if (!state().testPrinters) {
        const QString systemDefault = QPrinterInfo::defaultPrinterName();
        for (const PrinterEntry& entry : printers)
            if (!entry.pdfFile && !systemDefault.isEmpty() && entry.DeviceName == systemDefault)
                return entry;
    }
    return printers.front();
}

bool isSystemPrinter(const QString& deviceName)
{
    for (const PrinterEntry& entry : installedPrinters())
        if (!entry.pdfFile && entry.DeviceName == deviceName)
            return true;
    return false;
}

}  // namespace

QString pdfPrinterName()
{
    return QStringLiteral("PDF");
}

std::vector<PrinterEntry> installedPrinters()
{
    if (state().testPrinters)
        return *state().testPrinters;
    std::vector<PrinterEntry> printers;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        PrinterEntry entry;
        entry.DeviceName = name;
        printers.push_back(entry);
    }
    printers.push_back(pdfEntry());
    return printers;
}

Printer* currentPrinter()
{
    PrinterState& s = state();
    if (!s.currentChosen) {
        s.currentChosen = true;
        if (const auto entry = startingPrinter(installedPrinters()))
            s.current = std::make_unique<Printer>(*entry);
    }
    return s.current.get();
}

Printer& setCurrentPrinter(const PrinterEntry& entry)
{
    PrinterState& s = state();
    s.current = std::make_unique<Printer>(entry);
    s.currentChosen = true;
    return *s.current;
}

void setInstalledPrinters(std::optional<std::vector<PrinterEntry>> printers)
{
    PrinterState& s = state();
    s.testPrinters = std::move(printers);
    // The current printer is dropped so that the next currentPrinter call picks from the new list.
    s.current.reset();
    s.currentChosen = false;
}

void showPrinterProperties(const QString& deviceName)
{
    // A set handler takes every name, including unknown and PDF names, without the isSystemPrinter
    // check.
    if (state().propertiesHandler) {
        state().propertiesHandler(deviceName);
        return;
    }
    if (!isSystemPrinter(deviceName))
        return;
    QPrinter device;
    device.setPrinterName(deviceName);
    // The dialog is parented to the active window (possibly none), and exec blocks until it
    // closes.
    QPageSetupDialog dialog(&device, QApplication::activeWindow());
    dialog.exec();
}

void setPrinterPropertiesHandler(std::function<void(const QString&)> handler)
{
    state().propertiesHandler = std::move(handler);
}

}  // namespace platform
