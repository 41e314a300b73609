#include "DecimalCodes.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <tuple>

namespace waldci::python {

namespace {

// The hundredths of a text "<digits>.<two digits>" below kSmallKeys.
std::optional<std::int32_t> hundredths(std::string_view text, std::int32_t limit) {
  if (text.size() < 4 || text[text.size() - 3] != '.') return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == text.size() - 3) continue;
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value >= limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

double valueOf(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::int32_t DecimalCodes::code(std::string_view text) {
  if (const std::optional<std::int32_t> key = hundredths(text, kSmallKeys)) {
    std::uint64_t& word = seenSmall_[static_cast<std::size_t>(*key) / 64];
    const std::uint64_t bit = std::uint64_t{1} << (*key % 64);
    if ((word & bit) == 0) {
      word |= bit;
      small_.emplace_back(*key, text);
    }
    return *key;
  }
  return -2 - others_.code(text);
}

MergedDecimals::MergedDecimals(std::span<const DecimalCodes> blocks)
    : smallCodes_(DecimalCodes::kSmallKeys, -1) {
  // Each text once, ordered by value (then by text, for "-0.00" and "0.00").
  std::map<std::tuple<double, std::string>, std::int32_t> byValue;
  for (const DecimalCodes& block : blocks) {
    for (const auto& [key, text] : block.small_) byValue.emplace(std::tuple{key / 100.0, text}, 0);
    for (const std::string& text : block.others_.texts()) {
      byValue.emplace(std::tuple{valueOf(text), text}, 0);
    }
  }
  std::unordered_map<std::string, std::int32_t> codeOf;
  for (auto& [entry, code] : byValue) {
    code = static_cast<std::int32_t>(texts.size());
    texts.push_back(std::get<1>(entry));
    codeOf.emplace(texts.back(), code);
  }
  for (const DecimalCodes& block : blocks) {
    for (const auto& [key, text] : block.small_) smallCodes_[key] = codeOf.at(text);
    std::vector<std::int32_t>& others = otherCodes_.emplace_back();
    for (const std::string& text : block.others_.texts()) others.push_back(codeOf.at(text));
  }
}

void MergedDecimals::recode(std::size_t block, std::span<std::int32_t> codes) const {
  const std::vector<std::int32_t>& others = otherCodes_[block];
  for (std::int32_t& code : codes) {
    if (code >= 0) {
      code = smallCodes_[code];
    } else if (code <= -2) {
      code = others[-2 - code];
    }
  }
}

}  // namespace waldci::python
