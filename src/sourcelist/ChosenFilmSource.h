#pragma once

#include <QObject>
#include <QString>

#include <memory>

class LookupView;
class MainSettings;
class OnlineLookup;
class QComboBox;
class QWidget;
struct AppContext;

// The online source of lookup-mode adds: the entry of the source box
// AdvSmoothComboBoxINetMirror, remembered in settings.ini from one session to
// the next, and the lookups made for it.
class ChosenFilmSource : public QObject {
    Q_OBJECT
public:
    // The chosen source is remembered in settings.ini under this key.
    static constexpr const char* LookupSection = "Lookup";
    static constexpr const char* LookupSourceKey = "Source";

    // `view` is the page the lookups fill; `mainWindow` comes to the front
    // with a source's notice.
    ChosenFilmSource(AppContext& context, MainSettings& settings, QComboBox& box, LookupView& view,
                     QWidget* mainWindow);

    // Selects the remembered source: missing (the first start) or naming no
    // source, the default, without a word.
    void selectRemembered();
    // The user picks an entry: its notice, and the choice written at once.
    void AdvSmoothComboBoxINetMirrorItemClick(int index);

    // The chosen source, an index of filmSources().
    int index() const { return index_; }
    std::unique_ptr<OnlineLookup> createLookup(int source) const;
    // The chosen source's own trailer for the title, empty when it has none.
    QString trailerVideoId(const QString& title) const;

private:
    AppContext& context_;
    MainSettings& settings_;
    QComboBox& box_;
    LookupView& view_;
    QWidget* mainWindow_;
    int index_ = 0;
};
