#include "Cabrillo3Writer.h"

#include "BandModeTables.h"
#include "CabrilloHeadLines.h"
#include "Errors.h"
#include "Messages.h"
#include "QsoLineLayout.h"
#include "SafeFileWriter.h"
#include "SaveTarget.h"
#include "TextRules.h"
#include "Windows1250.h"

#include <charconv>

#ifndef ZELVIK_VERSION
#error "the build gives the program's version"
#endif

namespace zelvik {

namespace {
// From here up the format names a band by its MHz; below, every frequency is kHz.
constexpr long kBandByMegahertzFrom = 30000;

struct TagSource {
    const ContestLog& log;
    const Cabrillo3Categories& categories;
};

// One tag line: its head and where its value comes from. A line whose value may be missing is left out
// when it is empty; the others stand with nothing after the head.
struct TagLine {
    std::string_view head;
    std::string (*value)(const TagSource&);
    bool leftOutWhenEmpty;
};

template <std::size_t List> std::string category(const TagSource& s) {
    return s.categories[List];
}

constexpr TagLine kTagLines[] = {
    {"START-OF-LOG: ", [](const TagSource&) { return std::string("3.0"); }, false},
    {"CREATED-BY: ", [](const TagSource&) { return createdBy(); }, false},
    {"CONTEST: ", [](const TagSource& s) { return s.log.Header.ContestName; }, false},
    {"CALLSIGN: ", [](const TagSource& s) { return s.log.Entry.EntryOwnCall; }, false},
    {"CATEGORY-OPERATOR: ", category<0>, false},
    {"CATEGORY-BAND: ", category<1>, false},
    {"CATEGORY-MODE: ", category<2>, false},
    {"CATEGORY-POWER: ", category<3>, false},
    {"CATEGORY-ASSISTED: ", category<4>, false},
    {"CATEGORY-TRANSMITTER: ", category<5>, false},
    {"CLAIMED-SCORE: ", [](const TagSource& s) { return s.log.Header.ClaimedScore; }, false},
    {"OPERATORS: ", [](const TagSource& s) { return s.log.Header.Operators; }, false},
    {"NAME: ", [](const TagSource& s) { return s.log.Header.OperatorName; }, false},
    {"ADDRESS: ", [](const TagSource& s) { return s.log.Header.AddressLine1; }, false},
    {"ADDRESS: ", [](const TagSource& s) { return s.log.Header.AddressLine2; }, true},
    {"ADDRESS: ", [](const TagSource& s) { return s.log.Header.AddressLine3; }, true},
    {"EMAIL: ", [](const TagSource& s) { return s.log.Header.Email; }, true},
};
static_assert(kCabrillo3CategoryLists.size() == 6, "a category line for each list");

// The line's frequency as 3.0 writes it: kHz up to 10 m, the radio's where the line has them; from 2 m up
// the band's MHz alone, as the format has no kHz there (a radio's 144300 becomes 144).
std::string exportedFrequency(std::string_view line) {
    const std::string kilohertz = trimControl(cutField(line, LineField::Frequency));
    const auto band = bandIndexOfCode(cutPart(line, LinePart::BandCode));
    if (!band)
        return kilohertz;
    const std::string bandKilohertz = trimControl(kBands[static_cast<std::size_t>(*band)].frequency);
    long value = 0;
    std::from_chars(bandKilohertz.data(), bandKilohertz.data() + bandKilohertz.size(), value);
    return value >= kBandByMegahertzFrom ? std::to_string(value / 1000) : kilohertz;
}

// The fields after the frequency, each cut from its columns and trimmed; the mode is its letters.
constexpr LineColumns kFieldsAfterFrequency[] = {
    columnsOf(LinePart::ModeLetters),
    columnsOf(LineField::Date),
    columnsOf(LineField::Time),
    columnsOf(LineField::OwnCall),
    columnsOf(LineField::RstSent),
    columnsOf(LineField::ExchangeSent),
    columnsOf(LineField::WorkedCall),
    columnsOf(LineField::RstReceived),
    columnsOf(LineField::ExchangeReceived),
};
} // namespace

std::string createdBy() {
    return std::string("Zelvik ") + ZELVIK_VERSION;
}

std::string cabrillo3QsoLine(std::string_view line) {
    if (!line.starts_with(kQsoLineHead))
        return std::string(line);
    std::string out = std::string(kQsoLineHead) + " " + exportedFrequency(line);
    for (const LineColumns columns : kFieldsAfterFrequency)
        if (const std::string field = trimControl(cutColumns(line, columns)); !field.empty())
            out.append(" ").append(field);
    return out;
}

void writeCabrillo3(const ContestLog& log, const Cabrillo3Categories& categories, QIODevice& device) {
    std::string text;
    const auto put = [&text](std::string_view head, std::string_view value) {
        text.append(head).append(value).append(kCabrilloLineEnd);
    };
    const TagSource source{log, categories};
    for (const TagLine& line : kTagLines)
        if (const std::string value = line.value(source); !value.empty() || !line.leftOutWhenEmpty)
            put(line.head, value);
    for (const std::string& remark : log.Header.Soapbox)
        put(kSoapboxHead, remark);
    for (const std::string_view qso : log.LogLines) {
        put(cabrillo3QsoLine(qso), {});
        if (text.size() >= (1u << 16)) {
            writeAll(device, text.data(), qint64(text.size()));
            text.clear();
        }
    }
    put(kEndOfLog, {});
    writeAll(device, text.data(), qint64(text.size()));
}

void SaveCabrillo3(const ContestLog& log, Host& host, const Cabrillo3CategoryQuestion& ask) {
    if (!log.HeaderComplete) {
        host.message(errorBox(msg::kHeaderFirst));
        return;
    }
    const auto categories = ask(proposedCabrillo3Categories(log.Header.Category, log.LogLines));
    if (!categories)
        return;
    // The export's own failures are told in the program's words: no rule keeps the platform's texts here.
    try {
        for (;;) {
            const SaveTarget target =
                ChooseSaveTarget(log, host, {Window::Header, ".log", msg::kSaveCabrillo3Filter, nullptr});
            if (target.outcome == SaveTarget::Outcome::Abandon)
                return;
            if (target.outcome == SaveTarget::Outcome::StartAgain)
                continue;
            writeFileSafely(fromUtf8Path(target.path),
                            [&](QIODevice& device) { writeCabrillo3(log, *categories, device); });
            host.message(informationBox(msg::kCabrillo3Saved));
            return;
        }
    } catch (const FileError& failure) {
        host.message(errorBox(msg::kCabrillo3NotSaved + failure.reason() + "."));
    }
}

} // namespace zelvik
