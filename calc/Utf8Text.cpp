#include "Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace waldci {

namespace {

// The length of the well-formed sequence at the start of `bytes` (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t sequenceLength(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return lead == 0 ? 0 : 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// The length of the run of ASCII bytes other than NUL at the start, eight
// bytes at a time: most fields are nothing else.
std::size_t plainAsciiLength(std::string_view bytes) {
  std::size_t i = 0;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    // A high bit, or a zero byte, stops the run.
    if ((word & kHighBits) != 0 || ((word - kOnes) & ~word & kHighBits) != 0) break;
  }
  while (i < bytes.size() && bytes[i] != 0 && static_cast<std::uint8_t>(bytes[i]) < 0x80) ++i;
  return i;
}

}  // namespace

bool IsCleanUtf8(std::string_view bytes) {
  for (std::size_t i = plainAsciiLength(bytes); i < bytes.size();) {
    const std::size_t length = sequenceLength(bytes.substr(i));
    if (length == 0) return false;
    i += length;
    i += plainAsciiLength(bytes.substr(i));
  }
  return true;
}

void AppendCleanUtf8(std::string& text, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t clean = plainAsciiLength(bytes);
    while (clean < bytes.size()) {
      const std::size_t length = sequenceLength(bytes.substr(clean));
      if (length == 0) break;
      clean += length;
    }
    text.append(bytes.substr(0, clean));
    if (clean == bytes.size()) return;
    text.append(kReplacementCharacter);
    bytes.remove_prefix(clean + 1);
  }
}

std::size_t Utf8PrefixLength(std::string_view bytes, std::size_t limit) {
  if (bytes.size() <= limit) return bytes.size();
  std::size_t end = limit;
  // Back over continuation bytes to the start of the sequence they belong to.
  std::size_t start = end;
  while (start > 0 && end - start < 3 && (static_cast<std::uint8_t>(bytes[start]) & 0xC0) == 0x80) {
    --start;
  }
  const std::size_t length = sequenceLength(bytes.substr(start));
  if (length != 0 && start + length > end) return start;
  return end;
}

}  // namespace waldci
