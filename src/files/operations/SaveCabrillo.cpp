/*
 * Saves the log as Cabrillo to a file the operator picks, and marks it as saved once the write has
 * returned. Declining to overwrite goes back to the header test and the dialog.
 */
#include "SaveCabrillo.h"

#include "CabrilloWriter.h"
#include "LogJournal.h"
#include "Messages.h"
#include "Questions.h"
#include "SafeFileWriter.h"
#include "SaveTarget.h"
#include "Windows1250.h"

namespace zelvik {

bool SaveCabrillo(ContestLog& log, Host& host) {
    for (;;) {
        if (!log.HeaderComplete) {
            host.message(errorBox(msg::kHeaderFirst));
            return false;
        }
        const SaveTarget target =
            ChooseSaveTarget(log, host, {Window::Main, ".cbr", msg::kSaveCabrilloFilter, nullptr});
        if (target.outcome == SaveTarget::Outcome::Abandon)
            return false;
        if (target.outcome == SaveTarget::Outcome::StartAgain)
            continue;
        writeFileSafely(fromUtf8Path(target.path), [&](QIODevice& device) { writeCabrillo(log, device); });
        // Must stay after the write: an exception from it leaves the log marked as modified and
        // the journal untold.
        log.LogModified = false;
        journalLogSaved(log, host);
        host.message(informationBox(msg::kCabrilloSaved));
        return true;
    }
}

} // namespace zelvik
