// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/link/link_name.h"

#include "platform/core/system/local_server.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace platform {

std::optional<LinkTopic> parseLinkTopic(QStringView text)
{
    const qsizetype bar = text.indexOf(u'|');
    // There must be exactly one bar with text on both sides, so "|x", "x|" and "a|b|c" all give
    // nullopt.
    if (bar <= 0 || bar == text.size() - 1 || text.indexOf(u'|', bar + 1) >= 0)
        return std::nullopt;
    return LinkTopic{text.first(bar).toString(), text.sliced(bar + 1).toString()};
}

QString linkKey(QStringView name)
{
    // Every comparison of application, topic and item names goes through this key, so case never
    // makes two names differ.
    return name.toString().toCaseFolded();
}

bool sameLinkName(QStringView a, QStringView b)
{
    return linkKey(a) == linkKey(b);
}

QString linkServerName(const QString& application, const QString& topic)
{
    // Hashed: a long topic must not make the socket path too long.
    const QByteArray nameKey = QCryptographicHash::hash(
                                   (linkKey(application) + QLatin1Char('|') + linkKey(topic)).toUtf8(),
                                   QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(20);
    // The name is the user folder key, then the first 20 hex digits of the SHA-1 of the folded
    // "application|topic"; a source and a client derive the same name from the same pair written
    // in any case.
    return QStringLiteral("tavelcor-link-%1-%2").arg(userFolderKey(), QString::fromLatin1(nameKey));
}

}  // namespace platform
