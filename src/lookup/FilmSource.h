#pragma once

#include "lookup/OnlineLookup.h"
#include "lookup/FilmDetails.h"
#include "lookup/SourceSession.h"
#include "platform/Dialogs.h"
#include "session/AppContext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class LookupView;

// One online film source for the new-film entry. The public entry point runs
// what every source shares: the search, then the candidates one by one, each
// offered with a Yes/No question until the user takes one, and the removal of
// the working files however the lookup ends. A source supplies the private
// hooks: how it searches, what it shows before the question, what it fetches
// after a Yes, and which community rating the entry stores.
class FilmSource : public OnlineLookup {
public:
    FilmSource(const AppContext& context, LookupView& view);

    // Looks the typed title (the text of EdTitel) up; the entry fields then
    // hold the film to store. Returns the community rating text to store, or
    // nothing when the entry ends without storing. Failures that end the
    // entry (transfers, unreadable answers, conversions) are thrown as
    // ProgramError, SourceUnreachable when the last transfer found the
    // service down, LookupCancelled after a cancel; the working files are
    // gone in every case.
    std::optional<QString> fillEntryFields(const QString& typedTitle) final;
    const FilmDetails& filledDetails() const final { return inFields_; }
    void cancelWith(const CancelToken& token) final { session_.setCancelToken(token); }
    // None unless the source overrides it.
    QString posterAddress() override { return {}; }

protected:
    struct Candidate {
        QString id;    // what the detail request asks for
        QString title; // as the search list names it (may be empty)
        QString year;
        int position = 0; // in the search answer
    };

    struct SearchResult {
        // false ends the entry without storing anything.
        bool found = false;
        QList<Candidate> candidates;
    };

    struct Question {
        QString title;
        QString text;
        Dialogs::Icon icon = Dialogs::Icon::Question;
    };

    const AppContext& context() const { return context_; }
    Services& services() const { return context_.services; }
    LogBook& log() const { return context_.log; }
    // The user cancelled the lookup (a transfer failing then is the cancel).
    bool cancelled() const { return session_.cancelled(); }
    LookupView& view() const { return view_; }

    // Writes the entry fields (and remembers what they hold now).
    void showDetails(const FilmDetails& details);
    // For a source that stores nothing when every candidate was declined:
    // says so in the log book (in the user's language) and returns false.
    bool endWithoutStoring() const;

private:
    virtual SearchResult search(const QString& typedTitle) = 0;
    // Runs before the candidate's question; what it returns is shown
    // (nothing leaves the fields as they are).
    virtual std::optional<FilmDetails> detailsBeforeQuestion(const Candidate& candidate) = 0;
    virtual Question confirmation(const Candidate& candidate, const QString& typedTitle) const = 0;
    // Runs after a Yes; what it returns is shown.
    virtual std::optional<FilmDetails> detailsAfterYes(const Candidate& candidate) = 0;
    // Runs when the user declined every candidate; true lets the entry go
    // on with the fields as they stand, false ends it without storing.
    virtual bool goOnWhenAllDeclined() { return true; }
    // The community rating text to store for the film that the fields hold.
    virtual QString communityRatingText(const FilmDetails& inFields) const = 0;
    // The names of the working files in the program folder.
    virtual QStringList workingFileNames() const = 0;

    std::optional<QString> lookUp(const QString& typedTitle);
    void removeWorkingFiles() const;

    // First: the context below hands the session's services to the source.
    SourceSession session_;
    AppContext context_;
    LookupView& view_;
    FilmDetails inFields_;
};
