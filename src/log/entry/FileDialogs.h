#pragma once

#include "FormControls.h"

#include <optional>
#include <string>

namespace zelvik {

// A file dialog: the proposed file name, a filter of description and pattern pairs separated by "|", and
// the pair selected when the dialog opens (counted from 1). Texts in Windows-1250.
struct FileDialog {
    std::string fileName;
    std::string filter;
    int filterIndex = 1;

    bool operator==(const FileDialog&) const = default;
};

// The file dialogs the operations run. Paths are UTF-8.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Runs the save dialog of the given window; nothing when cancelled.
    virtual std::optional<std::string> saveFileDialog(Window owner, const FileDialog& dialog) = 0;
    // Runs the main window's open dialog, which proposes the file last chosen in it.
    virtual std::optional<std::string> openFileDialog(const FileDialog& dialog) = 0;
};

} // namespace zelvik
