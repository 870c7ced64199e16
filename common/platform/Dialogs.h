#pragma once

#include <QString>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

// Every box the programs show goes through this service, so that tests can
// record the boxes in order and answer the questions from a script.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Dialogs() = default;

    // Information dialog with an OK button.
    virtual void information(const QString& text) = 0;
    // Error dialog with an OK button.
    virtual void error(const QString& text) = 0;
    // Plain message box with a title, an icon and an OK button.
    virtual void messageBox(const QString& title, const QString& text, Icon icon) = 0;
    // Question with Yes and No; true only for Yes.
    virtual bool askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault) = 0;
    // File-open dialog; the empty text when the user cancels.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // Question with a one-line text field, OK and Cancel; nothing when the
    // user cancels, else the text as typed.
    virtual std::optional<QString> askText(const QString& title, const QString& text) = 0;
};

// The production form: Qt's message boxes over an optional parent window.
class QtDialogs final : public Dialogs {
public:
    void setParentWindow(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    void error(const QString& text) override;
    void messageBox(const QString& title, const QString& text, Icon icon) override;
    bool askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    std::optional<QString> askText(const QString& title, const QString& text) override;

    // The programs write line breaks as line feed + carriage return; a box
    // shows them as one line break.
    static QString displayText(const QString& text);

    // The box as it is shown: at least as wide as its whole title needs
    // beside the title bar's icon and buttons, so that a short message does
    // not leave the window manager to cut the title ("Skarne…er v3.0").
    static std::unique_ptr<QMessageBox> makeBox(Icon icon, const QString& title, const QString& text, bool question,
                                                QWidget* parent = nullptr);
    static int titleRoom(const QString& title);

private:
    QWidget* parent_ = nullptr;
};
