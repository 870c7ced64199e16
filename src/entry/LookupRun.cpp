/*
 * Runs the online search of one lookup-mode add. It creates the lookup of the chosen source, and
 * when that source cannot be reached it logs the failure and asks whether to try the next source.
 * This repeats until one source answers, the user says No or no source is left. The cancel token
 * goes to every lookup, and a cancel or a program error leaves run() as an exception. A success is
 * logged in green and returned with its source, community rating and poster address.
 */
#include "entry/LookupRun.h"

#include "log/LogBook.h"
#include "lookup/FilmSourceChoices.h"
#include "lookup/LookupFailures.h"
#include "lookup/OnlineLookup.h"
#include "session/AppContext.h"

LookupRun::LookupRun(const AppContext& context, const FilmSourceList& sources, Create create, CancelToken cancel)
    : context_(context), sources_(sources), create_(std::move(create)), cancel_(std::move(cancel))
{
}

LookupRun::~LookupRun() = default;

std::optional<LookupRun::Found> LookupRun::run(int chosen, const QString& typedTitle)
{
    // Every source attempted so far goes to sources_.next(), so a source already tried in this run
    // is not passed over unnoticed.
    QList<int> tried;
    for (int source = chosen;;) {
        tried << source;
        // Assigning the unique_ptr destroys the previous source's lookup; the last one lives on
        // until the LookupRun itself is destroyed.
        lookup_ = create_(source);
        // An empty lookup from the factory ends the add without storing anything.
        if (!lookup_)
            return std::nullopt;
        lookup_->cancelWith(cancel_);
        std::optional<QString> rating;
        try {
            rating = lookup_->fillEntryFields(typedTitle);
        } catch (const LookupCancelled&) {
            throw;
        } catch (const SourceUnreachable& down) {
            logFailure(source, down.message());
            const std::optional<int> next = sources_.next(source, tried, context_.services.config);
            // When no further source is offered, the unreachable error goes on to the caller,
            // already logged.
            if (!next)
                throw;
            if (!goOnWith(down.message(), *next))
                return std::nullopt;
            source = *next;
            continue;
        } catch (const ProgramError& failure) {
            logFailure(source, failure.message());
            throw;
        }
        // An empty rating means the lookup ended without data, so the add stores nothing.
        if (!rating)
            return std::nullopt;
        const QString poster = lookup_->posterAddress();
        // Checked after the poster address is read, so a cancel during that last request still
        // throws instead of storing the film.
        if (cancel_.isCancelled())
            throw LookupCancelled(QStringLiteral("cancelled"));
        context_.log.AppendLogLine((context_.german() ? QStringLiteral("Filmdaten von %1 übernommen.")
                                                      : QStringLiteral("Movie data taken from %1."))
                                       .arg(sources_.at(source).itemText),
                                   LogColour::Green);
        return Found{source, *rating, poster};
    }
}

// Every failed lookup is in the log book, also when the box that follows
// it is only a question, or is closed unread.
void LookupRun::logFailure(int source, const QString& reason) const
{
    const QString name = sources_.at(source).itemText;
    context_.log.AppendLogLine((context_.german() ? QStringLiteral("Datensuche bei %1 fehlgeschlagen: %2")
                                                  : QStringLiteral("Lookup at %1 failed: %2"))
                                   .arg(name, reason),
                               LogColour::Red);
}

bool LookupRun::goOnWith(const QString& error, int next) const
{
    const QString name = sources_.at(next).itemText;
    const bool german = context_.german();
    const QString question = german ? QStringLiteral("Mit %1 weitersuchen?").arg(name)
                                    : QStringLiteral("Continue with %1?").arg(name);
    // The message joins the source's error and the question with a blank line between them.
    return context_.services.dialogs.askYesNo(german ? QStringLiteral("FEHLER") : QStringLiteral("ERROR"),
                                              error + QStringLiteral("\n\r\n\r") + question, Dialogs::Icon::Warning,
                                              true);
}
