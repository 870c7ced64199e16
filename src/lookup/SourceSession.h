#pragma once

#include "platform/CancelToken.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"

// The services as one film lookup sees them: the program's own, except that
// every request of the lookup can be cancelled with one token, the outcome
// of the last transfer is kept (so the entry can tell a service that is down
// from one that answered), and a pause ends at once after a cancel. Changes
// the lookup makes to the configuration (a TMDb key entered or refused) go
// back to the program's services with writeBack().
class SourceSession {
public:
    explicit SourceSession(Services& program);

    Services& services() { return services_; }
    const CancelToken& cancelToken() const { return cancel_; }
    void setCancelToken(const CancelToken& token) { cancel_ = token; }
    bool cancelled() const { return cancel_.isCancelled(); }

    // The last transfer failed without an answer (no connection, a time
    // limit) or with a server error (HTTP 5xx).
    bool lastTransferDown() const { return lastDown_; }

    void writeBack();

private:
    class SessionHttp final : public HttpClient {
    public:
        SessionHttp(SourceSession& session, HttpClient& inner) : session_(session), inner_(inner) {}
        HttpResult get(const HttpRequest& request) override;
        HttpResult getToFile(const HttpRequest& request, const QString& filePath) override;

    private:
        HttpRequest withCancel(const HttpRequest& request) const;
        HttpResult recorded(HttpResult result);
        SourceSession& session_;
        HttpClient& inner_;
    };

    class SessionClock final : public Clock {
    public:
        SessionClock(const SourceSession& session, Clock& inner) : session_(session), inner_(inner) {}
        QDateTime now() override { return inner_.now(); }
        void pause(int milliseconds) override;

    private:
        const SourceSession& session_;
        Clock& inner_;
    };

    Services& program_;
    CancelToken cancel_;
    bool lastDown_ = false;
    SessionHttp http_;
    SessionClock clock_;
    Services services_;
};
