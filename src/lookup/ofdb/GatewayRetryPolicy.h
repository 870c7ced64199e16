#pragma once

#include <QString>
#include <QStringList>

#include <optional>

enum class GatewayRequest { Search, Detail };

// Everything one gateway answer causes, in the order the lookup carries it out.
struct GatewayStep {
    enum class Next {
        Read,   // status 0: read the answer
        End,    // the request ends without a result
        Retry,  // wait, then ask the (possibly new) mirror again
        GiveUp, // too many retries: the request ends without a result
    };

    Next next = Next::Read;
    // The code's text for LbOFDBStatus; nothing for the codes that show nothing.
    std::optional<QString> statusText;
    // The code's text also goes to the log book in red.
    bool statusLogged = false;
    // LbRetries shows "Retries : " and this count right after the code (TIMEOUT).
    std::optional<int> retriesAfterCode;
    // Before the retry the mirror changed: the status label is cleared and then
    // shows this text, which also goes to the log book in green.
    std::optional<QString> mirrorChangeText;
    // LbRetries shows "Retries : " and this count once the retry is counted (search only).
    std::optional<int> retriesAfterRetry;
    // GiveUp: this red log line, also appended to what the status label shows.
    std::optional<QString> giveUpText;
};

// The gateway's status codes and the retry rules of the OFDB lookup, without
// any transfer or widget. One policy lives for one film entry: the mirror
// index only grows (never past the last mirror), and one retry counter is
// shared by the search and the detail requests and cleared by every status 0.
// A TIMEOUT is counted twice per answer (for the code and for the retry), so
// its runs change the mirror at the counts 5 and 15, while runs of the other
// retry codes change it at 5, 10, 15 and 20; after 22 retries the request
// gives up, so a search asks at most 23 times.
class GatewayRetryPolicy {
public:
    explicit GatewayRetryPolicy(QStringList mirrors);

    int mirrorIndex() const { return mirrorIndex_; }
    int retryCount() const { return retryCount_; }
    // The base address of the mirror in use.
    QString mirror() const { return mirrors_.value(mirrorIndex_); }

    // Acts on the status code of one answer and says what follows.
    GatewayStep onStatus(int code, GatewayRequest request);

    static constexpr int MaxRetries = 22;
    static constexpr int MirrorChangeEvery = 5;
    static constexpr int RetryPauseMs = 3000;

    static constexpr const char* GiveUpText = "Alle Server momentan nicht erreichbar. Beende Suche...";

private:
    QStringList mirrors_;
    int mirrorIndex_ = 0;
    int retryCount_ = 0;
};
