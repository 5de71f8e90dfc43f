/*
 * Reads a log for the command line commands and reports problems on the error stream. Content not
 * recognised as Cabrillo gives no result, while ignored or skipped lines only cause a notice and
 * the rest is still returned. The caller's header supplies the values that the file does not set,
 * except for the soapbox.
 */
#include "CommandLineLog.h"

#include "CabrilloReader.h"
#include "Errors.h"
#include "FormattedText.h"
#include "LogFileBytes.h"
#include "MessageText.h"
#include "Messages.h"

#include <string>
#include <vector>

namespace zelvik {

namespace {
// The numbers 3, 7 and 12 give "3, 7, 12"; an empty list gives an empty text.
std::string lineNumbersText(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}
} // namespace

std::optional<CabrilloContent> readCommandLineLog(const QString& path, const CabrilloHeader& current,
                                                  std::ostream& error) {
    QByteArray bytes;
    try {
        bytes = logFileBytes(path);
    } catch (const FileError& failure) {
        putMessageLine(error, msg::kExportInputUnreadable + shownPath(path) + ": " + failure.reason());
        return std::nullopt;
    }
    CabrilloContent content =
        readCabrillo(std::string_view(bytes.constData(), std::size_t(bytes.size())), current);
    if (!content.holdsCabrillo) {
        putMessageLine(error, msg::kNotCabrillo + shownPath(path));
        return std::nullopt;
    }
    if (content.ignoredHeaderLines > 0 || content.skippedQsoLines > 0) {
        // The text stays empty when only header lines were ignored, as the list holds QSO line
        // numbers alone.
        const std::string numbers =
            content.skippedQsoLineNumbers.empty()
                ? std::string()
                : formatted(msg::kSkippedLineNumbers, lineNumbersText(content.skippedQsoLineNumbers).c_str());
        putMessageLine(error, formatted(msg::kLinesLeft, content.ignoredHeaderLines, content.skippedQsoLines,
                                        numbers.c_str()));
    }
    return content;
}

} // namespace zelvik
