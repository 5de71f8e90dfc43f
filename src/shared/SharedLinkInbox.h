#pragma once

#include "SharedQso.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <set>

namespace zelvik {

// What the window's thread hands the link's thread, behind one lock: the own versions waiting to be
// written, and what the station works now. Either thread takes the lock only for a moment, never over a
// call to the server.
struct SharedLinkInbox {
    std::mutex lock;
    // In order; only the link's thread takes from the front, and only once the server answered for it.
    std::deque<SharedQso> waiting;
    // QSOs whose own change lost while the owner has not yet been told: what it sends meanwhile builds on
    // the lost change and is not sent.
    std::multiset<QString> lost;
    QString bandMode;
    std::optional<QString> password;
    // The owner is gone: the link's thread starts nothing more.
    std::atomic<bool> stopping{false};
    // A request to send is on its way to the link's thread: more of them change nothing.
    std::atomic<bool> sendAsked{false};
    // When the link's thread last had a moment between calls to the server (steady clock, ms): a thread
    // held by a server that does not answer stops setting it.
    std::atomic<qint64> heardAt{0};
};

} // namespace zelvik
