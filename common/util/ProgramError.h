#pragma once

#include <QString>

#include <stdexcept>

// A failure that ends the running operation and reaches the general error
// dialog with its own message (database errors, file errors, conversions).
class ProgramError : public std::runtime_error {
public:
    explicit ProgramError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};
