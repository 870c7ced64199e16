#pragma once

#include <QJsonValue>

#include <optional>

// A film's id in a TMDb answer: a whole positive number, as TMDb gives them.
// Anything else (a text, a fraction) is no id, so nothing but a number is
// ever put into an address.
std::optional<qint64> tmdbIdOf(const QJsonValue& value);
