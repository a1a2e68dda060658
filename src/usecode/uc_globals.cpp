/*
 * Loading zeroes the globals first, so a shorter source leaves the remaining bytes zero.
 */
#include "usecode/uc_globals.h"

#include <algorithm>

namespace halvrost {

void load_globals(UCGlobals& globals, ByteSpan source) {
    globals.fill(0);
    std::copy_n(source.begin(), std::min(source.size(), globals.size()), globals.begin());
}

}  // namespace halvrost
