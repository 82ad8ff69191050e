// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/serial/serial_port.h"

#include "platform/core/serial/line_settings.h"
#include "platform/core/serial/port_paths.h"

#include <QMetaObject>
#include <QObject>
#include <QSerialPort>

#include <limits>

namespace platform {

namespace {

constexpr int kMaxThreshold = std::numeric_limits<std::int16_t>::max();

QSerialPort::Parity qtParity(Parity parity)
{
    switch (parity) {
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits qtStopBits(StopBits bits)
{
    switch (bits) {
    case StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case StopBits::Two: return QSerialPort::TwoStop;
    case StopBits::One: break;
    }
    return QSerialPort::OneStop;
}

}  // namespace

// Holds the QSerialPort and the state that the public methods and the queued receive events share;
// each SerialPort method works through it.
struct SerialPort::Impl {
    explicit Impl(SerialPort& serialPort) : owner(serialPort)
    {
        // The context object receives both connections, so the lambdas that capture this are no
        // longer called once the context, a member of this Impl, is destroyed.
        QObject::connect(&port, &QSerialPort::readyRead, &context, [this] { dataArrived(); });
        QObject::connect(&port, &QSerialPort::errorOccurred, &context,
                         [this](QSerialPort::SerialPortError code) { failed(code); });
    }

    bool apply(const LineSettings& wanted);
    void fetchPending();
    void dataArrived();
    void raise();
    void failed(QSerialPort::SerialPortError error);

    SerialPort& owner;
    QSerialPort port;
    QObject context;  // receives the port's signals and the queued events
    int commPort = 1;
    LineSettings settings;
    int threshold = 0;
    // raisePending marks a queued raise that has not run yet, so at most one waits; raising marks
    // a handler that is running.
    bool raisePending = false;
    bool raising = false;
    QString error;
    QString openPath;
    // Lets a receive event notice that its port was destroyed by the handler.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

bool SerialPort::Impl::apply(const LineSettings& wanted)
{
    // The && chain stops at the first setting the device refuses, so the settings before it may
    // already be in force; setSettings then puts the old ones back.
    const bool ok = port.setBaudRate(wanted.baudRate)
                    && port.setParity(qtParity(wanted.parity))
                    && port.setDataBits(static_cast<QSerialPort::DataBits>(wanted.dataBits))
                    && port.setStopBits(qtStopBits(wanted.stopBits))
                    && port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok)
        error = port.errorString();
    return ok;
}

// Pulls what the device holds into the receive buffer without the event
// loop (the port search reads while it blocks the window).
void SerialPort::Impl::fetchPending()
{
    if (!port.isOpen())
        return;
    // A zero timeout collects what the device holds without blocking, and the loop ends at the
    // first wait that finds nothing new.
    while (port.waitForReadyRead(0)) {
    }
    port.clearError();
}

void SerialPort::Impl::dataArrived()
{
    // Nothing is queued while an event waits or runs, while the threshold is 0, or while the port
    // is closed; raise() calls this again after its handler returns.
    if (raisePending || raising || threshold <= 0 || !port.isOpen())
        return;
    if (port.bytesAvailable() < threshold)
        return;
    raisePending = true;
    // The call is queued to the context object, so the handler runs from the event loop, not
    // inside the readyRead signal or setRThreshold; Qt drops it if the context is destroyed first.
    QMetaObject::invokeMethod(&context, [this] { raise(); }, Qt::QueuedConnection);
}

void SerialPort::Impl::raise()
{
    raisePending = false;
    // The conditions are checked again because the port may have been closed, read empty by
    // input(), or given threshold 0 since the raise was queued.
    if (raising || threshold <= 0 || !port.isOpen() || port.bytesAvailable() < threshold)
        return;
    if (!owner.OnComm)
        return;
    // The handler may destroy the SerialPort. Its destructor resets alive, so this weak pointer
    // expires and the method returns without touching the destroyed Impl.
    const std::weak_ptr<bool> stillAlive = alive;
    // The handler is copied, so a handler that reassigns OnComm does not destroy the function that
    // is running.
    const std::function<void(CommEvent)> handler = owner.OnComm;
    raising = true;
    handler(CommEvent::Receive);
    if (stillAlive.expired())
        return;
    raising = false;
    // Data that came while the handler ran (a message box runs the event
    // loop) raises the next event now.
    dataArrived();
}

void SerialPort::Impl::failed(QSerialPort::SerialPortError failure)
{
    // Timeouts, such as those of fetchPending's zero-timeout waits, are not failures and leave the
    // previous error text.
    if (failure == QSerialPort::NoError || failure == QSerialPort::TimeoutError)
        return;
    error = port.errorString();
    // A device that went away (a receiver unplugged, the other end of a
    // pseudo-terminal closed) would report its failure again and again.
    if (failure == QSerialPort::ResourceError && port.isOpen())
        port.close();
}

SerialPort::SerialPort() : d(std::make_unique<Impl>(*this)) {}

SerialPort::~SerialPort()
{
    *d->alive = false;
    d->alive.reset();
    close();
}

int SerialPort::CommPort() const
{
    return d->commPort;
}

bool SerialPort::setCommPort(int port)
{
    if (port < kFirstSerialPort || port > kLastSerialPort || d->port.isOpen())
        return false;
    d->commPort = port;
    return true;
}

QString SerialPort::Settings() const
{
    return lineSettingsText(d->settings);
}

bool SerialPort::setSettings(const QString& text)
{
    const std::optional<LineSettings> wanted = parseLineSettings(text);
    if (!wanted) {
        d->error = QStringLiteral("invalid settings: ") + text;
        return false;
    }
    if (d->port.isOpen() && !d->apply(*wanted)) {
        // Undoes a partial apply by putting back the settings in force; the error text of the
        // failed attempt is kept.
        d->apply(d->settings);
        return false;
    }
    d->settings = *wanted;
    d->error.clear();
    return true;
}

int SerialPort::RThreshold() const
{
    return d->threshold;
}

bool SerialPort::setRThreshold(int bytes)
{
    if (bytes < 0 || bytes > kMaxThreshold)
        return false;
    d->threshold = bytes;
    // Lowering the threshold below what already waits raises an event without new data: with 10
    // bytes waiting, setting 5 queues one.
    d->dataArrived();
    return true;
}

bool SerialPort::PortOpen() const
{
    return d->port.isOpen();
}

bool SerialPort::open()
{
    if (d->port.isOpen()) {
        d->error = QStringLiteral("the port is open already");
        return false;
    }
    const std::optional<QString> path = serialDevicePath(d->commPort);
    if (!path) {
        d->error = QStringLiteral("no device for port %1").arg(d->commPort);
        return false;
    }
    d->port.setPortName(*path);
    if (!d->port.open(QIODevice::ReadWrite)) {
        d->error = d->port.errorString();
        return false;
    }
    if (!d->apply(d->settings)) {
        d->port.close();
        return false;
    }
    // Stale bytes are dropped, so the threshold counts only data that arrives after this open.
    d->port.clear(QSerialPort::Input);
    d->openPath = *path;
    // This clears the flag of a raise queued before an earlier close, so new data can queue its
    // own event; the old raise rechecks the port when it runs.
    d->raisePending = false;
    d->error.clear();
    return true;
}

void SerialPort::close()
{
    if (d->port.isOpen())
        d->port.close();
}

QString SerialPort::errorString() const
{
    return d->error;
}

QString SerialPort::devicePath() const
{
    // openPath is not cleared on close, and failed() may close the port, so the open state decides
    // what is returned.
    return d->port.isOpen() ? d->openPath : QString();
}

QByteArray SerialPort::input()
{
    if (!d->port.isOpen())
        return {};
    d->fetchPending();
    // readAll empties the receive buffer, so a raise already queued for these bytes finds too few
    // and does nothing.
    return d->port.readAll();
}

qsizetype SerialPort::InBufferCount()
{
    if (!d->port.isOpen())
        return 0;
    d->fetchPending();
    return d->port.bytesAvailable();
}

}  // namespace platform
