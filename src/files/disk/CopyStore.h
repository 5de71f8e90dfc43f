#pragma once

#include <QIODevice>

#include <functional>
#include <string>

namespace zelvik {

// Where the recovery copy is kept. The disk is one such place; tests put a device that fails in its
// stead. Every failure is a FileError with the system's text.
class CopyStore {
public:
    virtual ~CopyStore() = default;

    // Writes the whole copy anew; until the new one is complete the former one stays as it was.
    virtual void replace(const std::function<void(QIODevice&)>& write) = 0;
    // Appends bytes to the end of the copy and returns only once they are on the disk.
    virtual void append(const std::string& bytes) = 0;
    // Removes the copy: there is nothing to keep.
    virtual void remove() = 0;
    // The run ends normally: the copy goes, and whatever the store holds for the run with it.
    virtual void end() { remove(); }
    // The operator saved the log to a file of their own.
    virtual void logSaved() {}
};

} // namespace zelvik
