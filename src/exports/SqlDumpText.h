#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>

// The text of SQL-DUMP/movies.sql in the MySQL dialect: the fixed header that
// creates the database `Skarnel-Manager v3.0` and the table `meine
// Filmsammlung`, the INSERT line, and one line per film.
namespace SqlDumpText {

// Lines 1 to 41: comments with the user and the moment, the database, the
// table structure and the comment before the data.
QStringList headerLines(const QString& userName, const QDateTime& moment);
// Line 42: "INSERT INTO `meine Filmsammlung` (<the fourteen fields>) VALUES".
QString insertLine();

// The fourteen fields of the film record in their order, as the dump lists them.
const QStringList& columns();

// A MySQL string literal: the text between single quotes, with a backslash put
// before every backslash and every single quote, and a carriage return written
// as the escape \r; all else as it is (a line feed stays a line break of the file).
QString stringLiteral(const QString& text);
// Whether the field holds whole numbers (written bare, without quotes).
bool isIntegerColumn(int column);
// One value of the given field: NULL, a bare decimal integer for the integer
// fields, a string literal for the rest.
QString valueText(int column, const QVariant& value);
// "(" + the values separated by ", " + ")" (the caller adds "," or ";").
QString rowText(const QVariantList& values);

} // namespace SqlDumpText
