#pragma once

#include <QString>

class Query;
class SearchPage;
struct AppContext;

// The search page's detail controls: the bare captions, and the current
// film's values appended to them with its cover picture.
class SearchResultDisplay {
public:
    SearchResultDisplay(AppContext& context, SearchPage& page);

    // Every detail label back to its bare caption; both memos emptied.
    void reset();
    // Appends the current film's stored values and shows its cover.
    void show(const Query& film);

    // The text shown for a film of the old program without a plot field.
    static QString oldVersionPlot();

private:
    void showCover(const QString& title);
    bool loadCover(const QString& path, QString* error);

    AppContext& context_;
    SearchPage& page_;
};
