#pragma once

// A film source that exists for the tests alone. It lives in its own folder
// and reaches the program through its row of the source list, nothing else:
// it asks its stand-in on the loopback server, through the request path, for
// the film of a title (a JSON object with id, title, year and director).

#include "answers/JsonAnswer.h"
#include "lookup/FilmSource.h"
#include "lookup/FilmSourceChoices.h"
#include "net/ServiceClient.h"
#include "util/ProgramError.h"

#include <QUrl>

class ProbeSource final : public FilmSource {
public:
    ProbeSource(const AppContext& context, LookupView& view, QString address)
        : FilmSource(context, view), address_(std::move(address))
    {
    }

private:
    SearchResult search(const QString& typedTitle) override
    {
        ServiceRequest request;
        request.service = QStringLiteral("Probe");
        request.address = address_ + QStringLiteral("?q=") + QString::fromLatin1(QUrl::toPercentEncoding(typedTitle));
        const ServiceAnswer answer = ServiceClient(services().http).get(request);
        if (!answer.ok())
            throw ProgramError(answer.reason);
        film_ = jsonObjectFromBytes(answer.body, QStringLiteral("the probe's answer"));
        return {true, {{text("id"), text("title"), text("year"), 0}}};
    }
    std::optional<FilmDetails> detailsBeforeQuestion(const Candidate&) override { return std::nullopt; }
    Question confirmation(const Candidate& candidate, const QString&) const override
    {
        return {QStringLiteral("Probe"), candidate.title, Dialogs::Icon::Question};
    }
    std::optional<FilmDetails> detailsAfterYes(const Candidate& candidate) override
    {
        FilmDetails details = FilmDetails::cleared(0);
        details.year = candidate.year;
        details.director = text("director");
        return details;
    }
    QString communityRatingText(const FilmDetails&) const override { return QStringLiteral("7"); }
    QStringList workingFileNames() const override { return {}; }

    QString text(const char* key) const { return film_.value(QLatin1String(key)).toString(); }

    QString address_;
    QJsonObject film_;
};

// The probe's row: its line in a source list.
inline FilmSourceChoice probeSource(const QString& address)
{
    FilmSourceChoice row;
    row.itemText = QStringLiteral("Probe");
    row.chosenLine = QStringLiteral("Probe chosen.");
    row.create = [address](const AppContext& context, LookupView& view, const SourceCapabilities&) {
        return std::make_unique<ProbeSource>(context, view, address);
    };
    return row;
}
