#include "Cabrillo3Writer.h"

#include "BandModeTables.h"
#include "Cabrillo3Fields.h"
#include "CabrilloHeadLines.h"
#include "ProgramIdentity.h"
#include "QsoLineLayout.h"
#include "SafeFileWriter.h"
#include "TextRules.h"

#include <charconv>

namespace zelvik {

namespace {
// From here up the format names a band by its MHz; below, every frequency is kHz.
constexpr long kBandByMegahertzFrom = 30000;

struct TagSource {
    const ContestLog& log;
    const Cabrillo3Categories& categories;
};

// One tag line: its head and where its value comes from. A line whose value is empty is left out: log
// checkers take a tag with nothing after it for a value given wrong.
struct TagLine {
    std::string_view head;
    std::string (*value)(const TagSource&);
};

template <std::size_t List> std::string category(const TagSource& s) {
    return s.categories[List];
}

constexpr TagLine kTagLines[] = {
    {"START-OF-LOG: ", [](const TagSource&) { return std::string("3.0"); }},
    {"CREATED-BY: ", [](const TagSource&) { return createdBy(); }},
    {"CONTEST: ", [](const TagSource& s) { return s.log.Header.ContestName; }},
    {"CALLSIGN: ", [](const TagSource& s) { return s.log.Entry.EntryOwnCall; }},
    {"CATEGORY-OPERATOR: ", category<0>},
    {"CATEGORY-BAND: ", category<1>},
    {"CATEGORY-MODE: ", category<2>},
    {"CATEGORY-POWER: ", category<3>},
    {"CATEGORY-ASSISTED: ", category<4>},
    {"CATEGORY-TRANSMITTER: ", category<5>},
    {"CATEGORY-STATION: ", category<6>},
    {"CATEGORY-TIME: ", category<7>},
    {"CATEGORY-OVERLAY: ", category<8>},
    {"CLAIMED-SCORE: ", [](const TagSource& s) { return s.log.Header.ClaimedScore; }},
    {"OPERATORS: ", [](const TagSource& s) { return s.log.Header.Operators; }},
    {"NAME: ", [](const TagSource& s) { return s.log.Header.OperatorName; }},
    {"ADDRESS: ", [](const TagSource& s) { return s.log.Header.AddressLine1; }},
    {"ADDRESS: ", [](const TagSource& s) { return s.log.Header.AddressLine2; }},
    {"ADDRESS: ", [](const TagSource& s) { return s.log.Header.AddressLine3; }},
    {"EMAIL: ", [](const TagSource& s) { return s.log.Header.Email; }},
};
static_assert(kCabrillo3CategoryLists.size() == 9, "a category line for each list");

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

// The columns of the format's QSO template, each field filled to its width and one blank between: readers
// that take the fields by their columns read these lines as well as those that split them at blanks. A
// longer field moves the ones after it. The frequency stands to the right of its columns.
struct TemplateColumn {
    std::size_t width;
    bool rightAligned;
};
constexpr TemplateColumn kFrequencyColumn{5, true};
constexpr TemplateColumn kModeColumn{2, false};
constexpr TemplateColumn kDateColumn{10, false};
constexpr TemplateColumn kTimeColumn{4, false};
constexpr TemplateColumn kCallColumn{13, false};
constexpr TemplateColumn kReportColumn{3, false};
constexpr TemplateColumn kExchangeColumn{6, false};
constexpr TemplateColumn kTransmitterTemplateColumn{1, false};

void appendColumn(std::string& out, TemplateColumn column, std::string_view text) {
    const std::string field = writtenCabrillo3Field(text);
    const std::size_t fill = field.size() < column.width ? column.width - field.size() : 0;
    out += ' ';
    if (column.rightAligned)
        out.append(fill, ' ');
    out += field;
    if (!column.rightAligned)
        out.append(fill, ' ');
}
} // namespace

std::string createdBy() {
    return std::string(kProgramName) + " " + std::string(kProgramVersion);
}

std::string cabrillo3QsoLine(std::string_view line) {
    if (!line.starts_with(kQsoLineHead))
        return std::string(line);
    const QsoLineFieldTexts texts = qsoLineFieldTexts(line);
    std::string out(kQsoLineHead);
    appendColumn(out, kFrequencyColumn, exportedFrequency(line));
    appendColumn(out, kModeColumn, trimControl(cutPart(line, LinePart::ModeLetters)));
    appendColumn(out, kDateColumn, trimControl(cutField(line, LineField::Date)));
    appendColumn(out, kTimeColumn, trimControl(cutField(line, LineField::Time)));
    appendColumn(out, kCallColumn, texts.ownCall);
    appendColumn(out, kReportColumn, texts.rstSent);
    appendColumn(out, kExchangeColumn, texts.exchangeSent);
    appendColumn(out, kCallColumn, texts.workedCall);
    appendColumn(out, kReportColumn, texts.rstReceived);
    appendColumn(out, kExchangeColumn, texts.exchangeReceived);
    if (texts.transmitter)
        appendColumn(out, kTransmitterTemplateColumn, std::string(1, *texts.transmitter));
    return out;
}

void writeCabrillo3(const ContestLog& log, const Cabrillo3Categories& categories, QIODevice& device) {
    std::string text;
    const auto put = [&text](std::string_view head, std::string_view value) {
        text.append(head).append(value).append(kCabrilloLineEnd);
    };
    const TagSource source{log, categories};
    for (const TagLine& line : kTagLines)
        if (const std::string value = line.value(source); !value.empty())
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

} // namespace zelvik
