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
#include "sourcelist/FilmSources.h"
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
#include "mainwindow/KeyboardShortcuts.h"
#include "widgets/GeneralError.h"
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
#include "session/ProgramLifetime.h"
#include "session/StartupState.h"
#include "stats/GenreChart.h"
#include "stats/StatisticsLabels.h"
#include "stats/StatisticsRecount.h"
#include "stats/TStat.h"
#include "search/TablePageHandler.h"
#include "settings/SettingsFile.h"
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

const QString ProgramTitle = QStringLiteral("Skarnel-Manager v3.0");
// The status strip's colour, Windows value 0x003F7B.
const QColor StripColour(123, 63, 0);
// The window's background, Windows "sky blue" 0xF0CAA6.
const QColor SkyBlue(166, 202, 240);

QString internetModeText(bool active)
{
    return QString(25, QLatin1Char(' ')) + (active ? QStringLiteral("Internetstatus : aktiviert")
                                                    : QStringLiteral("Internetstatus : deaktiviert"));
}

QString executableName(const QString& name)
{
#ifdef Q_OS_WIN
    return name + QStringLiteral(".exe");
#else
    return name;
#endif
}

} // namespace

TMainForm::TMainForm(Services& services, StartupState& state, MainSettings& settings, ShellHooks hooks,
                     QWidget* parent)
    : QWidget(parent), services_(services), state_(state), settings_(settings), hooks_(std::move(hooks)),
      logBook_(services.clock), context_{services, logBook_, language_}
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("Skarnel-Manager_v3.0  |  Filmverwaltung  |  BUILD ") + QLatin1String(BuildVersion));
    // A single border with system menu and minimise button: the user neither
    // maximises nor resizes the window; it opens maximised by itself.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(DesignWidth, DesignHeight);

    database_ = std::make_unique<Database>();
    query_ = std::make_unique<Query>(*database_);
    query_->setObjectName(QStringLiteral("ABSQuery1"));
    instanceControl_ = std::make_unique<ShellInstanceControl>(hooks_.lifetime, hooks_.releaseInstanceLock,
                                                              services_.folder);

    buildWindow();
    buildTimers();
    connectHandlers();
    watchWaits();
    guarded([this] { FormCreate(); });
    created_ = true;
}

TMainForm::~TMainForm()
{
    if (hooks_.uiThread)
        hooks_.uiThread->setWaitHooks(nullptr, nullptr);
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
    delete pages_;
    delete dataSource_;
}

void TMainForm::buildWindow()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, SkyBlue);
    setPalette(colours);
    setAutoFillBackground(true);

    ribbon_ = new Ribbon(this);
    status_ = new StatusStrip(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("AdvPageControl1"));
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
    layout->addWidget(pages_, 1);
    layout->addWidget(bottom_);

    language_.bindLanguageBox(ribbon_->AdvSmoothComboBoxLANGUAGE);
    // Qt's own texts (box buttons, file dialogs) and the conversion messages follow the box too.
    qtTranslations_ = std::make_unique<QtTranslations>();
    qtTranslations_->follow(ribbon_->AdvSmoothComboBoxLANGUAGE);
    bindResultSet();
    backup_ = std::make_unique<DatabaseBackup>(context_, *database_, *query_, *instanceControl_);
    lifecycle_ = std::make_unique<DatabaseLifecycle>(context_, *database_, *query_, *backup_);
    backupOptions_ = std::make_unique<BackupOptions>(context_, *backup_, *database_, *query_,
                                                     [this] { updateDatabaseStatistics(); });
    pdfExport_ = std::make_unique<PdfExport>(context_, *query_);
    coverChange_ = std::make_unique<CoverChange>(context_, editPage_->BitBtnCOVERCHANGE);
    sqlDump_ = std::make_unique<SqlDumpExport>(context_, *query_);
    csvOptions_ = std::make_unique<CsvOptions>(context_, *database_, *query_, [this] {
        updateDatabaseStatistics();
        if (pages_->currentWidget() == showDatabasePage_)
            RefreshDatabaseGrid();
    });
    styleSwitch_ = std::make_unique<StyleSwitch>(services_, logBook_, this);
    languageSwitch_ = std::make_unique<LanguageSwitch>(
        logBook_, this, [this](bool german) {
            searchPage_->setSearchOptionTexts(german);
            tablePage_->languageChanged();
        });
    helpLauncher_ = std::make_unique<HelpLauncher>(context_);
    genreChart_ = std::make_unique<GenreChart>(graphPage_->DBChartGENRE, graphPage_->Series1, startPage_,
                                               services_.random, logBook_);
    trailer_ = std::make_unique<SearchPageTrailer>(
        context_, *searchPage_,
        TrailerPlayerFactory::create(*searchPage_->PasLibVlcPlayer1, TrailerPlayerFactory::options(services_.config),
                                     HttpSettings::from(services_.config)));
    coverSearch_ = std::make_unique<CoverSearch>(context_, [this] { services_.desktop.raiseWindow(this); });
    newsFeeds_ = new NewsFeeds(
        context_, {*startPage_->ListViewKINONEWS, *startPage_->ListViewKINOCHARTS, *startPage_->ListViewFILMNEWS}, this);
    newsFeeds_->connectClicks([this](const std::function<void()>& handler) { return guarded(handler); });
}

void TMainForm::bindResultSet()
{
    // One data source over the shared statement object, shown by both grids
    // and moved by both navigators.
    dataSource_ = new ResultSetModel(*query_, this);
    dataSource_->setObjectName(QStringLiteral("DataSource1"));
    GridSettings::bindToResultSet(showDatabasePage_->MovieDBGrid, dataSource_);
    GridSettings::bindToResultSet(editPage_->MovieDBGridEDIT, dataSource_);
    searchPage_->DBNavigatorSearchFor->setQuery(query_.get());
    tablePage_ = std::make_unique<TablePageHandler>(context_, *database_, *query_, *showDatabasePage_,
                                                    [this](const std::function<void()>& handler) { return guarded(handler); });
    editPage_->DBNavigatorEDITDB->setQuery(query_.get());
}

void TMainForm::buildTimers()
{
    const auto timer = [this](const char* name, int interval) {
        auto* created = new QTimer(this);
        created->setObjectName(QLatin1String(name));
        created->setInterval(interval);
        return created;
    };
    DateTimeTimer = timer("DateTimeTimer", 1000);
    CheckInternetState = timer("CheckInternetState", 30000);
    RSSFeedTimer = timer("RSSFeedTimer", 1000);
    connect(DateTimeTimer, &QTimer::timeout, this, [this] { guarded([this] { DateTimeTimerTimer(); }); });
    connect(CheckInternetState, &QTimer::timeout, this, [this] { guarded([this] { CheckInternetStateTimer(); }); });
    connect(RSSFeedTimer, &QTimer::timeout, this, [this] { guarded([this] { RSSFeedTimerTimer(); }); });

    // The animation's timer runs from creation on and stops at its first tick.
    infoAnimation_ = new InfoAnimation(language_, this, services_.config.homePage, this);
    infoAnimation_->InfoAnimationTimer()->setObjectName(QStringLiteral("InfoAnimationTimer"));

    DateTimeTimer->start();
    CheckInternetState->start();
    RSSFeedTimer->start();
}

bool TMainForm::guarded(const std::function<void()>& handler)
{
    ++handlerDepth_;
    const bool ranToEnd = GeneralError::run(services_.dialogs, handler);
    // A close that came while this handler waited runs once nothing of the
    // cancelled work is left on the stack.
    if (--handlerDepth_ == 0 && closePending_) {
        closePending_ = false;
        close();
    }
    return ranToEnd;
}

void TMainForm::watchWaits()
{
    if (!hooks_.uiThread)
        return;
    // Every control that starts an operation of its own; the close button
    // stays, and so do the fields, the lists and the log.
    waitControls_ = std::make_unique<WaitControls>(QList<QWidget*>{
        ribbon_->ToolBarStyles, ribbon_->ToolBarOptionen, ribbon_->PnlINetMirror, ribbon_->SpeedButtonPATCHER,
        pages_->tabBar(), newEntryPage_->BitBtnAddMovie, searchPage_->AdvSmoothButtonSearchFor,
        searchPage_->DBNavigatorSearchFor, editPage_->BitBtnJUMPPOSITION, editPage_->BitBtnJUMPTITLE,
        editPage_->BitBtnCommitChanges, editPage_->BitBtnDELETEDATASET, editPage_->BitBtnCOVERCHANGE,
        editPage_->DBNavigatorEDITDB, editPage_->AdvSmoothComboBoxEDITDB, editPage_->MovieDBGridEDIT});
    hooks_.uiThread->setWaitHooks([this] { waitControls_->disable(); }, [this] { waitControls_->restore(); });
}

void TMainForm::endWaitingWork()
{
    // The request waiting on this thread ends at once, and so does every
    // later one; the workers' requests too. What the cancelled work would
    // still show is skipped.
    if (hooks_.uiThread)
        hooks_.uiThread->endWaits();
    if (hooks_.cancelStartupWork)
        hooks_.cancelStartupWork();
    if (newsFeeds_)
        newsFeeds_->stop();
    // The cover searches first hear that they end without a word, then
    // their requests end.
    if (coverSearch_)
        coverSearch_->cancel();
    services_.httpClients.stopAll();
}

void TMainForm::onClick(QObject* button, void (TMainForm::*handler)())
{
    connect(qobject_cast<QAbstractButton*>(button), &QAbstractButton::clicked, this,
            [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

void TMainForm::connectHandlers()
{
    onClick(ribbon_->SpeedButtonCLOSEAPP, &TMainForm::SpeedButtonCLOSEAPPClick);
    KeyboardShortcuts::install(this, {pages_, searchPage_, searchPage_->EdSearchFor, ribbon_->SpeedButtonHELP});
    connect(ribbon_->AdvSmoothSlider1, &OnOffSlider::clicked, this,
            [this](bool on) { guarded([this, on] { AdvSmoothSlider1StateChanged(on); }); });
    connect(pages_, &QTabWidget::currentChanged, this, [this] { guarded([this] { AdvPageControl1Change(); }); });

    // The user's choice only: the creation selects the saved entries without these handlers.
    connect(ribbon_->AdvSmoothComboBoxSTYLES, &QComboBox::activated, this, [this](int index) {
        guarded([this, index] { styleSwitch_->AdvSmoothComboBoxSTYLESItemChanged(index); });
    });
    connect(ribbon_->AdvSmoothComboBoxINetMirror, &QComboBox::activated, this,
            [this](int index) { guarded([this, index] { AdvSmoothComboBoxINetMirrorItemClick(index); }); });
    connect(ribbon_->AdvSmoothComboBoxLANGUAGE, &QComboBox::activated, this, [this](int index) {
        guarded([this, index] { languageSwitch_->AdvSmoothComboBoxLANGUAGEItemChanged(index); });
    });

    const auto help = [this](QAbstractButton* button, void (HelpLauncher::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { guarded([this, handler] { (helpLauncher_.get()->*handler)(); }); });
    };
    help(ribbon_->SpeedButtonHELP, &HelpLauncher::SpeedButtonHELPClick);
    help(ribbon_->SpeedButtonEMAIL, &HelpLauncher::SpeedButtonEMAILClick);
    help(ribbon_->ImgHomepage, &HelpLauncher::ImgHomepageClick);
    help(ribbon_->SpeedButtonPATCHER, &HelpLauncher::SpeedButtonPATCHERClick);

    const auto option = [this](QAbstractButton* button, void (BackupOptions::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { guarded([this, handler] { (backupOptions_.get()->*handler)(); }); });
    };
    option(ribbon_->AdvSmoothButtonCREATEDBBACKUP, &BackupOptions::AdvSmoothButtonCREATEDBBACKUPClick);
    option(ribbon_->AdvSmoothButtonINSERTBACKUP, &BackupOptions::AdvSmoothButtonINSERTBACKUPClick);
    option(ribbon_->AdvSmoothButtonDROPDATABASE, &BackupOptions::AdvSmoothButtonDROPDATABASEClick);

    connect(ribbon_->AdvSmoothButtonPDFExport, &QAbstractButton::clicked, this,
            [this] { guarded([this] { pdfExport_->AdvSmoothButtonPDFExportClick(); }); });
    connect(ribbon_->AdvSmoothButtonDUMP, &QAbstractButton::clicked, this,
            [this] { guarded([this] { sqlDump_->AdvSmoothButtonDUMPClick(); }); });
    connect(ribbon_->AdvSmoothButtonCSVEXPORT, &QAbstractButton::clicked, this,
            [this] { guarded([this] { csvOptions_->AdvSmoothButtonCSVEXPORTClick(); }); });
    connect(ribbon_->AdvSmoothButtonCSVIMPORT, &QAbstractButton::clicked, this,
            [this] { guarded([this] { csvOptions_->AdvSmoothButtonCSVIMPORTClick(); }); });
    // The film selected in the edit grid is the current record of the shared result set.
    connect(editPage_->BitBtnCOVERCHANGE, &QAbstractButton::clicked, this, [this] {
        guarded([this] {
            coverChange_->BitBtnCOVERCHANGEClick([this] { return query_->text(QStringLiteral("Titel")); });
        });
    });
}

void TMainForm::FormCreate()
{
    settings_.setLogBook(&logBook_);
    // Read once at the program's start; each line is named once.
    for (const QString& unreadable : services_.config.unreadableLines)
        logBook_.AppendLogLine(unreadable, LogColour::Red);

    applySavedStyle();
    applySavedLanguage();
    status_->setStripColour(StripColour);
    status_->LbUser->setText(QStringLiteral("User : ") + services_.desktop.userName() + QString(10, QLatin1Char(' ')));
    status_->LbBUILDVERSION->setText(QStringLiteral("BUILD VERSION : ") + QLatin1String(BuildVersion));

    if (state_.OnlineFlag) {
        status_->LbInternetMode->setText(internetModeText(true));
        logBook_.AppendLogLine(QStringLiteral("Verwende Online Modus."), LogColour::Green);
        logBook_.AppendLogLine(QStringLiteral("Lade RSS Feeds..."), LogColour::Green);
        EnableLookupMode();
        setSlider(true);
    } else {
        status_->LbInternetMode->setText(internetModeText(false));
        logBook_.AppendLogLine(QStringLiteral("Verwende Offline Modus. (Keine RSS Feeds etc.)"), LogColour::Red);
        EnableManualMode();
        setSlider(false);
    }

    // Decipher, open, and on failure restore the backup, which restarts the
    // program: then nothing more is created here.
    lifecycle_->setSplashWindow(hooks_.splash);
    if (lifecycle_->openAtStart() == DatabaseLifecycle::Outcome::Restarted)
        return;

    StandardColours::apply(this);
    films_ = std::make_unique<FilmStatements>(*database_, *query_);
    NewEntryHandler::Hooks entryHooks;
    entryHooks.lookupMode = [this] { return ribbon_->AdvSmoothSlider1->isChecked(); };
    entryHooks.enableManualMode = [this] { EnableManualMode(); };
    entryHooks.startCoverSearch = [this](const QString& title, const QString& posterAddress) {
        // The add refuses a title that is stored already; that film keeps its cover.
        if (films_->titleCount(padTitle(checkTokens(title))) == 0)
            coverSearch_->start(title, posterAddress);
    };
    lookupView_ = std::make_unique<NewEntryLookupView>(*newEntryPage_);
    entryHooks.chosenSource = [this] { return onlineSource_; };
    entryHooks.createLookup = [this](int source) -> std::unique_ptr<OnlineLookup> {
        return filmSources().create(source, context_, *lookupView_);
    };
    filmPages_ = std::make_unique<FilmPages>(context_, state_, *films_,
                                             FilmPages::Widgets{*newEntryPage_, *searchPage_, *editPage_},
                                             [this] { updateDatabaseStatistics(); }, std::move(entryHooks));
    filmPages_->connectControls([this](const std::function<void()>& handler) { return guarded(handler); });
    filmPages_->search.setTrailerSearch([this](const QString& title) { trailer_->playTrailerOf(title); });
    trailer_->setSourceTrailer([this](const QString& title) {
        const FilmSourceChoice& chosen = filmSources().at(onlineSource_);
        return chosen.trailerVideoId ? chosen.trailerVideoId(context_, title) : QString();
    });
    // Without a database the start has said why; a count would only repeat it.
    if (lifecycle_->wasOpened())
        updateDatabaseStatistics();
    videoSchrank_ = std::make_unique<TVideoSchrank>(videoSchrankPage_->AdvSmoothImageListBox1, context_);
    logBook_.AppendLogLine(QStringLiteral("Lade Statistiken..."), LogColour::Green);
    stat_ = std::make_unique<TStat>(startPage_);
    selectRememberedSource();
}

void TMainForm::selectRememberedSource()
{
    // An extra key of settings.ini: missing (the first start) or naming no
    // source, it selects the default without a word.
    const std::optional<QString> name = SettingsFile(services_.folder).read(QString::fromLatin1(LookupSection),
                                                                            QString::fromLatin1(LookupSourceKey));
    onlineSource_ = DefaultFilmSource;
    if (name)
        onlineSource_ = filmSources().named(name->trimmed()).value_or(DefaultFilmSource);
    ribbon_->AdvSmoothComboBoxINetMirror->setCurrentIndex(onlineSource_);
}

void TMainForm::applySavedStyle()
{
    // A value that is missing, no whole number or no entry of the box gives
    // the standard look, entry 0.
    bool isNumber = false;
    int index = settings_.ReadSetting(QStringLiteral("SkinFile"), QStringLiteral("LastUsed")).trimmed().toInt(&isNumber);
    if (!isNumber || index < 0 || index >= ribbon_->AdvSmoothComboBoxSTYLES->count())
        index = 0;
    ribbon_->AdvSmoothComboBoxSTYLES->setCurrentIndex(index);
    styleSwitch_->AdvSmoothComboBoxSTYLESItemChanged(index);
}

void TMainForm::applySavedLanguage()
{
    const bool german =
        CurrentLanguage::isGermanSetting(settings_.ReadSetting(QStringLiteral("Language"), QStringLiteral("LastUsed")));
    ribbon_->AdvSmoothComboBoxLANGUAGE->setCurrentIndex(german ? 0 : 1);
    TranslateControls(QList<QWidget*>{this}, german ? GermanTextOffset : EnglishTextOffset);
}

void TMainForm::showMainWindow()
{
    showMaximized();
    shown_ = true;
    guarded([this] { FormShow(); });
}

void TMainForm::onlineVersionArrived()
{
    if (shown_ && !closed_ && !closePending_)
        guarded([this] { offerUpdate(); });
}

void TMainForm::FormShow()
{
    logBook_.AppendLogLine(QStringLiteral("Skarnl-Manager v3.120114 wurde initialisiert."), LogColour::Green);
    logBook_.AppendLogLine(QStringLiteral("Willkommen, ") + services_.desktop.userName(), LogColour::Green);
    if (stat_)
        stat_->printAllGenres();
    offerUpdate();
}

void TMainForm::offerUpdate()
{
    if (QString::compare(state_.LocalVersion, state_.OnlineVersion, Qt::CaseInsensitive) == 0)
        return;
    const bool german =
        CurrentLanguage::isGermanSetting(settings_.ReadSetting(QStringLiteral("Language"), QStringLiteral("LastUsed")));
    logBook_.AppendLogLine(german ? QStringLiteral("Es ist eine Aktualisierung verfügbar !")
                                  : QStringLiteral("There´s an available update !"),
                           LogColour::Green);
    services_.desktop.beep();
    const QString question =
        german ? QStringLiteral("Es ist eine Aktualisierung verfügbar. Möchten Sie diese jetzt \n\rinstallieren ?")
               : QStringLiteral("There´s an update available ! Do you want to install the update now ?");
    if (!services_.dialogs.askYesNo(ProgramTitle, question, Dialogs::Icon::Question, true))
        return;
    services_.desktop.startDetached(services_.folder.path(executableName(QStringLiteral("updater"))), {});
    close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A close while a handler waits (a lookup's request) ends that wait and
    // runs as soon as the handler has unwound, which is at once.
    if (handlerDepth_ > 0 && !closed_ && !hooks_.lifetime.ended()) {
        closePending_ = true;
        endWaitingWork();
        event->ignore();
        return;
    }
    // A restart (after a restore) ends this instance without the exit sequence.
    if (!closed_ && !hooks_.lifetime.ended())
        FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    closed_ = true;
    closePending_ = false;
    endWaitingWork();
    // The close's own failures are shown again.
    if (hooks_.uiThread)
        hooks_.uiThread->resumeBoxes();
    // The trailer stops while its panel still exists.
    trailer_->release();
    // Running cover searches have ended at once and without a word (above):
    // no request keeps the close waiting, and no cover is left half written.
    coverSearch_->stop();
    // Each step runs on its own: a step that fails shows its error, and the
    // steps after it still run, so movies.abs is always enciphered again.
    guarded([this] {
        lifecycle_->runExitSequence([this] {
            guarded([this] { saveLogBook(); });
            videoSchrank_.reset();
            guarded([this] { writeSettingsAtClose(); });
            stat_.reset();
        });
    });
    hooks_.lifetime.end(0);
}

QStringList TMainForm::secureAtAbnormalEnd()
{
    // No cover is left half written, and no request holds the end.
    coverSearch_->cancel();
    return lifecycle_->secureAtAbnormalEnd();
}

void TMainForm::saveLogBook()
{
    if (!logBook_.SaveLogBook(services_.folder.path(QLatin1String(LogBook::FileName))))
        throw ProgramError(QStringLiteral("Das Logbuch konnte nicht nach \"") + QLatin1String(LogBook::FileName) +
                           QStringLiteral("\" geschrieben werden."));
}

void TMainForm::updateDatabaseStatistics()
{
    if (!films_)
        films_ = std::make_unique<FilmStatements>(*database_, *query_);
    ::updateDatabaseStatistics(*films_, logBook_, StatisticsLabels::find(startPage_));
}

void TMainForm::writeSettingsAtClose()
{
    if (!settings_.SettingsFileExists())
        return;
    settings_.WriteSetting(QStringLiteral("SkinFile"), QStringLiteral("LastUsed"),
                           QString::number(ribbon_->AdvSmoothComboBoxSTYLES->currentIndex()));
    settings_.WriteSetting(QStringLiteral("Language"), QStringLiteral("LastUsed"),
                           ribbon_->AdvSmoothComboBoxLANGUAGE->currentText());
    // A count that is no whole number starts again from 0.
    const int starts =
        settings_.ReadSetting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts")).trimmed().toInt();
    settings_.WriteSetting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts"), QString::number(starts + 1));
    settings_.WriteSetting(QStringLiteral("Kelvora-Version"), QStringLiteral("Version"), QLatin1String(BuildVersion));
    settings_.WriteSetting(QStringLiteral("Updated"), QStringLiteral("LastUpdated"),
                           DateTimeText::shortDateLongTime(services_.clock.now()));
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
    close();
}

void TMainForm::AdvPageControl1Change()
{
    QWidget* page = pages_->currentWidget();
    if (!page)
        return;
    logBook_.AppendLogLine(QStringLiteral("Wechsel zum Tab ") + pages_->tabText(pages_->currentIndex()),
                           LogColour::Green);
    trailer_->pageChanged(page == searchPage_);
    bottom_->AdvSmoothLabelTABINFO->setText(PageTitles::titleOf(page->objectName(), language_.isGerman()));
    runPageAction(page);
}

void TMainForm::runPageAction(QWidget* page)
{
    if (page == startPage_) {
        logBook_.AppendLogLine(QStringLiteral("Aktualisieren der Statistiken"), LogColour::Green);
        if (stat_)
            stat_->printAllGenres();
    } else if (page == editPage_) {
        editPage_->AdvSmoothComboBoxEDITDBGENRE->setEnabled(false);
        editPage_->showCurrentDataset(QStringLiteral("Kein Datensatz gewählt"), false);
        query_->clearSql();
        query_->close();
    } else if (page == showDatabasePage_) {
        RefreshDatabaseGrid();
        SetGridColumnWidths();
    } else if (page == videoSchrankPage_) {
        if (videoSchrank_)
            videoSchrank_->LoadImages();
    } else if (page == graphPage_) {
        genreChart_->rebuild();
    } else if (page == infoPage_) {
        infoAnimation_->start();
    }
}

void TMainForm::RefreshDatabaseGrid()
{
    // "select * from movies" while the page's filter field is empty and no column is chosen.
    tablePage_->RefreshDatabaseGrid();
    showDatabasePage_->MovieDBGrid->viewport()->update();
}

void TMainForm::SetGridColumnWidths()
{
    showDatabasePage_->SetGridColumnWidths();
}

void TMainForm::EnableLookupMode()
{
    newEntryPage_->EdTitel->setEnabled(true);
    ribbon_->AdvSmoothComboBoxINetMirror->setEnabled(true);
    for (QWidget* filledByLookup : std::initializer_list<QWidget*>{
             newEntryPage_->AdvSmoothComboBoxGENRE, newEntryPage_->EdJahr, newEntryPage_->EdLaufzeit,
             newEntryPage_->EdFSK, newEntryPage_->EdRegisseur, newEntryPage_->MemoSchauspieler, newEntryPage_->MemoPlot})
        filledByLookup->setEnabled(false);
}

void TMainForm::EnableManualMode()
{
    newEntryPage_->EdTitel->setEnabled(true);
    for (QWidget* typed : std::initializer_list<QWidget*>{
             newEntryPage_->AdvSmoothComboBoxGENRE, newEntryPage_->EdJahr, newEntryPage_->EdLaufzeit,
             newEntryPage_->EdFSK, newEntryPage_->EdRegisseur, newEntryPage_->MemoSchauspieler, newEntryPage_->MemoPlot})
        typed->setEnabled(true);
    ribbon_->AdvSmoothComboBoxINetMirror->setEnabled(false);
}

void TMainForm::setSlider(bool on)
{
    ribbon_->AdvSmoothSlider1->setOn(on);
}

void TMainForm::AdvSmoothSlider1StateChanged(bool on)
{
    if (!on) {
        status_->LbInternetMode->setText(internetModeText(false));
        logBook_.AppendLogLine(QStringLiteral("Internetmodus wurde erfolgreich deaktiviert.Sie benutzen jetzt den "
                                              "manuellen Offline Modus"),
                               LogColour::Yellow);
        setSlider(false);
        EnableManualMode();
        state_.OnlineFlag = false;
        return;
    }
    RefreshOnlineState(services_, state_);
    if (state_.OnlineFlag) {
        status_->LbInternetMode->setText(internetModeText(true));
        setSlider(true);
        EnableLookupMode();
        return;
    }
    logBook_.AppendLogLine(QStringLiteral("Internet kann nicht aktiviert werden.Es besteht keine Internetverbindung !"),
                           LogColour::Red);
    services_.desktop.beep();
    services_.dialogs.error(QStringLiteral("Es ist ein Fehler aufgetreten, nähere Infos im LOGBUCH."));
    status_->LbInternetMode->setText(internetModeText(false));
    state_.OnlineFlag = false;
    EnableManualMode();
    setSlider(false);
}

void TMainForm::DateTimeTimerTimer()
{
    status_->LbDateTime->setText(QStringLiteral("Uhrzeit : ") + DateTimeText::longTime(services_.clock.now().time()));
}

void TMainForm::CheckInternetStateTimer()
{
    RefreshOnlineState(services_, state_);
    if (state_.OnlineFlag) {
        RSSFeedTimer->start();
        EnableLookupMode();
    } else {
        setSlider(false);
        EnableManualMode();
    }
}

void TMainForm::RSSFeedTimerTimer()
{
    newsFeeds_->RSSFeedTimerTimer(*RSSFeedTimer, state_.OnlineFlag);
}

bool TMainForm::restarting() const
{
    return hooks_.lifetime.ended() && !closed_;
}

void TMainForm::AdvSmoothComboBoxINetMirrorItemClick(int index)
{
    if (index < 0 || index >= filmSources().size())
        return;
    filmSources().announce(index, context_, this);
    onlineSource_ = index;
    settings_.WriteSetting(QString::fromLatin1(LookupSection), QString::fromLatin1(LookupSourceKey),
                           filmSources().at(index).itemText);
}
