#pragma once

#include "SharedLogSettings.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <optional>

namespace zelvik {

// The log shared by the stations of one entry. Off by default: the station then logs alone, as always.
struct SharedLogOptions {
    bool enabled = false;
    SharedLogSettings server;
    // The operator at this station now, whose call goes with each QSO; empty: the own call's holder.
    QString operatorCall;

    bool operator==(const SharedLogOptions&) const = default;
};

// libpq's six sslmode values, from no TLS at all to a checked certificate and host name.
inline constexpr std::array<QLatin1String, 6> kSslModes{
    QLatin1String("disable"), QLatin1String("allow"),     QLatin1String("prefer"),
    QLatin1String("require"), QLatin1String("verify-ca"), QLatin1String("verify-full"),
};

// What the fields hold at most: a DNS name, PostgreSQL's identifiers (63 bytes, ASCII in practice), a
// short station name for the list's column, and a call as wide as the log line's call column.
inline constexpr int kSharedHostLimit = 253;
inline constexpr int kSharedNameLimit = 63;
inline constexpr int kStationNameLimit = 12;
inline constexpr int kOperatorCallLimit = 14;

// A station name: A-Z, 0-9, '-', '/' and '_' ("20M-CW", "MULTI/2"); an operator's call: A-Z, 0-9 and '/'.
// Small letters are taken, as the fields turn them into capitals.
bool stationNameTakes(char c);
bool operatorCallTakes(char c);
// The station name or the operator's call a hand-edited text gives, as the field would take it: without
// blanks around it, in capitals; a station name cut to its field, a call longer than its field none (a cut
// call is someone else's). A text holding any other character gives none: empty.
QString stationNameOf(const QString& text);
QString operatorCallOf(const QString& text);

// The sslmode of a text, in any case and with blanks around it, or nothing when libpq has no such mode.
std::optional<QLatin1String> sslModeOf(const QString& text);

// The fields a shared log cannot do without, in the dialog's order: host, database, station.
enum class SharedLogField { Host, Database, Station };
// The first of them the settings leave blank, or nothing.
std::optional<SharedLogField> missingSharedLogField(const SharedLogSettings& server);

} // namespace zelvik
