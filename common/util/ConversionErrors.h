#pragma once

#include <QString>

#include <memory>

class QTranslator;

// The messages of a text that cannot be read as a number or a time, such as
// "'abc' is not a valid integer value". Every reader of the three programs
// takes its message from here. The texts follow the current language: the
// English ones are translation sources, and the German ones are served by the
// translator below while the program speaks German.
namespace ConversionErrors {

QString notAnInteger(const QString& text);
QString notADecimal(const QString& text);
QString notATime(const QString& text);
QString notARunningTime(const QString& text);

// Turns the messages above into German once installed in the application.
std::unique_ptr<QTranslator> germanTranslator();

} // namespace ConversionErrors
