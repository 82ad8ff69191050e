// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/serial/port_paths.h"

#include <QByteArray>
#include <QSerialPortInfo>
#include <QtGlobal>

#include <algorithm>

namespace platform {

namespace {

// Compares two paths with runs of digits taken as numbers.
bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // When both strings start a digit run, the whole runs are compared as numbers:
        // "/dev/ttyS2" against "/dev/ttyS10" compares 2 with 10 and puts ttyS2 first, where a
        // plain character compare would put it last.
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros aside, the longer run is the larger number.
            const QStringView ra = QStringView(a).sliced(i, ei - i);
            const QStringView rb = QStringView(b).sliced(j, ej - j);
            QStringView ta = ra;
            QStringView tb = rb;
            // At least one digit is kept, so "000" reduces to "0" rather than to nothing, and
            // "007" ties with "7" at this step.
            while (ta.size() > 1 && ta.front() == u'0')
                ta = ta.sliced(1);
            while (tb.size() > 1 && tb.front() == u'0')
                tb = tb.sliced(1);
            if (ta.size() != tb.size())
                return ta.size() < tb.size();
            if (const int c = ta.compare(tb); c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One string is used up here; the one with fewer characters left (a prefix of the other) sorts
    // first.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Both are used up and equal by number, yet they may be written differently ("tty07" and
    // "tty7"). The plain compare keeps the order strict, so only identical paths are equivalent.
    return a < b;
}

}  // namespace

QStringList sortedDevicePaths(QStringList paths)
{
    std::sort(paths.begin(), paths.end(), naturalLess);
    // After the sort, duplicates sit side by side, so std::unique drops every repeated path.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

QStringList machineSerialDevices()
{
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.append(info.systemLocation());
    return sortedDevicePaths(std::move(paths));
}

std::optional<QString> serialDevicePath(int port)
{
    if (port < kFirstSerialPort || port > kLastSerialPort)
        return std::nullopt;
    const QByteArray variable = "ORBELA_PORT" + QByteArray::number(port);
    if (qEnvironmentVariableIsSet(variable.constData())) {
        const QString path = qEnvironmentVariable(variable.constData());
        // A variable set to an empty value means no device stands under this number; the machine's
        // devices are not consulted then.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    // The machine's devices are listed anew on each call, so the device a number names follows
    // what is attached at that moment.
    const QStringList devices = machineSerialDevices();
    if (port > devices.size())
        return std::nullopt;
    // Port numbers start at 1: with two devices, port 2 is devices[1] and port 3 was refused
    // above.
    return devices[port - 1];
}

}  // namespace platform
