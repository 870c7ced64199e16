#include "net/OnlineVersion.h"

#include "crypto/AddressCipher.h"
#include "net/ServiceClient.h"
#include "platform/Services.h"
#include "settings/VersionText.h"

namespace {

// The descriptor is a few bytes; a server that takes longer than this is as
// good as unreachable for a start-up check.
constexpr int VersionTimeLimitMs = 15000;

} // namespace

std::optional<QString> fetchPublishedVersion(HttpClient& http, const QString& encipheredAddress,
                                             const QString& addressPassphrase, const CancelToken& stop)
{
    const QString address = DecipherAddress(encipheredAddress, addressPassphrase);
    if (address.isEmpty())
        return std::nullopt;
    ServiceRequest request;
    request.service = QStringLiteral("Updateserver");
    request.address = address;
    request.http.timeoutMs = VersionTimeLimitMs;
    request.http.maxBytes = VersionText::MaxAnswerBytes;
    request.http.cancel = stop;
    const ServiceAnswer answer = ServiceClient(http).get(request);
    if (!answer.ok())
        return std::nullopt;
    // An answer that is no version text (an error page, a damaged file) is
    // a faulty answer, never a version to offer.
    return VersionText::published(answer.body);
}

void reportVersionCheckFailure(Services& services)
{
    services.desktop.beep();
    services.dialogs.error(QStringLiteral("FEHLER : Konnte nicht prüfen, ob eine neue Version Online ist. Der "
                                          "Updateserver ist entweder nicht erreichbar oder die Antwort fehlerhaft"));
}

std::optional<QString> FetchOnlineVersion(Services& services, const QString& encipheredAddress)
{
    std::optional<QString> version =
        fetchPublishedVersion(services.http, encipheredAddress, services.config.addressPassphrase);
    if (!version)
        reportVersionCheckFailure(services);
    return version;
}
