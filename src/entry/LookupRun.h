#pragma once

#include "platform/CancelToken.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FilmSourceList;
class OnlineLookup;
struct AppContext;

// The lookup of one lookup-mode add: the chosen source first; when its
// service cannot be reached or fails with a server error, the error becomes
// the question whether to go on with the next source (in the order of the
// source box, skipping sources that are not ready), and Yes runs the same
// title through that one. No hits, a refused key or the user's No end the
// add as the source says. Every request runs under the cancel token; a
// cancel throws LookupCancelled out of run().
class LookupRun {
public:
    using Create = std::function<std::unique_ptr<OnlineLookup>(int source)>;

    struct Found {
        int source = 0;
        QString communityRating;
        QString posterAddress; // empty: the image search finds the cover
    };

    // `sources` names the sources and orders the next ones; `create` makes
    // the lookup of one of them for the page.
    LookupRun(const AppContext& context, const FilmSourceList& sources, Create create, CancelToken cancel);
    ~LookupRun();

    // The source whose data the entry fields hold, or nothing when the add
    // ends without storing.
    std::optional<Found> run(int chosen, const QString& typedTitle);

private:
    void logFailure(int source, const QString& reason) const;
    bool goOnWith(const QString& error, int next) const;

    const AppContext& context_;
    const FilmSourceList& sources_;
    Create create_;
    CancelToken cancel_;
    std::unique_ptr<OnlineLookup> lookup_; // released with the run
};
