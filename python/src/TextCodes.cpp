#include "TextCodes.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace waldci::python {

namespace {

double valueOf(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::int32_t TextCodes::code(std::string_view text) {
  if (const auto found = codes_.find(text); found != codes_.end()) return found->second;
  const auto code = static_cast<std::int32_t>(texts_.size());
  texts_.emplace_back(text);
  codes_.emplace(texts_.back(), code);
  return code;
}

MergedTexts MergeTextCodes(std::span<const TextCodes> blocks, TextOrder order) {
  MergedTexts merged;
  TextCodes all;
  for (const TextCodes& block : blocks) {
    std::vector<std::int32_t>& codes = merged.blockCodes.emplace_back();
    codes.reserve(block.texts().size());
    for (const std::string& text : block.texts()) codes.push_back(all.code(text));
  }
  merged.texts = all.texts();
  if (order == TextOrder::ByValue) {
    std::vector<std::int32_t> byValue(merged.texts.size());
    std::iota(byValue.begin(), byValue.end(), 0);
    std::vector<double> values(merged.texts.size());
    std::transform(merged.texts.begin(), merged.texts.end(), values.begin(), valueOf);
    std::sort(byValue.begin(), byValue.end(), [&](std::int32_t a, std::int32_t b) {
      return values[a] != values[b] ? values[a] < values[b] : merged.texts[a] < merged.texts[b];
    });
    std::vector<std::int32_t> place(byValue.size());
    std::vector<std::string> sorted(byValue.size());
    for (std::size_t i = 0; i < byValue.size(); ++i) {
      place[byValue[i]] = static_cast<std::int32_t>(i);
      sorted[i] = std::move(merged.texts[byValue[i]]);
    }
    merged.texts = std::move(sorted);
    for (std::vector<std::int32_t>& codes : merged.blockCodes) {
      for (std::int32_t& code : codes) code = place[code];
    }
  }
  return merged;
}

void Recode(std::span<std::int32_t> codes, std::span<const std::int32_t> toMerged) {
  for (std::int32_t& code : codes) {
    if (code >= 0) code = toMerged[code];
  }
}

}  // namespace waldci::python
