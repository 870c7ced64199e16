#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (a logout, kill), SIGHUP (the terminal closed) and SIGINT (Ctrl+C)
// in the safe form: the handler only writes the signal's number into one end
// of a socket pair; a notifier on the other end reports it on the thread that
// made this object, where anything may be done about it.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // The signals get their default handling back.
    ~TerminationSignals() override;

    // One object per process. False when the socket pair or a handler could not be set up.
    bool install();

signals:
    void arrived(int signalNumber);

private:
    void readArrived();

    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};
