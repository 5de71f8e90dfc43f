#include "Radio.h"

namespace zelvik {

namespace {
// radio nie pozwala zmieniać ustawień
QString cannotBeSet() {
    return QStringLiteral("radio nie pozwala zmienia\u0107 ustawie\u0144");
}
} // namespace

bool Radio::setFrequency(std::int64_t, QString& error) {
    error = cannotBeSet();
    return false;
}

bool Radio::setMode(const std::string&, QString& error) {
    error = cannotBeSet();
    return false;
}

} // namespace zelvik
