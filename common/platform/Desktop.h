#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The desktop around the program: sounds, the shell's "open", starting other
// programs, the log-on user and the window manager.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The system's default message sound.
    virtual void beep() = 0;
    // Opens a document, a web address or a mailto: address with the desktop's
    // handler; false when no program is there to open it.
    virtual bool open(const QString& documentOrUrl) = 0;
    // Starts a program without waiting for it.
    virtual bool startDetached(const QString& program, const QStringList& arguments = {}) = 0;
    // The log-on name of the current user.
    virtual QString userName() = 0;
    // Restores a window to normal size and brings it to the front.
    virtual void raiseWindow(QWidget* window) = 0;
};

class SystemDesktop final : public Desktop {
public:
    void beep() override;
    bool open(const QString& documentOrUrl) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    QString userName() override;
    void raiseWindow(QWidget* window) override;
};
