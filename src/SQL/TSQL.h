#pragma once

#include <QString>
#include <QTime>

#include <functional>

class EditPage;
class FilmStatements;
class NewEntryPage;
class Query;
struct AppContext;

// The film operations of the pages: adding, jumping to a film on the edit
// page, changing one field and deleting with renumbering. They read their
// inputs from the pages, report through the log book and the dialogs, and
// leave their last result set on the shared statement object, which both
// grids and both navigators show. Database and conversion errors are not
// caught here: they end the operation and reach the general error dialog.
// (The search page's search is FilmSearch.)
class TSQL {
public:
    // updateStatistics recounts the genres and shows the counts (the main
    // window's recount over the start page).
    TSQL(AppContext& context, FilmStatements& films, NewEntryPage& entryPage, EditPage& editPage,
         std::function<void()> updateStatistics);

    // The caption of the field the edit page chose for editDatabase.
    QString ChangeOption;
    // The film count of the last add or delete, or the position of the last JumpTo.
    int num = 0;

    void AddMovieToDatabase(const QString& Added, const QString& Titel, const QString& Genre, const QString& Regisseur,
                            const QString& Schauspieler, const QString& Plot, const QString& Archiv,
                            const QString& Quali, const QString& Rating, const QString& ComRating,
                            int Erscheinungsjahr, int FSK, const QTime& Laufzeit);
    void updateDatabaseStatistics();
    void JumpTo();
    void JumpToTitle();
    void editDatabase();
    void DeleteDataSet();
    void DeleteAllFilms();
    static QString checkTokens(const QString& input);

    bool titleExists(const QString& title);
    // The shared statement object whose current record is the current film.
    Query& ABSQuery1() const { return current(); }
    void reloadCurrentDataset();

private:
    void prepareEditPage();
    void clearEntryPage();
    void changeTitle(const QString& id, const QString& genre);
    bool german() const;
    Query& current() const;

    AppContext& context_;
    FilmStatements& films_;
    NewEntryPage& entryPage_;
    EditPage& editPage_;
    std::function<void()> updateStatistics_;
};
