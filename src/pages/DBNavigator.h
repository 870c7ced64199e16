#pragma once

#include "Query.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QToolButton;

// A navigator on the shared result set: its buttons move the current record
// of the statement object and then report which button was pressed, so that
// the page can show the film the navigator moved to.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Edit, Refresh };

    DBNavigator(const QList<Button>& buttons, QWidget* parent = nullptr);

    void setQuery(Query* query) { query_ = query; }
    QToolButton* button(Button which) const;

signals:
    // After the navigator has acted.
    void clicked(DBNavigator::Button button);

private:
    void press(Button which);

    QPointer<Query> query_;
    QList<QPair<Button, QToolButton*>> buttons_;
};
