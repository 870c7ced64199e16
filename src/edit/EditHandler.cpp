#include "edit/EditHandler.h"

#include "Query.h"
#include "SQL/TSQL.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "util/ProgramError.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

EditHandler::EditHandler(Services services, LogBook& log, const CurrentLanguage& language, TSQL& sql, QWidget* root)
    : services_(services), log_(log), language_(language), sql_(sql), root_(root)
{
}

template <typename Control>
Control* EditHandler::control(const char* name) const
{
    Control* found = root_ ? root_->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!found)
        throw ProgramError(QStringLiteral("Das Steuerelement %1 fehlt.").arg(QLatin1String(name)));
    return found;
}

void EditHandler::showTitle(const QString& text, bool chosen)
{
    auto* label = control<QLabel>("LbCURDATASET2");
    label->setText(text);
    // 0x008000 green with a film, 255 red without one.
    label->setStyleSheet(chosen ? QStringLiteral("color: #008000;") : QStringLiteral("color: #FF0000;"));
}

void EditHandler::jump(const char* edit, const QString& englishError, void (TSQL::*operation)())
{
    control<QWidget>("AdvSmoothComboBoxEDITDB")->setEnabled(true);
    if (!control<QLineEdit>(edit)->text().isEmpty()) {
        (sql_.*operation)();
        return;
    }
    services_.desktop.beep();
    const QString message = language_.isGerman()
                                ? QStringLiteral("FEHLER : Bei der Eingabe  handelt \n\res sich um eine leere Sprungmarke !")
                                : englishError;
    log_.AppendLogLine(message, LogColour::Red);
    services_.dialogs.error(message);
}

void EditHandler::BitBtnJUMPPOSITIONClick()
{
    jump("EdJUMPPOSITION", QStringLiteral("ERROR : Invalid input "), &TSQL::JumpTo);
}

void EditHandler::BitBtnJUMPTITLEClick()
{
    jump("EdJUMPTITLE", QStringLiteral("ERROR : Invalid Input "), &TSQL::JumpToTitle);
}

void EditHandler::MovieDBGridEDITCellClick(const QModelIndex& cell)
{
    Query& films = sql_.ABSQuery1();
    if (!films.isActive() || !cell.isValid()) {
        if (!films.isActive())
            showTitle(QStringLiteral("Kein Datensatz gewählt ..."), false);
        return;
    }
    // The grid has made the clicked row the current film.
    films.moveTo(cell.row());
    showTitle(films.text(2), true);
}

void EditHandler::DBNavigatorEDITDBClick(DBNavigator::Button)
{
    showTitle(sql_.ABSQuery1().text(QStringLiteral("Titel")), true);
}

void EditHandler::AdvSmoothComboBoxEDITDBItemChanged()
{
    control<QWidget>("AdvSmoothComboBoxEDITDBGENRE")
        ->setEnabled(control<QComboBox>("AdvSmoothComboBoxEDITDB")->currentIndex() == 1);
}

void EditHandler::BitBtnCommitChangesClick()
{
    auto* fields = control<QComboBox>("AdvSmoothComboBoxEDITDB");
    if (fields->currentIndex() < 0) {
        services_.desktop.beep();
        services_.dialogs.error(
            language_.isGerman()
                ? QStringLiteral("FEHLER : Die Felder \"Änderungen\" ODER  \n\r\"neue Eingabe\" dürfen NICHT LEER sein !")
                : QStringLiteral("ERROR : The Fields \"Changes\" OR  \n\r\"new Entry\" CANNOT be empty !"));
        return;
    }
    sql_.ChangeOption = fields->currentText();
    log_.AppendLogLine(QStringLiteral("Ändere ") + sql_.ChangeOption, LogColour::Green);
    sql_.editDatabase();
    control<QPlainTextEdit>("MemEDITDB")->clear();
}

void EditHandler::BitBtnDELETEDATASETClick()
{
    services_.desktop.beep();
    const QString title = control<QLabel>("LbCURDATASET2")->text();
    const bool yes =
        language_.isGerman()
            ? services_.dialogs.askYesNo(QStringLiteral("Bestätigen"),
                                         QStringLiteral("Soll der Datensatz \"") + title + u'"' + QStringLiteral("\n\r")
                                             + QStringLiteral("wirklich gelöscht werden ?"),
                                         Dialogs::Icon::Warning, false)
            : services_.dialogs.askYesNo(QStringLiteral("Confirm"),
                                         QStringLiteral("Are you sure you want to delete dataset \"") + title
                                             + QStringLiteral("\" ?"),
                                         Dialogs::Icon::Warning, false);
    if (yes)
        sql_.DeleteDataSet();
}
