#pragma once

#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class BackupOptions;
class CoverChange;
class BottomPanel;
class CoverSearch;
class Database;
class DatabaseBackup;
class DatabaseLifecycle;
class FilmStatements;
class FilmPages;
class NewEntryLookupView;
class PdfExport;
class SqlDumpExport;
class CsvOptions;
class GenreChart;
class TStat;
class TVideoSchrank;
class ResultSetModel;
class ShellInstanceControl;
class EditPage;
class ChosenFilmSource;
class CloseSequence;
class GraphPage;
class HandlerGuard;
class OnlineModeSwitch;
class PageActions;
class QAbstractButton;
class RememberedChoices;
class HelpLauncher;
class InfoAnimation;
class InfoPage;
class LanguageSwitch;
class QtTranslations;
class LogPage;
class MainSettings;
class NewsFeeds;
class NewEntryPage;
class ProgramLifetime;
class Query;
class QAbstractItemModel;
class QTabWidget;
class QTimer;
class Ribbon;
class SearchPage;
class SearchPageTrailer;
class TablePageHandler;
class ShowDatabasePage;
class StartPage;
class StatusStrip;
class StyleSwitch;
class VideoSchrankPage;
class UiThreadSeams;
class WaitControls;
struct Services;
struct StartupState;

// What the shell around the main window supplies: the end of the program,
// the release of the single-instance lock before a restart, and the splash
// that the database opening brings to the front.
// `uiThread`, when given, are the wrapped seams of the window's own thread:
// a wait there disables the controls that would start another operation, and
// the close ends it. `cancelStartupWork` ends what the start-up still runs
// (a version check waiting on the update server).
struct ShellHooks {
    ProgramLifetime& lifetime;
    std::function<void()> releaseInstanceLock;
    QPointer<QWidget> splash;
    UiThreadSeams* uiThread = nullptr;
    std::function<void()> cancelStartupWork = nullptr;
};

// The main window: ribbon, status strip, the nine pages and the bottom
// panel; its creation opens the database, its close writes everything back.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1497;
    static constexpr int DesignHeight = 882;
    static constexpr const char* BuildVersion = "v3.120114";

    // Builds the window and runs FormCreate.
    TMainForm(Services& services, StartupState& state, MainSettings& settings, ShellHooks hooks,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Shows the window maximised and runs FormShow.
    void showMainWindow();

    // Every handler of the window runs through it; the parts outside the
    // window (the update offer) run theirs through it too.
    HandlerGuard& handlers() { return *guard_; }

    void DateTimeTimerTimer();

    LogBook& logBook() { return logBook_; }
    AppContext& context() { return context_; }
    // FormCreate stopped because the program restarts (restore after a failed open).
    bool restarting() const;
    // The exit sequence has run.
    bool closed() const;
    // The program ends without its close (a termination signal, the display
    // lost, a fatal error): the cover searches stop and the collection is
    // backed up and enciphered without a box. The failures in words.
    QStringList secureAtAbnormalEnd();
    // The news lists of the start page and their loading passes.
    NewsFeeds* newsFeeds() const { return newsFeeds_; }

    Database& ABSDatabase1() { return *database_; }
    Query& ABSQuery1() { return *query_; }
    ResultSetModel* DataSource1() const { return dataSource_; }
    InfoAnimation* infoAnimation() const { return infoAnimation_; }
    TVideoSchrank* videoSchrank() const { return videoSchrank_.get(); }
    // The film operations and the handlers of the new-film, search and edit
    // pages; null until the database is open.
    FilmPages* filmPages() const { return filmPages_.get(); }
    // The table page's filter field and column titles.
    TablePageHandler* tablePage() const { return tablePage_.get(); }
    // The search page's trailer and its player.
    SearchPageTrailer* trailer() const { return trailer_.get(); }
    // The cover searches of the films added online.
    CoverSearch& coverSearch() { return *coverSearch_; }
    QTabWidget* AdvPageControl1() const { return pages_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshDatabaseGrid();
    void SpeedButtonCLOSEAPPClick();
    void RSSFeedTimerTimer();
    // Recounts the genre statistics into the start page's count labels.
    void updateDatabaseStatistics();

    void buildWindow();
    void buildTimers();
    void connectHandlers();
    void onClick(QAbstractButton* button, const std::function<void()>& handler);

    void FormCreate();
    void FormShow();
    void applySavedStyle();
    void applySavedLanguage();
    void fillPageActions();
    void writeSettingsAtClose();
    void saveLogBook();
    void bindResultSet();
    void watchWaits();

    Services& services_;
    StartupState& state_;
    MainSettings& settings_;
    ShellHooks hooks_;
    LogBook logBook_;
    CurrentLanguage language_;
    AppContext context_;
    std::unique_ptr<HandlerGuard> guard_;
    std::unique_ptr<RememberedChoices> choices_;

    std::unique_ptr<Database> database_;
    std::unique_ptr<Query> query_;
    ResultSetModel* dataSource_ = nullptr;
    std::unique_ptr<ShellInstanceControl> instanceControl_;
    std::unique_ptr<DatabaseBackup> backup_;
    std::unique_ptr<DatabaseLifecycle> lifecycle_;
    std::unique_ptr<BackupOptions> backupOptions_;
    std::unique_ptr<FilmStatements> films_;
    std::unique_ptr<NewEntryLookupView> lookupView_;
    std::unique_ptr<FilmPages> filmPages_;
    std::unique_ptr<TablePageHandler> tablePage_;
    std::unique_ptr<PdfExport> pdfExport_;
    std::unique_ptr<CoverChange> coverChange_;
    std::unique_ptr<SqlDumpExport> sqlDump_;
    std::unique_ptr<CsvOptions> csvOptions_;
    std::unique_ptr<TVideoSchrank> videoSchrank_;
    std::unique_ptr<TStat> stat_;
    std::unique_ptr<GenreChart> genreChart_;
    std::unique_ptr<SearchPageTrailer> trailer_;
    std::unique_ptr<CoverSearch> coverSearch_;
    NewsFeeds* newsFeeds_ = nullptr;

    Ribbon* ribbon_ = nullptr;
    StatusStrip* status_ = nullptr;
    QTabWidget* pages_ = nullptr;
    BottomPanel* bottom_ = nullptr;
    StartPage* startPage_ = nullptr;
    NewEntryPage* newEntryPage_ = nullptr;
    SearchPage* searchPage_ = nullptr;
    EditPage* editPage_ = nullptr;
    ShowDatabasePage* showDatabasePage_ = nullptr;
    VideoSchrankPage* videoSchrankPage_ = nullptr;
    GraphPage* graphPage_ = nullptr;
    LogPage* logPage_ = nullptr;
    InfoPage* infoPage_ = nullptr;

    OnlineModeSwitch* onlineMode_ = nullptr;
    ChosenFilmSource* filmSource_ = nullptr;
    std::unique_ptr<PageActions> pageActions_;
    std::unique_ptr<CloseSequence> closeSequence_;
    QTimer* DateTimeTimer = nullptr;
    QTimer* RSSFeedTimer = nullptr;

    std::unique_ptr<StyleSwitch> styleSwitch_;
    std::unique_ptr<LanguageSwitch> languageSwitch_;
    std::unique_ptr<QtTranslations> qtTranslations_;
    std::unique_ptr<HelpLauncher> helpLauncher_;
    InfoAnimation* infoAnimation_ = nullptr;

    std::unique_ptr<WaitControls> waitControls_;

    bool created_ = false;
    bool sizeFixed_ = false;
};
