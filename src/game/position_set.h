// Position sets: hand-made lists of item places read from data/pos/<game>/<field>/<n><file>.
//
// A file is a series of sets of exactly n lines each, one place number per line. An empty line
// adds nothing to its set but still counts as one of its n lines; a set whose n-th line is
// empty or missing is dropped, so a final line break gives no extra set. Each line reads as
// the C library's decimal conversion does: leading blanks, a sign, digits; anything else
// after them is ignored, and a line without digits gives place 0.
#pragma once

#include <string>
#include <vector>

// The places of one round's items, in the order they are presented.
using PositionSet = std::vector<int>;

// The sets of a file read as n-line groups. False when the file cannot be opened or read;
// `sets` is then left as it was.
bool ReadPositionSets(const std::wstring& path, int n, std::vector<PositionSet>& sets);

// The places of a round of `count` items on a field of `placeCount` places: the set's entries
// in order, skipping any that name no place of the field or a place already taken, then
// distinct unused places chosen at random until there are `count` (or every place is used).
// With no set at all every place is chosen at random.
PositionSet UsablePlaces(const PositionSet* set, size_t count, int placeCount);
