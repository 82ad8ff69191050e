// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/export/kml_handover.h"

#include "platform/core/prompt/prompter.h"
#include "platform/core/system/documents.h"

#include <QStringList>

namespace tavelcor {

// Names the registered command by its extension, hands the expanded command line back, and treats
// both "nothing registered" and a failed %NAME% expansion as "".
QString GetAssocCommand(const QString& f)
{
    const qsizetype dot = f.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString command = platform::registeredOpenCommand(f.mid(dot));
    if (command.isEmpty())
        return {};
    // A lone "%" piece makes GetEnvToRealPath give nullopt, which becomes "" here, just as if no
    // program were registered.
    return GetEnvToRealPath(commandWithFile(command, f)).value_or(QString());
}

QString commandWithFile(const QString& command, const QString& f)
{
    const QString quoted = u'"' + f + u'"';
    // Each quoted "%1" is cut out first so its own quotes are dropped, not doubled. The bare %1
    // left in each piece is then replaced, and the join puts the quoted file where each "%1" was.
    // For example, `v "%1" -x %1` with f = a.kml gives `v "a.kml" -x "a.kml"`. The replacement
    // runs before the join, so a %1 inside f is never reached.
    QStringList parts = command.split(QStringLiteral("\"%1\""));
    for (QString& part : parts)
        part.replace(QStringLiteral("%1"), quoted);
    return parts.join(quoted);
}

std::optional<QString> GetEnvToRealPath(const QString& path)
{
    QString joined;
    for (const QString& piece : path.split(u'/')) {
        QString text = piece;
        if (piece.startsWith(u'%') && piece.endsWith(u'%')) {
            // A one-character piece "%" both starts and ends with "%", so only this check tells it
            // apart from "%NAME%".
            if (piece.size() < 2)
                return std::nullopt;
            const QString name = piece.mid(1, piece.size() - 2);
            // "%%" has an empty name, so it keeps its text.
            const QString value = name.isEmpty() ? QString() : qEnvironmentVariable(name.toLocal8Bit().constData());
            if (!value.isEmpty())
                text = value;
        }
        if (!joined.isEmpty())
            joined += u'/';
        joined += text;
    }
    return joined;
}

bool FileOpen_ShellApplication(const QString& strFile)
{
    return platform::openDocument(strFile);
}

QString globeViewerMissingMessage(const QString& written)
{
    // Without the file's place the export looks failed, though the file is
    // there for any other viewer.
    return QStringLiteral("Google earthが見つかりません。先にソフトをインストールしてください")
           + QStringLiteral("\r\nKMLファイルは次の場所に作成しました：\r\n") + written;
}

HandOver handOverToGlobeViewer(const QString& f)
{
    const QString command = GetAssocCommand(f);
    // The match is exact case, so an empty command or any other program falls through to the
    // message.
    if (command.contains(QStringLiteral("googleearth"), Qt::CaseSensitive))
        return FileOpen_ShellApplication(f) ? HandOver::Opened : HandOver::OpenFailed;
    platform::MsgBox(globeViewerMissingMessage(f));
    return HandOver::NotRegistered;
}

}  // namespace tavelcor
