#pragma once

#include "trailer/TrailerPlayer.h"

#include <QMetaObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class SearchPage;
class TrailerControls;
class TrailerStreamResolver;
struct AppContext;

// The trailer of the search page: after a search while online it looks the
// found film's trailer up and plays it in the page's panel PasLibVlcPlayer1.
// When the chosen online source names trailers (TMDb with the user's key),
// it is asked first; when it names none, the video site's search finds it.
// yt-dlp (TrailerStreamResolver) is asked first for the stream behind the
// watch page, in the background. When it is missing, fails, times out or
// names a stream the player cannot play, the player opens the trailer
// address itself (the watch page with the site's embedding parameters), with
// OpenTimeLimitMs to open. Only when that fails too does a red line say so
// and BtnTrailerBrowser offer the watch page in the browser. The runtime strip
// under the panel (AdvTrackBar1, LbRuntimeStart, LbRuntimeEnd) follows the
// playback, and its buttons pause and mute it (TrailerControls).
class SearchPageTrailer {
public:
    // Takes the player (see TrailerPlayerFactory). When it cannot play, the
    // log book says why, now and at each search.
    SearchPageTrailer(AppContext& context, SearchPage& page, std::unique_ptr<TrailerPlayer> player);
    ~SearchPageTrailer();
    SearchPageTrailer(const SearchPageTrailer&) = delete;
    SearchPageTrailer& operator=(const SearchPageTrailer&) = delete;

    // Asks the chosen online source for a title's trailer (its identifier on
    // the video site), at each search; the empty text (or no source set)
    // leaves it to the video site's search.
    void setSourceTrailer(std::function<QString(const QString& title)> sourceTrailer)
    {
        sourceTrailer_ = std::move(sourceTrailer);
    }
    // How long yt-dlp may take for one watch page.
    void setResolveTimeLimit(int milliseconds) { resolveTimeLimitMs_ = milliseconds; }
    // How long an address given to the player may take to open.
    static constexpr int OpenTimeLimitMs = 10000;
    void setOpenTimeLimit(int milliseconds) { openLimit_.setInterval(milliseconds); }

    // Stops the trailer before and plays the one of the title the search page
    // shows. A blank title (the search found nothing) only empties the panel.
    void playTrailerOf(const QString& title);

    // The main window's page change: leaving the search page pauses a
    // playing trailer; coming back repaints the panel without resuming.
    void pageChanged(bool toSearchPage);

    // Ends a running yt-dlp: its answer is not waited for and not heard of.
    void cancel();

    // Cancels, stops and releases the player; from then on nothing plays.
    // Runs when the main window closes, while the panel still exists.
    void release();

    // The player's events and the bar's change, by their handler names.
    void PasLibVlcPlayer1MediaPlayerLengthChanged(qint64 length);
    void PasLibVlcPlayer1MediaPlayerTimeChanged(qint64 time);
    void AdvTrackBar1Change();

    TrailerPlayer* player() const { return player_.get(); }
    bool trackBarAttached() const { return bool(trackBarChange_); }

private:
    void logUnavailable() const;
    void reportUnplayable(const QString& reason);
    bool isCurrent(int search) const;
    // The video site's identifier of the title's trailer, or the empty text.
    QString trailerVideoIdOf(const QString& title, int search);
    void emptyPanel();
    void resolveAndPlay();
    // What the player is given, in turn: yt-dlp's stream, then the trailer address.
    enum class Stage { None, ResolvedStream, TrailerAddress };
    void play(const QString& address, Stage stage);
    void playTrailerAddress(const QString& whyNotTheStream);
    void playerFailed(const QString& reason);
    void openLimitReached();
    void openWatchPage();
    void keepStillOffThePage();
    void detachTrackBar();

    AppContext& context_;
    SearchPage& page_;
    std::unique_ptr<TrailerPlayer> player_;
    std::unique_ptr<TrailerControls> controls_;
    std::unique_ptr<TrailerStreamResolver> resolver_;
    std::function<QString(const QString& title)> sourceTrailer_;
    int resolveTimeLimitMs_;
    QMetaObject::Connection trackBarChange_;
    QString playingTitle_; // the film whose trailer was last looked up
    QString watchPage_;    // its page on the video site, empty while there is none
    QString trailerLink_;  // the trailer address the player opens without yt-dlp
    Stage stage_ = Stage::None;
    QTimer openLimit_;
    int searches_ = 0;     // counts the searches, so a lookup overtaken by another is dropped
    bool onSearchPage_ = true;
};
