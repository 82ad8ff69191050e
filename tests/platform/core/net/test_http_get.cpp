// SPDX-License-Identifier: LicenseRef-Tavelcor
// httpGet and httpGetToFile against a local server: replies of any status
// with their bodies and charsets, refused connections, the time-out, and the
// file written only for a 200 reply.
#include "tests/support/local_http_server.h"

#include "platform/core/net/http_get.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using platform::HttpFailure;
using testing_support::LocalHttpServer;

QUrl at(const LocalHttpServer& server, const char* target)
{
    // base() holds the server's scheme, host and port; target is appended as given.
    return QUrl(server.base() + QString::fromLatin1(target));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker instead of an empty array, so a missing file
    // never matches an expected body.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(HttpGet, ReturnsStatusBodyAndTheTargetAsSent)
{
    LocalHttpServer server([](const QByteArray&) { return LocalHttpServer::Reply{200, "hello"}; });
    ASSERT_TRUE(server.isListening());
    const platform::HttpReply reply = platform::httpGet(at(server, "/a/b.php?x=1&y=%E6%9D%B1"));
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "hello");
    ASSERT_EQ(server.targets().size(), 1);
    // The query with its percent escapes reaches the server byte for byte, neither decoded nor
    // escaped again.
    EXPECT_EQ(server.targets()[0], "/a/b.php?x=1&y=%E6%9D%B1");
}

TEST(HttpGet, AnErrorStatusIsAReplyWithItsBodyNotAFailure)
{
    LocalHttpServer server([](const QByteArray&) { return LocalHttpServer::Reply{404, "<h1>404</h1>"}; });
    const platform::HttpReply reply = platform::httpGet(at(server, "/missing"));
    EXPECT_TRUE(reply.replied());
    // replied() tells that a status came back; ok() is false for 404, and the body is kept.
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body, "<h1>404</h1>");
}

TEST(HttpGet, AStoppedServerIsANetworkFailure)
{
    LocalHttpServer server;
    // The address is taken while the server runs; after stop nothing listens at it, so the request
    // is refused.
    const QUrl url = at(server, "/x");
    server.stop();
    const platform::HttpReply reply = platform::httpGet(url);
    EXPECT_EQ(reply.failure, HttpFailure::Network);
    // With no reply, status stays 0 and the reason is held in errorText.
    EXPECT_EQ(reply.status, 0);
    EXPECT_FALSE(reply.errorText.isEmpty());
}

TEST(HttpGet, AServerThatNeverAnswersEndsAtTheTimeOut)
{
    LocalHttpServer server([](const QByteArray&) {
        LocalHttpServer::Reply reply;
        reply.hold = true;
        return reply;
    });
    QElapsedTimer clock;
    clock.start();
    // The option sets a 300 ms time-out; the lower bound of 250 leaves slack for timer precision.
    const platform::HttpReply reply = platform::httpGet(at(server, "/slow"), {300});
    EXPECT_EQ(reply.failure, HttpFailure::TimedOut);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 10000);
    // The server received the request, so the time-out covers waiting for the reply and not the
    // connection.
    EXPECT_EQ(server.targets().size(), 1);
}

TEST(HttpGet, AnAddressThatIsNotHttpSendsNothing)
{
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http://"}) {
        const platform::HttpReply reply = platform::httpGet(QUrl(QString::fromLatin1(address)));
        // Each of these addresses fails before any connection: another scheme, no address, or no
        // host.
        EXPECT_EQ(reply.failure, HttpFailure::BadAddress) << address;
    }
}

// Timers go on while the call waits: the windows keep painting.
TEST(HttpGet, TimersRunWhileWaiting)
{
    LocalHttpServer server([](const QByteArray&) {
        LocalHttpServer::Reply reply;
        reply.hold = true;
        return reply;
    });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // Every 20 ms over a 400 ms wait would give about 20 ticks; at least 3 is asked for, which
    // shows the event loop runs while the call waits.
    timer.start(20);
    platform::httpGet(at(server, "/slow"), {400});
    EXPECT_GE(ticks, 3);
}

// The words a message gives for a request that brought nothing usable:
// the server's status with its reason phrase, or the system's reason.
TEST(FailureReason, NamesTheStatusOrTheSystemsReason)
{
    LocalHttpServer server;
    const struct {
        const char* name;
        LocalHttpServer::Reply reply;
        // An empty reason marks the ok case, where failureReason gives nothing.
        QString reason;  // "" : a reason of the system's, not empty
    } cases[] = {
        {"ok", {200, "tile"}, QString()},
        {"unavailable", {503, "busy"}, QStringLiteral("HTTP 503 Service Unavailable")},
        {"not found", {404, "none"}, QStringLiteral("HTTP 404 Not Found")},
        {"closed", {200, "", "", false, true}, QStringLiteral("closed")},
        {"no answer", {200, "", "", true}, QStringLiteral("no reply within 300 ms")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setHandler([&c](const QByteArray&) { return c.reply; });
        const platform::HttpReply reply = platform::httpGet(at(server, "/t"), {300});
        // The system words a closed connection in its own way, so only the word "closed" is looked
        // for.
        if (QByteArrayView(c.name) == "closed")
            EXPECT_TRUE(platform::failureReason(reply).contains(c.reason, Qt::CaseInsensitive))
                << platform::failureReason(reply).toStdString();
        else
            EXPECT_EQ(platform::failureReason(reply), c.reason);
    }
    const QUrl url = at(server, "/x");
    server.stop();
    // A stopped server gives a reason containing "refused".
    EXPECT_TRUE(platform::failureReason(platform::httpGet(url)).contains(QStringLiteral("refused")));
}

// A body that cannot be written names the file and the system's reason.
TEST(FailureReason, AFileThatCannotBeWrittenIsNamedWithTheReason)
{
    LocalHttpServer server([](const QByteArray&) { return LocalHttpServer::Reply{200, "tile"}; });
    QTemporaryDir dir;
    // The folder missing does not exist, so the file cannot be created.
    const QString path = dir.path() + QStringLiteral("/missing/t.png");
    const platform::HttpReply reply = platform::httpGetToFile(at(server, "/t"), path);
    EXPECT_EQ(reply.failure, HttpFailure::FileWrite);
    EXPECT_TRUE(platform::failureReason(reply).startsWith(path + QStringLiteral(": ")))
        << platform::failureReason(reply).toStdString();
    // Something beyond the path and ": " follows: the system's reason.
    EXPECT_GT(platform::failureReason(reply).size(), path.size() + 2);
}

struct TextCase {
    const char* name;
    QByteArray contentType;
    QByteArray body;
    QString text;
};

TEST(BodyText, DecodesByTheCharsetOfTheReplyElseUtf8)
{
    // The charset comes from the Content-Type, with or without quotes; with none or an unknown one
    // the body is read as UTF-8, and a leading UTF-8 byte order mark is dropped.
    const TextCase cases[] = {
        {"utf-8 named", "text/xml; charset=UTF-8", "\xE6\x9D\xB1", QStringLiteral("東")},
        {"quoted windows-31j", "text/plain; charset=\"Shift_JIS\"", "\x93\x8C", QStringLiteral("東")},
        {"none: utf-8", "application/json", "\xE6\x9D\xB1", QStringLiteral("東")},
        {"utf-8 byte order mark dropped", "text/plain", "\xEF\xBB\xBF" "a", QStringLiteral("a")},
        {"unknown charset: utf-8", "text/plain; charset=x-none", "ok", QStringLiteral("ok")},
    };
    for (const TextCase& c : cases) {
        // A server for each case, capturing the case by reference; it lives only through its
        // iteration.
        LocalHttpServer server([&c](const QByteArray&) {
            LocalHttpServer::Reply reply;
            reply.body = c.body;
            reply.contentType = c.contentType;
            return reply;
        });
        EXPECT_EQ(platform::bodyText(platform::httpGet(at(server, "/t"))), c.text) << c.name;
    }
}

TEST(HttpGetToFile, WritesTheBodyOnlyForA200Reply)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tile.png"));
    int status = 200;
    // The status is captured by reference so the next request can get a different reply.
    LocalHttpServer server([&status](const QByteArray&) { return LocalHttpServer::Reply{status, "PNGDATA"}; });

    platform::HttpReply reply = platform::httpGetToFile(at(server, "/t.png"), path);
    EXPECT_TRUE(reply.ok());
    // The body goes to the file, not into the reply.
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_EQ(readFile(path), "PNGDATA");

    status = 404;
    reply = platform::httpGetToFile(at(server, "/t.png"), path);
    EXPECT_EQ(reply.status, 404);
    // The 404 reply leaves the file from the earlier 200 reply unchanged.
    EXPECT_EQ(readFile(path), "PNGDATA") << "an error page never replaces the file";
}

TEST(HttpGetToFile, AFileThatCannotBeWrittenIsAFailure)
{
    LocalHttpServer server([](const QByteArray&) { return LocalHttpServer::Reply{200, "x"}; });
    const platform::HttpReply reply =
        platform::httpGetToFile(at(server, "/t.png"), QStringLiteral("/nonexistent-folder-b2/t.png"));
    EXPECT_EQ(reply.failure, HttpFailure::FileWrite);
    // The server did answer 200; the failure is only the local write.
    EXPECT_EQ(reply.status, 200);
}

}  // namespace
