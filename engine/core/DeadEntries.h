#pragma once
// Removal of the entries marked dead from the lists of the action manager and
// the scheduler. Destroying an entry may reach back into the same list: an
// action or a callback can own the last reference to a node whose destructor
// removes that node's own entries. So the dead entries are moved out first and
// destroyed only once the list is whole again.
#include <algorithm>
#include <vector>

namespace engine {

template <class Entry>
void eraseDeadEntries(std::vector<Entry>& entries)
{
    if (std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.dead; })) return;
    std::vector<Entry> dead;
    std::vector<Entry> alive;
    alive.reserve(entries.size());
    for (auto& e : entries) (e.dead ? dead : alive).push_back(std::move(e));
    entries.swap(alive);
}

} // namespace engine
