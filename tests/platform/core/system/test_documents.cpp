// SPDX-License-Identifier: LicenseRef-Tavelcor
// The programs the desktop registers for file types, on a desktop of the
// test's own (desktop_registry.h): the MIME type of an extension, the desktop
// file xdg-mime names, its Exec line in the form of a registered command
// line, and opening a document through xdg-open.
#include "platform/core/system/documents.h"

#include "desktop_registry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The MIME type that both spellings of the KML extension must map to, and under which the tests
// below register a default program.
const QString kKmlType = QStringLiteral("application/vnd.google-earth.kml+xml");

// Polls every 20 ms until the file exists or the deadline passes, then reads all of it. An empty
// array means the file never appeared or could not be opened, so a caller's comparison fails
// instead of hanging.
QByteArray readWhenWritten(const QString& path, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first so that paths under folders not yet made, such as a vendor
// subfolder of applications, can be written. Returns true only if the file opened and every byte
// was written.
bool writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

TEST(MimeTypeOfExtension, KnowsKmlInEitherCaseAndNothingElse)
{
    EXPECT_EQ(platform::mimeTypeOfExtension(QStringLiteral(".KML")), kKmlType);
    EXPECT_EQ(platform::mimeTypeOfExtension(QStringLiteral(".kml")), kKmlType);
    // No type for what is no plain extension: the text after a dot in a
    // folder name, a bare dot, no dot at all.
    EXPECT_EQ(platform::mimeTypeOfExtension(QStringLiteral(".d/Tavelcor")), QString());
    EXPECT_EQ(platform::mimeTypeOfExtension(QStringLiteral(".")), QString());
    EXPECT_EQ(platform::mimeTypeOfExtension(QStringLiteral("KML")), QString());
    // An extension the MIME database does not know gives an empty string, just as the malformed
    // inputs above do.
    EXPECT_EQ(platform::mimeTypeOfExtension(QStringLiteral(".nosuchextension")), QString());
}

// One Exec case. The name becomes the instance's test name, exec is a desktop file's Exec value,
// and command is the expected command line with %1 where the file goes.
struct ExecRow {
    const char* name;
    const char16_t* exec;
    const char16_t* command;
};

class ExecLines : public testing::TestWithParam<ExecRow> {};

// As the rows show, %f, %F, %u and %U each become %1 and %% becomes one %. The codes %i, %c and %k
// are dropped but their blanks stay, so "viewer %i %c %k %f" becomes "viewer", four blanks, then
// %1. An unknown %x and a lone % at the end are kept unchanged.
TEST_P(ExecLines, BecomeRegisteredCommandLines)
{
    EXPECT_EQ(platform::execLineAsCommand(QString::fromUtf16(GetParam().exec)),
              QString::fromUtf16(GetParam().command));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ExecLines,
    testing::Values(ExecRow{"file", u"googleearth %f", u"googleearth %1"},
                    ExecRow{"files", u"/opt/google/earth/pro/googleearth %F", u"/opt/google/earth/pro/googleearth %1"},
                    ExecRow{"url", u"viewer --open %u", u"viewer --open %1"},
                    ExecRow{"urls_quoted", u"viewer \"%U\"", u"viewer \"%1\""},
                    ExecRow{"percent", u"viewer 100%% %f", u"viewer 100% %1"},
                    ExecRow{"other_codes_dropped", u"viewer %i %c %k %f", u"viewer    %1"},
                    ExecRow{"no_code", u"viewer", u"viewer"},
                    ExecRow{"unknown_code_kept", u"viewer %x", u"viewer %x"},
                    ExecRow{"lone_percent_at_end", u"viewer %", u"viewer %"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(DesktopFiles, ExecLineOfTheDesktopEntryGroupWithEscapesDecoded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/v.desktop");
    // An Exec in an action group comes before the Desktop Entry group and must not be taken.
    // Neither may the key Executable. Blanks around = are allowed. The file holds \s, which
    // decodes to a space, and two backslashes, which decode to one.
    ASSERT_TRUE(writeText(path, "# comment\n[Desktop Action New]\nExec=other %f\n"
                                "[Desktop Entry]\nName=V\nExecutable=no\nExec = \"/opt/My\\sViewer/v\" \\\\x %f\n"));
    EXPECT_EQ(platform::desktopExecLine(path), QStringLiteral("\"/opt/My Viewer/v\" \\x %f"));

    // An Exec that appears only in an action group counts as no Exec line, and a missing file
    // gives no value either.
    ASSERT_TRUE(writeText(path, "[Desktop Entry]\nName=V\n[Desktop Action New]\nExec=other %f\n"));
    EXPECT_FALSE(platform::desktopExecLine(path).has_value());
    EXPECT_FALSE(platform::desktopExecLine(dir.path() + QStringLiteral("/missing.desktop")).has_value());
}

TEST(DesktopFiles, FoundByIdInTheDataFolders)
{
    testing_support::ScopedDesktopRegistry desktop;
    ASSERT_TRUE(desktop.isValid());
    const QString direct = desktop.path(QStringLiteral("data/applications/viewer.desktop"));
    const QString vendor = desktop.path(QStringLiteral("data/applications/acme/globe.desktop"));
    ASSERT_TRUE(writeText(direct, "[Desktop Entry]\nExec=viewer %f\n"));
    ASSERT_TRUE(writeText(vendor, "[Desktop Entry]\nExec=globe %f\n"));
    EXPECT_EQ(platform::desktopFilePath(QStringLiteral("viewer.desktop")), direct);
    // A dash in the id reaches into a vendor subfolder: acme-globe.desktop is found at
    // applications/acme/globe.desktop.
    EXPECT_EQ(platform::desktopFilePath(QStringLiteral("acme-globe.desktop")), vendor);
    EXPECT_EQ(platform::desktopFilePath(QStringLiteral("nothing-here.desktop")), QString());
    // An id that tries to climb out of the data folders resolves to nothing, and so does an empty
    // id.
    EXPECT_EQ(platform::desktopFilePath(QStringLiteral("../applications/viewer.desktop")), QString());
    EXPECT_EQ(platform::desktopFilePath(QString()), QString());
}

TEST(RegisteredOpenCommand, IsTheExecLineOfTheDefaultApplication)
{
    testing_support::ScopedDesktopRegistry desktop;
    ASSERT_TRUE(desktop.isValid());
    // The lookup runs from extension to MIME type to default application id to desktop file to
    // Exec line. With no default registered, the result is empty.
    EXPECT_EQ(platform::registeredOpenCommand(QStringLiteral(".KML")), QString());  // nothing registered

    ASSERT_TRUE(desktop.registerDefault(kKmlType, QStringLiteral("google-earth.desktop"),
                                        QStringLiteral("/opt/google/earth/googleearth %f")));
    EXPECT_EQ(platform::defaultApplicationId(kKmlType), QStringLiteral("google-earth.desktop"));
    EXPECT_EQ(platform::registeredOpenCommand(QStringLiteral(".KML")),
              QStringLiteral("/opt/google/earth/googleearth %1"));
    EXPECT_EQ(platform::registeredOpenCommand(QStringLiteral(".kml")),
              QStringLiteral("/opt/google/earth/googleearth %1"));
    EXPECT_EQ(platform::registeredOpenCommand(QStringLiteral(".d/Tavelcor")), QString());
}

// A machine with a GIS installed: its desktop file lies in a system data
// folder, and that folder's cache of desktop files (mimeinfo.cache, as
// update-desktop-database writes it) names it for KML files. Outside the
// test's desktop it answers; inside, nothing is registered.
TEST(RegisteredOpenCommand, AProgramRegisteredSystemWideDoesNotAnswerOnTheTestsDesktop)
{
    QTemporaryDir system;
    ASSERT_TRUE(system.isValid());
    ASSERT_TRUE(writeText(system.path() + QStringLiteral("/applications/org.qgis.qgis.desktop"),
                          "[Desktop Entry]\nType=Application\nName=QGIS\nExec=qgis %F\n"
                          "MimeType=application/vnd.google-earth.kml+xml;\n"));
    ASSERT_TRUE(writeText(system.path() + QStringLiteral("/applications/mimeinfo.cache"),
                          "[MIME Cache]\napplication/vnd.google-earth.kml+xml=org.qgis.qgis.desktop;\n"));
    // Puts the temporary folder first in XDG_DATA_DIRS for this scope. The assertion below shows
    // that, outside the test's desktop, its cache and desktop file are found like an installed
    // program's.
    const testing_support::ScopedEnv systemFirst(
        "XDG_DATA_DIRS", system.path() + u':' + qEnvironmentVariable("XDG_DATA_DIRS"));
    ASSERT_EQ(platform::registeredOpenCommand(QStringLiteral(".KML")), QStringLiteral("qgis %1"))
        << "the stand-in GIS is registered as an installed one would be";

    // Made after XDG_DATA_DIRS is set. Inside it the MIME type of .KML still resolves, but neither
    // the default application nor, therefore, the command does.
    testing_support::ScopedDesktopRegistry desktop;
    ASSERT_TRUE(desktop.isValid());
    EXPECT_EQ(platform::mimeTypeOfExtension(QStringLiteral(".KML")), kKmlType);
    EXPECT_EQ(platform::defaultApplicationId(kKmlType), QString());
    EXPECT_EQ(platform::registeredOpenCommand(QStringLiteral(".KML")), QString());
}

TEST(RegisteredOpenCommand, ADefaultWithoutItsDesktopFileGivesNothing)
{
    testing_support::ScopedDesktopRegistry desktop;
    ASSERT_TRUE(desktop.isValid());
    ASSERT_TRUE(desktop.registerDefault(kKmlType, QStringLiteral("gone.desktop"), QStringLiteral("gone %f")));
    // The default still names gone.desktop, but its file is removed, so no Exec line can be read
    // and the command is empty.
    ASSERT_TRUE(QFile::remove(desktop.path(QStringLiteral("data/applications/gone.desktop"))));
    EXPECT_EQ(platform::registeredOpenCommand(QStringLiteral(".KML")), QString());
}

// xdg-open hands the file to the registered program as one argument, however
// many blanks its path holds, and returns without waiting for it.
TEST(OpenDocument, StartsTheRegisteredProgramWithThePath)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        << "xdg-open (Debian package xdg-utils) is installed by scripts/install-packages";
    testing_support::ScopedDesktopRegistry desktop;
    ASSERT_TRUE(desktop.isValid());
    // The recording program writes a record that desktop.record locates. Judging by the expected
    // contents, it holds the argument count and then each argument on its own line.
    ASSERT_TRUE(desktop.addRecordingProgram(QStringLiteral("globeviewer")));
    ASSERT_TRUE(desktop.registerDefault(kKmlType, QStringLiteral("globeviewer.desktop"),
                                        QStringLiteral("globeviewer %f")));
    // The blank in "my site" checks that the path arrives as one argument. The expected record
    // below starts with a count of 1.
    const QString file = desktop.path(QStringLiteral("my site/Tavelcor.KML"));
    ASSERT_TRUE(writeText(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Folder/></kml>"));

    EXPECT_TRUE(platform::openDocument(file));
    // openDocument returns as soon as the program is started, so the program's record is polled
    // for rather than read at once.
    EXPECT_EQ(readWhenWritten(desktop.record(QStringLiteral("globeviewer"))), "1\n" + file.toUtf8() + "\n");
}

}  // namespace
