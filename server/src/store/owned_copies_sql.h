#pragma once

namespace lumora::store {

// How many copies of an owned printing the user has, for a row of owned_printings aliased `o`:
// the unassigned pool plus whatever sits in sub-collections. Kept in one place so the stats,
// the export and the per-card count can never disagree.
inline constexpr const char* kOwnedCopiesSql =
    "(o.unassigned + COALESCE((SELECT SUM(a.quantity) FROM allocations a "
    "WHERE a.user_id = o.user_id AND a.printing_id = o.printing_id), 0))";

} // namespace lumora::store
