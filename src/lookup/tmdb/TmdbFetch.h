#pragma once

#include "net/ServiceRequest.h"
#include "session/AppContext.h"

#include <QJsonObject>
#include <QString>

class LookupView;
class WorkingFile;
struct ServiceAnswer;

// One request to TMDb, read as a JSON object: the one way the lookup and the
// trailer search ask TMDb, so both tell its answers apart alike. A refused
// key (HTTP 401) is dropped: the next add with TMDb asks for a new one. Every
// other failure throws a ProgramError whose text tells the user what
// happened and what to do (a film or address not found, a busy or disturbed
// service, no connection, an answer that is no JSON object), in the user's
// language; the key shows up nowhere.
//
// The lookup's requests go into working files; a busy TMDb (HTTP 429) is
// asked again after the wait its Retry-After names, at most twice, with the
// wait shown in the status labels of the new-film page, and the reason of a
// failure goes to the log book in red. The trailer search asks in memory,
// with short limits, waits for nobody and logs nothing itself.
class TmdbFetch {
public:
    // The lookup's.
    TmdbFetch(const AppContext& context, LookupView& view);
    // The trailer search's.
    explicit TmdbFetch(const AppContext& context);

    QJsonObject fetch(ServiceRequest request, const WorkingFile& file);
    // `answerName` names the answer in the text of an unreadable one.
    QJsonObject fetch(ServiceRequest request, const QString& answerName);

    // An answer that is JSON but not what TMDb sends (`what` says how) ends
    // the entry like an unreadable one.
    [[noreturn]] void unexpectedAnswer(const QString& what) const;

    static constexpr int MaxWaits = 2;
    // A longer wait would block the window too long: the entry ends instead.
    static constexpr int LongestWaitSeconds = 60;
    // The trailer search runs on the user-interface thread between two pages.
    static constexpr int TrailerAnswerTimeoutMs = 5000;
    static constexpr qint64 TrailerAnswerMaxBytes = 1 << 20;

private:
    ServiceAnswer ask(ServiceRequest& request, const QString* filePath);
    void showWait(int seconds, int wait);
    [[noreturn]] void fail(const ServiceAnswer& answer) const;
    // `reason` is the lookup's red line, `text` the error's.
    [[noreturn]] void failWith(const QString& reason, const QString& text) const;
    QString inLanguage(const QString& german, const QString& english) const;

    AppContext context_;
    LookupView* view_ = nullptr; // the lookup's page; none for the trailer search
};
