/*
 * Default answers for a radio that only reads: setting and keying fail with the same reason until
 * a subclass overrides them.
 */
#include "Radio.h"

#include "RigTexts.h"

namespace zelvik {

bool Radio::setFrequency(std::int64_t, QString& error) {
    error = rigtext::kCannotBeSet;
    return false;
}

bool Radio::setMode(const std::string&, QString& error) {
    error = rigtext::kCannotBeSet;
    return false;
}

bool Radio::key(const RadioKeying&, QString& error) {
    error = rigtext::kCannotBeSet;
    return false;
}

} // namespace zelvik
