#pragma once

#include <QString>

// Text taken from a service's answer, made fit for a field of the program.
// An answer may carry anything: control characters (a bell, an escape that
// recolours a terminal, a NUL that cuts a text short), direction overrides
// and isolates that show a text other than it is stored, byte-order marks
// in the middle of a text. None of them reaches a field.
namespace AnswerText {

enum class Lines {
    Joined, // one-line fields: every run of line breaks and tabs becomes one blank
    Kept,   // the plot: line breaks and tabs stay as they are
};

QString cleaned(const QString& text, Lines lines = Lines::Joined);

} // namespace AnswerText
