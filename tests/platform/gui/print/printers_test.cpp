// SPDX-License-Identifier: LicenseRef-Tavelcor
// The installed printers, the current printer and the properties dialog.
#include "platform/gui/print/printers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

// Only the name and the PDF-file flag are set; every other field keeps PrinterEntry's defaults.
PrinterEntry testPrinter(const QString& name)
{
    PrinterEntry entry;
    entry.DeviceName = name;
    entry.pdfFile = true;
    return entry;
}

// Keeps list order, so comparing the result against a QStringList checks the order of the printers
// as well as their names.
QStringList names(const std::vector<PrinterEntry>& printers)
{
    QStringList list;
    for (const PrinterEntry& entry : printers)
        list << entry.DeviceName;
    return list;
}

class PrintersTest : public ::testing::Test {
protected:
    // Putting back the machine's printer list and dropping the handler here stops a case's
    // printers or its capturing lambda from reaching later cases.
    void TearDown() override
    {
        setInstalledPrinters(std::nullopt);
        setPrinterPropertiesHandler(nullptr);
    }
};

TEST_F(PrintersTest, SystemListEndsWithThePdfPrinter)
{
    const std::vector<PrinterEntry> printers = installedPrinters();
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back().DeviceName, QStringLiteral("PDF"));
    EXPECT_TRUE(printers.back().pdfFile);
    EXPECT_TRUE(printers.back().unprintableMm.isNull());
    // `i + 1 < size` checks every entry but the last, and the assert above rules out an empty
    // list.
    for (std::size_t i = 0; i + 1 < printers.size(); ++i)
        EXPECT_FALSE(printers[i].pdfFile) << "system printers come first";
    ASSERT_NE(currentPrinter(), nullptr) << "the PDF printer at least";
}

TEST_F(PrintersTest, ListSetForTestsRulesUntilReset)
{
    // Replacing the list also replaces the current printer: the first entry, "A", becomes current.
    setInstalledPrinters(std::vector<PrinterEntry>{testPrinter(QStringLiteral("A")), testPrinter(QStringLiteral("B"))});
    EXPECT_EQ(names(installedPrinters()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    ASSERT_NE(currentPrinter(), nullptr);
    EXPECT_EQ(currentPrinter()->DeviceName(), QStringLiteral("A")) << "the first becomes current";

    setInstalledPrinters(std::nullopt);
    EXPECT_EQ(installedPrinters().back().DeviceName, QStringLiteral("PDF"));
}

TEST_F(PrintersTest, NoPrinterInstalledMeansNoCurrentPrinter)
{
    // An empty list is allowed and leaves currentPrinter() null rather than falling back to the
    // PDF printer.
    setInstalledPrinters(std::vector<PrinterEntry>{});
    EXPECT_TRUE(installedPrinters().empty());
    EXPECT_EQ(currentPrinter(), nullptr);
}

TEST_F(PrintersTest, MakingAPrinterCurrentGivesItsDefaults)
{
    setInstalledPrinters(std::vector<PrinterEntry>{testPrinter(QStringLiteral("A")), testPrinter(QStringLiteral("B"))});
    ASSERT_TRUE(currentPrinter()->setPaperSize(paper::A3));
    EXPECT_EQ(currentPrinter()->PaperSize(), paper::A3) << "the current printer keeps its paper";

    // Switching gives a new Printer object with default paper (A4), and the A3 setting on "A" is
    // not carried over.
    Printer& b = setCurrentPrinter(installedPrinters()[1]);
    EXPECT_EQ(currentPrinter(), &b);
    EXPECT_EQ(b.DeviceName(), QStringLiteral("B"));
    EXPECT_EQ(b.PaperSize(), paper::A4);

    // Switching back to "A" builds another fresh object, so the earlier A3 is gone.
    setCurrentPrinter(installedPrinters()[0]);
    EXPECT_EQ(currentPrinter()->PaperSize(), paper::A4) << "a fresh printer object";
}

TEST_F(PrintersTest, PropertiesDialogGoesThroughTheHandler)
{
    QStringList shown;
    // The lambda holds `shown` by reference, which is fine here because TearDown clears the
    // handler before `shown` goes out of scope.
    setPrinterPropertiesHandler([&shown](const QString& name) { shown << name; });
    showPrinterProperties(QStringLiteral("BITMAP"));
    showPrinterProperties(QStringLiteral("PDF"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("BITMAP"), QStringLiteral("PDF")}));
}

// The windows that came up modally while `act` ran; each is closed at once,
// as a user who cancels it, so that the test never waits for anybody.
QStringList modalWindowsDuring(const std::function<void()>& act)
{
    QStringList shown;
    QTimer watch;
    // The timer fires every 5 ms, but only while an event loop is running, such as the one a modal
    // dialog's exec() starts inside `act`.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown << QString::fromLatin1(modal->metaObject()->className());
            // reject() makes a dialog's exec() return as if cancelled; any other modal widget is
            // closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    watch.start();
    // `act` runs synchronously, and the timer stops when `watch` is destroyed on return.
    act();
    return shown;
}

TEST_F(PrintersTest, PropertiesOfNoSystemPrinterShowNothing)
{
    // Without a handler a system printer shows its page dialog; names that
    // are no system printer return at once and show none.
    PrinterEntry office;
    office.DeviceName = QStringLiteral("LBP");
    setInstalledPrinters(std::vector<PrinterEntry>{office, testPrinter(QStringLiteral("PDF"))});
    // Exactly one modal window is expected, the page dialog of "LBP".
    EXPECT_EQ(modalWindowsDuring([] { showPrinterProperties(QStringLiteral("LBP")); }).size(), 1)
        << "the system printer's dialog";
    EXPECT_TRUE(modalWindowsDuring([] {
                    showPrinterProperties(QStringLiteral("BITMAP"));
                    showPrinterProperties(QStringLiteral("PDF"));
                    // This gives any queued dialog a chance to appear while the timer is still
                    // watching.
                    QCoreApplication::processEvents();
                }).isEmpty());
}

}  // namespace
}  // namespace platform
