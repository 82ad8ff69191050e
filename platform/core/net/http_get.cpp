// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/net/http_get.h"

#include "platform/core/system/files.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace platform {
namespace {

// One manager for the program's requests, so that connections to a host are
// kept and reused from one tile to the next. It belongs to the application
// object and goes with it.
QNetworkAccessManager& manager()
{
    // A QPointer becomes null when the application object deletes the manager, so a later call
    // builds a new manager instead of using a dangling pointer.
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return *shared;
}

// Replies are released with deleteLater, leaving their deletion to the event loop.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// For a Content-Type of text/html; Charset="ISO-8859-1", the key is matched case-insensitively and
// the quotes are stripped, giving ISO-8859-1; without a charset parameter the result is empty.
QByteArray charsetOf(const QNetworkReply& reply)
{
    const QByteArray type = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    for (const QByteArray& part : type.split(';')) {
        const QByteArray item = part.trimmed();
        if (item.toLower().startsWith("charset=")) {
            QByteArray name = item.mid(8).trimmed();
            // The size check keeps a lone quote character as it is rather than stripping it to
            // nothing.
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

bool isHttpAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// Waits for the reply within the time-out; true when it finished in time.
bool waitFor(QNetworkReply& reply, const HttpOptions& options)
{
    // A reply that has already finished has already emitted finished, so a loop started now would
    // wait for nothing until the deadline.
    if (reply.isFinished())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // A time-out of zero or less is clamped to 1 ms, so the wait is still bounded.
    deadline.start(options.timeoutMs > 0 ? options.timeoutMs : 1);
    // Only user input is held back, so paint events and timers keep running during the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Both conditions are checked because the reply may finish in the same pass as the deadline,
    // and then it counts as arrived.
    if (timedOut && !reply.isFinished()) {
        // Aborting finishes the reply at once; its error is not reported.
        QObject::disconnect(&reply, nullptr, &loop, nullptr);
        reply.abort();
        return false;
    }
    return true;
}

}  // namespace

HttpReply httpGet(const QUrl& url, const HttpOptions& options)
{
    HttpReply result;
    if (!isHttpAddress(url)) {
        result.failure = HttpFailure::BadAddress;
        result.errorText = QStringLiteral("not an http address: ") + url.toString();
        return result;
    }
    QNetworkRequest request(url);
    // The reply is owned here and released with deleteLater on every return path.
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager().get(request));
    if (!waitFor(*reply, options)) {
        result.failure = HttpFailure::TimedOut;
        result.errorText = QStringLiteral("no reply within %1 ms").arg(options.timeoutMs);
        return result;
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without a status, no HTTP reply came; a 404 has status 404 and still counts as a reply.
    if (result.status <= 0) {
        // No HTTP reply at all: the connection failed.
        result.status = 0;
        result.failure = HttpFailure::Network;
        result.errorText = reply->errorString();
        return result;
    }
    result.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    result.body = reply->readAll();
    result.charset = charsetOf(*reply);
    return result;
}

QString failureReason(const HttpReply& reply)
{
    if (!reply.replied())
        return reply.errorText;
    // Only status 200 is success; a 204 reads "HTTP 204", with " No Content" added when the server
    // sent that phrase.
    if (reply.status == 200)
        return {};
    QString text = QStringLiteral("HTTP %1").arg(reply.status);
    if (!reply.statusText.isEmpty())
        text += u' ' + reply.statusText;
    return text;
}

QString bodyText(const HttpReply& reply)
{
    if (!reply.charset.isEmpty()) {
        // An unknown charset name gives an invalid decoder, and the body then falls back to UTF-8.
        QStringDecoder decoder(reply.charset.constData());
        if (decoder.isValid())
            return decoder.decode(reply.body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8.decode(reply.body);
}

HttpReply httpGetToFile(const QUrl& url, const QString& path, const HttpOptions& options)
{
    HttpReply result = httpGet(url, options);
    QString reason;
    // The file is written only when ok() holds, so other statuses and failures leave it untouched.
    if (result.ok() && !writeFileAtomically(path, result.body, &reason)) {
        result.failure = HttpFailure::FileWrite;
        result.errorText = path + QStringLiteral(": ") + reason;
    }
    // The body is dropped in every case, including after a failed write.
    result.body.clear();
    return result;
}

}  // namespace platform
