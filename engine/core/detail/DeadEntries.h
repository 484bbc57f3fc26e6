#pragma once
// Removal of the dead entries from the lists of the action manager, the
// scheduler and the event dispatcher. Destroying an entry may reach back into
// the same list: an action, a callback or a listener can own the last
// reference to a node whose destructor removes that node's own entries. So the
// dead entries are moved out first and destroyed only once the list is whole
// again.
#include <algorithm>
#include <vector>

namespace engine {

template <class Entry, class IsDead>
void eraseDeadEntries(std::vector<Entry>& entries, IsDead isDead)
{
    if (std::none_of(entries.begin(), entries.end(), isDead)) return;
    std::vector<Entry> dead;
    std::vector<Entry> alive;
    alive.reserve(entries.size());
    for (auto& e : entries) (isDead(e) ? dead : alive).push_back(std::move(e));
    entries.swap(alive);
}

} // namespace engine
