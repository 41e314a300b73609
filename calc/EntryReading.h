#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace waldci {

// Reads an entry text as a signed 32-bit integer: leading blanks (code 32
// only), an optional + or -, then decimal digits to the end of the text; or a
// $ and up to eight significant hexadecimal digits, read as a two's-complement
// pattern. Nothing for anything else. Linear in the text length.
std::optional<std::int32_t> ReadEntryInteger(std::string_view text);

}  // namespace waldci
