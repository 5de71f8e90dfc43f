#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace zelvik {

// Failures the program does not check itself. They end the running operation where they happen and are
// shown once, at the event-handler boundary, as the default error message.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text) : std::runtime_error(text), m_text(text) {}

    // The whole text; what() stops at the first NUL, and a text read from a file may hold one.
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// A text that does not convert to an integer.
class ConversionError : public Failure {
public:
    explicit ConversionError(const std::string& text);
};

// A file that cannot be created, opened, read or written; carries the system's text in Windows-1250, which
// the default error message shows, and the cause in the program's own words where the files layer knows
// it, which the command line and the Cabrillo 3.0 export say instead.
class FileError : public Failure {
public:
    explicit FileError(const std::string& text, std::string reason = {})
        : Failure(text), m_reason(std::move(reason)) {}

    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// The text of the default error message: the failure's text, with a full stop appended when the code of
// its last character is above that of the full stop itself.
std::string defaultErrorText(const std::string& failureText);

} // namespace zelvik
