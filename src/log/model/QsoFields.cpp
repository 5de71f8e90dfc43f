#include "QsoFields.h"

#include "BandModeTables.h"
#include "ContestLog.h"
#include "Messages.h"
#include "QsoLineLayout.h"
#include "RadioTuning.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

namespace {
// A form: "9" stands for a digit, any other character for a separator that is not tested.
bool digitsWhere(std::string_view text, std::string_view form) {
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
    return {e.QsoDate, e.QsoTime,     e.BandIndex,  e.ModeIndex,        e.WorkedCall,
            e.RstSent, e.RstReceived, exchangeSent, e.ExchangeReceived, e.RadioFrequency};
}

namespace {
// The radio's frequency a line carries: kilohertz in the frequency columns that the composer would write
// again for its band, and that are not the band's own text.
std::int64_t radioFrequencyOfLine(std::string_view line, int bandIndex) {
    const std::string_view text = cutField(line, LineField::Frequency);
    const std::string digits = trimControl(text); // no longer than the field: no overflow below
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return 0;
    const std::int64_t hz = std::stoll(digits) * 1000;
    const Band* band = bandAt(bandIndex);
    if (!band || text == band->frequency || frequencyColumns(bandIndex, hz) != text)
        return 0;
    return hz;
}

// The fields a line holds as texts of their own, each without the blanks at its ends.
constexpr struct {
    LineField field;
    std::string QsoFields::*text;
} kTrimmedFields[] = {
    {LineField::Date, &QsoFields::QsoDate},
    {LineField::RstSent, &QsoFields::RstSent},
    {LineField::ExchangeSent, &QsoFields::ExchangeSent},
    {LineField::WorkedCall, &QsoFields::WorkedCall},
    {LineField::RstReceived, &QsoFields::RstReceived},
    {LineField::ExchangeReceived, &QsoFields::ExchangeReceived},
};
} // namespace

QsoFields qsoFieldsOfLine(std::string_view line) {
    QsoFields f;
    f.BandIndex = bandIndexOfCode(cutPart(line, LinePart::BandCode)).value_or(-1);
    f.ModeIndex = modeIndexOfLetters(cutPart(line, LinePart::ModeLetters)).value_or(-1);
    for (const auto& [field, text] : kTrimmedFields)
        f.*text = trimControl(cutField(line, field));
    f.QsoTime =
        std::string(cutPart(line, LinePart::Hour)) + ":" + std::string(cutPart(line, LinePart::Minute));
    f.RadioFrequency = radioFrequencyOfLine(line, f.BandIndex);
    return f;
}

std::string ownCallOfLine(std::string_view line) {
    return trimControl(cutField(line, LineField::OwnCall));
}

namespace {
constexpr FormRule kFormRules[] = {
    {&QsoFields::QsoDate, QsoField::Date, "9999-99-99", msg::kDateFormat, msg::kDateDigits},
    {&QsoFields::QsoTime, QsoField::Time, "99:99", msg::kTimeFormat, msg::kTimeDigits},
};

std::optional<QsoFieldsFault> faultOfForm(const FormRule& rule, std::string_view text) {
    if (text.size() != rule.form.size())
        return QsoFieldsFault{rule.wrongLength, rule.field};
    if (!digitsWhere(text, rule.form))
        return QsoFieldsFault{rule.wrongDigits, rule.field};
    return std::nullopt;
}
} // namespace

std::optional<QsoFieldsFault> qsoFieldsFault(const QsoFields& fields) {
    for (const FormRule& rule : kFormRules)
        if (const auto fault = faultOfForm(rule, fields.*rule.text))
            return fault;
    if (fields.WorkedCall.empty())
        return QsoFieldsFault{msg::kNoWorkedCall, QsoField::WorkedCall};
    return std::nullopt;
}

std::optional<QsoFieldsFault> formFault(QsoField field, std::string_view text) {
    for (const FormRule& rule : kFormRules)
        if (rule.field == field)
            return faultOfForm(rule, text);
    return std::nullopt;
}

} // namespace zelvik
