/*
 * Runs one GET through libcurl's multi interface on the calling thread, driving the loop itself so
 * it can watch cancels, an overall deadline and a stall limit. CurlSession::get builds a Transfer
 * over the session's handles and cookie jar, and Transfer::run performs one hop at a time. Each
 * hop resets the easy handle, rebuilds the headers for that hop's address, and lets the header and
 * body callbacks fill answer_ and feed the sink. run resolves each redirect from Location itself,
 * after storing that hop's cookies, and finish fixes ok and errorText on the result.
 */
#include "net/CurlSession.h"

#include "net/CurlFailureText.h"
#include "net/HttpErrorText.h"
#include "net/WebAddress.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// The defaults of the client the update server and the search pages were built for.
const Headers DefaultHeaders = {
    {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
    {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
};

// The limit of libcurl's own loop, whatever the request asks.
constexpr int MostRedirects = 10;

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Headers that prove who the caller is: they go only to the server of the first request.
bool isCredential(const QByteArray& name)
{
    return sameName(name, "Authorization") || sameName(name, "Cookie");
}

// A line break would start a header of its own.
bool isSafeHeader(const QByteArray& name, const QByteArray& value)
{
    const auto breaks = [](const QByteArray& text) {
        return text.contains('\r') || text.contains('\n') || text.contains('\0');
    };
    // A ':' or ' ' in the name would change where the value starts, and an empty name gives no
    // header at all. E.g. {"X-A", "1\r\nX-B: 2"} is dropped whole.
    return !name.isEmpty() && !name.contains(':') && !name.contains(' ') && !breaks(name) && !breaks(value);
}

void setHeader(Headers& headers, const QByteArray& name, const QByteArray& value)
{
    // The header is replaced case-insensitively rather than added, so a request header
    // "user-agent" overrides the default "User-Agent" and goes out once.
    headers.removeIf([&](const auto& known) { return sameName(known.first, name); });
    headers.append({name, value});
}

QByteArray headerValue(const Headers& headers, const QByteArray& name)
{
    // The first match wins, and an answer's headers keep their arrival order, so a header sent
    // twice gives its first value.
    for (const auto& [key, value] : headers)
        if (sameName(key, name))
            return value;
    return {};
}

// Owns the header list handed to libcurl for one hop.
class CurlHeaderList {
public:
    explicit CurlHeaderList(const Headers& headers)
    {
        for (const auto& [name, value] : headers) {
            // "Name;" sends a header without value; "Name:" would drop it.
            const QByteArray line = value.isEmpty() ? name + ';' : name + ": " + value;
            // curl_slist_append copies the line, so the temporary QByteArray may go away at the
            // end of the iteration.
            list_ = curl_slist_append(list_, line.constData());
        }
    }
    ~CurlHeaderList() { curl_slist_free_all(list_); }
    CurlHeaderList(const CurlHeaderList&) = delete;
    CurlHeaderList& operator=(const CurlHeaderList&) = delete;
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

// The answer of one hop as its head arrives.
struct Answer {
    int status = 0;
    QByteArray reason;
    Headers headers;
    bool redirecting = false; // a redirect: its body is dropped
};

// One call of CurlSession::get. It holds references to everything the caller passed, and these
// must outlive run(). It also holds the per-hop state that libcurl's callbacks update through the
// `this` pointer given to them as user data.
class Transfer {
public:
    Transfer(CurlHandles& handles, OriginCookieJar& cookies, const HttpSettings& settings, const HttpRequest& request,
             const CurlSession::BodySink& sink, const CurlSession::Progress& progress,
             const std::vector<CancelToken>& stops, const CurlSession::Head& head)
        : handles_(handles), cookies_(cookies), settings_(settings), request_(request), sink_(sink),
          progress_(progress), stops_(stops), head_(head)
    {
    }

    HttpResult run()
    {
        // Each watch calls wake() on a cancel, which ends a curl_multi_poll in wait at once. The
        // watches are kept in `watches` for the whole of run.
        std::vector<CancelToken::Watch> watches;
        for (const CancelToken& stop : stops_)
            watches.push_back(stop.watch([this] { handles_.wake(); }));
        // There is one deadline for all hops together. A negative timeout counts as 0, so it fails
        // with timedOut at the first wait.
        deadline_ = Clock::now() + std::chrono::milliseconds(qMax(0, request_.timeoutMs));
        // E.g. a maxRedirects of 50 is held to 10, and -1 is held to 0, which refuses the first
        // redirect.
        const int maxRedirects = qBound(0, request_.maxRedirects, MostRedirects);

        QUrl url = request_.url;
        for (int redirects = 0;; ++redirects) {
            const std::optional<QString> failure = perform(url);
            // status is 0 when no head arrived, as after a cancel before sending or a refused
            // connection. The result then keeps the previous hop's status and headers.
            if (answer_.status != 0) {
                result_.status = answer_.status;
                result_.headers = answer_.headers;
                // Cookies are stored before any failure or redirect check. A redirect that sets a
                // cookie therefore sends it on the next hop through requestHeaders.
                keepCookies(url);
            }
            if (failure)
                return finish(*failure);
            if (answer_.redirecting) {
                const QUrl target = url.resolved(QUrl(QString::fromUtf8(headerValue(answer_.headers, "Location"))));
                // The count is checked before following: with maxRedirects 2, two redirects are
                // followed and the third redirect answer fails.
                if (redirects >= maxRedirects)
                    return finish(HttpErrorText::tooManyRedirects(url, maxRedirects));
                if (!WebAddress::mayRedirect(url, target))
                    return finish(HttpErrorText::redirectRefused(url, target));
                url = target;
                continue;
            }
            // A 304 counts as success only when the request asked conditionally; otherwise it is a
            // bad status like any other outside 2xx.
            const bool conditional = !request_.ifNoneMatch.isEmpty() || !request_.ifModifiedSince.isEmpty();
            if ((answer_.status < 200 || answer_.status > 299) && !(answer_.status == 304 && conditional))
                return finish(HttpErrorText::badStatus(url, answer_.status, answer_.reason));
            return finish({});
        }
    }

private:
    bool cancelled() const
    {
        for (const CancelToken& stop : stops_)
            if (stop.isCancelled())
                return true;
        return false;
    }

    HttpResult finish(const QString& errorText)
    {
        // An empty text means success. Either way, the result keeps the status and headers of the
        // last hop that got an answer.
        result_.ok = errorText.isEmpty();
        result_.errorText = errorText;
        return result_;
    }

    void keepCookies(const QUrl& url)
    {
        QList<QByteArray> values;
        for (const auto& [name, value] : answer_.headers)
            if (sameName(name, "Set-Cookie"))
                values.append(value);
        cookies_.store(url, values);
    }

    Headers requestHeaders(const QUrl& url) const
    {
        // Authorization and Cookie given by the caller go along only while the hop has the first
        // request's origin. The jar's own cookies, added below, go to any hop.
        const bool firstServer = WebAddress::origin(url) == WebAddress::origin(request_.url);
        // Defaults come first, so a caller's header of the same name replaces them through
        // setHeader.
        Headers headers = DefaultHeaders;
        for (const auto& [name, value] : request_.headers) {
            if (isSafeHeader(name, value) && (firstServer || !isCredential(name)))
                setHeader(headers, name, value);
        }
        // These are set after the caller's headers, so they win over an If-None-Match given in
        // request_.headers.
        if (!request_.ifNoneMatch.isEmpty() && isSafeHeader("If-None-Match", request_.ifNoneMatch))
            setHeader(headers, "If-None-Match", request_.ifNoneMatch);
        if (!request_.ifModifiedSince.isEmpty() && isSafeHeader("If-Modified-Since", request_.ifModifiedSince))
            setHeader(headers, "If-Modified-Since", request_.ifModifiedSince);
        const QByteArray stored = cookies_.cookieHeader(url);
        // The jar's cookies join the caller's rather than replace them; e.g. given "a=1" and
        // stored "b=2", the header is "a=1; b=2".
        if (!stored.isEmpty()) {
            const QByteArray given = headerValue(headers, "Cookie");
            setHeader(headers, "Cookie", given.isEmpty() ? stored : given + "; " + stored);
        }
        return headers;
    }

    void configure(CURL* easy, const QByteArray& address, const CurlHeaderList& headers)
    {
        // The handle is reused across hops and requests, so every option of the previous transfer
        // is cleared first. The reset keeps the handle's open connections and caches.
        curl_easy_reset(easy);
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        // Only http and https are allowed. libcurl does not follow redirects here, because
        // FOLLOWLOCATION stays at its default of off after the reset.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Tells libcurl not to use signals for its timeouts, as a program with several threads
        // requires.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L); // a cancel never waits for a name lookup
#endif
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // every compression libcurl can decode
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
        // Proxy CONNECT answers are not passed to onHeader, so the first "HTTP/" line seen is the
        // server's.
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        // When the connect limit is not positive there is no separate connect limit, but the
        // overall deadline still holds.
        if (request_.connectTimeoutMs > 0)
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(request_.connectTimeoutMs));
        // errorBuffer_ lives in the Transfer, so it stays valid for as long as the handle is in
        // use.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::onSending);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        // "none" forces no proxy, even over the environment's proxy variables. An empty setting
        // leaves libcurl's default, which reads those variables.
        if (settings_.proxy.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        else if (!settings_.proxy.isEmpty())
            curl_easy_setopt(easy, CURLOPT_PROXY, settings_.proxy.toUtf8().constData());
        if (!settings_.trustedCertificates.isEmpty()) {
            // CURL_BLOB_COPY makes libcurl keep its own copy, so the local blob may go out of
            // scope after setopt.
            curl_blob trusted{const_cast<char*>(settings_.trustedCertificates.constData()),
                              size_t(settings_.trustedCertificates.size()), CURL_BLOB_COPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &trusted);
        }
    }

    // One request and its answer; the failure's words, or nothing when an answer arrived whole.
    std::optional<QString> perform(const QUrl& url)
    {
        // Each hop starts clean: the answer, the failure, the error buffer and the sending flag
        // belong to one request only.
        answer_ = Answer();
        failure_.reset();
        url_ = url;
        errorBuffer_[0] = '\0';
        sending_ = false;
        if (cancelled())
            return HttpErrorText::cancelled(url);

        CURL* easy = handles_.easy();
        CURLM* multi = handles_.multi();
        // The header list must outlive the transfer, so it lives until perform returns, after the
        // handle has left the multi handle.
        const CurlHeaderList headers(requestHeaders(url));
        configure(easy, url.toEncoded(), headers);
        curl_multi_add_handle(multi, easy);
        std::optional<CURLcode> outcome;
        // The loop ends on libcurl's DONE message or on a failure, whichever comes first. A
        // failure is set by wait or by the body callback, for a refusing sink or an answer that is
        // too long.
        while (!outcome && !failure_) {
            int running = 0;
            const CURLMcode driven = curl_multi_perform(multi, &running);
            int queued = 0;
            if (driven != CURLM_OK)
                failure_ = HttpErrorText::connectionFailed(url, QString::fromUtf8(curl_multi_strerror(driven)));
            else if (const CURLMsg* message = curl_multi_info_read(multi, &queued); message && message->msg == CURLMSG_DONE)
                outcome = message->data.result;
            else if (!failure_)
                wait(url);
        }
        // The handle must leave the multi handle before the next hop can add it again.
        curl_multi_remove_handle(multi, easy);
        if (failure_)
            return failure_;
        if (*outcome != CURLE_OK) {
            // A broken chunked answer is told differently from one cut short of its announced
            // length.
            const bool chunked = headerValue(answer_.headers, "Transfer-Encoding").toLower().contains("chunked");
            return CurlFailureText(easy, *outcome, url, errorBuffer_, chunked);
        }
        return std::nullopt;
    }

    // Until the network or a cancel has news, or a limit runs out.
    void wait(const QUrl& url)
    {
        using std::chrono::milliseconds;
        if (cancelled()) {
            failure_ = HttpErrorText::cancelled(url);
            return;
        }
        const Clock::time_point now = Clock::now();
        Clock::time_point wakeAt = deadline_;
        // Until the request is sent, while connecting, the stall clock is held at now, so only the
        // connect limit and the deadline apply.
        if (!sending_) {
            lastByte_ = now; // connecting has its own limit
        } else if (request_.stallTimeoutMs > 0) {
            const Clock::time_point stallAt = lastByte_ + milliseconds(request_.stallTimeoutMs);
            // E.g. with a stall limit of 30000 ms and the last byte at t=10 s, a wait at t=40 s
            // fails as stalled.
            if (now >= stallAt) {
                failure_ = HttpErrorText::stalled(url, request_.stallTimeoutMs);
                return;
            }
            wakeAt = std::min(wakeAt, stallAt);
        }
        // The deadline is checked after the stall, so when both have passed, the stall is
        // reported.
        if (now >= deadline_) {
            failure_ = HttpErrorText::timedOut(url, request_.timeoutMs);
            return;
        }
        // Rounding up keeps the poll from waking just before the limit. E.g. 0.2 ms left gives 1
        // ms, and 5 s left gives 1000 ms, after which the loop drives the transfer and waits
        // again.
        const auto waitMs = std::chrono::ceil<milliseconds>(wakeAt - now).count();
        curl_multi_poll(handles_.multi(), nullptr, 0, int(std::clamp<qint64>(waitMs, 1, 1000)), nullptr);
    }

    // libcurl calls this right before the request goes out on an established connection, and from
    // then on the stall time counts.
    static int onSending(void* self, char*, char*, int, int)
    {
        auto* transfer = static_cast<Transfer*>(self);
        transfer->sending_ = true;
        transfer->lastByte_ = Clock::now();
        return CURL_PREREQFUNC_OK;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self)
    {
        // Each call carries one header line with its line ending. Trimming makes the blank line
        // that ends the head empty.
        static_cast<Transfer*>(self)->headerLine(QByteArray(data, qsizetype(size * count)).trimmed());
        return size * count;
    }

    void headerLine(const QByteArray& line)
    {
        lastByte_ = Clock::now();
        if (line.startsWith("HTTP/")) { // a new answer (after an interim 1xx)
            answer_ = Answer();
            const QList<QByteArray> parts = line.split(' ');
            answer_.status = parts.value(1).toInt();
            // E.g. "HTTP/1.1 404 Not Found" gives 404 and "Not Found", while "HTTP/2 200" has no
            // reason.
            answer_.reason = parts.size() > 2 ? line.mid(line.indexOf(' ', line.indexOf(' ') + 1) + 1) : QByteArray();
        } else if (line.isEmpty()) {
            // A status that isRedirect accepts but that comes without a Location is treated as a
            // final answer.
            answer_.redirecting = WebAddress::isRedirect(answer_.status)
                                  && !headerValue(answer_.headers, "Location").isEmpty();
            const bool interim = answer_.status >= 100 && answer_.status < 200;
            if (!answer_.redirecting && !interim && head_)
                head_(answer_.status, answer_.headers);
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            answer_.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self)
    {
        return static_cast<Transfer*>(self)->body(data, size * count);
    }

    // The body of the final answer goes to the sink, decoded; a redirect's is dropped.
    size_t body(const char* data, size_t length)
    {
        lastByte_ = Clock::now();
        // Taking the whole length lets libcurl finish the redirect's answer normally, so the next
        // hop can start.
        if (answer_.redirecting)
            return length;
        // Returning less than length makes libcurl abort the transfer, and failure_ then supplies
        // the text.
        if (failure_)
            return 0;
        // A maxBytes of -1 means no limit. With 1 MiB, a piece that would bring the total past
        // 1048576 fails before it reaches the sink, so the sink never gets more than the limit.
        if (request_.maxBytes >= 0 && received_ + qint64(length) > request_.maxBytes) {
            failure_ = HttpErrorText::tooLong(url_, request_.maxBytes);
            result_.tooLong = true;
            return 0;
        }
        // A streamed body is the answer's content only when the answer is one.
        if (head_ && (answer_.status < 200 || answer_.status > 299))
            return length;
        if (!sink_(data, length)) {
            failure_ = QStringLiteral("The answer could not be stored"); // the caller names the file
            return 0;
        }
        lastByte_ = Clock::now(); // a sink that waited for its reader kept the server waiting, not the other way
        received_ += qint64(length);
        if (progress_)
            progress_(received_);
        return length;
    }

    CurlHandles& handles_;
    OriginCookieJar& cookies_;
    const HttpSettings& settings_;
    const HttpRequest& request_;
    const CurlSession::BodySink& sink_;
    const CurlSession::Progress& progress_;
    const std::vector<CancelToken>& stops_;
    const CurlSession::Head& head_;

    // deadline_ covers the whole run; lastByte_ is the stall clock, moved by the send, each header
    // line and each body piece.
    Clock::time_point deadline_;
    Clock::time_point lastByte_;
    bool sending_ = false;
    QUrl url_;
    Answer answer_;
    // Set by wait or by the body callback; perform checks it after each pass of the multi handle.
    std::optional<QString> failure_;
    qint64 received_ = 0;
    // libcurl writes its message here during a transfer, and it is emptied for each hop.
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    HttpResult result_;
};

} // namespace

HttpResult CurlSession::get(const HttpRequest& request, const BodySink& sink, const Progress& progress,
                            const std::vector<CancelToken>& stops, const Head& head)
{
    // Each call makes a new Transfer, so only handles_, cookies_ and settings_ carry over between
    // requests.
    return Transfer(handles_, cookies_, settings_, request, sink, progress, stops, head).run();
}
