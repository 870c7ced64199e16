/*
 * Builds the text of the MySQL dump as QStrings: the fixed header lines with the user and moment,
 * the INSERT line from the schema's column names, and one literal per value. valueText decides
 * between NULL, a bare integer and a quoted literal, using isIntegerColumn, and rowText joins the
 * values of one row. The integer flags and the column names are computed on first use and kept in
 * function-local statics.
 */
#include "exports/SqlDumpText.h"

#include "MoviesSchema.h"
#include "util/DateTimeText.h"

#include <algorithm>
#include <array>

namespace SqlDumpText {

namespace {

// Lines 13 to 41 after the database lines: the table structure as the MySQL
// server receives it (the column lines begin with one blank) and the comment
// before the data.
constexpr const char16_t* StructureLines[] = {
    u"-- --------------------------------------------------------",
    u"",
    u"--",
    u"-- Tabellenstruktur für Tabelle `meine Filmsammlung`",
    u"--",
    u"",
    u"USE `Skarnel-Manager v3.0`;",
    u"CREATE TABLE IF NOT EXISTS `meine Filmsammlung` (",
    u" `ID` varchar(31) COLLATE latin1_german1_ci DEFAULT NULL COMMENT 'Wird anhand der ersten 10 Zeichen des Titels berechnet',",
    u" `Hinzugefuegt` varchar(10) COLLATE latin1_german1_ci NOT NULL,",
    u" `Titel` varchar(48) COLLATE latin1_german1_ci NOT NULL,",
    u" `Genre` varchar(21) COLLATE latin1_german1_ci DEFAULT NULL,",
    u" `Erscheinungsjahr` int(11) DEFAULT NULL,",
    u" `Laufzeit` varchar(9) DEFAULT '00:00:00',",
    u" `FSK` int(2) DEFAULT NULL,",
    u" `Regisseur` text COLLATE latin1_german1_ci,",
    u" `Schauspieler` text COLLATE latin1_german1_ci,",
    u" `Plot` text COLLATE latin1_german1_ci NOT NULL,",
    u" `archiviert` text COLLATE latin1_german1_ci NOT NULL,",
    u" `Qualitaet` text COLLATE latin1_german1_ci NOT NULL,",
    u" `Bewertung` int(8) DEFAULT 0 NOT NULL,",
    u" `CommunityBewertung` int(8) DEFAULT 0 NOT NULL,",
    u" UNIQUE KEY `ID` (`ID`)",
    u") ENGINE=MyISAM DEFAULT CHARSET=latin1 COLLATE=latin1_german1_ci;",
    u"",
    u"--",
    u"-- Daten für Tabelle `meine Filmsammlung`",
    u"--",
    u"",
};

} // namespace

QStringList headerLines(const QString& userName, const QDateTime& moment)
{
    // Twelve lines; with the 29 structure lines the list has 41, so adding or removing a line here
    // shifts every line number the header's comments name.
    QStringList lines{
        QStringLiteral("-- Skarnel SQL Dump"),
        QStringLiteral("-- version v3.120114"),
        QStringLiteral("--"),
        QStringLiteral("-- Host: ") + userName,
        QStringLiteral("-- Erstellungszeit: ") + moment.date().toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral(" um ") + DateTimeText::longTime(moment.time()),
        QStringLiteral("SET SQL_MODE=\"NO_AUTO_VALUE_ON_ZERO\";"),
        QString(),
        QStringLiteral("--"),
        QStringLiteral("-- Datenbank: `Filmsammlung by Skarnel-Manager`"),
        QStringLiteral("--"),
        QStringLiteral("CREATE DATABASE IF NOT EXISTS `Skarnel-Manager v3.0`;"),
        QString(),
    };
    for (const char16_t* line : StructureLines)
        lines << QString::fromUtf16(line);
    return lines;
}

bool isIntegerColumn(int column)
{
    // Filled once on the first call from the declared schema types: only a type spelled exactly
    // INTEGER or SMALLINT counts as integer, so any other integer spelling is quoted.
    static const std::array<bool, MoviesSchema::Columns.size()> integer = [] {
        std::array<bool, MoviesSchema::Columns.size()> flags{};
        for (std::size_t i = 0; i < flags.size(); ++i) {
            const QLatin1String type(MoviesSchema::Columns.at(i).type);
            flags[i] = type == QLatin1String("INTEGER") || type == QLatin1String("SMALLINT");
        }
        return flags;
    }();
    // A negative index or one past the schema answers false, so such a value is written as a
    // quoted literal.
    return column >= 0 && std::size_t(column) < integer.size() && integer[std::size_t(column)];
}

const QStringList& columns()
{
    // Built once and kept for the program's life, so callers may hold the returned reference.
    static const QStringList names = MoviesSchema::columnNames();
    return names;
}

QString insertLine()
{
    QStringList quoted;
    for (const QString& column : columns())
        quoted << QLatin1Char('`') + column + QLatin1Char('`');
    // For columns ID and Titel this gives "INSERT INTO `meine Filmsammlung` (`ID`, `Titel`)
    // VALUES".
    return QStringLiteral("INSERT INTO `meine Filmsammlung` (") + quoted.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES");
}

QString stringLiteral(const QString& text)
{
    QString literal;
    literal.reserve(text.size() + 8);
    literal += QLatin1Char('\'');
    // Text without a backslash, quote or carriage return is copied whole in one append instead of
    // character by character.
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('\r');
    });
    if (plain) {
        literal += text;
        literal += QLatin1Char('\'');
        return literal;
    }
    for (const QChar c : text) {
        if (c == QLatin1Char('\r')) {
            // MySQL's command-line client drops a carriage return that stands
            // before a line end, so a memo's CR LF would come back as a bare
            // LF: the CR goes in as its escape, the line feed as it is.
            literal += QLatin1String("\\r");
            continue;
        }
        // For example it's becomes 'it\'s', and a\b becomes 'a\\b'.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            literal += QLatin1Char('\\');
        literal += c;
    }
    literal += QLatin1Char('\'');
    return literal;
}

QString valueText(int column, const QVariant& value)
{
    // An invalid QVariant and a null one both give NULL.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    // Raw bytes are decoded as UTF-8 and quoted in any column, integer ones included;
    // QString::fromUtf8 turns malformed sequences into replacement characters.
    if (value.typeId() == QMetaType::QByteArray)
        return stringLiteral(QString::fromUtf8(value.toByteArray()));
    if (isIntegerColumn(column)) {
        bool whole = false;
        const qint64 number = value.toLongLong(&whole);
        // A value is written bare only when it converts to an integer and is not stored as a
        // double. So the text "7" gives 7, while 12.5 and "abc" fall through to a quoted literal.
        if (whole && value.typeId() != QMetaType::Double)
            return QString::number(number);
        // Anything else an old row may hold in a number field goes quoted, so
        // that no stored text can ever stand in the dump as SQL of its own.
    }
    return stringLiteral(value.toString());
}

QString rowText(const QVariantList& values)
{
    QString row;
    row.reserve(512);
    row += QLatin1Char('(');
    // The index is the position in values, so the values must come in the order of columns() for
    // isIntegerColumn to pick the right field.
    for (qsizetype column = 0; column < values.size(); ++column) {
        if (column > 0)
            row += QStringLiteral(", ");
        row += valueText(int(column), values.at(column));
    }
    row += QLatin1Char(')');
    return row;
}

} // namespace SqlDumpText
