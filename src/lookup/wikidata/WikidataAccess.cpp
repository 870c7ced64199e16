/*
 * Builds request addresses as strings; nothing is sent here. actionApi adds the format,
 * formatversion and maxlag parameters to every action-API query, and search, entities and labels
 * build on it, while summary points at a Wikipedia REST address. Every caller-supplied piece
 * passes through queryValue, so a title or id list fills only its own value.
 */
#include "lookup/wikidata/WikidataAccess.h"

#include "config/BuildConfig.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The version the updater records as installed.
constexpr const char* ProgramVersion = "3.120114";

// Percent-encodes everything except unreserved characters, "&", "=" and "/" included. A title
// "A&B=C" therefore cannot add a parameter.
QString queryValue(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

WikidataAccess::WikidataAccess(const BuildConfig& config) : config_(config) {}

const QStringList& WikidataAccess::filmClasses()
{
    // Built once, on the first call.
    static const QStringList classes{
        QStringLiteral("Q11424"),  // film
        QStringLiteral("Q202866"), // animated film
        QStringLiteral("Q93204"),  // documentary film
        QStringLiteral("Q506240"), // television film
        QStringLiteral("Q24862"),  // short film
        QStringLiteral("Q24869"),  // feature film
        QStringLiteral("Q226730"), // silent film
        QStringLiteral("Q229390"), // 3D film
    };
    return classes;
}

bool WikidataAccess::isItemId(const QString& text)
{
    // Anchored, so the whole text must match: "Q" and 1 to 12 digits without a leading zero. "Q42"
    // passes; "Q042", "q42" and "Q42x" fail.
    static const QRegularExpression itemId(QRegularExpression::anchoredPattern(QStringLiteral("Q[1-9][0-9]{0,11}")));
    return itemId.match(text).hasMatch();
}

QString WikidataAccess::actionApi(const QString& query) const
{
    // Every action-API query carries maxlag=MaxLagSeconds, which makes a lagging database answer
    // with an error instead of serving the request late.
    return config_.wikidataApi + QStringLiteral("/w/api.php?") + query
           + QStringLiteral("&format=json&formatversion=2&maxlag=%1").arg(MaxLagSeconds);
}

QString WikidataAccess::search(const QString& title, int limit) const
{
    QStringList instanceOf;
    for (const QString& filmClass : filmClasses())
        instanceOf << QStringLiteral("P31=") + filmClass;
    // simplified collapses inner whitespace, so "  Heat  " becomes "Heat
    // haswbstatement:P31=Q11424|P31=Q202866|…", one P31 filter per film class.
    const QString words = title.simplified() + QStringLiteral(" haswbstatement:") + instanceOf.join(u'|');
    return actionApi(QStringLiteral("action=query&list=search&srnamespace=0&srprop=&uselang=de&srlimit=%1&srsearch=%2")
                         .arg(limit)
                         .arg(queryValue(words)));
}

QString WikidataAccess::entities(const QStringList& ids) const
{
    // The ids are joined with "|" and encoded as one value; MaxIds is not enforced here.
    return actionApi(QStringLiteral("action=wbgetentities&props=claims%7Clabels%7Csitelinks&languages=de%7Cen"
                                    "&sitefilter=dewiki%7Cenwiki&ids=")
                     + queryValue(ids.join(u'|')));
}

QString WikidataAccess::labels(const QStringList& ids) const
{
    return actionApi(QStringLiteral("action=wbgetentities&props=labels&languages=de%7Cen&ids=")
                     + queryValue(ids.join(u'|')));
}

QString WikidataAccess::summary(bool german, const QString& articleTitle) const
{
    // The REST interface names pages with underscores; a "/" in a title is
    // part of the name, never a further step.
    QString page = articleTitle;
    // "Heat (1995)" becomes "Heat_(1995)". queryValue then encodes the parentheses and any "/", so
    // the title stays a single path step.
    page.replace(u' ', u'_');
    return (german ? config_.wikipediaDe : config_.wikipediaEn) + QStringLiteral("/api/rest_v1/page/summary/")
           + queryValue(page);
}

QByteArray WikidataAccess::userAgent() const
{
    // simplified joins lines and trims, so a line break in the configured home page or support
    // address cannot split the header.
    return QStringLiteral("Kelvorav3/%1 (%2; %3) Skarnel-Manager")
        .arg(QLatin1String(ProgramVersion), config_.homePage, config_.supportAddress)
        .simplified() // no line break from kelvora.ini ends the header early
        .toUtf8();
}
