#pragma once

#include "session/AppContext.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class LookupView;
struct ServiceAnswer;

// The one place where the Wikidata source asks the request path: a GET with
// the User-Agent Wikimedia asks for, read as a JSON object. A busy service (HTTP
// 429 or 503 with Retry-After, or the action API's "maxlag" answer) is asked
// again after the wait it names, at most twice and never longer than
// LongestWaitSeconds (Retry-After in seconds or as an HTTP date, else
// DefaultWaitSeconds), with the wait shown in the status labels. Every other
// failure ends the film entry: a red log line with the reason and a
// ProgramError whose text says what happened, in the user's language.
class WikidataFetch {
public:
    WikidataFetch(const AppContext& context, LookupView& view);

    // `what` names the answer in messages ("the search", "the film items").
    QJsonObject fetch(const QString& address, const QString& what);
    // The same, but a page that does not exist (HTTP 404, the REST
    // interface's problem document) gives nothing instead of failing.
    std::optional<QJsonObject> fetchIfExists(const QString& address, const QString& what);

    [[noreturn]] void unexpectedAnswer(const QString& what) const;

    // How many requests went out (for the benchmark and the tests).
    int requestCount() const { return requests_; }

    static constexpr int MaxWaits = 2;
    static constexpr int DefaultWaitSeconds = 5;
    static constexpr int LongestWaitSeconds = 30;
    static constexpr int AnswerTimeoutMs = 15000;
    // No film item, label list or summary comes near this.
    static constexpr qint64 MaxAnswerBytes = 4 << 20;

private:
    std::optional<QJsonObject> fetchOnce(const QString& address, const QString& what, bool missingIsEmpty);
    std::optional<int> busyWait(const ServiceAnswer& result, const QJsonObject* answer) const;
    void showWait(int seconds, int wait);
    [[noreturn]] void fail(const ServiceAnswer& answer, const QString& what) const;
    [[noreturn]] void failWith(const QString& reason, const QString& text) const;
    QString inLanguage(const QString& german, const QString& english) const;

    AppContext context_;
    LookupView& view_;
    int requests_ = 0;
};
