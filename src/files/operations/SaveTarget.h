#pragma once

#include "ContestLog.h"
#include "Host.h"

#include <functional>
#include <string>

namespace zelvik {

// What a writer asks of the save-target choice.
struct SaveTargetRequest {
    Window owner;                                          // the window whose save dialog is used
    std::string extension;                                 // ".cbr" or ".adi"
    std::string filter;                                    // description and pattern pairs separated by "|"
    std::function<std::string(const std::string&)> adjust; // the writer's change of the chosen path, if any
};

struct SaveTarget {
    enum class Outcome { Write, Abandon, StartAgain };
    Outcome outcome;
    std::string path; // UTF-8; set for Write
};

// The file name proposed from the own call: A-Z lowered, the extension appended, and every slash and
// backslash replaced by "_" so that the name never points into a folder.
std::string proposedFileName(const std::string& entryOwnCall, const std::string& extension);

// The save dialog and, for an existing file, the overwrite question.
SaveTarget ChooseSaveTarget(const ContestLog& log, Host& host, const SaveTargetRequest& request);

} // namespace zelvik
