#pragma once

#include "platform/Services.h"

#include <QPointer>
#include <QWidget>

class LogBook;
class Query;

// The search page's detail controls (found by objectName below the root):
// the bare captions, and the current film's values appended to them with
// its cover picture.
class SearchResultDisplay {
public:
    SearchResultDisplay(QWidget* root, Services services, LogBook& log);

    // Every detail label back to its bare caption; both memos emptied.
    void reset();
    // Appends the current film's stored values and shows its cover.
    void show(const Query& film);

    // The text shown for a film of the old program without a plot field.
    static QString oldVersionPlot();

private:
    void showCover(const QString& title);
    bool loadCover(const QString& path, QString* error);

    QPointer<QWidget> root_;
    Services services_;
    LogBook& log_;
};
