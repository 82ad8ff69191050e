// SPDX-License-Identifier: LicenseRef-Tavelcor
// A source and its clients over real local sockets, in one process: the
// event loop serves both ends.
#include "platform/core/link/link_client.h"
#include "platform/core/link/link_name.h"
#include "platform/core/link/link_source.h"

#include "tests/platform/core/serial/scoped_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace platform {
namespace {

// Upper bound for each QTest::qWaitFor; the waits end as soon as their condition holds.
constexpr int kWaitMs = 3000;

// Each test has a program folder of its own, so its link names are its own.
class Link : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // A client that records every text it receives and its closing.
    struct Recorder {
        // Owned by the recorder, so the client's handlers, which point back at the recorder, are
        // destroyed with it.
        std::unique_ptr<LinkClient> client;
        QStringList texts;
        bool closed = false;
    };
    std::unique_ptr<Recorder> linkTo(const QString& application, const QString& topic, const QString& item)
    {
        auto recorder = std::make_unique<Recorder>();
        recorder->client = LinkClient::open(application, topic, item);
        if (recorder->client) {
            // The Recorder is on the heap and keeps its address when the unique_ptr is returned or
            // moved into a vector, so the raw pointer stays valid inside the handlers.
            Recorder* raw = recorder.get();
            recorder->client->Change = [raw](const QString& text) { raw->texts.append(text); };
            recorder->client->Closed = [raw] { raw->closed = true; };
        }
        // If open failed, the client is null and no handler is set; tests check the client before
        // they wait on texts.
        return recorder;
    }

    QTemporaryDir home;
    // Declared after home so that home.path() is ready when the variable is set; the variable is
    // restored when the fixture ends.
    testing_support::ScopedEnv env{"TAVELCOR_HOME", home.path()};
};

TEST_F(Link, OpeningWithoutSourceFailsAtOnce)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(LinkClient::open(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7")),
              nullptr);
    // Failing without a source must not wait for a connection time-out: the test allows under 500
    // ms.
    EXPECT_LT(clock.elapsed(), 500);
}

TEST_F(Link, ClientGetsTheCurrentTextAtOnceAndEveryUpdate)
{
    // The source is named in lower case while the client below uses upper case; names match
    // without regard to case.
    LinkSource source(QStringLiteral("FALDREN"), QStringLiteral("orbela_text7"));
    // Publishing before listen stores the text, which the client then gets as soon as it links.
    source.publish(QStringLiteral("Text7"), QStringLiteral("未接続"));
    ASSERT_TRUE(source.listen());

    // The topic and item written as the main program writes them.
    auto gps = linkTo(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7"));
    ASSERT_NE(gps->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.size() == 1; }, kWaitMs));
    EXPECT_EQ(gps->texts, QStringList{QStringLiteral("未接続")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.linkCount() == 1; }, kWaitMs));

    // The repeated text is sent twice, so the count below is 1 current text plus 4 updates, 5 in
    // all; updateCount includes the first text.
    const QStringList updates{QStringLiteral("準備中"), QStringLiteral("準備中"),
                              QStringLiteral("-123.456, 234.567, 45.123, 8 , 18:05:30 ,1 ,0.9 ,M ,36.7 ,M"),
                              QStringLiteral("中断")};
    for (const QString& text : updates)
        source.publish(QStringLiteral("TEXT7"), text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.size() == 5; }, kWaitMs));
    EXPECT_EQ(gps->texts, QStringList{QStringLiteral("未接続")} + updates);
    EXPECT_EQ(gps->client->text(), QStringLiteral("中断"));
    EXPECT_EQ(gps->client->updateCount(), 5);
    EXPECT_TRUE(gps->client->isLinked());
}

TEST_F(Link, EveryLinkedClientReceivesEveryChange)
{
    LinkSource source(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"));
    source.publish(QStringLiteral("Text7"), QStringLiteral("未接続"));
    ASSERT_TRUE(source.listen());
    std::vector<std::unique_ptr<Recorder>> clients;
    for (int i = 0; i < 3; ++i) {
        // Each client spells the names in a different case from the source, and all three still
        // link.
        clients.push_back(linkTo(QStringLiteral("faldren"), QStringLiteral("ORBELA_text7"), QStringLiteral("text7")));
        ASSERT_NE(clients.back()->client, nullptr);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.linkCount() == 3; }, kWaitMs));
    source.publish(QStringLiteral("Text7"), QStringLiteral("1.000, 2.000, 3.000, 8 , 9:00:00 ,1 ,1 ,M ,0 ,M"));
    for (const auto& c : clients) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return c->texts.size() == 2; }, kWaitMs));
        // text() gives an optional; the fallback is only there to compare with.
        EXPECT_EQ(c->texts.last(), source.text(QStringLiteral("TEXT7")).value_or(QString()));
    }
}

TEST_F(Link, OtherItemsDoNotReachTheClient)
{
    LinkSource source(QStringLiteral("App"), QStringLiteral("Topic"));
    source.publish(QStringLiteral("A"), QStringLiteral("a1"));
    source.publish(QStringLiteral("B"), QStringLiteral("b1"));
    ASSERT_TRUE(source.listen());
    auto a = linkTo(QStringLiteral("App"), QStringLiteral("Topic"), QStringLiteral("A"));
    ASSERT_NE(a->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !a->texts.isEmpty(); }, kWaitMs));
    // One connection keeps its order: had "b2" been sent to the client, it
    // would have come before "a2".
    source.publish(QStringLiteral("B"), QStringLiteral("b2"));
    source.publish(QStringLiteral("A"), QStringLiteral("a2"));
    // Waiting for at least 2 rather than exactly 2 lets a wrongly delivered "b2" show up in the
    // list compared below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return a->texts.size() >= 2; }, kWaitMs));
    EXPECT_EQ(a->texts, (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
}

TEST_F(Link, AnItemNeverPublishedIsRefused)
{
    LinkSource source(QStringLiteral("App"), QStringLiteral("Topic"));
    source.publish(QStringLiteral("Known"), QStringLiteral("x"));
    ASSERT_TRUE(source.listen());
    auto other = linkTo(QStringLiteral("App"), QStringLiteral("Topic"), QStringLiteral("Unknown"));
    // open still succeeds for an unknown item; the refusal arrives later as a close, with no text
    // before it.
    ASSERT_NE(other->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return other->closed; }, kWaitMs));
    EXPECT_FALSE(other->client->isLinked());
    EXPECT_TRUE(other->texts.isEmpty());
    // The refused connection is not counted among the source's links.
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.linkCount() == 0; }, kWaitMs));
}

TEST_F(Link, ASourceOfAnyItemGivesEmptyTextForUnpublishedItems)
{
    LinkSource sheet(QStringLiteral("Excel"), QStringLiteral("境界"));
    // Without this the client of R4C24 would be refused, as an unpublished item is above.
    sheet.setServesAnyItem(true);
    ASSERT_TRUE(sheet.listen());
    auto cell = linkTo(QStringLiteral("EXCEL"), QStringLiteral("境界"), QStringLiteral("R4C24"));
    ASSERT_NE(cell->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell->texts.size() == 1; }, kWaitMs));
    // The first text for an item never published is empty rather than missing.
    EXPECT_EQ(cell->texts.front(), QString());
    // Published in lower case, the item still reaches the client linked as R4C24.
    sheet.publish(QStringLiteral("r4c24"), QStringLiteral("9999"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell->texts.size() == 2; }, kWaitMs));
    EXPECT_EQ(cell->texts.last(), QStringLiteral("9999"));
}

TEST_F(Link, TextsPublishedJustBeforeTheSourceEndsArriveBeforeTheClose)
{
    auto source = std::make_unique<LinkSource>(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"));
    source->publish(QStringLiteral("Text7"), QStringLiteral("未接続"));
    ASSERT_TRUE(source->listen());
    auto gps = linkTo(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7"));
    ASSERT_NE(gps->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return source->linkCount() == 1; }, kWaitMs));
    source->publish(QStringLiteral("Text7"), QStringLiteral("終了"));
    // The source is destroyed right after publishing, before the event loop has run; the text must
    // still be delivered ahead of the close.
    source.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->closed; }, kWaitMs));
    EXPECT_EQ(gps->texts, (QStringList{QStringLiteral("未接続"), QStringLiteral("終了")}));
    EXPECT_FALSE(gps->client->isLinked());
    // With the only source gone, opening fails at once.
    EXPECT_EQ(LinkClient::open(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7")),
              nullptr);
}

TEST_F(Link, ASecondSourceOfTheSameNameCannotServeWhileTheFirstLives)
{
    auto first = std::make_unique<LinkSource>(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"));
    ASSERT_TRUE(first->listen());
    // Same names in another case count as the same link, so this second listen is refused.
    LinkSource second(QStringLiteral("faldren"), QStringLiteral("orbela_text7"));
    EXPECT_FALSE(second.listen());
    first.reset();
    // After the first source is destroyed, the name is free for the second.
    EXPECT_TRUE(second.listen());
}

TEST_F(Link, TheNameOfACrashedSourceIsTakenOver)
{
    // A socket file that no process listens on any more.
    const QString name = linkServerName(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"));
    // Where QLocalServer puts a plain server name on Unix: the temporary folder joined with the
    // name.
    const QByteArray path = QDir(QDir::tempPath()).filePath(name).toLocal8Bit();
    struct RemoveAtEnd {
        QString name;
        // Removes the socket file even when an ASSERT below ends the test early.
        ~RemoveAtEnd() { QLocalServer::removeServer(name); }
    } removeAtEnd{name};
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zero-initialised, and the length check leaves room for one zero byte, so the copied path
    // ends with a terminator.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    // Bound but never listened on and then closed, the file is left behind as a crashed source
    // would leave it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    LinkSource source(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"));
    source.publish(QStringLiteral("Text7"), QStringLiteral("未接続"));
    // listen must succeed over the leftover file, and the client below must then reach this
    // source.
    ASSERT_TRUE(source.listen());
    auto gps = linkTo(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7"));
    ASSERT_NE(gps->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.size() == 1; }, kWaitMs));
}

TEST_F(Link, ProgramsOfAnotherFolderDoNotMeet)
{
    LinkSource source(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"));
    source.publish(QStringLiteral("Text7"), QStringLiteral("未接続"));
    ASSERT_TRUE(source.listen());
    QTemporaryDir elsewhere;
    // The program folder changes for the rest of this test, so the server name differs and no
    // source is found under it.
    testing_support::ScopedEnv other("TAVELCOR_HOME", elsewhere.path());
    EXPECT_EQ(LinkClient::open(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7")),
              nullptr);
}

TEST_F(Link, AChangeHandlerMayEndItsOwnLink)
{
    LinkSource source(QStringLiteral("App"), QStringLiteral("Topic"));
    source.publish(QStringLiteral("Item"), QStringLiteral("one"));
    ASSERT_TRUE(source.listen());
    std::unique_ptr<LinkClient> client = LinkClient::open(QStringLiteral("App"), QStringLiteral("Topic"),
                                                          QStringLiteral("Item"));
    ASSERT_NE(client, nullptr);
    int changes = 0;
    // Destroying the client from inside its own change handler; whichever text arrives first ends
    // the link.
    client->Change = [&](const QString&) {
        ++changes;
        client.reset();
    };
    source.publish(QStringLiteral("Item"), QStringLiteral("two"));
    // The handler ran and ended the link once the unique_ptr is null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return client == nullptr; }, kWaitMs));
    source.publish(QStringLiteral("Item"), QStringLiteral("three"));
    // Events run until the source has seen the link end: a change that still
    // reached the ended link would have been counted by then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.linkCount() == 0; }, kWaitMs));
    // Only the one text that ended the link was counted; "three" reached no handler.
    EXPECT_EQ(changes, 1);
}

// Clients that link and close at once (a program probing whether the
// source runs): the source answers each into a socket whose peer is gone,
// which reports the end from inside the answer; the source goes on serving
// the clients that stay, and publishing to links that broke meanwhile does
// no harm. Under the address sanitizer a connection freed while it was being
// answered is an error.
TEST_F(Link, ProbesThatCloseAtOnceLeaveTheSourceServing)
{
    LinkSource source(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"));
    source.publish(QStringLiteral("Text7"), QStringLiteral("未接続"));
    ASSERT_TRUE(source.listen());
    auto stays = linkTo(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7"));
    ASSERT_NE(stays->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.linkCount() == 1; }, kWaitMs));
    // 20 probes open and close at once; publishing on every even round gives 10 updates, the last
    // "準備中18", and the varying waits of 0 or 5 ms change when each probe's end is noticed.
    for (int i = 0; i < 20; ++i) {
        auto probe = LinkClient::open(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"),
                                      QStringLiteral("Text7"));
        ASSERT_NE(probe, nullptr);
        probe.reset();
        if (i % 2 == 0)
            source.publish(QStringLiteral("Text7"), QStringLiteral("準備中%1").arg(i));
        QTest::qWait(i % 3 == 0 ? 0 : 5);
    }
    auto later = linkTo(QStringLiteral("FALDREN"), QStringLiteral("ORBELA_TEXT7"), QStringLiteral("Text7"));
    ASSERT_NE(later->client, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return later->texts.size() == 1; }, kWaitMs));
    // A client that links later gets the latest published text as its first.
    EXPECT_EQ(later->texts.value(0), QStringLiteral("準備中18"));
    // The probes are no longer counted: only stays and later remain.
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.linkCount() == 2; }, kWaitMs)) << source.linkCount();
    source.publish(QStringLiteral("Text7"), QStringLiteral("中断"));
    // The first text, the 10 updates during the probes and this final one make 12.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stays->texts.size() == 12; }, kWaitMs));
    EXPECT_EQ(stays->texts.last(), QStringLiteral("中断"));
    EXPECT_FALSE(stays->closed);
}

}  // namespace
}  // namespace platform
