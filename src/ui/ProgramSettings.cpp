#include "ProgramSettings.h"

namespace zelvik {

std::unique_ptr<QSettings> programSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zelvik"),
                                       QStringLiteral("Zelvik"));
}

} // namespace zelvik
