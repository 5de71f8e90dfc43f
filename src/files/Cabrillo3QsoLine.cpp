#include "Cabrillo3QsoLine.h"

#include "BandModeTables.h"
#include "QsoFields.h"
#include "QsoLineComposer.h"
#include "QsoLineLayout.h"
#include "RadioTuning.h"
#include "TextRules.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace zelvik {

namespace {
using Fields = std::span<const std::string_view>;

// The line's fields in the order they stand; the exchanges follow the call sent.
enum FieldAt : std::size_t { kFrequency, kMode, kDate, kTime, kCallSent, kExchangesFrom };

bool isSeparator(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::vector<std::string_view> splitAtBlanks(std::string_view text) {
    std::vector<std::string_view> fields;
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
    return fields;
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
    const std::int64_t value = std::stoll(std::string(field));
    const bool bandOnly = value < kBandMegahertzBelow;
    const std::int64_t hz = value * (bandOnly ? 1'000'000 : 1'000);
    const auto band = bandIndexOfFrequency(hz);
    if (!band)
        return std::nullopt;
    return LineFrequency{*band, bandOnly ? 0 : hz};
}

// Modes of the files that the entry has not: the line keeps their letters in its mode columns.
constexpr std::string_view kModesKeptAsLetters[] = {"RY", "DG"};

struct LineMode {
    int index;                    // the entry's mode; the first one stands in for letters kept
    std::string_view keptLetters; // empty for a mode of the entry
};

std::optional<LineMode> modeOf(std::string_view field) {
    const std::string letters = upperAscii(field);
    if (const auto index = modeIndexOfLetters(letters))
        return LineMode{*index, {}};
    for (const std::string_view kept : kModesKeptAsLetters)
        if (letters == kept)
            return LineMode{0, kept};
    return std::nullopt;
}

int twoDigitsAt(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// hhmm of a time of day as the entry's hh:mm.
std::optional<std::string> timeOf(std::string_view field) {
    if (field.size() != 4 || !allDigits(field) || twoDigitsAt(field, 0) >= 24 || twoDigitsAt(field, 2) >= 60)
        return std::nullopt;
    return std::string(field.substr(0, 2)) + ":" + std::string(field.substr(2));
}

std::string joined(Fields fields) {
    std::string text;
    for (const std::string_view field : fields)
        text.append(text.empty() ? "" : " ").append(field);
    return text;
}

// The fields after the call sent with the transmitter number taken off, where the count shows one: the
// exchanges alone always count an odd number, their report, the call received and the other report
// at least.
std::optional<Fields> withoutTransmitter(Fields rest) {
    if (rest.size() % 2 == 0) {
        if (rest.empty() || (rest.back() != "0" && rest.back() != "1"))
            return std::nullopt;
        rest = rest.first(rest.size() - 1);
    }
    if (rest.size() < 3)
        return std::nullopt;
    return rest;
}

// The exchanges and the call received into the fields of the QSO.
bool takeExchanges(Fields rest, QsoFields& qso) {
    const auto exchanges = withoutTransmitter(rest);
    if (!exchanges)
        return false;
    const std::size_t each = exchanges->size() / 2; // report and exchange of one side
    const Fields sent = exchanges->first(each);
    const Fields received = exchanges->subspan(each + 1);
    qso.RstSent = sent.front();
    qso.ExchangeSent = joined(sent.subspan(1));
    qso.WorkedCall = (*exchanges)[each];
    qso.RstReceived = received.front();
    qso.ExchangeReceived = joined(received.subspan(1));
    return std::any_of(qso.WorkedCall.begin(), qso.WorkedCall.end(), isAsciiLetter);
}
} // namespace

std::optional<std::string> qsoLineOfFields(std::string_view text) {
    const std::vector<std::string_view> all = splitAtBlanks(text);
    if (all.size() < kExchangesFrom)
        return std::nullopt;
    const auto frequency = frequencyOf(all[kFrequency]);
    const auto mode = modeOf(all[kMode]);
    const auto time = timeOf(all[kTime]);
    QsoFields qso;
    if (!frequency || !mode || !time || !takeExchanges(Fields(all).subspan(kExchangesFrom), qso))
        return std::nullopt;
    qso.QsoDate = all[kDate];
    qso.QsoTime = *time;
    qso.BandIndex = frequency->band;
    qso.RadioFrequency = frequency->radioHz;
    qso.ModeIndex = mode->index;
    if (qsoFieldsFault(qso))
        return std::nullopt;
    std::string line = composeQsoLine(qso, std::string(all[kCallSent]));
    if (!mode->keptLetters.empty())
        line.replace(columnsOf(LinePart::ModeLetters).first - 1, mode->keptLetters.size(), mode->keptLetters);
    return line;
}

} // namespace zelvik
