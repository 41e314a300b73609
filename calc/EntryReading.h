#pragma once

#include <string_view>

#include "EntryValue.h"

namespace waldci {

// Reads an entry text as a person types it into the window: leading blanks
// (code 32 only), an optional + or -, then decimal digits to the end of the
// text; or a $ and up to eight significant hexadecimal digits, read as a
// two's-complement pattern. Faults: Empty for nothing but blanks, OutOfRange
// for an integer of either form that is too large, NotWhole for anything
// else. Linear in the text length.
EntryValue ReadTypedEntry(std::string_view text);

}  // namespace waldci
