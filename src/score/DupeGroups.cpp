#include "DupeGroups.h"

#include "BandModeTables.h"
#include "HashSlots.h"

#include <algorithm>

namespace zelvik {

namespace {
std::uint64_t slotOf(std::uint32_t hash, std::size_t group) {
    return std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(group + 1);
}

std::size_t groupIn(std::uint64_t slot) {
    return static_cast<std::uint32_t>(slot) - std::size_t{1};
}
} // namespace

DupeGroups::Key::Key(const QsoLineKey& key)
    : length(static_cast<std::uint8_t>(key.length)), bandMode(key.bandMode.code()) {
    std::copy(key.text.begin(), key.text.end(), call.begin());
    const std::uint64_t mixed = (std::uint64_t{key.hash} ^ bandMode) * 0x9E3779B97F4A7C15ull;
    hash = static_cast<std::uint32_t>(mixed >> 32);
}

std::size_t DupeGroups::find(const Key& key) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = m_slots[i];
        if (slot == 0 || ((slot >> 32) == key.hash && m_groups[groupIn(slot)].key == key))
            return i;
    }
}

void DupeGroups::prefetch(const Key& key) const {
    if (!m_slots.empty())
        prefetchMemory(&m_slots[key.hash & (m_slots.size() - 1)]);
}

void DupeGroups::grow(std::size_t slots) {
    m_slots.assign(slots, 0);
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        m_slots[find(m_groups[g].key)] = slotOf(m_groups[g].key.hash, g);
}

// Kept at most three quarters full: with part of the hash in each place, a probe passes the places of
// other groups without reading them. A place for every line, so that a load never grows the table.
void DupeGroups::clear(std::size_t qsos) {
    const std::size_t slots = hashSlotsFor(qsos);
    m_groups.clear();
    m_groups.reserve(qsos);
    m_members.clear();
    m_members.reserve(qsos);
    m_freeMember = kNone;
    m_slots.assign(slots, 0);
}

DupeGroups::Group& DupeGroups::groupOf(const Key& key) {
    if (m_slots.empty() || (m_groups.size() + 1) * 4 > m_slots.size() * 3)
        grow(std::max(kMinimumHashSlots, m_slots.size() * 2));
    std::uint64_t& slot = m_slots[find(key)];
    if (slot == 0) {
        slot = slotOf(key.hash, m_groups.size());
        m_groups.push_back({key});
    }
    return m_groups[groupIn(slot)];
}

std::optional<QsoContribution> DupeGroups::counted(const Group& group) const {
    std::optional<QsoContribution> least;
    for (std::int32_t m = group.first; m != kNone; m = m_members[std::size_t(m)].next)
        if (!least || m_members[std::size_t(m)].qso < *least)
            least = m_members[std::size_t(m)].qso;
    return least;
}

std::int32_t DupeGroups::newMember(const QsoContribution& qso) {
    if (m_freeMember == kNone) {
        m_members.push_back({qso});
        return static_cast<std::int32_t>(m_members.size() - 1);
    }
    const std::int32_t member = m_freeMember;
    m_freeMember = m_members[std::size_t(member)].next;
    m_members[std::size_t(member)] = {qso};
    return member;
}

DupeGroups::Change DupeGroups::add(const Key& key, const QsoContribution& qso) {
    Group& group = groupOf(key);
    Change change{counted(group), qso};
    if (change.before && *change.before < qso)
        change.after = change.before;
    const std::int32_t member = newMember(qso);
    m_members[std::size_t(member)].next = group.first;
    group.first = member;
    return change;
}

DupeGroups::Change DupeGroups::remove(const Key& key, const QsoContribution& qso) {
    if (m_slots.empty())
        return {};
    const std::uint64_t slot = m_slots[find(key)];
    if (slot == 0)
        return {};
    Group& group = m_groups[groupIn(slot)];
    std::int32_t* link = &group.first;
    while (*link != kNone && m_members[std::size_t(*link)].qso != qso)
        link = &m_members[std::size_t(*link)].next;
    if (*link == kNone)
        return {};
    Change change{counted(group), std::nullopt};
    const std::int32_t member = *link;
    *link = m_members[std::size_t(member)].next;
    m_members[std::size_t(member)].next = m_freeMember;
    m_freeMember = member;
    change.after = counted(group);
    return change;
}

bool DupeGroups::has(const Key& key) const {
    if (m_slots.empty())
        return false;
    const std::uint64_t slot = m_slots[find(key)];
    return slot != 0 && m_groups[groupIn(slot)].first != kNone;
}

} // namespace zelvik
