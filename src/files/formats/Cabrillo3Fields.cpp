#include "Cabrillo3Fields.h"

#include "QsoLineComposer.h"
#include "QsoLineLayout.h"
#include "TextRules.h"

#include <algorithm>
#include <vector>

namespace zelvik {

namespace {
constexpr char kEmpty = '-';
constexpr char kBlank = '_';
constexpr char kEscape = '~';

bool dashesOnly(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == kEmpty; });
}

std::string withoutTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(0, end));
}

// One side's report and the exchange after it, split after the report's first n characters.
struct ReportSplit {
    std::string report;
    std::string exchange;
};

// The report's own blank or two, as the composer puts them after it.
std::size_t blanksAfterReport(std::size_t reportLength, LineField report) {
    return reportLength + 2 == columnsOf(report).width() ? 2 : 1;
}

ReportSplit splitAfter(std::string_view region, std::size_t n, LineField report) {
    const std::size_t exchangeFrom = n + blanksAfterReport(n, report);
    return {std::string(region.substr(0, n)),
            exchangeFrom < region.size() ? withoutTrailingBlanks(region.substr(exchangeFrom)) : std::string()};
}

// The report's length to try first: its text up to the first blank.
std::size_t firstWordLength(std::string_view region) {
    const std::size_t blank = region.find(' ');
    return blank == std::string_view::npos ? region.size() : blank;
}

// The columns from a report's first to the end of the exchange after it.
LineColumns sideColumns(LineField report, LineField exchange) {
    return {columnsOf(report).first, columnsOf(exchange).last};
}

// The split of one side whose report and exchange the composer turns back into the same columns: the
// first word as the report where that holds, else the shortest report that holds with neither a blank at
// the report's end nor one at the exchange's start, else any that holds.
ReportSplit splitSide(std::string_view line, LineField report, LineField exchange) {
    const LineColumns side = sideColumns(report, exchange);
    std::string region(cutColumns(line, side));
    fitTo(region, side.width());
    std::vector<std::size_t> lengths{firstWordLength(region)};
    for (std::size_t n = 0; n <= side.width(); ++n)
        lengths.push_back(n);
    const auto composesBack = [&](const ReportSplit& split) {
        QsoLineTexts texts;
        texts[report] = split.report;
        texts[exchange] = split.exchange;
        std::string composed;
        composeQsoLineInto(texts, composed);
        return cutColumns(composed, side) == upperAscii(region);
    };
    const auto clean = [](const ReportSplit& split) {
        return (split.report.empty() || split.report.back() != ' ') &&
               (split.exchange.empty() || split.exchange.front() != ' ');
    };
    std::optional<ReportSplit> anyThatHolds;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        ReportSplit split = splitAfter(region, lengths[i], report);
        if (!composesBack(split))
            continue;
        if (i == 0 || clean(split))
            return split;
        if (!anyThatHolds)
            anyThatHolds = std::move(split);
    }
    return anyThatHolds.value_or(splitAfter(region, lengths.front(), report));
}
} // namespace

std::string writtenCabrillo3Field(std::string_view text) {
    if (text.empty() || dashesOnly(text))
        return std::string(text) + kEmpty;
    std::string field;
    for (const char c : text) {
        if (c == ' ') {
            field += kBlank;
            continue;
        }
        if (c == kBlank || c == kEscape)
            field += kEscape;
        field += c;
    }
    return field;
}

std::string readCabrillo3Field(std::string_view field) {
    if (dashesOnly(field))
        return std::string(field.substr(1));
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == kEscape && i + 1 < field.size())
            text += field[++i];
        else
            text += field[i] == kBlank ? ' ' : field[i];
    }
    return text;
}

QsoLineFieldTexts qsoLineFieldTexts(std::string_view line) {
    QsoLineFieldTexts texts;
    texts.ownCall = withoutTrailingBlanks(cutField(line, LineField::OwnCall));
    texts.workedCall = withoutTrailingBlanks(cutField(line, LineField::WorkedCall));
    ReportSplit sent = splitSide(line, LineField::RstSent, LineField::ExchangeSent);
    texts.rstSent = std::move(sent.report);
    texts.exchangeSent = std::move(sent.exchange);
    ReportSplit received = splitSide(line, LineField::RstReceived, LineField::ExchangeReceived);
    texts.rstReceived = std::move(received.report);
    texts.exchangeReceived = std::move(received.exchange);
    if (line.size() == kTransmitterColumn) {
        const char transmitter = line.back();
        if (transmitter == '0' || transmitter == '1')
            texts.transmitter = transmitter;
    }
    return texts;
}

} // namespace zelvik
