#pragma once

#include <QString>

namespace zelvik {

// Whether the link reaches the server, and when not, why.
struct SharedLinkState {
    bool connected = false;
    QString problem; // Polish, why not connected (or why the server refused something); empty when fine
    bool operator==(const SharedLinkState&) const = default;
};

} // namespace zelvik
