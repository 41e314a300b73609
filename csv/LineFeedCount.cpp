#include "LineFeedCount.h"

#include <cstring>

namespace waldci::csv {

std::int64_t CountLineFeeds(std::string_view bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
  std::int64_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    const std::uint64_t x = word ^ (kOnes * '\n');  // zero bytes where the line feeds were
    // Top bit set exactly in the zero bytes, with no carry between bytes;
    // the multiplication adds up those bits in the top byte.
    const std::uint64_t zeros = ~(((x & kLows) + kLows) | x | kLows);
    count += static_cast<std::int64_t>(((zeros >> 7) * kOnes) >> 56);
  }
  for (; i < bytes.size(); ++i) count += bytes[i] == '\n';
  return count;
}

}  // namespace waldci::csv
