#include "RecoveryOffer.h"

#include "CabrilloReader.h"
#include "Errors.h"
#include "RecoveryFile.h"
#include "RecoveryMessages.h"
#include "Windows1250.h"

#include <QDir>

#include <cstdio>
#include <vector>

namespace zelvik {

namespace {
template <typename... Values> std::string formatted(const char* text, Values... values) {
    std::vector<char> buffer(std::size_t(std::snprintf(nullptr, 0, text, values...)) + 1);
    std::snprintf(buffer.data(), buffer.size(), text, values...);
    return buffer.data();
}

// A torn line may hold anything, NULs of a block the disk never filled among them; shown, it must stay
// one readable line.
std::string shownLine(std::string_view line) {
    std::string shown(line);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32)
            c = '.';
    return shown;
}

std::string shownPath(const QString& path) {
    return toWindows1250Lossy(QDir::toNativeSeparators(path));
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

void OfferRecovery(ContestLog& log, Host& host, RecoveryFile& file) {
    if (!file.leftBehind())
        return;
    const std::string bytes = file.readBytes();
    const RecoveredBytes split = splitTornLine(bytes);
    CabrilloContent content = readCabrillo(split.wholeLines, log.Header);
    const std::string written =
        file.lastWritten().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    const Answer answer = host.message(
        questionBox(formatted(msg::kRecoveryFound, int(content.qsoLines.size()), written.c_str())));
    if (answer != Answer::Yes) {
        keepAside(host, file);
        return;
    }
    file.adopt();
    // Nothing of the restored log has been saved by the operator's choice.
    log.LogModified = true;
    takeCabrillo(log, host, std::move(content));
    std::string told = msg::kRecoveryRestored;
    if (!split.tornLine.empty())
        told += formatted(msg::kRecoveryTornLine, shownLine(split.tornLine).c_str());
    host.message(informationBox(told));
}

} // namespace zelvik
