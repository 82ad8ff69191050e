// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/workbook/workbook_peer.h"

#include "platform/core/link/frames.h"
#include "platform/core/link/link_name.h"
#include "platform/core/link/link_source.h"
#include "platform/core/system/local_server.h"
#include "platform/core/workbook/workbook.h"
#include "platform/core/workbook/workbook_messages.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <map>
#include <mutex>

namespace platform {

namespace wm = workbook_messages;

namespace {

// One attached program.
struct Connection {
    // The Connection owns the socket outright; accept() detaches it from the server, so erasing
    // the Connection is what deletes it.
    std::unique_ptr<QLocalSocket> socket;
    // Holds received bytes until a whole frame is in; received() drains it with next() and leaves
    // any partial frame for the next read.
    FrameReader reader;
};

}  // namespace

// The fields up to visible are shared with callers on any thread and touched only under lock; the
// rest belong to the peer thread and are touched only through inThread or from slots whose
// receiver is context.
struct WorkbookPeer::Impl {
    // What any thread may set or read, under the lock.
    mutable std::mutex lock;
    QStringList workbooks;
    int active = -1;
    QStringList sheets;
    // Keyed by linkKey of the name, the same key runMacro looks the name up by.
    std::map<QString, MacroHandler> macros;                  // by name key
    // Both levels are keyed by linkKey; setCell writes it, while serveSheet and readCell read it.
    std::map<QString, std::map<QString, QString>> cells;     // sheet key -> cell key -> text
    // Keeps the spelling first passed to setCell (emplace does not overwrite it); listen() serves
    // the sheet under that spelling.
    std::map<QString, QString> sheetNames;                   // sheet key -> name as given
    std::vector<MacroCall> calls;
    bool visible = false;

    // Lives on the peer's thread.
    QThread thread;
    std::unique_ptr<QObject> context;
    std::unique_ptr<QLocalServer> server;
    std::vector<std::unique_ptr<Connection>> connections;
    std::map<QString, std::unique_ptr<LinkSource>> sources;  // by sheet key
    // Set when a sheet's LinkSource fails to listen; listen() reports it, and nothing clears it.
    bool failed = false;

    void inThread(const std::function<void()>& work);
    bool listen();
    void stop();
    void serveSheet(const QString& sheet);
    void accept();
    void received(Connection* connection);
    QByteArray answer(const QByteArray& request);
    QByteArray runMacro(QDataStream& in);
    QByteArray readCell(QDataStream& in);
};

namespace {

QByteArray okReply()
{
    PayloadWriter out;
    out.stream() << quint8(wm::Ok);
    return out.bytes();
}

QByteArray failedReply(const QString& why)
{
    PayloadWriter out;
    out.stream() << quint8(wm::Failed) << why;
    return out.bytes();
}

}  // namespace

// Runs `work` on the peer's thread and waits for it.
void WorkbookPeer::Impl::inThread(const std::function<void()>& work)
{
    // Before start(), or once the thread has ended, the work is dropped; the setters have then
    // only updated the shared state, which listen() picks up later.
    if (!thread.isRunning() || !context)
        return;
    // A blocking queued call made from the peer thread itself would wait on its own event loop, so
    // work from that thread (a macro handler calling a setter) runs directly.
    if (QThread::currentThread() == &thread)
        work();
    else
        QMetaObject::invokeMethod(context.get(), work, Qt::BlockingQueuedConnection);
}

bool WorkbookPeer::Impl::listen()
{
    server = std::make_unique<QLocalServer>();
    // On failure the server is dropped, so a later start() reports false through server being
    // null.
    if (!listenTakingOverLeftover(*server, workbookServerName())) {
        server.reset();
        return false;
    }
    // The slot runs on the peer thread because context lives there.
    QObject::connect(server.get(), &QLocalServer::newConnection, context.get(), [this] { accept(); });
    QStringList toServe;
    {
        // The sheet list is copied under the lock and served outside it, since serveSheet takes
        // the same non-recursive mutex.
        std::lock_guard guard(lock);
        toServe = sheets;
        // Adds the sheets known only from setCell; a sheet in both lists is served once, through
        // serveSheet's key check.
        for (const auto& sheet : sheetNames)
            toServe.append(sheet.second);
    }
    for (const QString& sheet : toServe)
        serveSheet(sheet);
    // True only when the server listens and no sheet's source has failed, including failures from
    // serveSheet calls made before start().
    return !failed;
}

void WorkbookPeer::Impl::stop()
{
    for (auto& connection : connections) {
        // Disconnected first, so aborting does not queue an erase on connections that are being
        // cleared here.
        QObject::disconnect(connection->socket.get(), nullptr, context.get(), nullptr);
        connection->socket->abort();
    }
    connections.clear();
    sources.clear();
    server.reset();
}

void WorkbookPeer::Impl::serveSheet(const QString& sheet)
{
    const QString key = linkKey(sheet);
    // Each sheet key gets one source; repeated setWorksheets or setCell calls reuse it.
    if (sources.count(key) > 0)
        return;
    auto source = std::make_unique<LinkSource>(kWorkbookApplication.toString(), sheet);
    source->setServesAnyItem(true);
    {
        std::lock_guard guard(lock);
        // The cells set so far are published before the source listens, so the first links already
        // see them; cells[key] adds an empty map for a sheet that has none yet.
        for (const auto& cell : cells[key])
            source->publish(cell.first, cell.second);
    }
    if (!source->listen())
        failed = true;
    // The source is kept even when its listen failed, so setCell can still publish into it and
    // serveSheet does not try that sheet again.
    sources[key] = std::move(source);
}

void WorkbookPeer::Impl::accept()
{
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        // Without this, destroying the server would delete a socket still owned by its Connection.
        socket->setParent(nullptr);
        auto connection = std::make_unique<Connection>();
        connection->socket.reset(socket);
        Connection* raw = connection.get();
        QObject::connect(socket, &QLocalSocket::readyRead, context.get(), [this, raw] { received(raw); });
        QObject::connect(socket, &QLocalSocket::disconnected, context.get(), [this, raw] {
            // The erase is queued instead of done in the slot, because it deletes the very socket
            // that is emitting disconnected.
            QMetaObject::invokeMethod(
                context.get(),
                [this, raw] {
                    std::erase_if(connections, [raw](const auto& c) { return c.get() == raw; });
                },
                Qt::QueuedConnection);
        });
        connections.push_back(std::move(connection));
        // Bytes that arrived before readyRead was connected raise no new signal, so they are read
        // at once.
        if (socket->bytesAvailable() > 0)
            received(raw);
    }
}

void WorkbookPeer::Impl::received(Connection* connection)
{
    connection->reader.append(connection->socket->readAll());
    // One read may hold several frames, or only part of one; each complete request is answered in
    // order before the next read.
    while (std::optional<QByteArray> request = connection->reader.next()) {
        connection->socket->write(frame(answer(*request)));
        connection->socket->flush();
    }
}

QByteArray WorkbookPeer::Impl::answer(const QByteArray& request)
{
    QDataStream in(request);
    in.setVersion(kFrameStreamVersion);
    // An empty request leaves kind 0, which falls to the default and gets the unknown-request
    // reply.
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case wm::Workbooks: {
        std::lock_guard guard(lock);
        PayloadWriter out;
        out.stream() << quint8(wm::Ok) << workbooks << qint32(active);
        return out.bytes();
    }
    case wm::Worksheets: {
        std::lock_guard guard(lock);
        // Any active outside 0..size-1 counts as none open, e.g. active 2 with two workbooks.
        if (active < 0 || active >= workbooks.size())
            return failedReply(QStringLiteral("no workbook is open"));
        PayloadWriter out;
        out.stream() << quint8(wm::Ok) << sheets;
        return out.bytes();
    }
    case wm::SetVisible: {
        // A missing value leaves show false.
        bool show = false;
        in >> show;
        std::lock_guard guard(lock);
        visible = show;
        return okReply();
    }
    case wm::Run: return runMacro(in);
    case wm::Cell: return readCell(in);
    default: return failedReply(QStringLiteral("unknown request"));
    }
}

QByteArray WorkbookPeer::Impl::runMacro(QDataStream& in)
{
    QString name;
    QVariantList arguments;
    in >> name >> arguments;
    // Checked before recording, so malformed calls do not appear in calls().
    if (in.status() != QDataStream::Ok)
        return failedReply(QStringLiteral("malformed macro call"));
    MacroHandler handler;
    {
        std::lock_guard guard(lock);
        // Recorded before the workbook and macro checks, so calls() also lists runs refused for
        // those reasons.
        calls.push_back(MacroCall{name, arguments});
        if (active < 0 || active >= workbooks.size())
            return failedReply(QStringLiteral("no workbook is open"));
        const auto found = macros.find(linkKey(name));
        if (found == macros.end())
            return failedReply(QStringLiteral("the macro %1 cannot be found").arg(name));
        // The handler is copied out and called after the lock is released, so it may call the
        // peer's setters or calls() without deadlocking.
        handler = found->second;
    }
    // A macro defined without a handler gets a default MacroReply: ok with an empty QVariant.
    const MacroReply reply = handler ? handler(arguments) : MacroReply{};
    if (!reply.ok)
        return failedReply(reply.error.isEmpty() ? QStringLiteral("the macro failed") : reply.error);
    PayloadWriter out;
    out.stream() << quint8(wm::Ok) << reply.value;
    return out.bytes();
}

QByteArray WorkbookPeer::Impl::readCell(QDataStream& in)
{
    QString sheet;
    QString cell;
    in >> sheet >> cell;
    std::lock_guard guard(lock);
    const QString sheetKey = linkKey(sheet);
    // A sheet is known when setCell named it or the active workbook's sheet list holds it,
    // compared by linkKey.
    const bool known = sheetNames.count(sheetKey) > 0
                       || std::any_of(sheets.begin(), sheets.end(),
                                      [&](const QString& s) { return linkKey(s) == sheetKey; });
    if (!known)
        return failedReply(QStringLiteral("the sheet %1 does not exist").arg(sheet));
    const auto& sheetCells = cells[sheetKey];
    const auto found = sheetCells.find(linkKey(cell));
    PayloadWriter out;
    // A cell never set in a known sheet reads as an empty string with Ok, not as a failure.
    out.stream() << quint8(wm::Ok) << (found == sheetCells.end() ? QString() : found->second);
    return out.bytes();
}

WorkbookPeer::WorkbookPeer() : d(std::make_unique<Impl>()) {}

WorkbookPeer::~WorkbookPeer()
{
    if (d->thread.isRunning()) {
        // The sockets, server and sources belong to the peer thread, so they are torn down there
        // before its event loop is quit and joined.
        d->inThread([this] { d->stop(); });
        d->thread.quit();
        d->thread.wait();
    }
    // The thread has ended: its objects take no more events.
    d->context.reset();
}

bool WorkbookPeer::start()
{
    if (d->thread.isRunning())
        return d->server != nullptr;
    d->context = std::make_unique<QObject>();
    // Moved before the thread starts, so queued calls to context run on the peer thread from the
    // first one on.
    d->context->moveToThread(&d->thread);
    d->thread.start();
    bool listening = false;
    // Blocks until listen() has finished on the peer thread.
    d->inThread([this, &listening] { listening = d->listen(); });
    return listening;
}

void WorkbookPeer::setWorkbooks(const QStringList& names, int active)
{
    std::lock_guard guard(d->lock);
    d->workbooks = names;
    // Stored as given; Worksheets and Run treat an out-of-range index as no workbook open.
    d->active = active;
}

void WorkbookPeer::setWorksheets(const QStringList& names)
{
    {
        std::lock_guard guard(d->lock);
        d->sheets = names;
    }
    // The names are copied into the work, and serving runs after the lock is released, since
    // serveSheet locks too.
    d->inThread([this, names] {
        for (const QString& sheet : names)
            d->serveSheet(sheet);
    });
}

void WorkbookPeer::setMacro(const QString& name, MacroHandler handler)
{
    std::lock_guard guard(d->lock);
    d->macros[linkKey(name)] = std::move(handler);
}

void WorkbookPeer::setCell(const QString& sheet, const QString& cell, const QString& text)
{
    {
        std::lock_guard guard(d->lock);
        d->sheetNames.emplace(linkKey(sheet), sheet);
        d->cells[linkKey(sheet)][linkKey(cell)] = text;
    }
    d->inThread([this, sheet, cell, text] {
        d->serveSheet(sheet);
        // serveSheet has just put a source under this key, so the lookup finds one; publishing
        // reaches the linked fields from the peer thread.
        d->sources[linkKey(sheet)]->publish(cell, text);
    });
}

std::vector<MacroCall> WorkbookPeer::calls() const
{
    std::lock_guard guard(d->lock);
    return d->calls;
}

bool WorkbookPeer::isVisible() const
{
    std::lock_guard guard(d->lock);
    return d->visible;
}

}  // namespace platform
