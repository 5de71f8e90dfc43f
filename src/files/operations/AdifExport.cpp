/*
 * Fills in the ADIF options for the export window, then writes the log with them to a file the
 * operator picks. The two steps are separate calls that share only the options and the log.
 */
#include "AdifExport.h"

#include "AdifExporter.h"
#include "Messages.h"
#include "Questions.h"
#include "SafeFileWriter.h"
#include "SaveTarget.h"
#include "Windows1250.h"

#include <string>

namespace zelvik {

std::string withAdifExtension(const std::string& path) {
    // The search covers the whole path: "log" becomes "log.adi", while "log.adif" stays as it is.
    return path.find(".adi") == std::string::npos ? path + ".adi" : path;
}

void OpenAdifExport(const ContestLog& log, AdifOptions& options, Host& host) {
    if (!log.HeaderComplete) {
        host.message(errorBox(msg::kHeaderFirst));
        return;
    }
    host.hideWindow(Window::Main);
    // Both values are set anew at each opening, replacing what the options held before.
    options.Comment = log.Header.ContestName + " " + std::to_string(host.utcNow().date.year);
    options.Operator = log.Entry.EntryOwnCall;
    host.showWindow(Window::AdifExport);
}

void WriteAdif(const ContestLog& log, const AdifOptions& options, Host& host) {
    for (;;) {
        const SaveTarget target = ChooseSaveTarget(
            log, host, {Window::AdifExport, ".adi", msg::kSaveAdifFilter, withAdifExtension});
        if (target.outcome == SaveTarget::Outcome::Abandon)
            return;
        // No to the overwrite question brings the dialog up again.
        if (target.outcome == SaveTarget::Outcome::StartAgain)
            continue;
        writeFileSafely(fromUtf8Path(target.path), [&](QIODevice& d) { writeAdif(log, options, d); });
        host.message(informationBox(msg::kAdifSaved));
        return;
    }
}

} // namespace zelvik
