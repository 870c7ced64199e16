/*
 * Installs German translators for the holder's lifetime: Qt's own only when qt_de loads from
 * folder(), and the conversion messages always; the destructor removes exactly the ones installed.
 */
#include "platform/GermanQtTexts.h"

#include "util/ConversionErrors.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

GermanQtTexts::GermanQtTexts() : conversions_(ConversionErrors::germanTranslator())
{
    // "qt_de" names the German files of every Qt module in use.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qt_de"), folder())) {
        qtTexts_ = std::move(qt);
        QCoreApplication::installTranslator(qtTexts_.get());
    }
    // Installed last, so Qt searches it before qtTexts_.
    QCoreApplication::installTranslator(conversions_.get());
}

GermanQtTexts::~GermanQtTexts()
{
    QCoreApplication::removeTranslator(conversions_.get());
    if (qtTexts_)
        QCoreApplication::removeTranslator(qtTexts_.get());
}

QString GermanQtTexts::folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
