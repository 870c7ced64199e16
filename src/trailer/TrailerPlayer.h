#pragma once

#include <QObject>
#include <QString>

// What the search page needs of a video player. libVLC plays behind it when
// the build has libVLC and it starts; otherwise a stand-in that plays nothing
// and says why (unavailableReason). Lives on the user-interface thread; its
// signals arrive there, whatever thread the player works on.
class TrailerPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Opening, Playing, Paused, Stopped, Ended, Failed };
    Q_ENUM(State)

    using QObject::QObject;

    // Empty when the player can play; otherwise why it cannot, in words for the log.
    virtual QString unavailableReason() const = 0;
    bool available() const { return unavailableReason().isEmpty(); }

    // Opens the address and starts playing (or holds still at its start,
    // paused); the trailer before it stops. Returns at once: opening and
    // playing go on in the player's threads.
    virtual void play(const QString& address, bool startPaused = false) = 0;
    // Ends the trailer and empties the panel; what it would still report
    // (a failure, a frame) is dropped.
    virtual void stop() = 0;
    virtual State state() const = 0;
    virtual void pause() = 0;
    // Goes on from a pause; a trailer played to its end starts again.
    virtual void resume() = 0;
    // Kept for every address played after it, until changed again.
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
    virtual bool isSeekable() const = 0;
    virtual void setTime(qint64 milliseconds) = 0;
    virtual qint64 length() const = 0; // ms, -1 while unknown
    virtual qint64 time() const = 0;   // ms, -1 while unknown

signals:
    void lengthChanged(qint64 milliseconds);
    void timeChanged(qint64 milliseconds);
    // The address last given to play() cannot be played (not found, no
    // video in it, a video site the player cannot read); the reason in words
    // for the log, or empty when the player names none.
    void failed(const QString& reason);
    // The trailer began, paused, stopped or ended: state() has the news.
    void stateChanged();
};
