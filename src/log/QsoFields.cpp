/*
 * Gathers a QSO's fields from one of two sources, the entry being typed or a line already in the
 * log, into the same QsoFields, so that later steps need not know which it was. A line is cut by
 * fixed columns, counted from 1 with both ends included. The fields are taken as they stand;
 * qsoFieldsFault is the separate check of date, time and worked call.
 */
#include "QsoFields.h"

#include "BandModeTables.h"
#include "ContestLog.h"
#include "Messages.h"
#include "RadioTuning.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

namespace {
std::string trimmedColumns(std::string_view line, std::size_t from, std::size_t to) {
    return trimControl(columns(line, from, to));
}

// A form: "9" stands for a digit, any other character for a separator that is not tested.
bool digitsWhere(std::string_view text, std::string_view form) {
    // The form must be at least as long as the text, since it is read at the same index;
    // qsoFieldsFault compares the lengths first.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (form[i] == '9' && !isDigit(text[i]))
            return false;
    return true;
}

struct FormRule {
    const std::string QsoFields::*text;
    QsoField field;
    std::string_view form;
    const char* wrongLength;
    const char* wrongDigits;
};
} // namespace

QsoFields fieldsOfEntry(const QsoEntry& e, const std::string& exchangeSent) {
    // The values go in by position. Several neighbours share a type, so two swapped ones would
    // still compile.
    return {e.QsoDate, e.QsoTime,     e.BandIndex,  e.ModeIndex,        e.WorkedCall,
            e.RstSent, e.RstReceived, exchangeSent, e.ExchangeReceived, e.RadioFrequency};
}

namespace {
// The radio's frequency a line carries: kilohertz in the frequency columns that the composer would write
// again for its band, and that are not the band's own text.
std::int64_t radioFrequencyOfLine(std::string_view line, int bandIndex) {
    const std::string text = columns(line, 5, 10);
    const std::string digits = trimControl(text);
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return 0;
    const std::int64_t hz = std::stoll(digits) * 1000;
    const Band* band = bandAt(bandIndex);
    // Composing the text again proves that nothing is lost: "14025 " reads as 14025000 Hz but
    // would be written right-aligned as " 14025", so it gives 0 and is not taken for a radio's
    // frequency.
    if (!band || text == band->frequency || frequencyColumns(bandIndex, hz) != text)
        return 0;
    return hz;
}
} // namespace

QsoFields qsoFieldsOfLine(std::string_view line) {
    QsoFields f;
    // A code that no band has gives -1, as do unknown mode letters below. The band has to be known
    // before the radio's frequency is read at the end.
    f.BandIndex = bandIndexOfCode(columns(line, 6, 7)).value_or(-1);
    f.ModeIndex = modeIndexOfLetters(columns(line, 12, 13)).value_or(-1);
    f.QsoDate = trimmedColumns(line, 15, 24);
    f.QsoTime = columns(line, 26, 27) + ":" + columns(line, 28, 29);
    f.RstSent = trimmedColumns(line, 45, 48);
    f.ExchangeSent = trimmedColumns(line, 49, 55);
    f.WorkedCall = trimmedColumns(line, 56, 69);
    f.RstReceived = trimmedColumns(line, 70, 73);
    f.ExchangeReceived = trimmedColumns(line, 74, 80);
    f.RadioFrequency = radioFrequencyOfLine(line, f.BandIndex);
    return f;
}

std::string ownCallOfLine(std::string_view line) {
    return trimmedColumns(line, 31, 44);
}

// Reports the first fault only, in the order date, time, worked call, together with the field it
// belongs to.
std::optional<QsoFieldsFault> qsoFieldsFault(const QsoFields& fields) {
    static constexpr FormRule rules[] = {
        {&QsoFields::QsoDate, QsoField::Date, "9999-99-99", msg::kDateFormat, msg::kDateDigits},
        {&QsoFields::QsoTime, QsoField::Time, "99:99", msg::kTimeFormat, msg::kTimeDigits},
    };
    for (const FormRule& rule : rules) {
        const std::string& text = fields.*rule.text;
        // "2024-1-05" has 9 characters and fails here; "2024-1x-05" has the right 10 and fails on
        // its digits.
        if (text.size() != rule.form.size())
            return QsoFieldsFault{rule.wrongLength, rule.field};
        if (!digitsWhere(text, rule.form))
            return QsoFieldsFault{rule.wrongDigits, rule.field};
    }
    if (fields.WorkedCall.empty())
        return QsoFieldsFault{msg::kNoWorkedCall, QsoField::WorkedCall};
    return std::nullopt;
}

} // namespace zelvik
