#pragma once

#include "lookup/FilmSource.h"
#include "lookup/ofdb/GatewayRetryPolicy.h"

#include <QStringList>

#include <functional>

class WorkingFile;
class XmlAnswer;

// The OFDB lookup: the XML gateway on six mirrors, and the IMDb-data service
// for age rating and running time. Each candidate's details are fetched into
// the entry fields before the user is asked about it; the status labels
// LbOFDBStatus and LbRetries tell what the gateway answers. German only.
// One object per film entry: a mirror change during the search holds for the
// detail requests of the same entry.
class TOFDBLookup final : public FilmSource {
public:
    TOFDBLookup(const AppContext& context, LookupView& view);

    static constexpr const char* GatewayFile = "temp.ofdb.xml";
    static constexpr const char* ImdbFile = "temp.imdb.xml";

private:
    using Reader = std::function<void(const XmlAnswer& answer)>;

    SearchResult search(const QString& typedTitle) override;
    std::optional<FilmDetails> detailsBeforeQuestion(const Candidate& candidate) override;
    Question confirmation(const Candidate& candidate, const QString& typedTitle) const override;
    std::optional<FilmDetails> detailsAfterYes(const Candidate&) override { return std::nullopt; }
    QString communityRatingText(const FilmDetails& inFields) const override;
    QStringList workingFileNames() const override;

    // One gateway request with its retries; `read` runs on a status-0 answer.
    // False when the request ended without a result.
    bool gatewayRequest(GatewayRequest request, const QString& target, const Reader& read);
    bool carryOut(const GatewayStep& step);
    XmlAnswer gatewayAnswer(const WorkingFile& file, const QString& address) const;
    FilmDetails readDetails(const XmlAnswer& answer);
    void supplementFromImdb(const QString& imdbId, FilmDetails& details);
    void getIMDBInfo(const QString& imdbId, FilmDetails& details);
    // Downloads into the working file; the status label says whom we wait for.
    void fetch(const QString& service, const QString& address, const WorkingFile& file, const QString& waitingText);

    GatewayRetryPolicy policy_;
};
