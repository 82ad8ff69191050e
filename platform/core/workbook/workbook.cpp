// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/workbook/workbook.h"

#include "platform/core/link/frames.h"
#include "platform/core/system/local_server.h"
#include "platform/core/workbook/workbook_messages.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace platform {

namespace wm = workbook_messages;

QString workbookServerName()
{
    return QStringLiteral("tavelcor-workbook-") + userFolderKey();
}

struct Workbook::Impl {
    // The open workbooks and the index of the active one (-1: none).
    struct WorkbookList {
        QStringList names;
        qint32 active = -1;
    };

    // The reply payload after its status byte, or nullopt (error set).
    std::optional<QByteArray> request(const QByteArray& payload, int timeoutMs);
    // The peer's list of open workbooks, or nullopt (error set).
    std::optional<WorkbookList> workbooks();
    // Records the reason and drops the connection, so isAttached() turns false and every later
    // request fails at once with "not attached", which then replaces this reason in error.
    void detach(const QString& why);

    QLocalSocket socket;
    FrameReader reader;
    QString error;
    int requestMs = 5000;
    int runMs = 60000;
};

void Workbook::Impl::detach(const QString& why)
{
    error = why;
    socket.abort();
}

// Sends one framed payload and blocks until the frame reader gives a whole reply frame; timeoutMs
// bounds the whole exchange, not each wait.
std::optional<QByteArray> Workbook::Impl::request(const QByteArray& payload, int timeoutMs)
{
    if (socket.state() != QLocalSocket::ConnectedState) {
        error = QStringLiteral("the spreadsheet program is not attached");
        return std::nullopt;
    }
    socket.write(frame(payload));
    socket.flush();
    const QDeadlineTimer deadline(timeoutMs);
    // A frame already buffered from earlier data is taken without waiting on the socket.
    std::optional<QByteArray> reply = reader.next();
    while (!reply) {
        if (reader.failed()) {
            detach(QStringLiteral("the spreadsheet program sent a message that is not understood"));
            return std::nullopt;
        }
        // The deadline is set once before the loop, so waits for later parts of a frame share one
        // budget: with 5000 ms and a first part after 3000 ms, the next wait gets about 2000 ms.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            // A socket still connected means the time ran out; otherwise the peer closed the
            // connection.
            detach(socket.state() == QLocalSocket::ConnectedState
                       ? QStringLiteral("the spreadsheet program did not answer in time")
                       : QStringLiteral("the spreadsheet program went away"));
            return std::nullopt;
        }
        reader.append(socket.readAll());
        reply = reader.next();
    }
    // The first byte of a reply is its status; an empty frame has none. The socket stays attached
    // here and in the failed-status case below.
    if (reply->isEmpty()) {
        error = QStringLiteral("empty answer");
        return std::nullopt;
    }
    // On any status other than Ok, the rest of the reply is read as a QString reason; an empty or
    // unreadable reason gives the general message.
    if (static_cast<quint8>(reply->at(0)) != wm::Ok) {
        QDataStream in(reply->sliced(1));
        in.setVersion(kFrameStreamVersion);
        QString why;
        in >> why;
        error = why.isEmpty() ? QStringLiteral("the request failed") : why;
        return std::nullopt;
    }
    error.clear();
    return reply->sliced(1);
}

namespace {

// Reads the values of a reply; false when it does not hold them.
template <class... T>
bool readReply(const QByteArray& reply, QString& error, T&... values)
{
    // The values are read in the order given. A reply too short for them, or holding the wrong
    // types, sets the stream status. Bytes after the last value are not looked at.
    QDataStream in(reply);
    in.setVersion(kFrameStreamVersion);
    (in >> ... >> values);
    if (in.status() != QDataStream::Ok) {
        error = QStringLiteral("the answer is not understood");
        return false;
    }
    return true;
}

}  // namespace

// One Workbooks request returns both the names and the active index. workbookNames() and
// activeWorkbook() each send their own request.
std::optional<Workbook::Impl::WorkbookList> Workbook::Impl::workbooks()
{
    PayloadWriter out;
    out.stream() << quint8(wm::Workbooks);
    const auto reply = request(out.bytes(), requestMs);
    WorkbookList list;
    if (!reply || !readReply(*reply, error, list.names, list.active))
        return std::nullopt;
    return list;
}

Workbook::Workbook() : d(std::make_unique<Impl>()) {}

Workbook::~Workbook()
{
    // abort() closes the connection at once, without waiting for unsent bytes; the peer keeps
    // running.
    d->socket.abort();
}

// connectToServer() may already have connected; only otherwise does this wait. On failure the
// reason is lost with the discarded object.
std::unique_ptr<Workbook> Workbook::attach(int timeoutMs)
{
    std::unique_ptr<Workbook> workbook(new Workbook());
    workbook->d->socket.connectToServer(workbookServerName());
    if (workbook->d->socket.state() != QLocalSocket::ConnectedState
        && !workbook->d->socket.waitForConnected(timeoutMs))
        return nullptr;
    return workbook;
}

void Workbook::setTimeouts(int requestMs, int runMs)
{
    d->requestMs = requestMs;
    d->runMs = runMs;
}

std::optional<QStringList> Workbook::workbookNames()
{
    std::optional<Impl::WorkbookList> list = d->workbooks();
    if (!list)
        return std::nullopt;
    return std::move(list->names);
}

std::optional<QString> Workbook::activeWorkbook()
{
    const std::optional<Impl::WorkbookList> list = d->workbooks();
    if (!list)
        return std::nullopt;
    // An index of -1, or one beyond the list, means no active workbook. The request itself
    // succeeded, so error is set here.
    if (list->active < 0 || list->active >= list->names.size()) {
        d->error = QStringLiteral("no workbook is open");
        return std::nullopt;
    }
    return list->names[list->active];
}

std::optional<QStringList> Workbook::worksheetNames()
{
    PayloadWriter out;
    out.stream() << quint8(wm::Worksheets);
    const auto reply = d->request(out.bytes(), d->requestMs);
    QStringList names;
    if (!reply || !readReply(*reply, d->error, names))
        return std::nullopt;
    return names;
}

bool Workbook::setVisible(bool visible)
{
    PayloadWriter out;
    out.stream() << quint8(wm::SetVisible) << visible;
    // True only when the peer answered Ok; the rest of the reply is not read.
    return d->request(out.bytes(), d->requestMs).has_value();
}

MacroOutcome Workbook::run(const QString& name, const QVariantList& arguments)
{
    PayloadWriter out;
    out.stream() << quint8(wm::Run) << name << arguments;
    MacroOutcome outcome;
    // A macro run waits runMs instead of requestMs. On success outcome.error stays empty and value
    // holds the single QVariant read.
    const auto reply = d->request(out.bytes(), d->runMs);
    if (reply && readReply(*reply, d->error, outcome.value))
        outcome.ok = true;
    else
        outcome.error = d->error;
    return outcome;
}

std::optional<QString> Workbook::cellText(const QString& sheet, const QString& cell)
{
    PayloadWriter out;
    out.stream() << quint8(wm::Cell) << sheet << cell;
    const auto reply = d->request(out.bytes(), d->requestMs);
    QString text;
    if (!reply || !readReply(*reply, d->error, text))
        return std::nullopt;
    return text;
}

const QString& Workbook::errorString() const
{
    return d->error;
}

bool Workbook::isAttached() const
{
    return d->socket.state() == QLocalSocket::ConnectedState;
}

// The cell link does not use a Workbook's socket; it is opened through LinkClient under the
// application name "Excel".
std::unique_ptr<LinkClient> linkCell(const QString& sheet, const QString& cell, int timeoutMs)
{
    return LinkClient::open(kWorkbookApplication.toString(), sheet, cell, timeoutMs);
}

}  // namespace platform
