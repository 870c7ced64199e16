#pragma once

#include "platform/Services.h"

#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>

class CurrentLanguage;
class FilmStatements;
class LogBook;
class Query;
class QWidget;

// The film operations of the pages: adding, searching, jumping to a film on
// the edit page, changing one field and deleting with renumbering. They read
// their inputs from the page controls (found by objectName below the main
// window), report through the log book and the dialogs, and leave their last
// result set on the shared statement object, which both grids and both
// navigators show. Database and conversion errors are not caught here: they
// end the operation and reach the general error dialog.
class TSQL {
public:
    // updateStatistics recounts the genres and shows the counts (the main
    // window's recount over the start page).
    TSQL(Services services, LogBook& log, const CurrentLanguage& language, FilmStatements& films, QWidget* root,
         std::function<void()> updateStatistics);

    // The caption of the field the edit page chose for editDatabase.
    QString ChangeOption;
    // The film count of the last add or delete, or the position of the last JumpTo.
    int num = 0;

    void AddMovieToDatabase(const QString& Added, const QString& Titel, const QString& Genre, const QString& Regisseur,
                            const QString& Schauspieler, const QString& Plot, const QString& Archiv,
                            const QString& Quali, const QString& Rating, const QString& ComRating,
                            int Erscheinungsjahr, int FSK, const QTime& Laufzeit);
    void searchDatabase();
    void ShowAllSearchResults();
    void updateDatabaseStatistics();
    void JumpTo();
    void JumpToTitle();
    void editDatabase();
    void DeleteDataSet();
    void DeleteAllFilms();
    static QString checkTokens(const QString& input);

    // The search page's detail controls back to their bare captions, and
    // filled from the current film (with its cover).
    void resetSearchLabels();
    void showSearchResult();

    bool titleExists(const QString& title);
    // The shared statement object whose current record is the current film.
    Query& ABSQuery1() const { return current(); }
    void reloadCurrentDataset();

private:
    template <typename Control>
    Control* control(const char* name) const;
    void enable(const char* name, bool enabled) const;
    void showCurrentDataset(const QString& title) const;
    void prepareEditPage();
    void clearEntryPage();
    void changeTitle(const QString& id, const QString& genre);
    bool german() const;
    Query& current() const;

    Services services_;
    LogBook& log_;
    const CurrentLanguage& language_;
    FilmStatements& films_;
    QPointer<QWidget> root_;
    std::function<void()> updateStatistics_;
};
