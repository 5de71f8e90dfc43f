#pragma once

#include "ProgramSettings.h"

#include <QObject>

#include <functional>

namespace zelvik {

// The program's options for one run: read from their file once at start, kept here for every window and
// written back with each change. A file changed by hand while the program runs is not read again; the
// next change writes these options over it. A file that cannot be written leaves the change in force
// until the program ends.
class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(ProgramSettings file = {}, QObject* parent = nullptr);

    const ProgramOptions& options() const { return m_options; }
    // Lets the caller change its options and writes them all; `updated` follows when any changed.
    void change(const std::function<void(ProgramOptions&)>& edit);

signals:
    void updated();

private:
    ProgramSettings m_file;
    ProgramOptions m_options;
};

} // namespace zelvik
