/*
 * Gives the shown percentages of a column integer codes, block by block, then merges the blocks
 * into one list of texts ordered by value. DecimalCodes::code marks a plain two-decimal text in
 * the block's bitmap and sends other texts to a TextCodes. MergedDecimals reads both from all
 * blocks, so it is made once they have given their last code; merged() then translates a block's
 * code into an index of `texts`.
 */
#include "DecimalCodes.h"

#include <bit>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace waldci::python {

namespace {

// The hundredths of a text "<digits>.<two digits>" below `limit`, its whole
// part without a leading zero.
std::optional<std::int32_t> hundredths(std::string_view text, std::int32_t limit) {
  // "21.78" gives 2178 and "0.05" gives 5, while "01.00", "-0.00" and "5.1" are refused.
  if (text.size() < 4 || text[text.size() - 3] != '.') return std::nullopt;
  if (text[0] == '0' && text.size() > 4) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == text.size() - 3) continue;
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so a long text stops before the value can overflow; "1310.71"
    // gives 131071, the last one below kSmallKeys.
    if (value >= limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The text whose hundredths are `key`.
std::string hundredthsText(std::int32_t key) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, key / 100).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + key % 100 / 10);
  *end++ = static_cast<char>('0' + key % 10);
  return std::string(digits, end);
}

double valueOf(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::int32_t DecimalCodes::code(std::string_view text) {
  if (const std::optional<std::int32_t> key = hundredths(text, kSmallKeys)) return mark(*key);
  // The first other text gets -2, which leaves -1 free for merged() to pass through unchanged.
  return -2 - others_.code(text);
}

MergedDecimals::MergedDecimals(std::span<const DecimalCodes> blocks)
    : smallCodes_(DecimalCodes::kSmallKeys, -1) {
  // The other texts, few if any, each once and ordered by value, then by
  // text (for "-0.00" and "0.00").
  using Key = std::tuple<double, std::string>;
  std::map<Key, std::int32_t> others;
  for (const DecimalCodes& block : blocks) {
    const TextList& given = block.others_.texts();
    for (std::size_t i = 0; i < given.size(); ++i) {
      // A text seen by several blocks is entered once; the 0 is replaced when the texts are put in
      // order.
      others.emplace(Key{valueOf(given[i]), std::string(given[i])}, 0);
    }
  }
  // The hundredths any block saw, in order, merged with the other texts.
  std::vector<std::uint64_t> seen(DecimalCodes::kSmallKeys / DecimalCodes::kWordBits);
  for (const DecimalCodes& block : blocks) {
    for (std::size_t word = 0; word < seen.size(); ++word) seen[word] |= block.seenSmall_[word];
  }
  auto other = others.begin();
  const auto code = [&] { return static_cast<std::int32_t>(texts.size()); };
  for (std::size_t word = 0; word < seen.size(); ++word) {
    // Takes the set bits from the lowest up: bit 2 of word 34 is 34 * 64 + 2 = 2178, the text
    // "21.78".
    for (std::uint64_t bits = seen[word]; bits != 0; bits &= bits - 1) {
      const auto key = static_cast<std::int32_t>(word * DecimalCodes::kWordBits +
                                                 static_cast<std::size_t>(std::countr_zero(bits)));
      const Key small{key / 100.0, hundredthsText(key)};
      for (; other != others.end() && other->first < small; ++other) {
        other->second = code();
        texts.add(std::get<1>(other->first));
      }
      smallCodes_[static_cast<std::size_t>(key)] = code();
      texts.add(std::get<1>(small));
    }
  }
  for (; other != others.end(); ++other) {
    other->second = code();
    texts.add(std::get<1>(other->first));
  }
  // A second pass, since the codes are final only now; the i-th entry answers the block's code -2
  // - i.
  for (const DecimalCodes& block : blocks) {
    const TextList& given = block.others_.texts();
    std::vector<std::int32_t>& codes = otherCodes_.emplace_back();
    for (std::size_t i = 0; i < given.size(); ++i) {
      codes.push_back(others.at(Key{valueOf(given[i]), std::string(given[i])}));
    }
  }
}

}  // namespace waldci::python
