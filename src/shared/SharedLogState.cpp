/*
 * Keeps two layers for each QSO: the newest version from the server in m_qsos, and this station's
 * unsent versions in m_pending, which holds all QSOs' versions in the order they were made. What
 * the log shows is worked out from both, with a waiting own version going before the server's.
 * Versions enter through takeServer and takeOwn, and leave m_pending when the server returns them
 * or another station's change outruns them. Each QSO's waiting count must equal its entries in
 * m_pending, because it decides whether that list is searched at all.
 */
#include "SharedLogState.h"

#include <algorithm>

namespace zelvik {

// Finds or creates the entry, and m_order gets the id only on creation, so each id stands there
// once. A later insertion may move the hash's entries, so the reference is for short use.
SharedLogState::Qso& SharedLogState::qso(const QString& id) {
    auto found = m_qsos.find(id);
    if (found == m_qsos.end()) {
        found = m_qsos.insert(id, Qso{});
        m_order.push_back(id);
    }
    return *found;
}

const SharedQso* SharedLogState::newestOwn(const QString& id) const {
    const auto found = m_qsos.constFind(id);
    if (found == m_qsos.constEnd() || found->waiting == 0)
        return nullptr;
    // Searched from the back, as the last one pushed is the newest. The pointer leads into
    // m_pending and holds only until that vector changes.
    const auto own = std::find_if(m_pending.rbegin(), m_pending.rend(),
                                  [&](const SharedQso& version) { return version.id == id; });
    return own == m_pending.rend() ? nullptr : &*own;
}

const SharedQso* SharedLogState::shown(const QString& id) const {
    const SharedQso* own = newestOwn(id);
    const auto found = m_qsos.constFind(id);
    const SharedQso* newest = own ? own : (found != m_qsos.constEnd() && found->server ? &*found->server : nullptr);
    // A waiting deletion hides the QSO even while the server's version still stands undeleted.
    return newest && !newest->deleted ? newest : nullptr;
}

SharedShown SharedLogState::shownOf(const QString& id) const {
    const SharedQso* version = shown(id);
    return {id, version ? std::optional<SharedQso>(*version) : std::nullopt};
}

// Counts on from the newest version even if it is a deletion. With the server at 3 and own 4 and 5
// waiting the result is 6, with none waiting 4, and for an unknown QSO 1.
int SharedLogState::nextRevision(const QString& id) const {
    const SharedQso* own = newestOwn(id);
    if (own)
        return own->revision + 1;
    const auto found = m_qsos.constFind(id);
    return found != m_qsos.constEnd() && found->server ? found->server->revision + 1 : 1;
}

void SharedLogState::dropOwn(const QString& id, int fromRevision, const QString& byStation,
                             std::vector<SharedLostChange>& lost) {
    Qso& q = qso(id);
    // With own 4, 5 and 6 waiting and fromRevision 4, all three leave m_pending but only 4 goes
    // into lost.
    std::erase_if(m_pending, [&](const SharedQso& own) {
        if (own.id != id || own.revision < fromRevision)
            return false;
        // The first one lost is the one the operator made; the later ones were built on it.
        if (own.revision == fromRevision)
            lost.push_back({own, byStation});
        --q.waiting;
        return true;
    });
}

std::optional<SharedShown> SharedLogState::takeServer(const SharedQso& version,
                                                      std::vector<SharedLostChange>& lost) {
    // Raised before the revision check, so a version that is then ignored still counts as
    // received, and an older one cannot move the number back.
    m_last = std::max(m_last, version.sequence);
    Qso& q = qso(version.id);
    if (q.server && q.server->revision >= version.revision)
        return std::nullopt;
    q.server = version;
    if (q.waiting > 0) {
        // Our own version at this revision came back: it is on the server and waits no more.
        const auto ours = std::find_if(m_pending.begin(), m_pending.end(), [&](const SharedQso& own) {
            return own.id == version.id && own.revision == version.revision && sameChange(own, version);
        });
        // Only the matching version goes, and it is not reported as lost. If own 4 and 5 wait and
        // 4 comes back, 5 stays, being built on it.
        if (ours != m_pending.end()) {
            m_pending.erase(ours);
            --q.waiting;
        }
        // Any own version at or below the server's revision is another station's place now.
        const auto below = std::find_if(m_pending.begin(), m_pending.end(), [&](const SharedQso& own) {
            return own.id == version.id && own.revision <= version.revision;
        });
        // If own 4 and 5 wait and another station's 4 arrives, the search finds 4, and dropOwn
        // removes both. The QSO is already in the hash, so dropOwn inserts nothing and q stays
        // valid.
        if (below != m_pending.end())
            dropOwn(version.id, below->revision, version.station, lost);
    }
    return shownOf(version.id);
}

SharedShown SharedLogState::takeOwn(const SharedQso& version) {
    Qso& q = qso(version.id);
    // A version the file held twice (a batch cut short and written again) waits once; one the server has
    // waits no more.
    const bool known = (q.server && q.server->revision >= version.revision) ||
                       (q.waiting > 0 && std::any_of(m_pending.begin(), m_pending.end(), [&](const SharedQso& own) {
                            return own.id == version.id && own.revision == version.revision;
                        }));
    // Pushing a known version again would raise the waiting count for a change that needs no
    // second sending.
    if (known)
        return shownOf(version.id);
    m_pending.push_back(version);
    ++q.waiting;
    return shownOf(version.id);
}

std::optional<SharedShown> SharedLogState::refuseOwn(const SharedQso& own, const SharedQso& server,
                                                     std::vector<SharedLostChange>& lost) {
    // Looked up without qso(), which would enter an unknown id into the order.
    const auto found = m_qsos.constFind(own.id);
    if (found == m_qsos.constEnd() || found->waiting == 0)
        return std::nullopt;
    const std::size_t before = lost.size();
    dropOwn(own.id, own.revision, server.station, lost);
    // dropOwn adds to lost only when the refused revision itself was still waiting, so an
    // unchanged size means there is no such loss to report. The server's version is not stored
    // here; that is left to takeServer.
    if (lost.size() == before)
        return std::nullopt;
    return shownOf(own.id);
}

std::vector<SharedQso> SharedLogState::compacted() const {
    std::vector<SharedQso> versions;
    versions.reserve(m_order.size() + m_pending.size());
    for (const QString& id : m_order) {
        const Qso& q = m_qsos[id];
        if (q.server)
            versions.push_back(*q.server);
    }
    // Own versions come last and keep their order, since each was built on the server's version or
    // on an earlier own one.
    versions.insert(versions.end(), m_pending.begin(), m_pending.end());
    return versions;
}

} // namespace zelvik
