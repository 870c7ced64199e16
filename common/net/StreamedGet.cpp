/*
 * Runs one streamed GET through a CurlSession built from the settings, after refusing any address
 * that is not http or https with a host.
 */
#include "net/StreamedGet.h"

#include "net/CurlSession.h"
#include "net/HttpErrorText.h"
#include "net/WebAddress.h"

namespace StreamedGet {

HttpResult run(const HttpSettings& settings, const HttpRequest& request, const Head& head, const Piece& piece)
{
    if (!WebAddress::isFetchable(request.url)) {
        HttpResult refused;
        refused.errorText = HttpErrorText::notAWebAddress(request.url);
        return refused;
    }
    CurlSession session(settings);
    const CurlSession::BodySink sink = [&piece](const char* data, size_t size) { return piece(data, qint64(size)); };
    // An absent head is replaced by one that does nothing.
    return session.get(request, sink, {}, {request.cancel}, head ? head : Head([](int, const auto&) {}));
}

} // namespace StreamedGet
