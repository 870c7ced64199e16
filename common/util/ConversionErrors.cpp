/*
 * Builds each conversion message from one table of English and German texts. Each function
 * translates the English text under the context "ConversionErrors" and then fills in the offending
 * input. GermanMessages answers those lookups with the German column. Without that translator
 * installed, the English text, or whatever another installed translator supplies, is shown.
 */
#include "util/ConversionErrors.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>

namespace ConversionErrors {

namespace {

constexpr const char* Context = "ConversionErrors";

struct Message {
    const char* english;
    const char* german;
};

constexpr Message NotAnInteger{"'%1' is not a valid integer value", "'%1' ist kein gültiger ganzzahliger Wert"};
constexpr Message NotADecimal{"'%1' is not a valid floating point value", "'%1' ist kein gültiger Gleitkommawert"};
constexpr Message NotATime{"'%1' is not a valid time", "'%1' ist keine gültige Zeit"};
constexpr Message NotARunningTime{"'%1' is not a valid running time", "'%1' ist keine gültige Laufzeit"};
constexpr Message All[] = {NotAnInteger, NotADecimal, NotATime, NotARunningTime};

// "%1" is filled in after the translation, so the German text keeps its own place for the quoted
// input; "abc" gives "'abc' is not a valid integer value".
QString shown(const Message& message, const QString& text)
{
    return QCoreApplication::translate(Context, message.english).arg(text);
}

// Serves the German column of the table; any other text is left to the
// translators installed after it (Qt's own).
class GermanMessages final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // An empty result tells Qt that this translator has nothing for the text. The null checks
        // come first because strcmp needs valid strings.
        if (!context || !sourceText || std::strcmp(context, Context) != 0)
            return QString();
        for (const Message& message : All) {
            // The texts are compared, not the pointers, so any caller that passes an equal English
            // text is translated too.
            if (std::strcmp(sourceText, message.english) == 0)
                return QString::fromUtf8(message.german);
        }
        return QString();
    }
    // A QTranslator with nothing loaded reports itself empty; this one keeps its table in code.
    bool isEmpty() const override { return false; }
};

} // namespace

QString notAnInteger(const QString& text)
{
    return shown(NotAnInteger, text);
}

QString notADecimal(const QString& text)
{
    return shown(NotADecimal, text);
}

QString notATime(const QString& text)
{
    return shown(NotATime, text);
}

QString notARunningTime(const QString& text)
{
    return shown(NotARunningTime, text);
}

std::unique_ptr<QTranslator> germanTranslator()
{
    return std::make_unique<GermanMessages>();
}

} // namespace ConversionErrors
