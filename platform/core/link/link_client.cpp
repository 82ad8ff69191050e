// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/link/link_client.h"

#include "platform/core/link/frames.h"
#include "platform/core/link/link_messages.h"
#include "platform/core/link/link_name.h"

#include <QLocalSocket>
#include <QObject>

namespace platform {

struct LinkClient::Impl {
    explicit Impl(LinkClient& client) : owner(client) {}

    void received();
    void ended();
    // False when the handler destroyed the client.
    bool deliver(const QString& newText);

    LinkClient& owner;
    QObject context;  // receiver of the socket's signals
    QLocalSocket socket;
    FrameReader reader;
    QString item;
    QString text;
    int updates = 0;
    bool linked = true;
    // The destructor destroys Impl and this flag with it, so a weak pointer taken before a handler
    // call expires when the handler destroyed the client.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

bool LinkClient::Impl::deliver(const QString& newText)
{
    text = newText;
    ++updates;
    if (!owner.Change)
        return true;
    // The weak pointer and the handler copy are taken before the call, because the handler may
    // destroy the client; after that no member may be touched, and the false return tells the
    // caller so.
    const std::weak_ptr<bool> stillAlive = alive;
    const auto handler = owner.Change;
    handler(newText);
    return !stillAlive.expired();
}

void LinkClient::Impl::received()
{
    reader.append(socket.readAll());
    // Each frame is one message: a kind byte and an item name, then a text for Data; unreadable
    // messages and those for another item (compared case aside) are skipped.
    while (std::optional<QByteArray> payload = reader.next()) {
        QDataStream in(*payload);
        in.setVersion(kFrameStreamVersion);
        quint8 kind = 0;
        QString name;
        in >> kind >> name;
        if (in.status() != QDataStream::Ok || !sameLinkName(name, item))
            continue;
        if (kind == link_messages::Refused) {
            // A refusal ends the link at once, and any frames still buffered are left unread.
            ended();
            return;
        }
        if (kind != link_messages::Data)
            continue;
        QString newText;
        in >> newText;
        // The loop returns as soon as deliver reports the client destroyed, so the freed reader is
        // never read again.
        if (in.status() == QDataStream::Ok && !deliver(newText))
            return;
    }
    // An oversized announced length means the peer does not speak the protocol, so the link ends.
    if (reader.failed())
        ended();
}

void LinkClient::Impl::ended()
{
    // Closed is raised at most once, whether the end comes from a refusal, a bad frame or the
    // disconnected signal.
    if (!linked)
        return;
    linked = false;
    // The signals are detached before the abort, so no further readyRead or disconnected reaches
    // this Impl.
    QObject::disconnect(&socket, nullptr, &context, nullptr);
    socket.abort();
    if (owner.Closed) {
        // The handler is copied because it may destroy the client, and with it the handler itself.
        const auto handler = owner.Closed;
        handler();
    }
}

LinkClient::LinkClient() : d(std::make_unique<Impl>(*this)) {}

LinkClient::~LinkClient()
{
    *d->alive = false;
    // The signals are detached before the abort so that they cannot call back into the Impl being
    // destroyed.
    QObject::disconnect(&d->socket, nullptr, &d->context, nullptr);
    d->socket.abort();
}

std::unique_ptr<LinkClient> LinkClient::open(const QString& application, const QString& topic,
                                             const QString& item, int timeoutMs)
{
    std::unique_ptr<LinkClient> client(new LinkClient());
    Impl& d = *client->d;
    d.item = item;
    d.socket.connectToServer(linkServerName(application, topic));
    // connectToServer may already have connected; otherwise the wait is bounded by timeoutMs, and
    // on failure the half-built client is dropped.
    if (d.socket.state() != QLocalSocket::ConnectedState && !d.socket.waitForConnected(timeoutMs))
        return nullptr;
    // The lambdas capture the Impl by reference; their receiver, context, is a member of that
    // Impl, so the connections end with it.
    QObject::connect(&d.socket, &QLocalSocket::readyRead, &d.context, [&d] { d.received(); });
    QObject::connect(&d.socket, &QLocalSocket::disconnected, &d.context, [&d] {
        // Texts that came just before the end are still delivered.
        const std::weak_ptr<bool> stillAlive = d.alive;
        if (d.socket.bytesAvailable() > 0)
            d.received();
        if (!stillAlive.expired())
            d.ended();
    });
    PayloadWriter out;
    // The Advise message names the item; the source answers with Data carrying the current text,
    // or with Refused.
    out.stream() << quint8(link_messages::Advise) << item;
    d.socket.write(frame(out.bytes()));
    d.socket.flush();
    return client;
}

const QString& LinkClient::text() const
{
    return d->text;
}

int LinkClient::updateCount() const
{
    return d->updates;
}

bool LinkClient::isLinked() const
{
    return d->linked;
}

const QString& LinkClient::item() const
{
    return d->item;
}

}  // namespace platform
