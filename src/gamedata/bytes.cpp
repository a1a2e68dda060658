#include "gamedata/bytes.h"

namespace halvrost {

// Out of line, so that the checks inlined into every reader and writer stay small.
void throw_read_past_end() { throw ReadPastEnd(); }

void throw_write_past_end() { throw std::out_of_range("write past end of data"); }

}  // namespace halvrost
