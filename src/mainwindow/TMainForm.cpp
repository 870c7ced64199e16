/*
 * The main window builds its widgets and the objects that work on them, then runs every control's
 * handler through the HandlerGuard. Clicks, combo choices and shortcuts run as guard operations.
 * The close button, the clock tick and page changes run as guard steps. The news timer runs only
 * once the guard is free. FormCreate opens the database and only then creates the film statements,
 * the film pages, the video cabinet and the statistics, so after a restore that restarts the
 * program these stay null. A close goes through CloseSequence, which is handed the log save, the
 * settings write and the teardown of the video cabinet and the statistics.
 */
#include "mainwindow/TMainForm.h"

#include "Database.h"
#include "Query.h"
#include "covers/CoverChange.h"
#include "mainwindow/FilmPages.h"
#include "net/HttpSettings.h"
#include "entry/NewEntryLookupView.h"
#include "news/NewsFeeds.h"
#include "coversearch/CoverSearch.h"
#include "lookup/FilmSource.h"
#include "sourcelist/ChosenFilmSource.h"
#include "exports/PdfExport.h"
#include "exports/SqlDumpExport.h"
#include "csv/CsvOptions.h"
#include "filmstore/Backup.h"
#include "filmstore/BackupOptions.h"
#include "filmstore/DatabaseLifecycle.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "filmstore/ResultSetModel.h"
#include "help/HelpLauncher.h"
#include "info/InfoAnimation.h"
#include "language/LanguageSwitch.h"
#include "language/QtTranslations.h"
#include "language/TranslateControls.h"
#include "language/UiTexts.h"
#include "mainwindow/BottomPanel.h"
#include "mainwindow/CloseSequence.h"
#include "mainwindow/HandlerGuard.h"
#include "mainwindow/OnlineModeSwitch.h"
#include "mainwindow/PageActions.h"
#include "mainwindow/KeyboardShortcuts.h"
#include "widgets/OnOffSlider.h"
#include "mainwindow/PageTitles.h"
#include "mainwindow/Ribbon.h"
#include "mainwindow/ShellInstanceControl.h"
#include "mainwindow/StatusStrip.h"
#include "mainwindow/WaitControls.h"
#include "pages/DBNavigator.h"
#include "pages/EditPage.h"
#include "pages/GridSettings.h"
#include "pages/NewEntryPage.h"
#include "pages/SearchPage.h"
#include "pages/ShowDatabasePage.h"
#include "pages/StartPage.h"
#include "pages/ViewPages.h"
#include "platform/Services.h"
#include "platform/UiThreadSeams.h"
#include "settings/MainSettings.h"
#include "settings/RememberedChoices.h"
#include "session/ProgramLifetime.h"
#include "session/StartupState.h"
#include "stats/GenreChart.h"
#include "stats/StatisticsLabels.h"
#include "stats/StatisticsRecount.h"
#include "stats/TStat.h"
#include "search/TablePageHandler.h"
#include "trailer/SearchPageTrailer.h"
#include "trailer/TrailerPlayerFactory.h"
#include "style/StandardColours.h"
#include "style/StyleSwitch.h"
#include "util/DateTimeText.h"
#include "util/ProgramError.h"
#include "videoschrank/TVideoSchrank.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The status strip's colour, Windows value 0x003F7B.
const QColor StripColour(123, 63, 0);
// The window's background, Windows "sky blue" 0xF0CAA6.
const QColor SkyBlue(166, 202, 240);

} // namespace

// The log book and the language are declared before context_, so both exist when context_ is built
// from them.
TMainForm::TMainForm(Services& services, StartupState& state, MainSettings& settings, ShellHooks hooks,
                     QWidget* parent)
    : QWidget(parent), services_(services), state_(state), settings_(settings), hooks_(std::move(hooks)),
      logBook_(services.clock), context_{services, logBook_, language_},
      guard_(std::make_unique<HandlerGuard>(services.dialogs)),
      choices_(std::make_unique<RememberedChoices>(settings, services.clock))
{
    setObjectName(QStringLiteral("TMainForm"));
    // The title carries BuildVersion, the same text the status strip shows.
    setWindowTitle(QStringLiteral("Skarnel-Manager_v3.0  |  Filmverwaltung  |  BUILD ") + QLatin1String(BuildVersion));
    // A single border with system menu and minimise button: the user neither
    // maximises nor resizes the window; it opens maximised by itself.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // This is only the size before the first show: showMainWindow maximises the window, and
    // resizeEvent then fixes whatever size that gives.
    resize(DesignWidth, DesignHeight);

    database_ = std::make_unique<Database>();
    // The one statement object over the database. Both grids, both navigators, the backup, the
    // exports and the film statements share it, so any of them moving or replacing the result set
    // changes what the others see.
    query_ = std::make_unique<Query>(*database_);
    query_->setObjectName(QStringLiteral("ABSQuery1"));
    // A restart after a restore starts the next launch as a regular one:
    // the session's choices are written first, as a close writes them.
    instanceControl_ = std::make_unique<ShellInstanceControl>(
        hooks_.lifetime, hooks_.releaseInstanceLock, services_.folder, [this] { writeSettingsAtClose(); });

    // The order matters. buildWindow creates onlineMode_, which buildTimers connects to. The
    // handlers connect to controls that must already exist. The wait hooks are in place before
    // FormCreate, so a wait during the database opening already disables the controls.
    buildWindow();
    buildTimers();
    connectHandlers();
    watchWaits();
    // created_ is set whether FormCreate ran to its end or returned early because a restore
    // restarts the program.
    guard_->step([this] { FormCreate(); });
    created_ = true;
}

TMainForm::~TMainForm()
{
    // The hooks capture this. Clearing them first means a wait during the teardown calls nothing
    // on a window that is going away.
    if (hooks_.uiThread)
        hooks_.uiThread->setWaitHooks(nullptr, nullptr);
    // The settings stop writing into logBook_, a member that is destroyed with the window.
    settings_.setLogBook(nullptr);
    // No worker outlives the window, whichever way it goes.
    if (newsFeeds_)
        newsFeeds_->stop();
    coverSearch_.reset();
    // The objects working on the pages' controls go first, then the pages and
    // the grids' model, before the statement object they show.
    trailer_.reset();
    videoSchrank_.reset();
    stat_.reset();
    genreChart_.reset();
    filmPages_.reset();
    tablePage_.reset();
    lookupView_.reset();
    // The members are destroyed after this body but before QWidget's destructor deletes the
    // children. Without these two deletes, the pages, the grids and the data source would outlive
    // query_ and database_ and still point at them.
    delete pages_;
    delete dataSource_;
}

// Widgets come first and then the objects over them. The callbacks passed here capture this and
// look up members such as tablePage_ or infoAnimation_ only when they run, so those may be created
// later in the constructor.
void TMainForm::buildWindow()
{
    QPalette colours = palette();
    // The window background is painted in sky blue, because autofill is switched on just below.
    colours.setColor(QPalette::Window, SkyBlue);
    setPalette(colours);
    setAutoFillBackground(true);

    ribbon_ = new Ribbon(this);
    status_ = new StatusStrip(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("AdvPageControl1"));
    // The tab widget keeps its font family but takes a system default point size.
    pages_->setFont(QFont(pages_->font().family(), -1));

    startPage_ = new StartPage(pages_);
    newEntryPage_ = new NewEntryPage(pages_);
    searchPage_ = new SearchPage(pages_);
    editPage_ = new EditPage(pages_);
    showDatabasePage_ = new ShowDatabasePage(pages_);
    videoSchrankPage_ = new VideoSchrankPage(pages_);
    graphPage_ = new GraphPage(pages_);
    logPage_ = new LogPage(logBook_, pages_);
    infoPage_ = new InfoPage(pages_);
    // The tab order is this list's order, with the start page at index 0. Each caption comes from
    // PageTitles by the page's object name.
    for (QWidget* page : std::initializer_list<QWidget*>{startPage_, newEntryPage_, searchPage_, editPage_,
                                                         showDatabasePage_, videoSchrankPage_, graphPage_, logPage_,
                                                         infoPage_})
        pages_->addTab(page, PageTitles::designCaptionOf(page->objectName()));
    pages_->setCurrentWidget(startPage_);

    bottom_ = new BottomPanel(services_.config.homePage, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ribbon_);
    layout->addWidget(status_);
    // Stretch 1 on the pages alone: the ribbon, the strip and the bottom panel keep their own
    // heights while the pages take all the space left.
    layout->addWidget(pages_, 1);
    layout->addWidget(bottom_);

    // language_ follows the ribbon's language box, so the objects that read the current language
    // through context_ see each change.
    language_.bindLanguageBox(ribbon_->AdvSmoothComboBoxLANGUAGE);
    // Qt's own texts (box buttons, file dialogs) and the conversion messages follow the box too.
    qtTranslations_ = std::make_unique<QtTranslations>();
    qtTranslations_->follow(ribbon_->AdvSmoothComboBoxLANGUAGE);
    bindResultSet();
    // The backup gets the instance control because a restore ends by restarting the program. The
    // lifecycle uses the backup to restore after a failed open.
    backup_ = std::make_unique<DatabaseBackup>(context_, *database_, *query_, *instanceControl_);
    lifecycle_ = std::make_unique<DatabaseLifecycle>(context_, *database_, *query_, *backup_);
    // After a backup operation the start page's counts are computed again.
    backupOptions_ = std::make_unique<BackupOptions>(context_, *backup_, *database_, *query_,
                                                     [this] { updateDatabaseStatistics(); });
    pdfExport_ = std::make_unique<PdfExport>(context_, *query_);
    coverChange_ = std::make_unique<CoverChange>(context_, editPage_->BitBtnCOVERCHANGE);
    sqlDump_ = std::make_unique<SqlDumpExport>(context_, *query_);
    // After an import the counts are recomputed, but the table grid is rerun only while its page
    // is shown. Otherwise the page's own action reruns it the next time the page becomes current.
    csvOptions_ = std::make_unique<CsvOptions>(context_, *database_, *query_, [this] {
        updateDatabaseStatistics();
        if (pages_->currentWidget() == showDatabasePage_)
            RefreshDatabaseGrid();
    });
    styleSwitch_ = std::make_unique<StyleSwitch>(services_, logBook_, this);
    // On a language change the search page's option texts and the table page's column titles are
    // rewritten. tablePage_ exists by then because bindResultSet ran above.
    languageSwitch_ = std::make_unique<LanguageSwitch>(
        logBook_, this, [this](bool german) {
            searchPage_->setSearchOptionTexts(german);
            tablePage_->languageChanged();
        });
    helpLauncher_ = std::make_unique<HelpLauncher>(context_);
    genreChart_ = std::make_unique<GenreChart>(graphPage_->DBChartGENRE, graphPage_->Series1, startPage_,
                                               services_.random, logBook_);
    // A Qt child of the window. It works on the online slider, the strip's online label, the
    // new-entry page and the mirror box.
    onlineMode_ = new OnlineModeSwitch(
        context_, state_,
        {*ribbon_->AdvSmoothSlider1, *status_->LbInternetMode, *newEntryPage_, *ribbon_->AdvSmoothComboBoxINetMirror},
        *guard_, this);
    lookupView_ = std::make_unique<NewEntryLookupView>(*newEntryPage_);
    filmSource_ = new ChosenFilmSource(context_, settings_, *ribbon_->AdvSmoothComboBoxINetMirror, *lookupView_, this);
    // The trailer player is built from the configuration's player options and HTTP settings, and
    // plays on the search page's player widget.
    trailer_ = std::make_unique<SearchPageTrailer>(
        context_, *searchPage_,
        TrailerPlayerFactory::create(*searchPage_->PasLibVlcPlayer1, TrailerPlayerFactory::options(services_.config),
                                     HttpSettings::from(services_.config)));
    // A finished cover search can bring the main window to the front through the desktop service.
    coverSearch_ = std::make_unique<CoverSearch>(context_, [this] { services_.desktop.raiseWindow(this); });
    newsFeeds_ = new NewsFeeds(
        context_, {*startPage_->ListViewKINONEWS, *startPage_->ListViewKINOCHARTS, *startPage_->ListViewFILMNEWS}, this);
    // A click on a news entry runs as a guard operation, like a button's handler.
    newsFeeds_->connectClicks(guard_->operations());
    // A worker's box never opens inside a handler that waits: it comes once the handler has ended.
    const auto boxGate = [this](std::function<void()> box) { guard_->whenFree(std::move(box)); };
    coverSearch_->setBoxGate(boxGate);
    newsFeeds_->setBoxGate(boxGate);
    // This needs bottom_ for the tab info label, so it runs after the bottom panel exists.
    fillPageActions();
    // The close sequence gets the guard, the lifetime, the wait seams, the start-up cancel, the
    // HTTP clients and every worker that can hold the end. It also gets close() so it can close
    // the window itself.
    closeSequence_ = std::make_unique<CloseSequence>(
        CloseSequence::Parts{*guard_, hooks_.lifetime, hooks_.uiThread, hooks_.cancelStartupWork, services_.httpClients,
                             newsFeeds_, *coverSearch_, *trailer_, *lifecycle_},
        CloseSequence::ExitSteps{[this] { saveLogBook(); }, [this] { videoSchrank_.reset(); },
                                 [this] { writeSettingsAtClose(); }, [this] { stat_.reset(); }},
        [this] { close(); });
}

// Each page's action runs when that page becomes current through AdvPageControl1Change. Every
// change also tells the trailer whether the search page is now shown.
void TMainForm::fillPageActions()
{
    pageActions_ = std::make_unique<PageActions>(logBook_, language_, *pages_, *bottom_->AdvSmoothLabelTABINFO);
    pageActions_->setOnEveryChange([this](QWidget* page) { trailer_->pageChanged(page == searchPage_); });
    pageActions_->setAction(startPage_, [this] {
        logBook_.AppendLogLine(QStringLiteral("Aktualisieren der Statistiken"), LogColour::Green);
        // stat_ is null until FormCreate reaches its end, and also after a restart return or its
        // reset in the close sequence.
        if (stat_)
            stat_->printAllGenres();
    });
    pageActions_->setAction(editPage_, [this] {
        // Leaving the edit page blank: the genre box is off, a placeholder is shown instead of a
        // record, and the shared statement is cleared and closed. The edit grid stays empty until
        // a new search fills it.
        editPage_->AdvSmoothComboBoxEDITDBGENRE->setEnabled(false);
        editPage_->showCurrentDataset(QStringLiteral("Kein Datensatz gewählt"), false);
        query_->clearSql();
        query_->close();
    });
    pageActions_->setAction(showDatabasePage_, [this] {
        // Entering the table page reruns its query, so the grid reflects changes made on the other
        // pages.
        RefreshDatabaseGrid();
        showDatabasePage_->SetGridColumnWidths();
    });
    pageActions_->setAction(videoSchrankPage_, [this] {
        // The cover images are loaded again each time the page is entered. videoSchrank_ is null
        // before FormCreate creates it and after the close drops it.
        if (videoSchrank_)
            videoSchrank_->LoadImages();
    });
    pageActions_->setAction(graphPage_, [this] { genreChart_->rebuild(); });
    pageActions_->setAction(infoPage_, [this] { infoAnimation_->start(); });
}

// This runs before the backup and the exports are created. tablePage_ exists from here on, which
// the language callback needs.
void TMainForm::bindResultSet()
{
    // One data source over the shared statement object, shown by both grids
    // and moved by both navigators.
    dataSource_ = new ResultSetModel(*query_, this);
    dataSource_->setObjectName(QStringLiteral("DataSource1"));
    GridSettings::bindToResultSet(showDatabasePage_->MovieDBGrid, dataSource_);
    GridSettings::bindToResultSet(editPage_->MovieDBGridEDIT, dataSource_);
    searchPage_->DBNavigatorSearchFor->setQuery(query_.get());
    // The filter's timers and the read-ahead replace the shared result set: never under a running handler.
    tablePage_ = std::make_unique<TablePageHandler>(context_, *database_, *query_, *showDatabasePage_,
                                                    guard_->whenFreeGuard());
    editPage_->DBNavigatorEDITDB->setQuery(query_.get());
}

// Both timers tick every 1000 ms. The clock runs as a step, so it also ticks during a wait. The
// news pass waits until the guard is free and is queued under its own name.
void TMainForm::buildTimers()
{
    const auto timer = [this](const char* name, int interval) {
        auto* created = new QTimer(this);
        created->setObjectName(QLatin1String(name));
        created->setInterval(interval);
        return created;
    };
    DateTimeTimer = timer("DateTimeTimer", 1000);
    RSSFeedTimer = timer("RSSFeedTimer", 1000);
    connect(DateTimeTimer, &QTimer::timeout, this, [this] { guard_->step([this] { DateTimeTimerTimer(); }); });
    connect(RSSFeedTimer, &QTimer::timeout, this, [this] {
        guard_->whenFree(QStringLiteral("RSSFeedTimer"), [this] { RSSFeedTimerTimer(); });
    });
    // qOverload<> picks start() without an interval, so a found connection restarts the news timer
    // at 1000 ms.
    connect(onlineMode_, &OnlineModeSwitch::connectionFound, RSSFeedTimer, qOverload<>(&QTimer::start));

    // The animation's timer runs from creation on and stops at its first tick.
    infoAnimation_ = new InfoAnimation(language_, this, services_.config.homePage, this);
    infoAnimation_->InfoAnimationTimer()->setObjectName(QStringLiteral("InfoAnimationTimer"));

    // Both timers start here, before FormCreate, so the clock label is filled from the first
    // second on.
    DateTimeTimer->start();
    RSSFeedTimer->start();
}

// During a wait, these controls are disabled through the guard.
void TMainForm::watchWaits()
{
    // Every control that starts an operation of its own; the close button
    // stays, and so do the fields, the lists and the log.
    waitControls_ = std::make_unique<WaitControls>(QList<QWidget*>{
        ribbon_->ToolBarStyles, ribbon_->ToolBarOptionen, ribbon_->PnlINetMirror, ribbon_->SpeedButtonPATCHER,
        pages_->tabBar(), newEntryPage_->BitBtnAddMovie, searchPage_->AdvSmoothButtonSearchFor,
        searchPage_->DBNavigatorSearchFor, editPage_->BitBtnJUMPPOSITION, editPage_->BitBtnJUMPTITLE,
        editPage_->BitBtnCommitChanges, editPage_->BitBtnDELETEDATASET, editPage_->BitBtnCOVERCHANGE,
        editPage_->DBNavigatorEDITDB, editPage_->AdvSmoothComboBoxEDITDB, editPage_->MovieDBGridEDIT});
    guard_->setWaitControls(waitControls_.get());
    // The UI thread seams report each wait's start and end to the guard, which switches the listed
    // controls off and on.
    if (hooks_.uiThread)
        hooks_.uiThread->setWaitHooks([this] { guard_->waitStarted(); }, [this] { guard_->waitEnded(); });
}

void TMainForm::onClick(QAbstractButton* button, const std::function<void()>& handler)
{
    // The handler is copied into the lambda, so the table entries it comes from may go out of
    // scope after the connect.
    connect(button, &QAbstractButton::clicked, this, [this, handler] { guard_->operation(handler); });
}

void TMainForm::connectHandlers()
{
    // The close button is a step: a close during a wait ends that wait.
    connect(ribbon_->SpeedButtonCLOSEAPP, &QAbstractButton::clicked, this,
            [this] { guard_->step([this] { SpeedButtonCLOSEAPPClick(); }); });
    // The shortcuts work on the tabs, the search page, its search field and the help button, and
    // run as guard operations.
    KeyboardShortcuts::install(this, {pages_, searchPage_, searchPage_->EdSearchFor, ribbon_->SpeedButtonHELP},
                               guard_->operations());
    // The slider's new state is captured by value, so the operation sees the state of that click
    // even if it is queued.
    connect(ribbon_->AdvSmoothSlider1, &OnOffSlider::clicked, this,
            [this](bool on) { guard_->operation([this, on] { onlineMode_->AdvSmoothSlider1StateChanged(on); }); });
    // Only the tab bar (off while an operation runs) and the running
    // handler itself change the page.
    connect(pages_, &QTabWidget::currentChanged, this,
            [this] { guard_->step([this] { pageActions_->AdvPageControl1Change(); }); });

    // The user's choice only: the creation selects the saved entries without these handlers.
    const auto chosen = [this](QComboBox* box, std::function<void(int)> handler) {
        // activated fires only on a user choice, not on setCurrentIndex. That is why
        // applySavedStyle and applySavedLanguage can select the saved entries without running
        // these handlers.
        connect(box, &QComboBox::activated, this,
                [this, handler](int index) { guard_->operation([handler, index] { handler(index); }); });
    };
    chosen(ribbon_->AdvSmoothComboBoxSTYLES,
           [this](int index) { styleSwitch_->AdvSmoothComboBoxSTYLESItemChanged(index); });
    chosen(ribbon_->AdvSmoothComboBoxINetMirror,
           [this](int index) { filmSource_->AdvSmoothComboBoxINetMirrorItemClick(index); });
    chosen(ribbon_->AdvSmoothComboBoxLANGUAGE,
           [this](int index) { languageSwitch_->AdvSmoothComboBoxLANGUAGEItemChanged(index); });

    // Each button gets one handler, connected through onClick, so every one of these runs as a
    // guard operation.
    const std::pair<QAbstractButton*, std::function<void()>> buttons[] = {
        {ribbon_->SpeedButtonHELP, [this] { helpLauncher_->SpeedButtonHELPClick(); }},
        {ribbon_->SpeedButtonEMAIL, [this] { helpLauncher_->SpeedButtonEMAILClick(); }},
        {ribbon_->ImgHomepage, [this] { helpLauncher_->ImgHomepageClick(); }},
        {ribbon_->SpeedButtonPATCHER, [this] { helpLauncher_->SpeedButtonPATCHERClick(); }},
        {ribbon_->AdvSmoothButtonCREATEDBBACKUP, [this] { backupOptions_->AdvSmoothButtonCREATEDBBACKUPClick(); }},
        {ribbon_->AdvSmoothButtonINSERTBACKUP, [this] { backupOptions_->AdvSmoothButtonINSERTBACKUPClick(); }},
        {ribbon_->AdvSmoothButtonDROPDATABASE, [this] { backupOptions_->AdvSmoothButtonDROPDATABASEClick(); }},
        {ribbon_->AdvSmoothButtonPDFExport, [this] { pdfExport_->AdvSmoothButtonPDFExportClick(); }},
        {ribbon_->AdvSmoothButtonDUMP, [this] { sqlDump_->AdvSmoothButtonDUMPClick(); }},
        {ribbon_->AdvSmoothButtonCSVEXPORT, [this] { csvOptions_->AdvSmoothButtonCSVEXPORTClick(); }},
        {ribbon_->AdvSmoothButtonCSVIMPORT, [this] { csvOptions_->AdvSmoothButtonCSVIMPORTClick(); }},
        // The film selected in the edit grid is the current record of the shared result set.
        {editPage_->BitBtnCOVERCHANGE,
         [this] { coverChange_->BitBtnCOVERCHANGEClick([this] { return query_->text(QStringLiteral("Titel")); }); }},
    };
    // Structured bindings over the table: each pair becomes one clicked connection.
    for (const auto& [button, handler] : buttons)
        onClick(button, handler);
}

// This runs inside the constructor's guard step. Anything after the database opening is skipped
// when the open ends in a restore and restart.
void TMainForm::FormCreate()
{
    // From here on, the settings write their messages into the window's log book.
    settings_.setLogBook(&logBook_);
    // Read once at the program's start; each line is named once.
    for (const QString& unreadable : services_.config.unreadableLines)
        logBook_.AppendLogLine(unreadable, LogColour::Red);

    applySavedStyle();
    applySavedLanguage();
    status_->setStripColour(StripColour);
    // The ten trailing blanks are the gap to the build version field, since the strip's layout has
    // no spacing.
    status_->LbUser->setText(QStringLiteral("User : ") + services_.desktop.userName() + QString(10, QLatin1Char(' ')));
    status_->LbBUILDVERSION->setText(QStringLiteral("BUILD VERSION : ") + QLatin1String(BuildVersion));

    onlineMode_->showStartState();

    // Decipher, open, and on failure restore the backup, which restarts the
    // program: then nothing more is created here.
    lifecycle_->setSplashWindow(hooks_.splash);
    // On a restart, films_, filmPages_, videoSchrank_ and stat_ stay null. The accessors then
    // return null, and the page actions and FormShow check for it.
    if (lifecycle_->openAtStart() == DatabaseLifecycle::Outcome::Restarted)
        return;

    StandardColours::apply(this);
    // The film statements share the window's database and query. updateDatabaseStatistics creates
    // them itself if it runs first.
    films_ = std::make_unique<FilmStatements>(*database_, *query_);
    NewEntryHandler::Hooks entryHooks;
    entryHooks.lookupMode = [this] { return onlineMode_->lookupMode(); };
    entryHooks.enableManualMode = [this] { onlineMode_->setLookupMode(false); };
    entryHooks.startCoverSearch = [this](const QString& title, const QString& posterAddress) {
        // The add refuses a title that is stored already; that film keeps its cover.
        if (films_->titleCount(padTitle(checkTokens(title))) == 0)
            coverSearch_->start(title, posterAddress);
    };
    entryHooks.chosenSource = [this] { return filmSource_->index(); };
    entryHooks.createLookup = [this](int source) { return filmSource_->createLookup(source); };
    // The film pages get the recount as a callback, so adds, edits and deletes refresh the start
    // page counts.
    filmPages_ = std::make_unique<FilmPages>(context_, state_, *films_,
                                             FilmPages::Widgets{*newEntryPage_, *searchPage_, *editPage_},
                                             [this] { updateDatabaseStatistics(); }, std::move(entryHooks));
    // The film pages' controls are connected as guard operations or steps, like the window's own
    // handlers.
    filmPages_->connectControls(guard_->operations(), guard_->steps());
    // A search can start the trailer of the found title. The trailer asks the chosen film source
    // for the video id.
    filmPages_->search.setTrailerSearch([this](const QString& title) { trailer_->playTrailerOf(title); });
    trailer_->setSourceTrailer([this](const QString& title) { return filmSource_->trailerVideoId(title); });
    // Without a database the start has said why; a count would only repeat it.
    if (lifecycle_->wasOpened())
        updateDatabaseStatistics();
    videoSchrank_ = std::make_unique<TVideoSchrank>(videoSchrankPage_->AdvSmoothImageListBox1, context_);
    logBook_.AppendLogLine(QStringLiteral("Lade Statistiken..."), LogColour::Green);
    // The statistics object is created last, after the counts above, and reads them from the start
    // page.
    stat_ = std::make_unique<TStat>(startPage_);
    // The remembered online source is selected once the source box and the lookup view exist.
    filmSource_->selectRemembered();
}

void TMainForm::applySavedStyle()
{
    // The box's entry count is passed along with the request for the saved style index.
    const int index = choices_->savedStyle(ribbon_->AdvSmoothComboBoxSTYLES->count());
    ribbon_->AdvSmoothComboBoxSTYLES->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the style is applied by calling the handler
    // directly.
    styleSwitch_->AdvSmoothComboBoxSTYLESItemChanged(index);
}

void TMainForm::applySavedLanguage()
{
    // A German setting selects entry 0 of the language box; anything else selects entry 1. The
    // whole window's texts are translated with the matching offset.
    const bool german = CurrentLanguage::isGermanSetting(choices_->savedLanguage());
    ribbon_->AdvSmoothComboBoxLANGUAGE->setCurrentIndex(german ? 0 : 1);
    TranslateControls(QList<QWidget*>{this}, german ? GermanTextOffset : EnglishTextOffset);
}

void TMainForm::showMainWindow()
{
    // The window is maximised first, so FormShow runs on a shown window. That first maximised
    // resize also fixes the size.
    showMaximized();
    guard_->step([this] { FormShow(); });
}

void TMainForm::FormShow()
{
    logBook_.AppendLogLine(QStringLiteral("Skarnl-Manager v3.120114 wurde initialisiert."), LogColour::Green);
    logBook_.AppendLogLine(QStringLiteral("Willkommen, ") + services_.desktop.userName(), LogColour::Green);
    // stat_ is null when FormCreate returned early for a restart.
    if (stat_)
        stat_->printAllGenres();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Whether the window goes is decided by the close sequence. An ignored event leaves it open.
    if (closeSequence_->closeRequested())
        event->accept();
    else
        event->ignore();
}

bool TMainForm::closed() const
{
    return closeSequence_->closed();
}

QStringList TMainForm::secureAtAbnormalEnd()
{
    // No cover is left half written, and no request holds the end.
    coverSearch_->cancel();
    return lifecycle_->secureAtAbnormalEnd();
}

void TMainForm::saveLogBook()
{
    // The log book goes into the program folder under LogBook::FileName. A failed write throws a
    // ProgramError naming that file.
    if (!logBook_.SaveLogBook(services_.folder.path(QLatin1String(LogBook::FileName))))
        throw ProgramError(QStringLiteral("Das Logbuch konnte nicht nach \"") + QLatin1String(LogBook::FileName) +
                           QStringLiteral("\" geschrieben werden."));
}

void TMainForm::updateDatabaseStatistics()
{
    // films_ may not exist yet, because a callback can run before FormCreate creates it, so it is
    // created here on demand.
    if (!films_)
        films_ = std::make_unique<FilmStatements>(*database_, *query_);
    ::updateDatabaseStatistics(*films_, logBook_, StatisticsLabels::find(startPage_));
}

void TMainForm::writeSettingsAtClose()
{
    // The style is stored as its box index and the language as the box's text.
    choices_->writeSession(ribbon_->AdvSmoothComboBoxSTYLES->currentIndex(),
                           ribbon_->AdvSmoothComboBoxLANGUAGE->currentText());
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Once maximised, the window keeps that size.
    if (!sizeFixed_ && isMaximized()) {
        sizeFixed_ = true;
        setFixedSize(size());
    }
}

void TMainForm::SpeedButtonCLOSEAPPClick()
{
    // close() raises closeEvent, so even this button goes through the close sequence.
    close();
}

void TMainForm::RefreshDatabaseGrid()
{
    // "select * from movies" while the page's filter field is empty and no column is chosen.
    tablePage_->RefreshDatabaseGrid();
    // The viewport is repainted so the grid shows the rerun result at once.
    showDatabasePage_->MovieDBGrid->viewport()->update();
}

void TMainForm::DateTimeTimerTimer()
{
    // The clock line reads "Uhrzeit : " followed by the long time of the clock service's current
    // time.
    status_->LbDateTime->setText(QStringLiteral("Uhrzeit : ") + DateTimeText::longTime(services_.clock.now().time()));
}

void TMainForm::RSSFeedTimerTimer()
{
    // The news feeds get the timer and the online flag for each pass.
    newsFeeds_->RSSFeedTimerTimer(*RSSFeedTimer, state_.OnlineFlag);
}

bool TMainForm::restarting() const
{
    // True when the program ends by restarting rather than by a regular close, as reported by the
    // close sequence.
    return closeSequence_->restarting();
}
