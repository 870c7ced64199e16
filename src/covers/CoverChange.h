#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

struct AppContext;

// The manual cover change of the edit page (button BitBtnCOVERCHANGE): the
// user picks a picture file in the picture-open dialog (ChangeCoverDialog) and
// it is copied, byte for byte, over the cover of the selected film.
class CoverChange {
public:
    // BitBtnCOVERCHANGE is disabled after each successful change.
    CoverChange(const AppContext& context, QWidget* BitBtnCOVERCHANGE);

    // The click handler; title is the Titel of the film selected in the edit
    // grid, as stored. Cancelling the dialog does nothing; a file name of
    // blanks only is refused with the "no file chosen" messages. A chosen file
    // that cannot be read or is no picture, or a cover that cannot be
    // written, throws ProgramError with the error's own text (shown by the
    // general error dialog, nothing logged); the old cover then stays as it was.
    void BitBtnCOVERCHANGEClick(const QString& title);
    // The same, with the title read only once a file has been chosen.
    void BitBtnCOVERCHANGEClick(const std::function<QString()>& selectedTitle);

    // The dialog's caption and filter in the UI language.
    QString dialogCaption() const;
    QString pictureFilter() const;

    // Copies source over target in pieces (a huge picture is never held in
    // memory); the target is replaced only when the copy is complete.
    static void copyPicture(const QString& source, const QString& target);

private:
    const AppContext& context_;
    QPointer<QWidget> button_;
};
