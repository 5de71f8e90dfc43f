#include "Cabrillo3QsoLine.h"

#include "BandModeTables.h"
#include "Cabrillo3Fields.h"
#include "QsoFields.h"
#include "QsoLineLayout.h"
#include "RadioTuning.h"
#include "TextRules.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>

namespace zelvik {

namespace {
using Fields = std::span<const std::string_view>;

// The line's fields in the order they stand; the exchanges follow the call sent.
enum FieldAt : std::size_t { kFrequency, kMode, kDate, kTime, kCallSent, kExchangesFrom };

bool isSeparator(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

void splitAtBlanks(std::string_view text, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSeparator(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !isSeparator(text[at]))
            ++at;
        if (at > start)
            fields.push_back(text.substr(start, at - start));
    }
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

struct LineFrequency {
    int band;
    std::int64_t radioHz; // 0 where the file gave the band alone
};

// The files give the bands from 50 MHz up by their MHz; every HF frequency in kHz is 1800 or more.
constexpr std::int64_t kBandMegahertzBelow = 1000;
// More digits than any frequency has; so few that the value cannot overflow.
constexpr std::size_t kMostFrequencyDigits = 9;

std::optional<LineFrequency> frequencyOf(std::string_view field) {
    if (!allDigits(field) || field.size() > kMostFrequencyDigits)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    const bool bandOnly = value < kBandMegahertzBelow;
    const std::int64_t hz = value * (bandOnly ? 1'000'000 : 1'000);
    const auto band = bandIndexOfFrequency(hz);
    if (!band)
        return std::nullopt;
    return LineFrequency{*band, bandOnly ? 0 : hz};
}

struct LineMode {
    int index;                    // the entry's mode; the first one stands in for letters kept
    std::string_view keptLetters; // empty for a mode of the entry
};

std::optional<LineMode> modeOf(std::string_view field) {
    const std::string letters = upperAscii(field);
    if (const auto index = modeIndexOfLetters(letters))
        return LineMode{*index, {}};
    for (const LetterMode& kept : kLetterModes)
        if (letters == kept.letters)
            return LineMode{0, kept.letters};
    return std::nullopt;
}

int twoDigitsAt(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// hhmm of a time of day, as the line's time columns hold it.
bool isTimeOfDay(std::string_view field) {
    return field.size() == 4 && allDigits(field) && twoDigitsAt(field, 0) < 24 && twoDigitsAt(field, 2) < 60;
}

// The years a contest log's dates can fall in; a date outside them is a typing or a program's fault.
constexpr int kFirstYear = 1900;

// yyyy-mm-dd of a day the calendar has: no other separator, no 13th month, no 30th of February.
bool isCalendarDate(std::string_view field) {
    if (field.size() != 10 || field[4] != '-' || field[7] != '-' || !allDigits(field.substr(0, 4)) ||
        !allDigits(field.substr(5, 2)) || !allDigits(field.substr(8, 2)))
        return false;
    const int year = twoDigitsAt(field, 0) * 100 + twoDigitsAt(field, 2);
    const std::chrono::year_month_day day{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(twoDigitsAt(field, 5))),
                                          std::chrono::day(static_cast<unsigned>(twoDigitsAt(field, 8)))};
    return year >= kFirstYear && day.ok();
}

// A call as long as the line's columns hold, so that none is cut to another call.
bool fitsColumns(std::string_view text, LineField field) {
    return text.size() <= columnsOf(field).width();
}

// The fields after the call sent with the transmitter number taken off, where the count shows one: the
// exchanges alone always count an odd number, their report, the call received and the other report
// at least.
std::optional<Fields> withoutTransmitter(Fields rest, std::optional<char>& transmitter) {
    transmitter.reset();
    if (rest.size() % 2 == 0) {
        if (rest.empty() || (rest.back() != "0" && rest.back() != "1"))
            return std::nullopt;
        transmitter = rest.back().front();
        rest = rest.first(rest.size() - 1);
    }
    if (rest.size() < 3)
        return std::nullopt;
    return rest;
}

// The texts of an exchange's fields read back, joined by the separator.
std::string_view readInto(std::string& text, Fields fields, std::string_view separator) {
    text.clear();
    for (std::size_t i = 0; i < fields.size(); ++i)
        text.append(i == 0 ? "" : separator).append(readCabrillo3Field(fields[i]));
    return text;
}

} // namespace

// The exchanges and the call received into the texts of the line.
bool Cabrillo3QsoLine::takeExchanges(Fields rest, QsoLineTexts& texts) {
    const auto exchanges = withoutTransmitter(rest, m_transmitter);
    if (!exchanges)
        return false;
    const std::size_t each = exchanges->size() / 2; // report and exchange of one side
    const Fields sent = exchanges->first(each);
    const Fields received = exchanges->subspan(each + 1);
    texts[LineField::RstSent] = readInto(m_rstSent, sent.first(1), "");
    texts[LineField::ExchangeSent] = readInto(m_exchangeSent, sent.subspan(1), " ");
    const std::string_view workedCall = readInto(m_workedCall, exchanges->subspan(each, 1), "");
    texts[LineField::WorkedCall] = workedCall;
    texts[LineField::RstReceived] = readInto(m_rstReceived, received.first(1), "");
    texts[LineField::ExchangeReceived] = readInto(m_exchangeReceived, received.subspan(1), "");
    return std::any_of(workedCall.begin(), workedCall.end(), isAsciiLetter) &&
           fitsColumns(workedCall, LineField::WorkedCall);
}

std::optional<std::string_view> Cabrillo3QsoLine::lineOf(std::string_view text) {
    splitAtBlanks(text, m_fields);
    const Fields all(m_fields);
    if (all.size() < kExchangesFrom)
        return std::nullopt;
    const auto frequency = frequencyOf(all[kFrequency]);
    const auto mode = modeOf(all[kMode]);
    QsoLineTexts texts;
    if (!frequency || !mode || !isTimeOfDay(all[kTime]) || !isCalendarDate(all[kDate]) ||
        !takeExchanges(all.subspan(kExchangesFrom), texts))
        return std::nullopt;
    const std::string_view ownCall = readInto(m_ownCall, all.subspan(kCallSent, 1), "");
    if (!fitsColumns(ownCall, LineField::OwnCall))
        return std::nullopt;
    const std::string frequencyText = frequencyColumns(frequency->band, frequency->radioHz);
    texts[LineField::Frequency] = frequencyText;
    texts[LineField::Mode] = modeAt(mode->index)->lineText;
    texts[LineField::Date] = all[kDate];
    texts[LineField::Time] = all[kTime];
    texts[LineField::OwnCall] = ownCall;
    composeQsoLineInto(texts, m_line);
    if (!mode->keptLetters.empty())
        m_line.replace(columnsOf(LinePart::ModeLetters).first - 1, mode->keptLetters.size(),
                       mode->keptLetters);
    if (m_transmitter) {
        m_line.resize(kTransmitterColumn - 1, ' ');
        m_line += *m_transmitter;
    }
    return m_line;
}

} // namespace zelvik
