#pragma once

#include <QString>
#include <QStringList>

#include <array>

class Database;

// The table movies as delivered in the empty database: the fourteen fields of
// the film record in their order, with types, widths, defaults and the
// required fields. The schema carries the text-width rule itself (triggers
// that cut a text longer than its field's width when it is stored), so the
// rule holds for the main program and the converter alike.
namespace MoviesSchema {

inline constexpr const char* TableName = "movies";

struct Column {
    const char* name;
    const char* type;        // as declared in the table
    int width;               // characters kept of a text; 0 = unlimited or not a text
    const char* constraints; // NOT NULL, DEFAULT, UNIQUE
};

inline constexpr std::array<Column, 14> Columns{{
    {"ID", "VARCHAR(31)", 31, "UNIQUE"},
    {"Hinzugefuegt", "VARCHAR(10)", 10, "NOT NULL"},
    {"Titel", "VARCHAR(48)", 48, "NOT NULL"},
    {"Genre", "VARCHAR(21)", 21, ""},
    {"Erscheinungsjahr", "INTEGER", 0, ""},
    {"Laufzeit", "VARCHAR(9)", 9, "DEFAULT '00:00:00'"},
    {"FSK", "SMALLINT", 0, ""},
    {"Regisseur", "TEXT", 0, ""},
    {"Schauspieler", "TEXT", 0, ""},
    {"Plot", "TEXT", 0, "NOT NULL"},
    {"archiviert", "TEXT", 0, "NOT NULL"},
    {"Qualitaet", "TEXT", 0, "NOT NULL"},
    {"Bewertung", "INTEGER", 0, "NOT NULL DEFAULT 0"},
    {"CommunityBewertung", "INTEGER", 0, "NOT NULL DEFAULT 0"},
}};

QStringList columnNames();
// CREATE TABLE, the lookup indexes (title check, genre counts) and the width triggers.
QStringList statements();
// Creates the table in an empty database, in one transaction.
void create(Database& database);

} // namespace MoviesSchema
