/*
 * Decides whether the machine is online: a fixed mode from the setting wins; otherwise Qt's
 * network information answers unless its reachability is unknown, and a scan of the interfaces is
 * the last resort.
 */
#include "platform/OnlineProbe.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

bool anyUsableInterface()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        const auto flags = networkInterface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            // Link-local addresses (169.254.x.x, fe80::) are self-assigned without a network, so
            // they do not count.
            if (!entry.ip().isNull() && !entry.ip().isLoopback() && !entry.ip().isLinkLocal())
                return true;
        }
    }
    return false;
}

} // namespace

bool SystemOnlineProbe::isOnline()
{
    // Covers both a backend loaded now and one loaded earlier; with no backend, or with Unknown
    // reachability, the check falls through to the interface scan.
    if (QNetworkInformation::loadDefaultBackend() || QNetworkInformation::instance()) {
        if (QNetworkInformation* information = QNetworkInformation::instance()) {
            const auto reachability = information->reachability();
            if (reachability != QNetworkInformation::Reachability::Unknown)
                return reachability == QNetworkInformation::Reachability::Online;
        }
    }
    return anyUsableInterface();
}

bool ConfiguredOnlineProbe::isOnline()
{
    switch (mode_) {
    case OnlineMode::On: return true;
    case OnlineMode::Off: return false;
    case OnlineMode::Auto: break;
    }
    return system_.isOnline();
}
