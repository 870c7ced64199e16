#pragma once

#include <QObject>

class QPushButton;
class SearchPage;
class TrailerPlayer;
struct AppContext;

// The buttons of the runtime strip: BtnTrailerPause pauses and resumes the
// trailer (so does a click on the panel), BtnTrailerMute turns the sound off
// and on; that choice holds for every trailer of the run. The pause button's
// check follows what the player reports, whoever paused it. The hints are in
// the language of the moment they are shown.
class TrailerControls : public QObject {
public:
    TrailerControls(const AppContext& context, SearchPage& page, TrailerPlayer& player);
    ~TrailerControls() override;

    // Whether the player holds a trailer that pausing and resuming can act on.
    void setTrailerLoaded(bool loaded);
    void togglePause();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPlayerState();
    void showHints();

    const AppContext& context_;
    SearchPage& page_;
    TrailerPlayer& player_;
    bool trailerLoaded_ = false;
};
