#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

struct QsoEntry;

// The fields of one QSO that make its line, as the entry holds them or as the correction of a line shows
// them. Texts in Windows-1250.
struct QsoFields {
    std::string QsoDate;
    std::string QsoTime; // hh:mm
    int BandIndex = -1;  // -1: no band of the table
    int ModeIndex = -1;  // -1: no mode of the table
    std::string WorkedCall;
    std::string RstSent;
    std::string RstReceived;
    std::string ExchangeSent;
    std::string ExchangeReceived;
    // Hz of the radio when the line carries its frequency in place of the band's own text; 0 otherwise.
    std::int64_t RadioFrequency = 0;

    bool operator==(const QsoFields&) const = default;
};

// The fields the correction of a line shows, each in a control of its own.
enum class QsoField {
    Date,
    Time,
    Band,
    Mode,
    WorkedCall,
    RstSent,
    RstReceived,
    ExchangeSent,
    ExchangeReceived
};

// A fault of form in fields typed for a line: its message text and the field it is in.
struct QsoFieldsFault {
    const char* text;
    QsoField field;
};

// The entry's fields, the sent exchange as given.
QsoFields fieldsOfEntry(const QsoEntry& entry, const std::string& exchangeSent);

// The fields a QSO line holds in its columns, each without the blanks at its ends. A band code or mode
// letters that no row of the tables has give -1.
QsoFields qsoFieldsOfLine(std::string_view line);
// The own call of a line, without the blanks at its ends.
std::string ownCallOfLine(std::string_view line);

// The first fault of form in fields typed for a line (the date and time as their fields check them, the
// worked call not empty); nothing when there is none.
std::optional<QsoFieldsFault> qsoFieldsFault(const QsoFields& fields);
// The fault of form of one field's text by the same rules: the date's and the time's; nothing for a field
// without a form.
std::optional<QsoFieldsFault> formFault(QsoField field, std::string_view text);

} // namespace zelvik
