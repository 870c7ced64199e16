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
class GraphPage;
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
    // The published version text arrived after FormShow: the update offer
    // comes now.
    void onlineVersionArrived();

    // Operations other parts of the program call.
    void RefreshDatabaseGrid();
    void SetGridColumnWidths();
    void EnableLookupMode();
    void EnableManualMode();

    // Handlers.
    void SpeedButtonCLOSEAPPClick();
    void AdvPageControl1Change();
    void AdvSmoothSlider1StateChanged(bool on);
    void DateTimeTimerTimer();
    void CheckInternetStateTimer();
    void RSSFeedTimerTimer();
    void AdvSmoothComboBoxINetMirrorItemClick(int index);
    // The chosen source is remembered in settings.ini under this key.
    static constexpr const char* LookupSection = "Lookup";
    static constexpr const char* LookupSourceKey = "Source";

    LogBook& logBook() { return logBook_; }
    AppContext& context() { return context_; }
    const CurrentLanguage& language() const { return language_; }
    // The online source of lookup-mode adds: an index of filmSources().
    int onlineSource() const { return onlineSource_; }
    // FormCreate stopped because the program restarts (restore after a failed open).
    bool restarting() const;
    // FormClose has run.
    bool closed() const { return closed_; }
    // The program ends without its close (a termination signal, the display
    // lost, a fatal error): the cover searches stop and the collection is
    // backed up and enciphered without a box. The failures in words.
    QStringList secureAtAbnormalEnd();
    // The news lists of the start page and their loading passes.
    NewsFeeds* newsFeeds() const { return newsFeeds_; }

    Database& ABSDatabase1() { return *database_; }
    Query& ABSQuery1() { return *query_; }
    ResultSetModel* DataSource1() const { return dataSource_; }
    DatabaseLifecycle& databaseLifecycle() { return *lifecycle_; }
    InfoAnimation* infoAnimation() const { return infoAnimation_; }
    TStat* stat() const { return stat_.get(); }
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
    // Recounts the genre statistics into the start page's count labels.
    void updateDatabaseStatistics();

    Ribbon* ribbon() const { return ribbon_; }
    QTabWidget* AdvPageControl1() const { return pages_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectRememberedSource();
    void buildWindow();
    void buildTimers();
    void connectHandlers();
    void onClick(QObject* button, void (TMainForm::*handler)());
    bool guarded(const std::function<void()>& handler);

    void FormCreate();
    void FormShow();
    void FormClose();
    void offerUpdate();
    void applySavedStyle();
    void applySavedLanguage();
    void showOnlineMode(bool online);
    void setSlider(bool on);
    void runPageAction(QWidget* page);
    void writeSettingsAtClose();
    void saveLogBook();
    void bindResultSet();
    void watchWaits();
    void endWaitingWork();

    Services& services_;
    StartupState& state_;
    MainSettings& settings_;
    ShellHooks hooks_;
    LogBook logBook_;
    CurrentLanguage language_;
    AppContext context_;
    int onlineSource_ = 0;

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

    QTimer* DateTimeTimer = nullptr;
    QTimer* CheckInternetState = nullptr;
    QTimer* RSSFeedTimer = nullptr;

    std::unique_ptr<StyleSwitch> styleSwitch_;
    std::unique_ptr<LanguageSwitch> languageSwitch_;
    std::unique_ptr<QtTranslations> qtTranslations_;
    std::unique_ptr<HelpLauncher> helpLauncher_;
    InfoAnimation* infoAnimation_ = nullptr;

    std::unique_ptr<WaitControls> waitControls_;
    int handlerDepth_ = 0; // handlers running, nested inside each other's waits
    bool closePending_ = false; // a close came during a wait: it runs once the handlers have unwound
    bool shown_ = false;

    bool created_ = false;
    bool closed_ = false;
    bool sizeFixed_ = false;
};
