/*
 * Loads the options once on construction and saves them after each edit, comparing with a copy to
 * decide whether to emit updated.
 */
#include "Settings.h"

namespace zelvik {

Settings::Settings(ProgramSettings file, QObject* parent)
    : QObject(parent), m_file(std::move(file)), m_options(m_file.load()) {}

void Settings::change(const std::function<void(ProgramOptions&)>& edit) {
    const ProgramOptions before = m_options;
    edit(m_options);
    m_file.save(m_options);
    if (m_options != before)
        emit updated();
}

} // namespace zelvik
