/*
 * A TrailerPlayer that ignores every action and reports idle, unmuted, unseekable and unknown
 * times, carrying only the reason it was given.
 */
#pragma once

#include "trailer/TrailerPlayer.h"

// Stands in for the player when none can run: plays nothing, reports nothing.
class UnavailablePlayer final : public TrailerPlayer {
public:
    explicit UnavailablePlayer(QString reason, QObject* parent = nullptr)
        : TrailerPlayer(parent), reason_(std::move(reason))
    {
    }

    // The reason comes from the factory: libVLC's own failure or a build without libVLC;
    // available() reads it.
    QString unavailableReason() const override { return reason_; }
    void play(const QString&, bool) override {}
    void stop() override {}
    State state() const override { return State::Idle; }
    void pause() override {}
    void resume() override {}
    void setMuted(bool) override {}
    bool isMuted() const override { return false; }
    bool isSeekable() const override { return false; }
    void setTime(qint64) override {}
    // -1 is the interface's "unknown", which the runtime labels show as zero.
    qint64 length() const override { return -1; }
    qint64 time() const override { return -1; }

private:
    QString reason_;
};
