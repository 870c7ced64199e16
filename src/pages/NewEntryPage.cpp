/*
 * Builds the new-film page. A label-and-field grid on the left holds title, genre, year, running
 * time, FSK, director, actors, plot and archive place. A side column on the right holds the
 * quality and rating choices, one explanation line per quality, the hidden lookup status labels
 * and cancel button, and the add button. setLookupMode switches between typing every field and
 * typing only the title, turning off the seven widgets that fieldsFilledByLookup returns. The
 * prompt strings are public statics and are only ever used as placeholder text.
 */
#include "pages/NewEntryPage.h"

#include "filmstore/RecordRules.h"
#include "widgets/Controls.h"
#include "widgets/ListHeader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// One row caption: the object name, the caption text and the tag passed on to Controls::label.
struct FieldLabel {
    const char* name;
    const char16_t* text;
    int tag;
};

// Right and top alignment puts each caption against its field and level with the first line of a
// tall memo.
QLabel* fieldLabel(QWidget* parent, const FieldLabel& label)
{
    QLabel* control = Controls::label(parent, QLatin1String(label.name), QString::fromUtf16(label.text), label.tag);
    control->setAlignment(Qt::AlignRight | Qt::AlignTop);
    control->setFont(Controls::tahoma(14, true));
    return control;
}

} // namespace

// Eight characters, the same as EdLaufzeit's maximum length.
const QString NewEntryPage::RunningTimePrompt = QStringLiteral("hh:mm:ss");
const QString NewEntryPage::ActorsPrompt = QStringLiteral("Hier die Schauspieler reinschreiben\nInsert Actors here");
const QString NewEntryPage::PlotPrompt = QStringLiteral("Hier die Inhaltsangabe des Films reinschreiben\nInsert Plot here");

NewEntryPage::NewEntryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabNEWENTRY"));
    Controls::setTag(this, 1);

    EdTitel = Controls::edit(this, QStringLiteral("EdTitel"), QString(),
                             QStringLiteral("Filmtitel angeben (Feld DARF NICHT leer bleiben)"), 19);
    AdvSmoothComboBoxGENRE = Controls::comboBox(this, QStringLiteral("AdvSmoothComboBoxGENRE"),
                                                QStringLiteral("Genre wählen (Feld DARF NICHT leer bleiben)"), 20);
    AdvSmoothComboBoxGENRE->addItems(genreValues());
    setListHeader(AdvSmoothComboBoxGENRE, QString::fromUtf8(GenreListHeader));
    // Genre starts at its first entry, unlike quality and rating below, which start with nothing
    // chosen and show their headers as placeholders.
    AdvSmoothComboBoxGENRE->setCurrentIndex(0);
    EdJahr = Controls::edit(this, QStringLiteral("EdJahr"), QString(),
                            QStringLiteral("Erscheinungsjahr des Titels (Ganze Zahl)"), 21);
    // Four digits for a year.
    EdJahr->setMaxLength(4);
    EdLaufzeit = Controls::edit(this, QStringLiteral("EdLaufzeit"), QStringLiteral("00:00:00"),
                                QStringLiteral("Laufzeit in diesem Format (hh:mm:ss) angeben"), 22);
    // The "hh:mm:ss" form is exactly eight characters.
    EdLaufzeit->setMaxLength(8);
    EdLaufzeit->setPlaceholderText(RunningTimePrompt);
    EdFSK = Controls::edit(this, QStringLiteral("EdFSK"), QString(), QStringLiteral("FSK Freigabe angeben"), 23);
    // Two characters for the FSK age.
    EdFSK->setMaxLength(2);
    EdRegisseur = Controls::edit(this, QStringLiteral("EdRegisseur"), QString(),
                                 QStringLiteral("Regisseur angeben (Feld KANN leer bleiben)"), 24);
    // The prompts are shown greyed in the empty boxes, so a box the user
    // leaves alone holds no text that could be stored.
    MemoSchauspieler = Controls::memo(this, QStringLiteral("MemoSchauspieler"), QString(),
                                      QStringLiteral("Schauspieler angeben (Feld KANN leer bleiben)"), 25);
    MemoSchauspieler->setPlaceholderText(ActorsPrompt);
    MemoPlot = Controls::memo(this, QStringLiteral("MemoPlot"), QString(), QStringLiteral("Eingabe des Filminhalts"), 26);
    MemoPlot->setPlaceholderText(PlotPrompt);
    EdArchiv = Controls::edit(this, QStringLiteral("EdArchiv"), QStringLiteral("DVDM01"),
                              QStringLiteral("Falls eine Archivierung erfolgen soll (Feld KANN leer bleiben)"), 27);
    // Year and FSK hold at most four and two characters, so their boxes are kept narrow.
    for (QLineEdit* short_ : {EdJahr, EdFSK})
        short_->setMaximumWidth(80);
    EdLaufzeit->setMaximumWidth(120);

    AdvSmoothComboBoxQUALI = Controls::comboBox(this, QStringLiteral("AdvSmoothComboBoxQUALI"),
                                                QStringLiteral("In welcher Qualität liegt das Videomaterial vor ?"), 88);
    AdvSmoothComboBoxQUALI->addItems(qualityValues());
    setListHeader(AdvSmoothComboBoxQUALI, QString::fromUtf8(QualityListHeader));
    AdvSmoothComboBoxQUALI->setPlaceholderText(QString::fromUtf8(QualityListHeader));
    AdvSmoothComboBoxQUALI->setCurrentIndex(-1);
    AdvSmoothComboBoxRATING = Controls::comboBox(this, QStringLiteral("AdvSmoothComboBoxRATING"), QString(), 89);
    AdvSmoothComboBoxRATING->addItems(ratingEntries());
    setListHeader(AdvSmoothComboBoxRATING, QString::fromUtf8(RatingListHeader));
    AdvSmoothComboBoxRATING->setPlaceholderText(QString::fromUtf8(RatingListHeader));
    AdvSmoothComboBoxRATING->setCurrentIndex(-1);
    BitBtnAddMovie = Controls::button(this, QStringLiteral("BitBtnAddMovie"),
                                      QStringLiteral("Film in der Skarnel eintragen"), 28);
    // Taller and in a larger bold font than the other controls.
    BitBtnAddMovie->setMinimumHeight(44);
    BitBtnAddMovie->setFont(Controls::tahoma(15, true));

    // Label and field, row by row.
    const std::array<std::pair<FieldLabel, QWidget*>, 8> rows{{
        {{"LbTitel", u"Titel : ", 8}, EdTitel},
        {{"LbGenre", u"Genre : ", 9}, AdvSmoothComboBoxGENRE},
        {{"LbJahr", u"Erscheinungsjahr : ", 10}, EdJahr},
        {{"LbLaufzeit", u"Laufzeit : ", 11}, EdLaufzeit},
        {{"LbFSK", u"FSK : ", 12}, EdFSK},
        {{"LbRegisseur", u"Regisseur : ", 13}, EdRegisseur},
        {{"LbSchauspieler", u"Schauspieler : ", 14}, MemoSchauspieler},
        {{"LbPlot", u"Plot : ", 15}, MemoPlot},
    }};
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(6);
    int row = 0;
    // The eight rows fill grid rows 0 to 7 in array order; afterwards row is 8, where the archive
    // row goes.
    for (const auto& [label, field] : rows) {
        fields->addWidget(fieldLabel(this, label), row, 0);
        // The two memos fill their cell and their rows share the spare height, while single-line
        // fields keep their own width at the left edge.
        const bool memo = field == MemoSchauspieler || field == MemoPlot;
        if (memo) {
            fields->addWidget(field, row, 1);
            fields->setRowStretch(row, 1);
        } else {
            fields->addWidget(field, row, 1, Qt::AlignLeft);
        }
        ++row;
    }
    // Left-aligned fields get only their size hint, so title and director get an explicit minimum
    // width.
    EdTitel->setMinimumWidth(520);
    EdRegisseur->setMinimumWidth(520);
    AdvSmoothComboBoxGENRE->setMinimumWidth(220);

    auto* archive = new QVBoxLayout;
    archive->setSpacing(0);
    // The archive caption is split over two labels, stacked with no spacing in column 0 of row 8.
    archive->addWidget(fieldLabel(this, {"LbArchiv1", u"archiviert / ", 17}));
    archive->addWidget(fieldLabel(this, {"LbArchiv2", u"zu finden unter :", 18}));
    fields->addLayout(archive, row, 0);
    fields->addWidget(EdArchiv, row, 1, Qt::AlignLeft);
    EdArchiv->setMinimumWidth(220);
    // Column 1 takes all spare width.
    fields->setColumnStretch(1, 1);

    // Right column: quality, rating, the explanations and the button.
    auto* side = new QVBoxLayout;
    side->addWidget(fieldLabel(this, {"LbQuali", u"Qualität :", 99}), 0, Qt::AlignLeft);
    side->addWidget(AdvSmoothComboBoxQUALI);
    side->addWidget(fieldLabel(this, {"LbRating", u"Meine Bewertung :", 90}), 0, Qt::AlignLeft);
    side->addWidget(AdvSmoothComboBoxRATING);
    QGroupBox* information = Controls::groupBox(this, QStringLiteral("AdvGroupBoxQUALIINFO"),
                                                QString::fromUtf8(QualityPanelTitle));
    auto* explanations = new QVBoxLayout(information);
    // One label per entry of Qualities, in its order.
    for (const QualityEntry& quality : Qualities) {
        auto* line = new QLabel(QString::fromUtf8(quality.explanation), information);
        line->setFont(Controls::tahoma(12));
        explanations->addWidget(line);
    }
    side->addSpacing(8);
    side->addWidget(information);
    side->addStretch(1);
    LbRetries = Controls::label(this, QStringLiteral("LbRetries"), QStringLiteral("Retries : "));
    LbOFDBStatus = Controls::label(this, QStringLiteral("LbOFDBStatus"), QStringLiteral("Mirror Status : "));
    // A style sheet's colour survives every change of the look.
    LbRetries->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    LbOFDBStatus->setStyleSheet(QStringLiteral("color: lime; background: transparent;"));
    // A mirror change names the next mirror's address: the whole text wraps
    // in the side column instead of being cut.
    LbOFDBStatus->setWordWrap(true);
    // Both status labels start hidden and take no space in the column until shown.
    LbRetries->hide();
    LbOFDBStatus->hide();
    side->addWidget(LbRetries);
    side->addWidget(LbOFDBStatus);
    // Shown while a lookup runs; it (or Escape on the page) ends the lookup.
    BtnCancelLookup = Controls::button(this, QStringLiteral("BtnCancelLookup"), QStringLiteral("Abbrechen"), 107);
    // The cancel button is hidden too, so at first only the add button sits at the bottom.
    BtnCancelLookup->hide();
    side->addWidget(BtnCancelLookup);
    side->addWidget(BitBtnAddMovie);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(16, 10, 16, 10);
    // The fields get three parts of the width and the side column one, with 24 pixels between
    // them.
    page->addLayout(fields, 3);
    page->addSpacing(24);
    page->addLayout(side, 1);
}

QList<QWidget*> NewEntryPage::fieldsFilledByLookup() const
{
    // Seven widgets; title, archive, quality and rating are not among them, so lookup mode leaves
    // those editable.
    return {AdvSmoothComboBoxGENRE, EdJahr, EdLaufzeit, EdFSK, EdRegisseur, MemoSchauspieler, MemoPlot};
}

void NewEntryPage::setLookupMode(bool lookup)
{
    // The title is enabled in both modes.
    EdTitel->setEnabled(true);
    // With lookup true the seven widgets are turned off, with false they are turned back on;
    // nothing else on the page changes.
    for (QWidget* field : fieldsFilledByLookup())
        field->setEnabled(!lookup);
}
