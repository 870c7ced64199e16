#include "trailer/SearchPageTrailer.h"

#include "log/LogBook.h"
#include "pages/SearchPage.h"
#include "session/AppContext.h"
#include "trailer/TYoutubePlayer.h"
#include "trailer/TrailerTime.h"
#include "widgets/VideoPanel.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <limits>

namespace {

int sliderValue(qint64 milliseconds)
{
    return int(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
}

} // namespace

SearchPageTrailer::SearchPageTrailer(AppContext& context, SearchPage& page, std::unique_ptr<TrailerPlayer> player)
    : context_(context), page_(page), player_(std::move(player))
{
    QObject::connect(player_.get(), &TrailerPlayer::lengthChanged, player_.get(),
                     [this](qint64 length) { PasLibVlcPlayer1MediaPlayerLengthChanged(length); });
    QObject::connect(player_.get(), &TrailerPlayer::timeChanged, player_.get(),
                     [this](qint64 time) { PasLibVlcPlayer1MediaPlayerTimeChanged(time); });
    QObject::connect(player_.get(), &TrailerPlayer::failed, player_.get(), [this] { logPlaybackFailed(); });
    trackBarChange_ = QObject::connect(page_.AdvTrackBar1, &QSlider::valueChanged, player_.get(),
                                       [this] { AdvTrackBar1Change(); });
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

// The address was found and loaded, but the player cannot play what is
// there: without this line the panel would only stay black.
void SearchPageTrailer::logPlaybackFailed() const
{
    context_.log.AppendLogLine(QStringLiteral("Der Trailer zu \"") + playingTitle_
                                   + QStringLiteral("\" konnte nicht abgespielt werden"),
                               LogColour::Red);
}

void SearchPageTrailer::playTrailerOf(const QString& title)
{
    if (!player_)
        return;
    if (!player_->available()) {
        // No need to ask the video site for what cannot be played.
        logUnavailable();
        return;
    }
    const QString address = trailerAddressOf(title);
    if (address.isEmpty()) {
        context_.log.AppendLogLine(QStringLiteral("Der Trailer zu \"") + title
                                       + QStringLiteral("\" konnte nicht geladen werden"),
                                   LogColour::Red);
        return;
    }
    playingTitle_ = title;
    player_->play(address);
    // From the first trailer on, the bar only shows where the playback is.
    detachTrackBar();
    context_.log.AppendLogLine(QStringLiteral("Trailer zu \"") + title + QStringLiteral("\" wurde geladen"),
                               LogColour::Green);
}

QString SearchPageTrailer::trailerAddressOf(const QString& title)
{
    if (sourceTrailer_) {
        const QString address = sourceTrailer_(title);
        if (!address.isEmpty())
            return address;
    }
    TYoutubePlayer search(context_);
    search.startGoogleTrailerQuery(title);
    return search.TrailerLink;
}

void SearchPageTrailer::pageChanged(bool toSearchPage)
{
    if (!player_)
        return;
    if (toSearchPage)
        page_.PasLibVlcPlayer1->update();
    else if (player_->state() == TrailerPlayer::State::Playing)
        player_->pause();
}

void SearchPageTrailer::release()
{
    if (!player_)
        return;
    detachTrackBar();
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
