#pragma once

namespace zelvik {

class LogJournal;

// Where the operations find the journal that follows the log's changes.
class JournalSource {
public:
    virtual ~JournalSource() = default;

    // None by default: nothing outside the memory follows the log.
    virtual LogJournal* journal() { return nullptr; }
};

} // namespace zelvik
