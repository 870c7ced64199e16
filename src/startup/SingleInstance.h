#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// The lock "Kelvora3Mutex" that keeps a second main program of the same user
// from starting. The first instance holds a lock file in the user's runtime
// folder and listens on a local socket beside it; a later start finds the lock
// taken, asks the running instance through the socket to raise its window,
// and ends without showing anything.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* LockName = "Kelvora3Mutex";

    // lockFolder: where the lock and its socket live; the user's runtime folder
    // by default, so that every user of the computer has a lock of his own.
    explicit SingleInstance(const QString& lockFolder = defaultLockFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock. False when another instance holds it; that instance has
    // then been asked to raise its window.
    bool acquire();
    bool isHeld() const { return held_; }
    // Lets the lock go before the process ends (the restart after a restore).
    void release();

    QString lockFilePath() const;
    QString socketPath() const;

    static QString defaultLockFolder();

signals:
    // A second start asked this instance to come to the front.
    void raiseRequested();

private:
    void askRunningInstanceToRaise() const;
    void acceptKnock();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    bool held_ = false;
};
