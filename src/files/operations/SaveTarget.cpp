/*
 * Turns the save dialog's result into one of three outcomes for the writers: write to this path,
 * give up, or ask again. Nothing is written here; the caller acts on the outcome and runs the
 * loop.
 */
#include "SaveTarget.h"

#include "DeviceRefusal.h"
#include "Messages.h"
#include "TextRules.h"
#include "Windows1250.h"

#include <QFileInfo>

#include <algorithm>

namespace zelvik {

// With ".cbr", "N0CALL/P" gives "n0call/p.cbr" and then "n0call_p.cbr".
std::string proposedFileName(const std::string& entryOwnCall, const std::string& extension) {
    std::string name = lowerAscii(entryOwnCall) + extension;
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\\', '_');
    return name;
}

SaveTarget ChooseSaveTarget(const ContestLog& log, Host& host, const SaveTargetRequest& request) {
    const FileDialog dialog{proposedFileName(log.Entry.EntryOwnCall, request.extension), request.filter, 1};
    const auto chosen = host.saveFileDialog(request.owner, dialog);
    if (!chosen)
        return {SaveTarget::Outcome::Abandon, {}};
    // Adjusted before the checks below, so that they and the overwrite question concern the very
    // file that will be written.
    const std::string path = request.adjust ? request.adjust(*chosen) : *chosen;
    // A device or a pipe counts as no existing file, so it would be replaced by a regular file unasked.
    refuseDeviceOrPipe(fromUtf8Path(path));
    if (!QFileInfo(fromUtf8Path(path)).isFile())
        return {SaveTarget::Outcome::Write, path};
    // The lossy text is for display only; the path returned keeps its UTF-8 form.
    const std::string question =
        msg::kOverwritePrefix + toWindows1250Lossy(fromUtf8Path(path)) + msg::kOverwriteSuffix;
    switch (host.message(overwriteBox(question))) {
    case Answer::Yes:
        return {SaveTarget::Outcome::Write, path};
    case Answer::No:
        return {SaveTarget::Outcome::StartAgain, {}};
    // Any answer but Yes or No gives up the save.
    default:
        return {SaveTarget::Outcome::Abandon, {}};
    }
}

} // namespace zelvik
