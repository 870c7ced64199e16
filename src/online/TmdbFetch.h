#pragma once

#include "online/TmdbAccess.h"
#include "session/AppContext.h"

#include <QJsonObject>
#include <QString>

class LookupView;
class WorkingFile;
struct HttpResult;

// One request to TMDb into a working file, read as a JSON object. A busy
// service (HTTP 429) is asked again after the wait its Retry-After names, at
// most twice, with the wait shown in the status labels of the new-film page.
// Every other failure ends the film entry: a red log line with the reason,
// and a ProgramError whose text tells the user what happened and what to do
// (a refused key, a film or address not found, a disturbed service, no
// connection, an answer that is no JSON object). The key shows up in none
// of them. Texts follow the user's language.
class TmdbFetch {
public:
    TmdbFetch(const AppContext& context, LookupView& view);

    QJsonObject fetch(const TmdbRequest& request, const WorkingFile& file);

    // An answer that is JSON but not what TMDb sends (`what` says how) ends
    // the entry like an unreadable one.
    [[noreturn]] void unexpectedAnswer(const QString& what) const;

    static constexpr int MaxWaits = 2;
    // Without a readable Retry-After.
    static constexpr int DefaultWaitSeconds = 1;
    // A longer wait would block the window too long: the entry ends instead.
    static constexpr int LongestWaitSeconds = 60;

private:
    // The seconds Retry-After asks for (a number of seconds or a date).
    int waitSeconds(const HttpResult& result) const;
    void showWait(int seconds, int wait);
    [[noreturn]] void fail(const HttpResult& result) const;
    [[noreturn]] void failWith(const QString& reason, const QString& text) const;
    QString inLanguage(const QString& german, const QString& english) const;

    AppContext context_;
    LookupView& view_;
};
