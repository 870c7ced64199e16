#pragma once

#include <QString>

// Rewrites the string literals of a MySQL script into standard SQL: inside
// '...' the backslash escapes (\' \" \\ \n \r \t \b \Z \0) become the characters
// they stand for and a quote is doubled; \% and \_ keep their backslash as in
// MySQL. Names in backticks, double-quoted texts and comments are copied as
// they are.
QString mySqlLiteralsToSqlite(const QString& script);
