#include "CommandLineExport.h"

#include "AdifExporter.h"
#include "Cabrillo3Writer.h"
#include "CommandLineLog.h"
#include "ContestLog.h"
#include "DeviceRefusal.h"
#include "Errors.h"
#include "Lifecycle.h"
#include "LogLineStore.h"
#include "MessageText.h"
#include "Messages.h"
#include "SafeFileWriter.h"
#include "SameFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zelvik {

namespace {
// The log of a file's content as the load gives it, the own call of its CALLSIGN line in the entry.
std::unique_ptr<ContestLog> logOf(CabrilloContent content) {
    auto log = std::make_unique<ContestLog>();
    log->Header = std::move(content.header);
    log->Entry.EntryOwnCall = content.entryOwnCall.value_or(log->Header.OwnCall);
    LogLineStore(*log).replaceAll(std::move(content.qsoLines));
    return log;
}

// Reads the input and writes the output with the given writer; the reason on the error stream otherwise.
int exportWith(const QString& input, const QString& output, std::ostream& error,
               const std::function<void(const ContestLog&, QIODevice&)>& write) {
    // The safe save would replace the log by its own export, whatever name the output gives it.
    if (sameFile(input, output)) {
        putMessageLine(error, msg::kExportOutputUnwritable + shownPath(output) + ": " + msg::kExportSameFile);
        return 1;
    }
    // Read over a new log's header, as the program at its start would load it.
    ContestLog start;
    ResetHeader(start);
    std::optional<CabrilloContent> content = readCommandLineLog(input, start.Header, error);
    if (!content)
        return 1;
    const std::unique_ptr<ContestLog> log = logOf(std::move(*content));
    try {
        refuseDeviceOrPipe(output);
        writeFileSafely(output, [&](QIODevice& device) { write(*log, device); });
    } catch (const FileError& failure) {
        putMessageLine(error, msg::kExportOutputUnwritable + shownPath(output) + ": " + failure.reason());
        return 1;
    }
    return 0;
}
} // namespace

int exportCabrillo3(const QString& input, const QString& output, std::ostream& error) {
    return exportWith(input, output, error, [](const ContestLog& log, QIODevice& device) {
        writeCabrillo3(log, proposedCabrillo3Categories(log.Header.Category, log.LogLines), device);
    });
}

int exportAdif(const QString& input, const QString& output, int year, std::ostream& error) {
    return exportWith(input, output, error, [year](const ContestLog& log, QIODevice& device) {
        AdifOptions options;
        options.Comment = log.Header.ContestName + " " + std::to_string(year);
        options.Operator = log.Entry.EntryOwnCall;
        writeAdif(log, options, device);
    });
}

} // namespace zelvik
