/*
 * Exports the log as Cabrillo 3.0 in three steps: the header test, the categories, then the file.
 * The log is only read, so its modified mark stays as it was.
 */
#include "SaveCabrillo3.h"

#include "Cabrillo3Writer.h"
#include "Errors.h"
#include "Messages.h"
#include "Questions.h"
#include "SafeFileWriter.h"
#include "SaveTarget.h"
#include "Windows1250.h"

namespace zelvik {

void SaveCabrillo3(const ContestLog& log, Host& host, const Cabrillo3CategoryQuestion& ask) {
    if (!log.HeaderComplete) {
        host.message(errorBox(msg::kHeaderFirst));
        return;
    }
    // Asked once, before the loop, so that choosing another file keeps the categories already
    // confirmed.
    const auto categories = ask(proposedCabrillo3Categories(log.Header.Category, log.LogLines));
    if (!categories)
        return;
    // The export's own failures are told in the program's words: no rule keeps the platform's texts here.
    try {
        // Only a declined overwrite goes round again. A FileError thrown while the target is
        // chosen ends in the same error box as one from the write.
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
