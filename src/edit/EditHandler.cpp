/*
 * Handles the edit page's buttons, grid, navigator and field chooser by reading the page's widgets
 * and calling TSQL. A jump with an empty input is reported by a beep, a red log line and an error
 * dialog. Committing needs a chosen field, which is handed to TSQL before it edits. Deleting runs
 * only after a yes. The grid and navigator refresh the current-dataset label from TSQL's query.
 */
#include "edit/EditHandler.h"

#include "Query.h"
#include "SQL/TSQL.h"
#include "log/LogBook.h"
#include "pages/EditPage.h"
#include "session/AppContext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

EditHandler::EditHandler(AppContext& context, TSQL& sql, EditPage& page) : context_(context), sql_(sql), page_(page) {}

// Both jump buttons share this check through the member pointer. The field chooser is enabled
// whether or not the jump runs.
void EditHandler::jump(QLineEdit* edit, const QString& englishError, void (TSQL::*operation)())
{
    page_.AdvSmoothComboBoxEDITDB->setEnabled(true);
    if (!edit->text().isEmpty()) {
        (sql_.*operation)();
        return;
    }
    context_.services.desktop.beep();
    // The German text is fixed here; the English one comes from the caller.
    const QString message = context_.german()
                                ? QStringLiteral("FEHLER : Bei der Eingabe  handelt \n\res sich um eine leere Sprungmarke !")
                                : englishError;
    context_.log.AppendLogLine(message, LogColour::Red);
    context_.services.dialogs.error(message);
}

void EditHandler::BitBtnJUMPPOSITIONClick()
{
    jump(page_.EdJUMPPOSITION, QStringLiteral("ERROR : Invalid input "), &TSQL::JumpTo);
}

void EditHandler::BitBtnJUMPTITLEClick()
{
    jump(page_.EdJUMPTITLE, QStringLiteral("ERROR : Invalid Input "), &TSQL::JumpToTitle);
}

void EditHandler::MovieDBGridEDITCellClick(const QModelIndex& cell)
{
    Query& films = sql_.ABSQuery1();
    // An inactive query shows that no dataset is chosen. An invalid cell on an active query
    // changes nothing.
    if (!films.isActive() || !cell.isValid()) {
        if (!films.isActive())
            page_.showCurrentDataset(QStringLiteral("Kein Datensatz gewählt ..."), false);
        return;
    }
    // The grid has made the clicked row the current film.
    films.moveTo(cell.row());
    // The label shows the third column of the query's current row.
    page_.showCurrentDataset(films.text(2), true);
}

void EditHandler::DBNavigatorEDITDBClick(DBNavigator::Button)
{
    page_.showCurrentDataset(sql_.ABSQuery1().text(QStringLiteral("Titel")), true);
}

void EditHandler::AdvSmoothComboBoxEDITDBItemChanged()
{
    // The genre chooser is usable only while the second entry of the field chooser is selected.
    page_.AdvSmoothComboBoxEDITDBGENRE->setEnabled(page_.AdvSmoothComboBoxEDITDB->currentIndex() == 1);
}

void EditHandler::BitBtnCommitChangesClick()
{
    QComboBox* fields = page_.AdvSmoothComboBoxEDITDB;
    // An index below zero means no field is chosen.
    if (fields->currentIndex() < 0) {
        context_.services.desktop.beep();
        context_.services.dialogs.error(
            context_.german()
                ? QStringLiteral("FEHLER : Die Felder \"Änderungen\" ODER  \n\r\"neue Eingabe\" dürfen NICHT LEER sein !")
                : QStringLiteral("ERROR : The Fields \"Changes\" OR  \n\r\"new Entry\" CANNOT be empty !"));
        return;
    }
    // The chosen field's text is set before editDatabase is called.
    sql_.ChangeOption = fields->currentText();
    context_.log.AppendLogLine(QStringLiteral("Ändere ") + sql_.ChangeOption, LogColour::Green);
    sql_.editDatabase();
    page_.MemEDITDB->clear();
}

void EditHandler::BitBtnDELETEDATASETClick()
{
    context_.services.desktop.beep();
    const QString title = page_.LbCURDATASET2->text();
    const bool yes =
        context_.german()
            ? context_.services.dialogs.askYesNo(QStringLiteral("Bestätigen"),
                                         QStringLiteral("Soll der Datensatz \"") + title + u'"' + QStringLiteral("\n\r")
                                             + QStringLiteral("wirklich gelöscht werden ?"),
                                         Dialogs::Icon::Warning, false)
            : context_.services.dialogs.askYesNo(QStringLiteral("Confirm"),
                                         QStringLiteral("Are you sure you want to delete dataset \"") + title
                                             + QStringLiteral("\" ?"),
                                         Dialogs::Icon::Warning, false);
    // The title in the question is the label's text; the deletion is left to TSQL.
    if (yes)
        sql_.DeleteDataSet();
}
