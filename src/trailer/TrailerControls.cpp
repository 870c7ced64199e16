/*
 * Connects the search page's pause button, mute button and a left click on the video panel to the
 * trailer player, and keeps the pause button's check and both tooltips in step with the player.
 * Clicks go through togglePause, which acts only while a trailer is loaded and sets the check at
 * once. The player's later stateChanged runs showPlayerState, which sets the check from the state
 * it reports. Tooltips are rewritten after every change and again just before one is shown.
 */
#include "trailer/TrailerControls.h"

#include "pages/SearchPage.h"
#include "session/AppContext.h"
#include "trailer/TrailerPlayer.h"
#include "widgets/VideoPanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Ended counts with Paused, so the checked button offers to play again and togglePause sends both
// states to resume().
bool showsPause(TrailerPlayer::State state)
{
    return state == TrailerPlayer::State::Paused || state == TrailerPlayer::State::Ended;
}

} // namespace

TrailerControls::TrailerControls(const AppContext& context, SearchPage& page, TrailerPlayer& player)
    : context_(context), page_(page), player_(player)
{
    connect(page_.BtnTrailerPause, &QPushButton::clicked, this, [this] { togglePause(); });
    // The toggle's checked state is itself the mute wish; the hint is rewritten because it depends
    // on that check.
    connect(page_.BtnTrailerMute, &QPushButton::toggled, this, [this](bool muted) {
        player_.setMuted(muted);
        showHints();
    });
    connect(&player_, &TrailerPlayer::stateChanged, this, [this] { showPlayerState(); });
    // The panel is filtered for click-to-pause, the two buttons so that their ToolTip events can
    // refresh the hints.
    page_.PasLibVlcPlayer1->installEventFilter(this);
    page_.BtnTrailerPause->installEventFilter(this);
    page_.BtnTrailerMute->installEventFilter(this);
    page_.BtnTrailerMute->setEnabled(player_.available());
    page_.BtnTrailerMute->setChecked(player_.isMuted());
    // Disables the pause button and writes the first hints.
    setTrailerLoaded(false);
}

TrailerControls::~TrailerControls()
{
    // Removed so the widgets never call the filter of a destroyed object; both buttons are then
    // disabled, since nothing drives them any more.
    page_.PasLibVlcPlayer1->removeEventFilter(this);
    page_.BtnTrailerPause->removeEventFilter(this);
    page_.BtnTrailerMute->removeEventFilter(this);
    page_.BtnTrailerPause->setEnabled(false);
    page_.BtnTrailerMute->setEnabled(false);
}

void TrailerControls::setTrailerLoaded(bool loaded)
{
    trailerLoaded_ = loaded;
    page_.BtnTrailerPause->setEnabled(loaded);
    showPlayerState();
}

void TrailerControls::togglePause()
{
    if (!trailerLoaded_)
        return;
    // The player answers later; the button shows the wish at once.
    switch (player_.state()) {
    case TrailerPlayer::State::Opening:
    case TrailerPlayer::State::Playing:
        player_.pause();
        page_.BtnTrailerPause->setChecked(true);
        break;
    case TrailerPlayer::State::Paused:
    case TrailerPlayer::State::Ended:
        player_.resume();
        page_.BtnTrailerPause->setChecked(false);
        break;
    // Idle, Stopped and Failed leave nothing to pause or resume, so the check is only cleared.
    default:
        page_.BtnTrailerPause->setChecked(false);
        break;
    }
    showHints();
}

void TrailerControls::showPlayerState()
{
    // Without a loaded trailer the button never shows paused, whatever state the player reports.
    page_.BtnTrailerPause->setChecked(trailerLoaded_ && showsPause(player_.state()));
    showHints();
}

void TrailerControls::showHints()
{
    const bool german = context_.german();
    page_.BtnTrailerPause->setToolTip(page_.BtnTrailerPause->isChecked()
                                          ? (german ? QStringLiteral("Trailer weiter abspielen")
                                                    : QStringLiteral("Play the trailer"))
                                          : (german ? QStringLiteral("Trailer anhalten")
                                                    : QStringLiteral("Pause the trailer")));
    page_.BtnTrailerMute->setToolTip(page_.BtnTrailerMute->isChecked()
                                         ? (german ? QStringLiteral("Ton einschalten") : QStringLiteral("Sound on"))
                                         : (german ? QStringLiteral("Ton ausschalten") : QStringLiteral("Sound off")));
}

// A ToolTip event still goes to the base class so the tip appears; a left release on the panel is
// consumed and never reaches it.
bool TrailerControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The language may have changed since the hint was written.
        showHints();
    } else if (watched == page_.PasLibVlcPlayer1 && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        togglePause();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
