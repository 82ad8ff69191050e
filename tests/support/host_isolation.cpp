// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "host_isolation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace testing_support {
namespace {

void setVariable(const char* name, const QString& value)
{
    qputenv(name, QFile::encodeName(value));
}

// A link in `into` to the first folder `sub` of the folders `dirs` (a
// colon-separated list, `fallback` when empty) that holds `marker`.
void linkFirstHolding(const QString& into, const char* dirs, const QString& fallback, const QString& sub,
                      const QString& marker)
{
    QString list = qEnvironmentVariable(dirs);
    if (list.isEmpty())
        list = fallback;
    for (const QString& dir : list.split(u':', Qt::SkipEmptyParts)) {
        const QString found = dir + u'/' + sub;
        if (QFileInfo::exists(found + u'/' + marker)) {
            QFile::link(QFileInfo(found).canonicalFilePath(), into + u'/' + sub);
            return;
        }
    }
}

// The system's configuration folders (/etc/xdg) keep only the window
// manager's configuration, which the tests of window frames start Openbox
// with: a system-wide mimeapps.list or a desktop's settings there stay out.
void keepOnlyTheWindowManagersConfiguration(const QString& folder)
{
    QDir().mkpath(folder);
    linkFirstHolding(folder, "XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"), QStringLiteral("openbox"),
                     QStringLiteral("rc.xml"));
}

// The user's own folders. HOME itself moves too: the programs' folder
// defaults (~/.local/share/tavelcor), fontconfig's and CUPS's per-user
// files and xdg-utils' fall-backs all lie below it.
void moveUserFolders(const QString& root)
{
    const QString home = root + QStringLiteral("/home");
    const QString runtime = root + QStringLiteral("/runtime");
    for (const QString& folder : {home + QStringLiteral("/.config"), home + QStringLiteral("/.local/share"),
                                  home + QStringLiteral("/.local/state"), home + QStringLiteral("/.cache"), runtime})
        QDir().mkpath(folder);
    // The runtime folder holds the work folder (map tiles, Eld.AR2): never
    // the user's, never one that two test programs share.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setVariable("HOME", home);
    setVariable("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    setVariable("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    setVariable("XDG_STATE_HOME", home + QStringLiteral("/.local/state"));
    setVariable("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    setVariable("XDG_RUNTIME_DIR", runtime);
}

// Fonts: those of the packages the project installs (the IPA fonts) and of
// the fonts every Debian machine has beside them, so that captions measure
// the same on a machine with more fonts or a font preference of its own.
// The system's rules (aliases, Japanese fall-back) still apply; its cache is
// read, and what is missing from it is cached in the program's folder (the
// first cache folder is the one written).
void keepTheProjectsFonts(const QString& root)
{
    QString dirs;
    for (const char* dir : {"/usr/share/fonts/opentype/ipafont-gothic", "/usr/share/fonts/opentype/ipafont-mincho",
                            "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                            "/usr/share/fonts/truetype/droid", "/usr/share/fonts/opentype/urw-base35",
                            "/usr/share/fonts/type1/urw-base35"})
        dirs += QStringLiteral("  <dir>%1</dir>\n").arg(QString::fromLatin1(dir));
    const QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                          "<fontconfig>\n%1"
                                          "  <cachedir>%2/fontconfig-cache</cachedir>\n"
                                          "  <cachedir>/var/cache/fontconfig</cachedir>\n"
                                          "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                          "</fontconfig>\n")
                               .arg(dirs, root);
    const QString path = root + QStringLiteral("/fonts.conf");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(config.toUtf8()) > 0) {
        file.close();
        setVariable("FONTCONFIG_FILE", path);
        qunsetenv("FONTCONFIG_PATH");
    }
}

// xdg-open's ways to a program besides the registered ones: the mail-cap
// viewers (run-mailcap reads $MAILCAPS instead of ~/.mailcap and
// /etc/mailcap) and, last, $BROWSER or a list of well-known browsers on the
// path. BROWSER names a program that does not exist, which ends the search.
void closeTheOtherOpeners(const QString& root)
{
    const QString mailcap = root + QStringLiteral("/mailcap");
    QFile(mailcap).open(QIODevice::WriteOnly);
    setVariable("MAILCAPS", mailcap);
    setVariable("BROWSER", QStringLiteral("tavelcor-test-no-browser"));
}

// The file that marks a folder as a desktop a test program made: a child
// keeps only such a desktop, never a folder the variable names by mistake
// (a temporary folder, a home).
const QString kMarker = QStringLiteral("/tavelcor-test-host.marker");

bool madeByATestProgram(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder + kMarker).isFile();
}

// The variables that a desktop points into its folder.
const char* const kDesktopFolders[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                       "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                                       "FONTCONFIG_FILE", "MAILCAPS"};

// The environment is that of a program running on the desktop in folder:
// its own folders lie there. A desktop whose program was killed (SIGKILL
// runs no destructor) stays behind marked, and a variable that still names
// it is no reason to run on it.
bool runsOnTheDesktopIn(const QString& folder)
{
    for (const char* name : kDesktopFolders) {
        if (!qEnvironmentVariable(name).startsWith(folder + u'/'))
            return false;
    }
    return true;
}

void markAsMadeByATestProgram(const QString& folder)
{
    QFile marker(folder + kMarker);
    if (!marker.open(QIODevice::WriteOnly) ||
        marker.write("A test program's own desktop; it goes when the program ends.\n") <= 0)
        qFatal("the test program's own desktop folder %s cannot be marked", qPrintable(folder));
}

void unsetAll(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        qunsetenv(name);
}

}  // namespace

bool makeMimeOnlyDataFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    linkFirstHolding(folder, "XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"), QStringLiteral("mime"),
                     QStringLiteral("packages/freedesktop.org.xml"));
    return true;
}

IsolatedHost::IsolatedHost()
{
    // A test program started by one (a death test's child, a program that
    // runs itself again) keeps its parent's desktop: the parent removes it,
    // while a child may end without its destructors. Any other folder in
    // the variable is not a desktop of the suite's, or not one this
    // environment runs on: a fresh one is made.
    if (const QString parents = qEnvironmentVariable("TAVELCOR_TEST_HOST");
        madeByATestProgram(parents) && runsOnTheDesktopIn(parents))
        return;
    mRoot.emplace(QDir::tempPath() + QStringLiteral("/tavelcor-test-host-XXXXXX"));
    if (!mRoot->isValid())
        qFatal("the test program's own desktop folder cannot be made in %s", qPrintable(QDir::tempPath()));
    const QString root = mRoot->path();
    markAsMadeByATestProgram(root);
    setVariable("TAVELCOR_TEST_HOST", root);
    // Found through the system's folders before they are replaced. Beside
    // the MIME database the data folder keeps the window themes: Openbox,
    // which the tests of window frames start, does not run without one.
    const QString dataDirs = root + QStringLiteral("/data-dirs");
    makeMimeOnlyDataFolder(dataDirs);
    linkFirstHolding(dataDirs, "XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"), QStringLiteral("themes"),
                     QStringLiteral("."));
    setVariable("XDG_DATA_DIRS", dataDirs);
    keepOnlyTheWindowManagersConfiguration(root + QStringLiteral("/config-dirs"));
    setVariable("XDG_CONFIG_DIRS", root + QStringLiteral("/config-dirs"));
    moveUserFolders(root);
    keepTheProjectsFonts(root);
    closeTheOtherOpeners(root);
    // Printers: CUPS is asked at a socket where nothing listens, so the
    // machine's printers are never listed, chosen or printed to.
    setVariable("CUPS_SERVER", root + QStringLiteral("/no-cups.sock"));
    unsetAll({"PRINTER", "LPDEST"});
    // The network state: Qt asks the machine's NetworkManager over the
    // system bus, which on a surveyor's laptop in the field says offline.
    // With no system bus there is no network information, which counts as
    // online, as on a machine without NetworkManager; the tests of an
    // offline machine replace the network state themselves.
    setVariable("DBUS_SYSTEM_BUS_ADDRESS", QStringLiteral("unix:path=") + root + QStringLiteral("/no-system-bus"));
    // The display and the desktop session: tests that need a display start
    // their own X server; xdg-utils take their generic way.
    unsetAll({"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
              "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "DE", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
              "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS"});
    // Qt's look and input as the user chose them for their desktop (a theme,
    // a style, a scale, a Japanese input method).
    unsetAll({"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
              "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
              "QT_FONT_DPI", "QT_IM_MODULE", "QT_IM_MODULES", "XMODIFIERS", "GTK_IM_MODULE"});
    // The programs' own settings a developer may have in the shell; tests
    // that want them set them.
    unsetAll({"TAVELCOR_HOME", "TAVELCOR_HEADLESS_PROMPTS"});
    for (int port = 1; port <= 16; ++port)
        qunsetenv(QByteArray("ORBELA_PORT").append(QByteArray::number(port)).constData());
}

void IsolatedHost::removeNow()
{
    if (mRoot)
        mRoot->remove();
}

}  // namespace testing_support
