#pragma once

#include "config/BuildConfig.h"

#include <QByteArray>
#include <QString>

// How the HTTP clients reach the network.
struct HttpSettings {
    // As [Network] Proxy: empty takes the environment's (http_proxy,
    // https_proxy, no_proxy), "none" connects directly, anything else is the
    // proxy's address.
    QString proxy;
    // Certificates (PEM) trusted instead of the system's store; empty trusts
    // the system's store. Only tests set it, to trust their own server.
    QByteArray trustedCertificates;

    static HttpSettings from(const BuildConfig& config) { return HttpSettings{config.proxy, {}}; }
};
