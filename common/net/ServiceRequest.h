#pragma once

#include "platform/HttpClient.h"

#include <QString>

#include <functional>

// One request to an online service, as its caller describes it: the service's
// name (for the texts about it), the address without the key, the user's key
// and where it goes, and the HTTP limits. ServiceClient carries it out and
// tells the outcome in a ServiceAnswer.
struct ServiceRequest {
    static constexpr int DefaultLongestWaitSeconds = 60;

    QString service; // as the user knows it: "TMDb", "OFDB", "Updateserver", ...
    QString address; // the whole address, the key not yet in it
    // The user's key for the service (empty for none). It travels only as
    // placed here, and every text about the request has it masked.
    QString key;
    // The query value that carries the key ("api_key", "apikey").
    QString keyQueryName;
    // A read-access token (a JWT, "eyJ…") goes as "Authorization: Bearer"
    // instead of the query value; a plain key stays in the query.
    bool tokenAsBearer = false;
    // The language of the texts about the answer.
    bool german = true;
    // How often a busy service (HTTP 429) is asked again, each time after the
    // wait its Retry-After names; a longer wait than the longest is not made.
    int busyWaits = 0;
    int longestWaitSeconds = DefaultLongestWaitSeconds;
    // Told before each such wait: its seconds and its number (from 1).
    std::function<void(int seconds, int wait)> onBusyWait;
    // Limits, headers, cancellation and progress; the address (with the key
    // placed) becomes its url.
    HttpRequest http;

    static bool isReadAccessToken(const QString& key);

    // The request as it goes on the wire, the key placed.
    HttpRequest wireRequest() const;
};
