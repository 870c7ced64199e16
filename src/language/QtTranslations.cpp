/*
 * Keeps a GermanQtTexts object alive exactly while entry 0 is chosen; follow applies the box's
 * current entry at once and again at each change.
 */
#include "language/QtTranslations.h"

#include "platform/GermanQtTexts.h"

#include <QComboBox>

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() = default;

void QtTranslations::follow(QComboBox* languageBox)
{
    if (!languageBox)
        return;
    connect(languageBox, &QComboBox::currentIndexChanged, this, [this](int index) { apply(index == 0); });
    apply(languageBox->currentIndex() == 0);
}

void QtTranslations::apply(bool german)
{
    // A repeated German choice keeps the existing object.
    if (german && !german_)
        german_ = std::make_unique<GermanQtTexts>();
    else if (!german)
        german_.reset();
}
