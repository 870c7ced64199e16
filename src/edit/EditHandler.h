#pragma once

#include "pages/DBNavigator.h"

#include <QModelIndex>
#include <QString>

class EditPage;
class QLineEdit;
class TSQL;
struct AppContext;

// The edit page (TabEDITDB): the jumps, the grid and navigator, the field
// choice, saving a change and deleting a film. Finds the controls by
// (The column-order rule of both grids,
// MovieDBGridEDITColumnMoved, is part of the grids' own settings.)
class EditHandler {
public:
    EditHandler(AppContext& context, TSQL& sql, EditPage& page);

    void BitBtnJUMPPOSITIONClick();
    void BitBtnJUMPTITLEClick();
    // A click into MovieDBGridEDIT; an invalid index is a click beside the rows.
    void MovieDBGridEDITCellClick(const QModelIndex& cell);
    void DBNavigatorEDITDBClick(DBNavigator::Button button);
    void AdvSmoothComboBoxEDITDBItemChanged();
    void BitBtnCommitChangesClick();
    void BitBtnDELETEDATASETClick();

private:
    void jump(QLineEdit* edit, const QString& englishError, void (TSQL::*operation)());

    AppContext& context_;
    TSQL& sql_;
    EditPage& page_;
};
