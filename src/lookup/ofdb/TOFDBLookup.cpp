/*
 * Looks up a film through the OFDB XML gateway and adds age rating and running time from the IMDb
 * data service. Every gateway request runs in gatewayRequest, which loops fetch, parse and
 * GatewayRetryPolicy::onStatus; carryOut then shows, logs and pauses as each step says. A status-0
 * answer is handed to the caller's reader. The search reader turns hits into candidates by id. The
 * detail reader builds FilmDetails and calls supplementFromImdb, which only logs failures other
 * than a cancel. policy_ carries the mirror and the retry count from the search into the detail
 * requests.
 */
#include "lookup/ofdb/TOFDBLookup.h"

#include "log/LogBook.h"
#include "lookup/StatusLabels.h"
#include "net/ServiceClient.h"
#include "lookup/GenreMatching.h"
#include "lookup/LookupFailures.h"
#include "lookup/LookupView.h"
#include "lookup/NumberReading.h"
#include "lookup/RatingConversion.h"
#include "lookup/SearchTerm.h"
#include "answers/WorkingFile.h"
#include "answers/XmlAnswer.h"
#include "util/ProgramError.h"

#include <QScopeGuard>


namespace {

constexpr int NoGenre = -1;
constexpr int ShownActors = 3;
constexpr int RatingWithoutNote = 5;
const QString BoxTitle = QStringLiteral("OFDB");

// Half goes to the even neighbour: 7.5 -> 8, 6.5 -> 6.
int roundedRating(const QString& note)
{
    // A note that readDecimal cannot read throws, which ends the detail read instead of storing a
    // guessed rating.
    const std::optional<int> rounded = roundedHalfToEven(readDecimal(note));
    if (!rounded)
        throw ProgramError(notADecimalText(note));
    return *rounded;
}

QString firstActors(const XmlAnswer& answer)
{
    QStringList names;
    // Takes cast members in answer order and stops at ShownActors. A shorter cast gives a shorter
    // list, and no cast gives an empty text.
    for (const XmlElement& member : answer.children(QStringLiteral("resultat/besetzung"))) {
        if (names.size() == ShownActors)
            break;
        names << member.text(QStringLiteral("name"));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

// The policy receives the configured mirror list, so the first mirror in it is asked first.
TOFDBLookup::TOFDBLookup(const AppContext& context, LookupView& view)
    : FilmSource(context, view), policy_(context.services.config.ofdbMirrors)
{
}

FilmSource::SearchResult TOFDBLookup::search(const QString& typedTitle)
{
    log().AppendLogLine(QStringLiteral("Hole Infos zu %1 von %2").arg(typedTitle, policy_.mirror()), LogColour::Green);

    SearchResult result;
    // The target is the typed title made fit for a path. Each hit becomes a candidate with only
    // its id and list position; title and year stay empty.
    gatewayRequest(GatewayRequest::Search, QStringLiteral("/search/") + searchTermInPath(typedTitle),
                   [&](const XmlAnswer& answer) {
                       const QList<XmlElement> hits = answer.children(QStringLiteral("resultat"));
                       const QString count = QStringLiteral("Anzahl der Suchtreffer für Eingabe : %1").arg(hits.size());
                       // The reader runs only on a status-0 answer, so the count box appears only
                       // when the gateway answered; a zero count then leaves found false.
                       services().dialogs.messageBox(BoxTitle, count, Dialogs::Icon::None);
                       log().AppendLogLine(count, LogColour::Yellow);
                       for (int i = 0; i < hits.size(); ++i)
                           result.candidates.append({hits[i].text(QStringLiteral("id")), {}, {}, i});
                   });
    // A request that ended or gave up never ran the reader, so the list stays empty and the search
    // reports nothing found.
    result.found = !result.candidates.isEmpty();
    return result;
}

std::optional<FilmDetails> TOFDBLookup::detailsBeforeQuestion(const Candidate& candidate)
{
    std::optional<FilmDetails> details;
    // details stays empty when the detail request ends or gives up without a status-0 answer.
    gatewayRequest(GatewayRequest::Detail, QStringLiteral("/movie/") + addressPart(candidate.id),
                   [&](const XmlAnswer& answer) { details = readDetails(answer); });
    return details;
}

FilmSource::Question TOFDBLookup::confirmation(const Candidate&, const QString& typedTitle) const
{
    return {BoxTitle, QStringLiteral("Korrektes Ergebnis für Eingabe \"%1\" ?").arg(typedTitle),
            Dialogs::Icon::Information};
}

QString TOFDBLookup::communityRatingText(const FilmDetails& inFields) const
{
    // 0 is stored as no rating at all.
    return inFields.communityRating == 0 ? QString() : QString::number(inFields.communityRating);
}

QStringList TOFDBLookup::workingFileNames() const
{
    return {QString::fromLatin1(GatewayFile), QString::fromLatin1(ImdbFile)};
}

bool TOFDBLookup::gatewayRequest(GatewayRequest request, const QString& target, const Reader& read)
{
    // One working file serves every attempt. It is removed before each fetch, so fetch's existence
    // check tests this attempt's own download.
    const WorkingFile file(services().folder, QString::fromLatin1(GatewayFile));
    // Hides the status labels on every way out of the loop, including a thrown error or a cancel.
    const auto hideLabels = qScopeGuard([this] { view().setStatusLabelsVisible(false); });
    for (;;) {
        file.remove();
        // Each detail attempt, retries included, clears the entry fields before asking.
        if (request == GatewayRequest::Detail)
            showDetails(FilmDetails::cleared(NoGenre));
        view().setStatusLabelsVisible(true);

        // A retry asks the mirror in use now, which may have changed.
        const QString mirror = policy_.mirror();
        fetch(QStringLiteral("OFDB"), mirror + target, file,
              QStringLiteral("Mirror Status : Warte auf Antwort von \"%1\"...").arg(mirror));
        const XmlAnswer answer = gatewayAnswer(file, mirror + target);
        file.remove();

        // gatewayAnswer has already thrown if status/rcode is missing, so the code read here comes
        // from a real element.
        const GatewayStep step = policy_.onStatus(readInteger(answer.text(QStringLiteral("status/rcode"))), request);
        // carryOut runs before the reader, so a status text is shown before the answer is read.
        // Read and End both make it return false; only the step itself tells them apart.
        const bool retry = carryOut(step);
        if (step.next == GatewayStep::Next::Read) {
            read(answer);
            return true;
        }
        if (!retry)
            return false;
    }
}

// A mirror that answers with a page of its own (a login, a notice, an error
// page) has sent no gateway answer: that is said with the address, not read
// as a status code of nothing.
XmlAnswer TOFDBLookup::gatewayAnswer(const WorkingFile& file, const QString& address) const
{
    const QString notOfdb = QStringLiteral("Die Antwort von %1 ist keine OFDB-Antwort").arg(address);
    try {
        XmlAnswer answer = XmlAnswer::fromFile(file.path());
        if (answer.root().element(QStringLiteral("status/rcode")).isNull())
            throw ProgramError(notOfdb + QStringLiteral(" (ohne status/rcode)"));
        return answer;
    } catch (const ProgramError& unreadable) {
        // An error that already carries the not-OFDB prefix passes through unchanged. Any other
        // parse error gets the prefix and the address, so the prefix is not added twice.
        if (unreadable.message().startsWith(notOfdb))
            throw;
        throw ProgramError(notOfdb + QStringLiteral(": ") + unreadable.message());
    }
}

// Shows and logs what the step says; true when a retry follows.
bool TOFDBLookup::carryOut(const GatewayStep& step)
{
    if (step.statusText) {
        view().setStatusText(*step.statusText);
        if (step.statusLogged)
            log().AppendLogLine(*step.statusText, LogColour::Red);
    }
    if (step.retriesAfterCode)
        view().setRetriesText(StatusLabels::retriesText(*step.retriesAfterCode));
    // Read and End stop after the code's own text and count. Mirror change, give-up text and pause
    // apply only to Retry and GiveUp.
    if (step.next == GatewayStep::Next::Read || step.next == GatewayStep::Next::End)
        return false;

    if (step.mirrorChangeText) {
        log().AppendLogLine(*step.mirrorChangeText, LogColour::Green);
        view().setStatusText(*step.mirrorChangeText);
    }
    if (step.giveUpText) {
        log().AppendLogLine(*step.giveUpText, LogColour::Red);
        view().setStatusText(view().statusText() + *step.giveUpText);
        return false;
    }
    if (step.retriesAfterRetry)
        view().setRetriesText(StatusLabels::retriesText(*step.retriesAfterRetry));
    // Waits RetryPauseMs (3000 ms) on the services' clock before the loop asks again.
    services().clock.pause(GatewayRetryPolicy::RetryPauseMs);
    return true;
}

FilmDetails TOFDBLookup::readDetails(const XmlAnswer& answer)
{
    // A status-0 detail answer clears the status label and resets LbRetries to its bare caption,
    // without a count.
    view().setStatusText(QString());
    view().setRetriesText(StatusLabels::retriesCaption());

    FilmDetails details = FilmDetails::cleared(NoGenre);
    const QString imdbId = answer.text(QStringLiteral("resultat/imdbid"));
    // Without an IMDb id, FSK and running time keep their cleared values.
    if (!imdbId.isEmpty())
        supplementFromImdb(imdbId, details);

    const QString note = answer.text(QStringLiteral("resultat/bewertung/note"));
    // A missing note gives RatingWithoutNote, which is 5; a note that is present but unreadable
    // throws inside roundedRating.
    details.communityRating = note.isEmpty() ? RatingWithoutNote : roundedRating(note);
    details.year = answer.text(QStringLiteral("resultat/jahr"));
    details.genreIndex = genreIndexOf(answer.text(QStringLiteral("resultat/genre/titel")));
    details.director = answer.text(QStringLiteral("resultat/regie/person/name"));
    details.actors = firstActors(answer);
    details.plot = answer.text(QStringLiteral("resultat/beschreibung"));
    // The long description is used; the short one fills in only when the long one is empty.
    if (details.plot.isEmpty())
        details.plot = answer.text(QStringLiteral("resultat/kurzbeschreibung"));
    return details;
}

// The IMDb data service only adds the age rating and the running time: when
// it fails, what OFDB delivered stays, and the log book names the fields the
// user fills in. A cancel still ends the whole lookup.
void TOFDBLookup::supplementFromImdb(const QString& imdbId, FilmDetails& details)
{
    // The copy lets the log name only the fields that still equal their earlier values. For
    // example, a failure after FSK was set to a new value lists only Laufzeit.
    const FilmDetails before = details;
    try {
        getIMDBInfo(imdbId, details);
    } catch (const LookupCancelled&) {
        throw;
    } catch (const ProgramError& failure) {
        // Any ProgramError raised while the session is cancelled is rethrown instead of being
        // logged as missing data.
        if (cancelled())
            throw;
        QStringList missing;
        if (details.fsk == before.fsk)
            missing << QStringLiteral("FSK");
        if (details.runningTime == before.runningTime)
            missing << QStringLiteral("Laufzeit");
        log().AppendLogLine(QStringLiteral("Keine IMDb-Daten zu tt%1 (%2). Die Daten von OFDB bleiben; bitte selbst "
                                           "eintragen: %3")
                                .arg(imdbId, failure.message(), missing.join(QStringLiteral(", "))),
                            LogColour::Red);
    }
}

void TOFDBLookup::getIMDBInfo(const QString& imdbId, FilmDetails& details)
{
    const WorkingFile file(services().folder, QString::fromLatin1(ImdbFile));
    // The id goes after the literal "tt", made fit for an address. For example, 0123456 gives
    // "?id=tt0123456&type=xml" on the configured service.
    const QString address = services().config.imdbDataService + QStringLiteral("?id=tt") + addressPart(imdbId)
        + QStringLiteral("&type=xml");
    fetch(QStringLiteral("IMDb-Datendienst"), address, file,
          QStringLiteral("Mirror Status : Warte auf IMDb-Daten zu tt%1...").arg(imdbId));
    const XmlAnswer answer = XmlAnswer::fromFile(file.path());
    file.remove();
    details.fsk = ratingToFSK(answer.text(QStringLiteral("rated")), log());
    details.runningTime = minutesToRuntime(answer.text(QStringLiteral("runtime/item")), log());
}

void TOFDBLookup::fetch(const QString& service, const QString& address, const WorkingFile& file,
                        const QString& waitingText)
{
    // The label text from before the wait is restored before the answer is checked, so a failed
    // transfer still leaves the earlier text in place.
    const QString shown = view().statusText();
    view().setStatusText(waitingText);
    const ServiceAnswer answer = ServiceClient(services().http).getToFile(lookupRequest(service, address, true), file.path());
    view().setStatusText(shown);
    if (!answer.ok())
        throw ProgramError(answer.reason);
    // An ok answer that produced no file still counts as a failure.
    if (!file.exists())
        throw ProgramError(QStringLiteral("Kann Überschrift nicht lokalisieren!"));
}
