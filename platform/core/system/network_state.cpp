// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/network_state.h"

#include <QNetworkInformation>

namespace platform {

// Walks the table in its order and keeps the answer of the last flag set. For Lan|Offline (0x22),
// Lan gives "ok" and then Offline gives "non". For Configured|Lan (0x42), Lan comes later and
// gives "ok".
QString netStateFromFlags(bool connected, unsigned flags)
{
    const QString ok = QStringLiteral("ok");
    const QString non = QStringLiteral("non");
    if (!connected)
        return non;
    // Each flag that is set overwrites the answer of the ones before.
    const struct {
        unsigned flag;
        // Refers to ok or non above, which outlive the table.
        const QString& answer;
    } order[] = {
        {netflag::Configured, non}, {netflag::Lan, ok},     {netflag::Proxy, ok},
        {netflag::Modem, ok},       {netflag::Offline, non}, {netflag::ModemBusy, non},
        {netflag::RasInstalled, ok},
    };
    // Stays empty when no flag of the table is set, so flags of 0 give "".
    QString answer;
    for (const auto& step : order) {
        if ((flags & step.flag) != 0)
            answer = step.answer;
    }
    return answer;
}

QString netStateOf(std::optional<Reachability> reachability)
{
    // Nullopt and Unknown both differ from Disconnected, so both fall through to the Lan flag and
    // "ok".
    if (reachability == Reachability::Disconnected)
        return netStateFromFlags(false, 0);
    return netStateFromFlags(true, netflag::Lan);
}

namespace {

bool loadDefaultBackend()
{
    return QNetworkInformation::loadDefaultBackend();
}

struct Loading {
    NetworkInformationLoader loader = &loadDefaultBackend;
    bool tried = false;
};

Loading& loading()
{
    static Loading state;
    return state;
}

}  // namespace

void loadNetworkInformation()
{
    Loading& state = loading();
    if (state.tried)
        return;
    // Marked before loading, so a load that finds no backend is not tried again.
    state.tried = true;
    // An instance that already exists counts as loaded, and the loader is not called.
    if (QNetworkInformation::instance() == nullptr)
        state.loader();
}

NetworkInformationLoader setNetworkInformationLoader(NetworkInformationLoader loader)
{
    Loading& state = loading();
    const NetworkInformationLoader previous = state.loader;
    // A null loader restores the default, and clearing tried lets the next
    // loadNetworkInformation() call the new one.
    state.loader = loader != nullptr ? loader : &loadDefaultBackend;
    state.tried = false;
    return previous;
}

QString queryNetState()
{
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (info == nullptr)
        return netStateOf(std::nullopt);
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return netStateOf(Reachability::Disconnected);
    case QNetworkInformation::Reachability::Unknown:
        return netStateOf(Reachability::Unknown);
    // Any other reachability, such as a local or site network, counts as reachable.
    default:
        return netStateOf(Reachability::Reachable);
    }
}

}  // namespace platform
