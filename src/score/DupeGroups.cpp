/*
 * Keeps the QSOs with one station on one band and mode in an ordered multiset, so the one that
 * counts is the first of its group. Adding and removing report the first QSO before and after the
 * step, which lets a caller adjust a score by the difference.
 */
#include "DupeGroups.h"

#include <functional>

namespace zelvik {

// Band 3 with mode 2 gives 50; the multiplication spreads such small numbers over the high bits
// before they meet the call's hash.
std::size_t DupeGroups::KeyHash::operator()(const Key& key) const {
    const std::size_t bandMode = std::hash<int>()(key.bandMode.band * 16 + key.bandMode.mode);
    return std::hash<std::string>()(key.call) ^ (bandMode * 0x9E3779B97F4A7C15ull);
}

void DupeGroups::clear(std::size_t qsos) {
    m_groups.clear();
    m_groups.reserve(qsos);
}

DupeGroups::Change DupeGroups::add(std::string_view call, BandMode bandMode, const QsoContribution& qso) {
    Group& group = m_groups[Key{std::string(call), bandMode}];
    Change change;
    if (!group.empty())
        change.before = *group.begin();
    group.insert(qso);
    change.after = *group.begin();
    return change;
}

DupeGroups::Change DupeGroups::remove(std::string_view call, BandMode bandMode, const QsoContribution& qso) {
    const auto group = m_groups.find(Key{std::string(call), bandMode});
    if (group == m_groups.end())
        return {};
    const auto member = group->second.find(qso);
    if (member == group->second.end())
        return {};
    // Read before the erase, since the QSO going out may be the one that counted.
    Change change{*group->second.begin(), std::nullopt};
    // Erasing by iterator takes out one QSO; erasing by value would take out all its equals.
    group->second.erase(member);
    if (group->second.empty())
        m_groups.erase(group);
    else
        change.after = *group->second.begin();
    return change;
}

bool DupeGroups::has(std::string_view call, BandMode bandMode) const {
    return m_groups.contains(Key{std::string(call), bandMode});
}

} // namespace zelvik
