#pragma once

#include <stdexcept>
#include <string>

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

// A file that cannot be created, opened, read or written; carries the system's text in Windows-1250.
class FileError : public Failure {
public:
    using Failure::Failure;
};

// The text of the default error message: the failure's text, with a full stop appended when the code of
// its last character is above that of the full stop itself.
std::string defaultErrorText(const std::string& failureText);

} // namespace zelvik
