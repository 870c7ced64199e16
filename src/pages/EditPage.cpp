/*
 * Builds the edit page's widgets and layout. The current-film caption, the navigator, the delete
 * and cover buttons and the jump fields sit on the left, the change options on the right, and the
 * film grid below takes the spare height. Every control that acts on a film starts disabled: the
 * navigator, delete, cover, genre choice, new-value memo and save. The current-film label starts
 * red, and showCurrentDataset is what recolours it later. The only connections made here are the
 * jump fields' Enter key to their buttons.
 */
#include "pages/EditPage.h"

#include "filmstore/RecordRules.h"
#include "widgets/Controls.h"
#include "widgets/ListHeader.h"
#include "pages/DBNavigator.h"
#include "pages/GridSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace {

// The field choice; the caption is what a change names (German in both languages).
constexpr std::array<const char16_t*, 11> ChangeOptions{{u"Titel", u"Genre", u"Erscheinungsjahr", u"Laufzeit", u"FSK",
                                                         u"Regisseur", u"Schauspieler", u"Plot", u"archiviert",
                                                         u"Qualität", u"Bewertung"}};

} // namespace

EditPage::EditPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabEDITDB"));
    Controls::setTag(this, 3);

    // Current film, navigator, delete and cover.
    auto* current = new QGridLayout;
    QLabel* caption = Controls::label(this, QStringLiteral("LblCURDATASET1"), QStringLiteral("Derzeitig gewählter Datensatz :"), 67);
    caption->setFont(Controls::tahoma(15, true));
    LbCURDATASET2 = Controls::label(this, QStringLiteral("LbCURDATASET2"), QStringLiteral("Kein Datensatz gewählt ..."), 68);
    LbCURDATASET2->setFont(Controls::tahoma(15, true));
    // A title is shown literally and never read as rich text.
    LbCURDATASET2->setTextFormat(Qt::PlainText);
    // Passing the label's own starting text and false gives the page its red-on-white look before
    // any film is chosen.
    showCurrentDataset(LbCURDATASET2->text(), false);
    QGroupBox* navigation = Controls::groupBox(this, QStringLiteral("PnlNAVIGATION"), QStringLiteral("NAVIGATION"));
    DBNavigatorEDITDB = new DBNavigator({DBNavigator::Button::First, DBNavigator::Button::Prior, DBNavigator::Button::Next,
                                         DBNavigator::Button::Last, DBNavigator::Button::Edit, DBNavigator::Button::Refresh},
                                        navigation);
    DBNavigatorEDITDB->setObjectName(QStringLiteral("DBNavigatorEDITDB"));
    // Starts disabled; even when enabled, a press does nothing while the navigator has no active
    // query bound.
    DBNavigatorEDITDB->setEnabled(false);
    (new QVBoxLayout(navigation))->addWidget(DBNavigatorEDITDB);
    BitBtnDELETEDATASET = Controls::button(this, QStringLiteral("BitBtnDELETEDATASET"), QStringLiteral("Datensatz löschen"), 69);
    BitBtnCOVERCHANGE = Controls::button(this, QStringLiteral("BitBtnCOVERCHANGE"), QStringLiteral("Cover hinzufügen / ändern"), 70);
    BitBtnDELETEDATASET->setEnabled(false);
    BitBtnCOVERCHANGE->setEnabled(false);
    current->addWidget(caption, 0, 0);
    current->addWidget(LbCURDATASET2, 0, 1, 1, 3, Qt::AlignLeft); // its white backing as wide as its text
    current->addWidget(navigation, 1, 0, 2, 1);
    current->addWidget(BitBtnDELETEDATASET, 1, 1);
    current->addWidget(BitBtnCOVERCHANGE, 2, 1);
    // Column 3 holds nothing of its own and takes all spare width, so the caption, label and
    // buttons stay packed at the left.
    current->setColumnStretch(3, 1);

    // The change: field, genre, new value, save; the jumps beside it.
    QGroupBox* options = Controls::groupBox(this, QStringLiteral("AdvGroupBoxEDITDB2"), QStringLiteral("Optionen"), 71);
    auto* grid = new QGridLayout(options);
    AdvSmoothComboBoxEDITDB = Controls::comboBox(options, QStringLiteral("AdvSmoothComboBoxEDITDB"), QString());
    // The combo's indices follow the array: 0 is Titel, 10 is Bewertung.
    for (const char16_t* option : ChangeOptions)
        AdvSmoothComboBoxEDITDB->addItem(QString::fromUtf16(option));
    AdvSmoothComboBoxEDITDB->setPlaceholderText(QStringLiteral("Was soll geändert werden ?"));
    setListHeader(AdvSmoothComboBoxEDITDB, QStringLiteral("Was soll geändert werden ?"));
    // With index -1 no field is chosen, so the placeholder question shows until the user picks
    // one.
    AdvSmoothComboBoxEDITDB->setCurrentIndex(-1);
    AdvSmoothComboBoxEDITDBGENRE = Controls::comboBox(options, QStringLiteral("AdvSmoothComboBoxEDITDBGENRE"),
                                                      QStringLiteral("Genre wählen (Feld DARF NICHT leer sein)"), 75);
    AdvSmoothComboBoxEDITDBGENRE->addItems(genreValues());
    setListHeader(AdvSmoothComboBoxEDITDBGENRE, QString::fromUtf8(GenreEditListHeader));
    AdvSmoothComboBoxEDITDBGENRE->setPlaceholderText(QString::fromUtf8(GenreEditListHeader));
    // The genre box likewise starts with no entry and disabled, as do the memo and the save button
    // below.
    AdvSmoothComboBoxEDITDBGENRE->setCurrentIndex(-1);
    AdvSmoothComboBoxEDITDBGENRE->setEnabled(false);
    MemEDITDB = Controls::memo(options, QStringLiteral("MemEDITDB"),
                               QStringLiteral("Hier die neue Eingabe reinschreiben...\nInsert new Changes here ..."), QString());
    MemEDITDB->setEnabled(false);
    BitBtnCommitChanges = Controls::button(options, QStringLiteral("BitBtnCommitChanges"), QStringLiteral("Änderungen speichern"), 77);
    BitBtnCommitChanges->setEnabled(false);
    grid->addWidget(Controls::label(options, QStringLiteral("LbChanges"), QStringLiteral("Änderungen : "), 74), 0, 0);
    grid->addWidget(AdvSmoothComboBoxEDITDB, 0, 1);
    grid->addWidget(AdvSmoothComboBoxEDITDBGENRE, 0, 2);
    grid->addWidget(Controls::label(options, QStringLiteral("LbNewEntry"), QStringLiteral("neue Eingabe : "), 76), 1, 0,
                    Qt::AlignTop);
    grid->addWidget(MemEDITDB, 1, 1, 1, 2);
    grid->addWidget(BitBtnCommitChanges, 2, 2);
    // Columns 1 and 2 share the spare width equally, so the field choice and the genre box are the
    // same width and the memo spans both.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    auto* jumps = new QGridLayout;
    EdJUMPPOSITION = Controls::edit(this, QStringLiteral("EdJUMPPOSITION"), QStringLiteral("1234"), QString());
    BitBtnJUMPPOSITION = Controls::button(this, QStringLiteral("BitBtnJUMPPOSITION"), QStringLiteral("Los"), 94);
    EdJUMPTITLE = Controls::edit(this, QStringLiteral("EdJUMPTITLE"), QStringLiteral("Titel eingeben..."), QString());
    BitBtnJUMPTITLE = Controls::button(this, QStringLiteral("BitBtnJUMPTITLE"), QStringLiteral("Los"), 94);
    // Enter in a jump field jumps as its button does.
    connect(EdJUMPPOSITION, &QLineEdit::returnPressed, BitBtnJUMPPOSITION, &QAbstractButton::click);
    connect(EdJUMPTITLE, &QLineEdit::returnPressed, BitBtnJUMPTITLE, &QAbstractButton::click);
    jumps->addWidget(Controls::label(this, QStringLiteral("LbJUMPPOSITION"), QStringLiteral("Springe an Position : "), 72), 0, 0);
    jumps->addWidget(EdJUMPPOSITION, 0, 1);
    jumps->addWidget(BitBtnJUMPPOSITION, 0, 2);
    jumps->addWidget(Controls::label(this, QStringLiteral("LbJUMPTITLE"), QStringLiteral("Springe zu Titel : "), 73), 1, 0);
    jumps->addWidget(EdJUMPTITLE, 1, 1);
    jumps->addWidget(BitBtnJUMPTITLE, 1, 2);
    // Row 2 is empty and absorbs the extra height, which keeps both jump rows at the top.
    jumps->setRowStretch(2, 1);

    auto* top = new QHBoxLayout;
    auto* leftTop = new QVBoxLayout;
    leftTop->addLayout(current);
    leftTop->addLayout(jumps);
    // Stretch 1 each, so the left block and the options group split the width evenly.
    top->addLayout(leftTop, 1);
    top->addWidget(options, 1);

    MovieDBGridEDIT = new QTableView(this);
    MovieDBGridEDIT->setObjectName(QStringLiteral("MovieDBGridEDIT"));
    // The grid is read-only, selects one whole row at a time, and puts a dragged column straight
    // back.
    GridSettings::applyTo(MovieDBGridEDIT);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    // Stretch 0 for the controls and 1 for the grid, so only the grid grows with the window.
    page->addLayout(top, 0);
    page->addWidget(MovieDBGridEDIT, 1);
}

void EditPage::showCurrentDataset(const QString& text, bool chosen)
{
    LbCURDATASET2->setText(text);
    // 0x008000 green with a film, 255 red without one; on white, so that both
    // stay readable on the dark and the blue looks too.
    LbCURDATASET2->setStyleSheet(QStringLiteral("color: %1; background: white; border-radius: 4px; padding: 0 4px;")
                                     .arg(chosen ? QStringLiteral("#008000") : QStringLiteral("#FF0000")));
}
