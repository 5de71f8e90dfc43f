/*
 * Checks the host before the port and reports only the first problem it meets.
 */
#include "CwDaemonSettings.h"

#include "KeyerTexts.h"
#include "Messages.h"

namespace zelvik {

std::optional<QString> cwDaemonSettingsProblem(const CwDaemonSettings& settings) {
    // A host of blanks alone counts as none.
    if (settings.host.trimmed().isEmpty())
        return keyertext::filled(msg::readable::kKeyerNoHost);
    if (settings.port < 1 || settings.port > 65535)
        return keyertext::filled(msg::readable::kKeyerBadPort, {QString::number(settings.port)});
    return std::nullopt;
}

} // namespace zelvik
