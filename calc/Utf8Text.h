#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace waldci {

// U+FFFD REPLACEMENT CHARACTER, which stands for bytes that are no text.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Whether the bytes are well-formed UTF-8 without a NUL.
bool IsCleanUtf8(std::string_view bytes);

// Appends the bytes to `text` as well-formed UTF-8: each NUL, and each byte
// that does not belong to a well-formed sequence, becomes U+FFFD.
void AppendCleanUtf8(std::string& text, std::string_view bytes);

// The length of the longest prefix of at most `limit` bytes that does not
// end inside a well-formed multi-byte sequence.
std::size_t Utf8PrefixLength(std::string_view bytes, std::size_t limit);

}  // namespace waldci
