#pragma once
// The impact class of a shot kind, shared by the marks, the casings and the barrel leaks: 2 for a
// shot that carries a blast, 0 for the plain shots that pierce barrels, 1 for the rest.

#include <cstdint>

namespace halvrost {

// 2 when any entry of the shot table for `shot_kind` has a blast size above 0; else 0 for kinds
// 1, 2, 11 and 13; else 1 (unknown kinds included).
std::int32_t shot_impact_class(std::int32_t shot_kind);

}  // namespace halvrost
