/*
 * Turns a failed libcurl transfer into the HttpErrorText sentence for it. A switch picks the
 * sentence by CURLcode, and only a refused connection or a short answer makes it ask the easy
 * handle for more: the system error, or the byte counts. Where no specific sentence fits,
 * libcurl's own words are used, taken from the error buffer or from the code's generic text, with
 * the address's query masked out of them.
 */
#include "net/CurlFailureText.h"

#include "net/HttpErrorText.h"

#include <cerrno>
#include <cstring>

namespace {

// libcurl's words, without the address's query should they quote it.
QString detail(CURLcode code, const QUrl& url, const char* errorBuffer)
{
    // A non-empty error buffer holds libcurl's words for this very transfer, so it wins over
    // curl_easy_strerror's generic text for the code.
    QString text = QString::fromUtf8(errorBuffer && *errorBuffer ? errorBuffer : curl_easy_strerror(code)).trimmed();
    const QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        text.replace(query, QStringLiteral("..."));
    return text;
}

QString endedEarly(CURL* easy, bool chunked)
{
    curl_off_t announced = -1, received = 0;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    // announced stays -1 when the answer gave no length; e.g. 4000 of 10000 bytes gives "the
    // answer ended after 4000 of 10000 bytes".
    if (announced >= 0)
        return QStringLiteral("the answer ended after %1 of %2 bytes").arg(received).arg(announced);
    if (chunked)
        return QStringLiteral("the answer ended inside its chunked body");
    return QStringLiteral("the connection closed before a complete answer");
}

bool isTlsFailure(CURLcode code)
{
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return true;
    default:
        return false;
    }
}

} // namespace

QString CurlFailureText(CURL* easy, CURLcode code, const QUrl& url, const char* errorBuffer, bool chunked)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return HttpErrorText::hostNotFound(url);
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpErrorText::proxyNotFound(url);
    case CURLE_COULDNT_CONNECT: {
        long systemError = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &systemError);
        // A refused connection gets its own sentence, and any other system error is told through
        // strerror. A system error of 0 means none was recorded, and then libcurl's words are used
        // instead.
        if (systemError == ECONNREFUSED)
            return HttpErrorText::connectionRefused(url);
        return HttpErrorText::connectionFailed(
            url, systemError ? QString::fromLocal8Bit(std::strerror(int(systemError))) : detail(code, url, errorBuffer));
    }
    case CURLE_OPERATION_TIMEDOUT: // only the connection has a limit inside libcurl
        return HttpErrorText::connectTimedOut(url);
    case CURLE_PEER_FAILED_VERIFICATION:
        return HttpErrorText::notSecure(
            url, QStringLiteral("the server's identity could not be verified: %1").arg(detail(code, url, errorBuffer)));
    case CURLE_PARTIAL_FILE:
        return HttpErrorText::brokenAnswer(url, endedEarly(easy, chunked));
    case CURLE_GOT_NOTHING:
        return HttpErrorText::brokenAnswer(url, QStringLiteral("the connection closed before a complete answer"));
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpErrorText::brokenAnswer(url, QStringLiteral("not an HTTP answer"));
    case CURLE_BAD_CONTENT_ENCODING:
        return HttpErrorText::brokenAnswer(url, QStringLiteral("the answer's compression is broken"));
    // Codes not listed above are sorted in two: the TLS ones say the connection was not secure,
    // and all others become a connection failure in libcurl's words.
    default:
        if (isTlsFailure(code))
            return HttpErrorText::notSecure(url, detail(code, url, errorBuffer));
        return HttpErrorText::connectionFailed(url, detail(code, url, errorBuffer));
    }
}
