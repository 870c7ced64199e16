/*
 * A bound box that still exists decides; once it is destroyed, the stored flag decides again.
 */
#include "language/CurrentLanguage.h"

#include <QComboBox>

bool CurrentLanguage::isGerman() const
{
    if (box_)
        return box_->currentIndex() == 0;
    return german_;
}

void CurrentLanguage::bindLanguageBox(QComboBox* languageBox)
{
    box_ = languageBox;
}
