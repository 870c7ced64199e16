#pragma once

#include <QString>

// Every blank becomes "+"; nothing else is escaped.
QString SpacesToPlus(const QString& text);

// A typed title as the search term of a request address: SpacesToPlus, after
// escaping only the characters that would otherwise end the term and change
// what the address asks for. In a path that is "/", "?", "#" and "%" (an
// ampersand stays as typed); in a query value also "&".
QString searchTermInPath(const QString& title);
QString searchTermInQuery(const QString& title);

// An identifier taken from a service's answer, placed in an address: all but
// letters, digits and "-._~" percent-encoded, so it names one resource only.
QString addressPart(const QString& identifier);
