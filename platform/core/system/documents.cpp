// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>

namespace platform {
namespace {

// Used for both the start and the finish of xdg-mime, so one query can wait up to about twice this
// long before giving up.
constexpr int kQueryTimeoutMs = 10000;

// The folders whose "applications" subfolders hold desktop files, most
// important first.
QStringList dataFolders()
{
    QStringList folders;
    // XDG_DATA_HOME comes first, and desktopFilePath takes the first folder that has the id, so a
    // user's own desktop file wins over a system one with the same id.
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    // SkipEmptyParts drops the empty entries that "::" or a trailing ":" would make; otherwise
    // such an entry would become the root folder "/applications".
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts))
        folders << dir;
    return folders;
}

// The file in folder whose id is id: the id itself, or a "-" of it read as a
// subfolder separator ("vendor-app.desktop" is "vendor/app.desktop").
QString findById(const QString& folder, const QString& id)
{
    const QString direct = folder + u'/' + id;
    if (QFileInfo(direct).isFile())
        return direct;
    // Tries each dash from left to right, and each one whose prefix is a subfolder is searched
    // with the rest of the id. For example, "vendor-app.desktop" tries "vendor/app.desktop", and
    // "a-b-c.desktop" tries "a/b-c.desktop" and then "a-b/c.desktop". A dash at position 0 is
    // never a separator.
    for (qsizetype dash = id.indexOf(u'-'); dash > 0; dash = id.indexOf(u'-', dash + 1)) {
        const QString sub = folder + u'/' + id.left(dash);
        if (QFileInfo(sub).isDir()) {
            const QString found = findById(sub, id.mid(dash + 1));
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

// A desktop file's string value with its escapes decoded.
QString unescapedValue(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A lone backslash at the end is kept as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's': out += u' '; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'\\': out += u'\\'; break;
        // An escape not listed here keeps both of its characters unchanged.
        default:
            out += c;
            out += next;
        }
    }
    return out;
}

}  // namespace

QString mimeTypeOfExtension(const QString& extension)
{
    if (extension.size() < 2 || !extension.startsWith(u'.') || extension.contains(u'/'))
        return {};
    // The extension is matched by looking up a made-up name, so ".kml" is looked up as "file.kml".
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("file") + extension);
    return types.isEmpty() ? QString() : types.first().name();
}

QString defaultApplicationId(const QString& mimeType)
{
    if (mimeType.isEmpty())
        return {};
    QProcess process;
    // Gives xdg-mime an empty input so that it cannot wait for input, and throws away its error
    // text.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForStarted(kQueryTimeoutMs))
        return {};
    if (!process.waitForFinished(kQueryTimeoutMs)) {
        // The process is killed and then waited for, so that it does not outlive the QProcess
        // object.
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QString answer = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Only the first line of the output counts; no output at all gives "".
    return answer.section(u'\n', 0, 0).trimmed();
}

QString desktopFilePath(const QString& desktopId)
{
    // An id with "/" or a leading "." is refused, so that the lookup stays inside each
    // "applications" folder.
    if (desktopId.isEmpty() || desktopId.contains(u'/') || desktopId.startsWith(u'.'))
        return {};
    for (const QString& folder : dataFolders()) {
        const QString found = findById(folder + QStringLiteral("/applications"), desktopId);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::optional<QString> desktopExecLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Every group header starts a new group, so Exec keys count only inside [Desktop Entry];
        // keys that come before any header are skipped.
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        if (!inEntry || !line.startsWith(u"Exec"))
            continue;
        // "Exec = x" is accepted, but "ExecX=" and "Exec[de]=" are not, because what follows
        // "Exec" must begin with "=". The first matching line wins.
        const QStringView rest = QStringView(line).mid(4).trimmed();
        if (rest.startsWith(u'='))
            return unescapedValue(rest.mid(1).trimmed());
    }
    return std::nullopt;
}

QString execLineAsCommand(const QString& exec)
{
    QString out;
    out.reserve(exec.size());
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // A lone "%" at the end is kept as it is.
        if (c != u'%' || i + 1 == exec.size()) {
            out += c;
            continue;
        }
        const QChar code = exec[++i];
        // For example, "app %U --x %% %i" becomes "app %1 --x % ".
        if (code == u'f' || code == u'F' || code == u'u' || code == u'U')
            out += QStringLiteral("%1");
        else if (code == u'%')
            out += u'%';
        else if (!QStringView(u"icdDnNvmk").contains(code)) {
            out += c;  // not a field code: kept as written
            out += code;
        }
    }
    return out;
}

QString registeredOpenCommand(const QString& extension)
{
    // An empty result at any step carries through: an unknown extension gives an empty type, and
    // an empty type gives an empty id.
    const QString id = defaultApplicationId(mimeTypeOfExtension(extension));
    if (id.isEmpty())
        return {};
    const QString path = desktopFilePath(id);
    if (path.isEmpty())
        return {};
    const std::optional<QString> exec = desktopExecLine(path);
    return exec ? execLineAsCommand(*exec) : QString();
}

bool openDocument(const QString& pathOrUrl)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {pathOrUrl});
}

namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QString& url) override { return openDocument(url); }
};

// The pointer is handed out by reference, so that ScopedUrlOpener can replace it. Both statics are
// made on first use.
UrlOpener*& installedUrlOpener()
{
    static DesktopUrlOpener desktop;
    static UrlOpener* current = &desktop;
    return current;
}

}  // namespace

bool openUrl(const QString& url)
{
    return installedUrlOpener()->open(url);
}

// The previous opener is saved before the new one is installed, so nested scopes put their openers
// back in reverse order.
ScopedUrlOpener::ScopedUrlOpener(UrlOpener& opener) : mPrevious(installedUrlOpener())
{
    installedUrlOpener() = &opener;
}

ScopedUrlOpener::~ScopedUrlOpener()
{
    installedUrlOpener() = mPrevious;
}

}  // namespace platform
