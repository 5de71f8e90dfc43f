#pragma once

#include <QString>

#include <optional>

namespace zelvik {

// Where cwdaemon listens: a host name or address, and its UDP port (cwdaemon's own default is 6789).
struct CwDaemonSettings {
    QString host = QStringLiteral("localhost");
    int port = 6789;

    bool operator==(const CwDaemonSettings&) const = default;
};

// Why these settings cannot reach a keyer (no host, a port out of range), in the operator's words;
// nothing when they can.
std::optional<QString> cwDaemonSettingsProblem(const CwDaemonSettings& settings);

} // namespace zelvik
