#pragma once

#include "SoftExtended.h"
#include "X87Extended.h"

namespace waldci {

// The 80-bit extended arithmetic of the calculation: every step rounds to 64
// significant bits, to nearest, ties to even, and the value is always finite.
// Two implementations give the same bits: X87Extended on the x87 unit, and
// SoftExtended in portable C++ for every other processor. The build chooses
// one (WALDCI_EXTENDED=x87|soft|auto); nothing above this header depends on
// which.
#if defined(WALDCI_EXTENDED_X87)
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

}  // namespace waldci
