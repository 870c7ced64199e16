#pragma once

#include "trailer/TrailerPlayer.h"

#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>

class SearchPage;
struct AppContext;

// The trailer of the search page: after a search while online it looks the
// found film's trailer up and plays it in the page's panel PasLibVlcPlayer1.
// When the chosen online source names trailers (TMDb with the user's key),
// it is asked first; when it names none, the video site's search finds it. the runtime strip under the panel (AdvTrackBar1,
// LbRuntimeStart, LbRuntimeEnd) follows the playback.
class SearchPageTrailer {
public:
    // Takes the player (see TrailerPlayerFactory). When it cannot play, the
    // log book says why, now and at each search.
    SearchPageTrailer(AppContext& context, SearchPage& page, std::unique_ptr<TrailerPlayer> player);
    ~SearchPageTrailer();
    SearchPageTrailer(const SearchPageTrailer&) = delete;
    SearchPageTrailer& operator=(const SearchPageTrailer&) = delete;

    // Asks the chosen online source for a title's trailer address, at each
    // search; the empty text (or no source set) leaves it to the video
    // site's search.
    void setSourceTrailer(std::function<QString(const QString& title)> sourceTrailer)
    {
        sourceTrailer_ = std::move(sourceTrailer);
    }

    // Searches the trailer of the title the search page shows and plays it.
    void playTrailerOf(const QString& title);

    // The main window's page change: leaving the search page pauses a
    // playing trailer; coming back repaints the panel without resuming.
    void pageChanged(bool toSearchPage);

    // Stops and releases the player; from then on nothing plays. Runs when
    // the main window closes, while the panel still exists.
    void release();

    // The player's events and the bar's change, by their handler names.
    void PasLibVlcPlayer1MediaPlayerLengthChanged(qint64 length);
    void PasLibVlcPlayer1MediaPlayerTimeChanged(qint64 time);
    void AdvTrackBar1Change();

    TrailerPlayer* player() const { return player_.get(); }
    bool trackBarAttached() const { return bool(trackBarChange_); }

private:
    void logUnavailable() const;
    void logPlaybackFailed() const;
    // The address the player plays, or the empty text when none is found.
    QString trailerAddressOf(const QString& title);
    void detachTrackBar();

    AppContext& context_;
    SearchPage& page_;
    std::unique_ptr<TrailerPlayer> player_;
    std::function<QString(const QString& title)> sourceTrailer_;
    QMetaObject::Connection trackBarChange_;
    QString playingTitle_; // the film whose trailer was last given to the player
};
