#pragma once

#include "pages/DBNavigator.h"
#include "platform/Services.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>

class CurrentLanguage;
class LogBook;
class TSQL;
class QWidget;

// The edit page (TabEDITDB): the jumps, the grid and navigator, the field
// choice, saving a change and deleting a film. Finds the controls by
// objectName below the main window. (The column-order rule of both grids,
// MovieDBGridEDITColumnMoved, is part of the grids' own settings.)
class EditHandler {
public:
    EditHandler(Services services, LogBook& log, const CurrentLanguage& language, TSQL& sql, QWidget* root);

    void BitBtnJUMPPOSITIONClick();
    void BitBtnJUMPTITLEClick();
    // A click into MovieDBGridEDIT; an invalid index is a click beside the rows.
    void MovieDBGridEDITCellClick(const QModelIndex& cell);
    void DBNavigatorEDITDBClick(DBNavigator::Button button);
    void AdvSmoothComboBoxEDITDBItemChanged();
    void BitBtnCommitChangesClick();
    void BitBtnDELETEDATASETClick();

private:
    template <typename Control>
    Control* control(const char* name) const;
    void jump(const char* edit, const QString& englishError, void (TSQL::*operation)());
    void showTitle(const QString& text, bool chosen);

    Services services_;
    LogBook& log_;
    const CurrentLanguage& language_;
    TSQL& sql_;
    QPointer<QWidget> root_;
};
