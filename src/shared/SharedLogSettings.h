#pragma once

#include <QString>

namespace zelvik {

// Where the entry's shared log lives and who this station is. The password is not here: libpq takes it
// from its own sources (~/.pgpass, PGPASSWORD, a service file), so it is never written to our files.
struct SharedLogSettings {
    QString host = QStringLiteral("localhost");
    int port = 5432;
    QString database = QStringLiteral("zelvik");
    QString user;
    // The station's name, unique in the entry (e.g. "20M-CW").
    QString station;
    // libpq's sslmode: disable, allow, prefer, require, verify-ca, verify-full.
    QString sslMode = QStringLiteral("prefer");

    bool operator==(const SharedLogSettings&) const = default;
};

} // namespace zelvik
