#include "RecoveryOffer.h"

#include "CabrilloReader.h"
#include "Errors.h"
#include "FormattedText.h"
#include "LoadCabrillo.h"
#include "LogJournal.h"
#include "MessageText.h"
#include "Messages.h"
#include "RecoveryFile.h"
#include "TextRules.h"

#include <algorithm>
#include <vector>

namespace zelvik {

namespace {
// A torn line may hold anything, NULs of a block the disk never filled among them; shown, it must stay
// one short readable line.
constexpr std::size_t kShownLineLength = 80;
std::string shownLine(std::string_view line) {
    std::string shown(line.substr(0, kShownLineLength));
    for (char& c : shown)
        if (isControlCharacter(c))
            c = '.';
    if (line.size() > kShownLineLength)
        shown += "...";
    return shown;
}

bool writable(std::string_view line) {
    return std::none_of(line.begin(), line.end(), isControlCharacter);
}

std::string numbers(const std::vector<int>& values) {
    std::string text;
    for (const int v : values)
        text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

// 1 uszkodzona linia, 2-4 uszkodzone linie, 5 uszkodzonych linii (and 12-14 as 5).
std::string damagedCount(std::size_t n) {
    const std::size_t tens = n % 100, ones = n % 10;
    const char* form = n == 1                                                 ? msg::kDamagedLineOne
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? msg::kDamagedLinesFew
                                                                              : msg::kDamagedLinesMany;
    return formatted(form, int(n));
}

// The copy names a station: a header the log can continue under.
bool headerUsable(const CabrilloContent& content) {
    return content.entryOwnCall && !trimControl(*content.entryOwnCall).empty();
}

// The copy the operator did not restore is kept either way; where it stays is told in Polish, since the
// system's text of a failed move is not.
void keepAside(Host& host, RecoveryFile& file) {
    const QString path = file.path();
    try {
        const QString aside = file.setAside();
        host.message(informationBox(formatted(msg::kRecoveryKeptAside, shownPath(aside).c_str())));
    } catch (const FileError&) {
        host.message(errorBox(formatted(msg::kRecoveryNotKeptAside, shownPath(path).c_str())));
    }
}
} // namespace

RecoveredBytes splitTornLine(std::string_view bytes) {
    const std::size_t lastEnd = bytes.find_last_of("\r\n");
    const std::size_t whole = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    return {bytes.substr(0, whole), bytes.substr(whole)};
}

SortedCopy sortCopyLines(std::string_view bytes) {
    const RecoveredBytes split = splitTornLine(bytes);
    SortedCopy sorted{{}, {}, split.tornLine};
    std::string_view rest = split.wholeLines;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        // CR LF is one line end; a CR or a LF alone is one too.
        const std::size_t next = rest.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        rest.remove_prefix(next);
        if (writable(line))
            sorted.writable.append(line).append("\r\n");
        else
            sorted.damaged.push_back(number);
    }
    return sorted;
}

void OfferRecovery(ContestLog& log, Host& host, RecoveryFile& file) {
    if (!file.leftBehind())
        return;
    if (file.holdsFolder()) {
        const QString path = file.path();
        try {
            const QString aside = file.setAside();
            host.message(informationBox(
                formatted(msg::kRecoveryFolder, shownPath(path).c_str(), shownPath(aside).c_str())));
        } catch (const FileError&) {
            host.message(errorBox(formatted(msg::kRecoveryNotKeptAside, shownPath(path).c_str())));
        }
        return;
    }
    const std::string bytes = file.readBytes();
    const SortedCopy sorted = sortCopyLines(bytes);
    CabrilloContent content = readOwnCabrillo(sorted.writable, log.Header);
    // Nothing a log could continue from: an empty copy goes, anything else is kept aside unasked.
    if (content.qsoLines.empty() && !headerUsable(content)) {
        if (bytes.empty())
            file.discard();
        else
            keepAside(host, file);
        return;
    }
    const std::string written =
        file.lastWritten().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    const std::string damaged = sorted.damaged.empty() ? "" : ", " + damagedCount(sorted.damaged.size());
    const Answer answer = host.message(questionBox(
        formatted(msg::kRecoveryFound, int(content.qsoLines.size()), damaged.c_str(), written.c_str())));
    if (answer != Answer::Yes) {
        keepAside(host, file);
        return;
    }
    // The copy read is kept aside until the restored log is saved or the run ends normally, and for good
    // when it holds lines that could not be restored.
    const QString original = file.keepRestoredAside(!sorted.damaged.empty());
    // Nothing of the restored log has been saved by the operator's choice.
    log.LogModified = true;
    const bool usable = headerUsable(content);
    takeCabrillo(log, host, std::move(content));
    if (!usable) {
        // Lines without a station to log them under: the header is the operator's to fill in.
        log.HeaderComplete = false;
        log.Header.OwnCallLocked = false;
        log.Entry.EntryOwnCallLocked = false;
        journalLogReplaced(log, host);
    }
    std::string told = msg::kRecoveryRestored;
    if (!sorted.tornLine.empty())
        told += formatted(msg::kRecoveryTornLine, shownLine(sorted.tornLine).c_str());
    if (!sorted.damaged.empty())
        told += formatted(msg::kRecoveryDamagedLines, numbers(sorted.damaged).c_str(),
                          shownPath(original).c_str());
    host.message(informationBox(told));
}

} // namespace zelvik
