#include "net/OnlineVersion.h"

#include "crypto/AddressCipher.h"
#include "net/ServiceClient.h"
#include "platform/Services.h"
#include "util/Windows1252.h"

namespace {

// The descriptor is a few bytes; a server that takes longer than this is as
// good as unreachable for a start-up check.
constexpr int VersionTimeLimitMs = 15000;

std::optional<QString> fetch(HttpClient& http, const QString& address)
{
    if (address.isEmpty())
        return std::nullopt;
    ServiceRequest request;
    request.service = QStringLiteral("Updateserver");
    request.address = address;
    request.http.timeoutMs = VersionTimeLimitMs;
    const ServiceAnswer answer = ServiceClient(http).get(request);
    if (!answer.ok())
        return std::nullopt;
    return Windows1252::decode(answer.body).remove(QStringLiteral("\r\n"));
}

} // namespace

std::optional<QString> FetchOnlineVersion(Services& services, const QString& encipheredAddress)
{
    std::optional<QString> version =
        fetch(services.http, DecipherAddress(encipheredAddress, services.config.addressPassphrase));
    if (!version) {
        services.desktop.beep();
        services.dialogs.error(QStringLiteral(
            "FEHLER : Konnte nicht prüfen, ob eine neue Version Online ist. Der Updateserver ist "
            "entweder nicht erreichbar oder die Antwort fehlerhaft"));
    }
    return version;
}
