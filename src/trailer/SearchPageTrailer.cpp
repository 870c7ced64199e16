#include "trailer/SearchPageTrailer.h"

#include "log/LogBook.h"
#include "pages/SearchPage.h"
#include "session/AppContext.h"
#include "trailer/TYoutubePlayer.h"
#include "trailer/TrailerAddress.h"
#include "trailer/TrailerControls.h"
#include "trailer/TrailerStreamResolver.h"
#include "trailer/TrailerTime.h"
#include "widgets/VideoPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <limits>

namespace {

// The player has the video: it plays, waits paused at its start, or played it through.
bool opened(TrailerPlayer::State state)
{
    return state == TrailerPlayer::State::Playing || state == TrailerPlayer::State::Paused
           || state == TrailerPlayer::State::Ended;
}

const QString NoTime = QStringLiteral("00:00:000");

int sliderValue(qint64 milliseconds)
{
    return int(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
}

} // namespace

SearchPageTrailer::SearchPageTrailer(AppContext& context, SearchPage& page, std::unique_ptr<TrailerPlayer> player)
    : context_(context), page_(page), player_(std::move(player)),
      resolveTimeLimitMs_(TrailerStreamResolver::DefaultTimeLimitMs)
{
    QObject::connect(player_.get(), &TrailerPlayer::lengthChanged, player_.get(),
                     [this](qint64 length) { PasLibVlcPlayer1MediaPlayerLengthChanged(length); });
    QObject::connect(player_.get(), &TrailerPlayer::timeChanged, player_.get(),
                     [this](qint64 time) { PasLibVlcPlayer1MediaPlayerTimeChanged(time); });
    QObject::connect(player_.get(), &TrailerPlayer::failed, player_.get(),
                     [this](const QString& reason) { playerFailed(reason); });
    QObject::connect(player_.get(), &TrailerPlayer::stateChanged, player_.get(), [this] {
        keepStillOffThePage();
        if (opened(player_->state()))
            openLimit_.stop();
    });
    openLimit_.setSingleShot(true);
    openLimit_.setInterval(OpenTimeLimitMs);
    QObject::connect(&openLimit_, &QTimer::timeout, player_.get(), [this] { openLimitReached(); });
    QObject::connect(page_.BtnTrailerBrowser, &QPushButton::clicked, player_.get(), [this] { openWatchPage(); });
    trackBarChange_ = QObject::connect(page_.AdvTrackBar1, &QSlider::valueChanged, player_.get(),
                                       [this] { AdvTrackBar1Change(); });
    controls_ = std::make_unique<TrailerControls>(context_, page_, *player_);
    if (!player_->available())
        logUnavailable();
}

SearchPageTrailer::~SearchPageTrailer()
{
    release();
}

void SearchPageTrailer::logUnavailable() const
{
    context_.log.AppendLogLine(QStringLiteral("Trailer können nicht abgespielt werden: ")
                                   + player_->unavailableReason(),
                               LogColour::Red);
}

// The red line names the film; the browser button offers its watch page,
// the one place left where the trailer can be seen.
void SearchPageTrailer::reportUnplayable(const QString& reason)
{
    stage_ = Stage::None;
    openLimit_.stop();
    controls_->setTrailerLoaded(false);
    context_.log.AppendLogLine(QStringLiteral("Der Trailer zu \"") + playingTitle_
                                   + QStringLiteral("\" konnte nicht abgespielt werden")
                                   + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason),
                               LogColour::Red);
    page_.BtnTrailerBrowser->setVisible(!watchPage_.isEmpty());
}

void SearchPageTrailer::playTrailerOf(const QString& title)
{
    if (!player_)
        return;
    const int search = ++searches_;
    emptyPanel();
    // A search that found nothing leaves the blank title: there is no film
    // whose trailer could be asked for.
    if (title.trimmed().isEmpty())
        return;
    if (!player_->available()) {
        // No need to ask the video site for what cannot be played.
        logUnavailable();
        return;
    }
    const QString videoId = trailerVideoIdOf(title, search);
    if (!isCurrent(search))
        return;
    if (videoId.isEmpty()) {
        context_.log.AppendLogLine(QStringLiteral("Der Trailer zu \"") + title
                                       + QStringLiteral("\" konnte nicht geladen werden"),
                                   LogColour::Red);
        return;
    }
    playingTitle_ = title;
    watchPage_ = TrailerAddress::watchPage(context_.services.config.videoSearch, videoId);
    trailerLink_ = TrailerAddress::trailer(context_.services.config.videoSearch, videoId);
    // From the first trailer on, the bar only shows where the playback is.
    detachTrackBar();
    context_.log.AppendLogLine(QStringLiteral("Trailer zu \"") + title + QStringLiteral("\" wurde geladen"),
                               LogColour::Green);
    resolveAndPlay();
}

// While an answer is awaited the window may close, or another search begin:
// the answer then belongs to nobody, and nothing more is asked for it.
bool SearchPageTrailer::isCurrent(int search) const
{
    return player_ && search == searches_;
}

QString SearchPageTrailer::trailerVideoIdOf(const QString& title, int search)
{
    if (sourceTrailer_) {
        const QString videoId = sourceTrailer_(title);
        if (!videoId.isEmpty() || !isCurrent(search))
            return videoId;
    }
    TYoutubePlayer videoSite(context_);
    videoSite.startGoogleTrailerQuery(title);
    return videoSite.VideoId;
}

void SearchPageTrailer::emptyPanel()
{
    cancel();
    playingTitle_.clear();
    watchPage_.clear();
    trailerLink_.clear();
    stage_ = Stage::None;
    openLimit_.stop();
    page_.BtnTrailerBrowser->hide();
    controls_->setTrailerLoaded(false);
    player_->stop();
    page_.LbRuntimeStart->setText(NoTime);
    page_.LbRuntimeEnd->setText(NoTime);
    const QSignalBlocker quiet(page_.AdvTrackBar1);
    page_.AdvTrackBar1->setValue(0);
}

void SearchPageTrailer::resolveAndPlay()
{
    const QString program = TrailerStreamResolver::installedProgram();
    if (program.isEmpty())
        return playTrailerAddress(QStringLiteral("yt-dlp ist nicht installiert (nicht im Suchpfad PATH)"));
    // The stream address yt-dlp gives carries the site's access tokens for
    // this machine: it goes to the player, never to the log book.
    context_.log.AppendLogLine(QStringLiteral("yt-dlp sucht den Videostrom der Seite ") + watchPage_,
                               LogColour::Yellow);
    resolver_ = std::make_unique<TrailerStreamResolver>(program, resolveTimeLimitMs_);
    resolver_->setProxy(context_.services.config.proxy);
    QObject::connect(resolver_.get(), &TrailerStreamResolver::resolved, resolver_.get(),
                     [this](const QString& stream) { play(stream, Stage::ResolvedStream); });
    QObject::connect(resolver_.get(), &TrailerStreamResolver::failed, resolver_.get(),
                     [this](const QString& reason) { playTrailerAddress(reason); });
    resolver_->start(watchPage_);
}

// Without a stream from yt-dlp the player is given the trailer address
// itself: a site that serves the video there plays without yt-dlp.
void SearchPageTrailer::playTrailerAddress(const QString& whyNotTheStream)
{
    context_.log.AppendLogLine(whyNotTheStream + QStringLiteral("; der Player öffnet die Trailer-Adresse ")
                                   + trailerLink_,
                               LogColour::Yellow);
    play(trailerLink_, Stage::TrailerAddress);
}

void SearchPageTrailer::play(const QString& address, Stage stage)
{
    stage_ = stage;
    // yt-dlp may answer after the user has gone to another page: the trailer
    // then waits at its start, as one paused by leaving the page.
    player_->play(address, !onSearchPage_);
    controls_->setTrailerLoaded(true);
    openLimit_.start();
}

void SearchPageTrailer::playerFailed(const QString& reason)
{
    if (stage_ == Stage::ResolvedStream) {
        const QString why = QStringLiteral("Der Videostrom von yt-dlp ließ sich nicht abspielen");
        return playTrailerAddress(reason.isEmpty() ? why : why + QStringLiteral(" (") + reason + u')');
    }
    if (stage_ == Stage::TrailerAddress)
        reportUnplayable(reason);
}

void SearchPageTrailer::openLimitReached()
{
    if (opened(player_->state()))
        return;
    const Stage stage = stage_;
    player_->stop();
    const QString why = QStringLiteral("die Adresse öffnete sich nicht in %1 s").arg(openLimit_.interval() / 1000.0);
    if (stage == Stage::ResolvedStream)
        playTrailerAddress(QStringLiteral("Der Videostrom von yt-dlp: ") + why);
    else if (stage == Stage::TrailerAddress)
        reportUnplayable(why);
}

// A trailer that was still opening when the page was left begins only now:
// it is paused as soon as it plays.
void SearchPageTrailer::keepStillOffThePage()
{
    if (!onSearchPage_ && player_->state() == TrailerPlayer::State::Playing)
        player_->pause();
}

void SearchPageTrailer::openWatchPage()
{
    if (watchPage_.isEmpty() || context_.services.desktop.open(watchPage_))
        return;
    context_.services.desktop.beep();
    context_.log.AppendLogLine((context_.german()
                                    ? QStringLiteral("Kein Browser hat die Trailer-Seite geöffnet: ")
                                    : QStringLiteral("No browser opened the trailer page: "))
                                   + watchPage_,
                               LogColour::Red);
}

void SearchPageTrailer::pageChanged(bool toSearchPage)
{
    onSearchPage_ = toSearchPage;
    if (!player_)
        return;
    if (toSearchPage)
        page_.PasLibVlcPlayer1->update();
    else
        keepStillOffThePage();
}

void SearchPageTrailer::cancel()
{
    resolver_.reset();
}

void SearchPageTrailer::release()
{
    if (!player_)
        return;
    cancel();
    detachTrackBar();
    QObject::disconnect(page_.BtnTrailerBrowser, nullptr, player_.get(), nullptr);
    controls_.reset();
    // The player goes first: its destructor waits for libVLC's threads, so
    // no frame is painted into a panel that is being destroyed.
    player_.reset();
}

void SearchPageTrailer::detachTrackBar()
{
    QObject::disconnect(trackBarChange_);
    trackBarChange_ = {};
}

void SearchPageTrailer::PasLibVlcPlayer1MediaPlayerLengthChanged(qint64 length)
{
    page_.LbRuntimeEnd->setText(trailerTimeText(length));
    // The bar follows the playback; moving it from here is no user's seek.
    const QSignalBlocker quiet(page_.AdvTrackBar1);
    page_.AdvTrackBar1->setMaximum(sliderValue(length));
}

void SearchPageTrailer::PasLibVlcPlayer1MediaPlayerTimeChanged(qint64 time)
{
    page_.LbRuntimeStart->setText(trailerTimeText(time));
    const QSignalBlocker quiet(page_.AdvTrackBar1);
    page_.AdvTrackBar1->setValue(sliderValue(time));
}

void SearchPageTrailer::AdvTrackBar1Change()
{
    if (!player_ || !player_->isSeekable())
        return;
    const int position = page_.AdvTrackBar1->value();
    player_->setTime(position);
    page_.LbRuntimeStart->setText(trailerTimeText(position));
}
