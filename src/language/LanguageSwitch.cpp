#include "language/LanguageSwitch.h"

#include "language/TranslateControls.h"
#include "language/UiTexts.h"
#include "log/LogBook.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QWidget>

#include <iterator>

namespace {

struct TwoLanguages {
    const char* german;
    const char* english;
};

constexpr TwoLanguages SearchOptions[] = {
    {"Titel", "Title"},
    {"Erscheinungsjahr", "Release Year"},
    {"FSK", "MPAA Rating"},
    {"Regisseur", "Director"},
    {"Schauspieler", "Actor"},
    {"Archiv", "Archive"},
    {"Bewertung", "Rating"},
};

constexpr TwoLanguages SortGroupCaption = {"Sortierung", "Sorting"};

constexpr TwoLanguages SortOrders[] = {
    {"aufsteigend", "ascending"},
    {"absteigend", "descending"},
};

QString pick(const TwoLanguages& texts, bool german)
{
    return QString::fromUtf8(german ? texts.german : texts.english);
}

} // namespace

LanguageSwitch::LanguageSwitch(LogBook& logBook, QWidget* root) : logBook_(logBook), root_(root) {}

QStringList LanguageSwitch::entryCaptions()
{
    return {QStringLiteral("Deutsch"), QStringLiteral("Englisch")};
}

void LanguageSwitch::AdvSmoothComboBoxLANGUAGEItemChanged(int index)
{
    if (index == 0) {
        logBook_.AppendLogLine(QStringLiteral("akt. Sprache : Deutsch"), LogColour::Yellow);
        TranslateControls({root_}, GermanTextOffset);
        setSearchOptionTexts(true);
    } else if (index == 1) {
        logBook_.AppendLogLine(QStringLiteral("language changed to english."), LogColour::Yellow);
        TranslateControls({root_}, EnglishTextOffset);
        setSearchOptionTexts(false);
    } else {
        TranslateControls({root_}, GermanTextOffset);
    }
}

void LanguageSwitch::setSearchOptionTexts(bool german)
{
    if (!root_)
        return;
    if (auto* box = root_->findChild<QComboBox*>(QStringLiteral("AdvSmoothComboBoxSearchFor"))) {
        int item = 0;
        for (const TwoLanguages& option : SearchOptions) {
            if (item < box->count())
                box->setItemText(item, pick(option, german));
            else
                box->addItem(pick(option, german));
            ++item;
        }
    }
    if (auto* group = root_->findChild<QGroupBox*>(QStringLiteral("AdvOfficeRadioGroupSearchFor"))) {
        group->setTitle(pick(SortGroupCaption, german));
        const QList<QRadioButton*> orders = group->findChildren<QRadioButton*>();
        for (int order = 0; order < orders.size() && order < int(std::size(SortOrders)); ++order)
            orders[order]->setText(pick(SortOrders[order], german));
    }
}
