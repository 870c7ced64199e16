#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct BuildConfig;

// The requests of the Wikidata source: the Wikibase action API at
// [Servers] WikidataApi (/w/api.php, JSON) and the Wikipedia REST page
// summaries at [Servers] WikipediaDe and WikipediaEn. A typed title fills
// only its own query value; item ids and page titles only their own step.
class WikidataAccess {
public:
    explicit WikidataAccess(const BuildConfig& config);

    // The film items Wikidata offers first for a title: a full-text search
    // in German, narrowed to instances of film and its usual subclasses.
    QString search(const QString& title, int limit) const;
    // The items with their statements, German and English labels and the
    // German and English Wikipedia articles.
    QString entities(const QStringList& ids) const;
    // Only the German and English labels of the items (at most MaxIds).
    QString labels(const QStringList& ids) const;
    // The summary of an article ("Heat (1995)") on the German or English Wikipedia.
    QString summary(bool german, const QString& articleTitle) const;

    // The User-Agent Wikimedia asks for: the program, its version, and how
    // to reach its makers.
    QByteArray userAgent() const;

    // What wbgetentities takes in one request.
    static constexpr int MaxIds = 50;
    // The answer's wait for a lagging database (Wikimedia's recommendation).
    static constexpr int MaxLagSeconds = 5;
    // The items counted as films: film and its usual subclasses (animated,
    // documentary, television, short, feature, silent, 3D film).
    static const QStringList& filmClasses();
    // "Q" and a number: the only form of an item id that reaches an address.
    static bool isItemId(const QString& text);

private:
    QString actionApi(const QString& query) const;

    const BuildConfig& config_;
};
