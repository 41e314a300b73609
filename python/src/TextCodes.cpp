#include "TextCodes.h"

#include <cstring>

namespace waldci::python {

std::int32_t TextCodes::code(std::string_view text) {
  if (text.size() <= sizeof(std::uint64_t)) return shortCode(text);
  if (const auto found = codes_.find(text); found != codes_.end()) return found->second;
  const std::int32_t code = add(text);
  codes_.emplace(texts_.back(), code);
  return code;
}

std::int32_t TextCodes::add(std::string_view text) {
  const auto code = static_cast<std::int32_t>(texts_.size());
  texts_.emplace_back(text);
  return code;
}

std::int32_t TextCodes::shortCode(std::string_view text) {
  std::uint64_t bytes = 0;
  if (!text.empty()) std::memcpy(&bytes, text.data(), text.size());
  const std::size_t mask = shortTexts_.size() - 1;
  for (std::size_t place = placeOf(bytes);; place = (place + 1) & mask) {
    ShortText& entry = shortTexts_[place];
    if (entry.code < 0) {
      entry = {bytes, add(text), static_cast<std::uint8_t>(text.size())};
      const std::int32_t code = entry.code;
      if (++shortCount_ * 2 > shortTexts_.size()) growShortTexts();
      return code;
    }
    if (entry.bytes == bytes && entry.length == text.size()) return entry.code;
  }
}

std::size_t TextCodes::placeOf(std::uint64_t bytes) const {
  // Fibonacci hashing: the top bits of the product depend on every byte.
  return static_cast<std::size_t>((bytes * 0x9E3779B97F4A7C15u) >> shift_);
}

void TextCodes::growShortTexts() {
  std::vector<ShortText> old(shortTexts_.size() * 2);
  old.swap(shortTexts_);
  --shift_;
  const std::size_t mask = shortTexts_.size() - 1;
  for (const ShortText& entry : old) {
    if (entry.code < 0) continue;
    std::size_t place = placeOf(entry.bytes);
    while (shortTexts_[place].code >= 0) place = (place + 1) & mask;
    shortTexts_[place] = entry;
  }
}

MergedTexts MergeTextCodes(std::span<const TextCodes> blocks) {
  MergedTexts merged;
  TextCodes all;
  for (const TextCodes& block : blocks) {
    std::vector<std::int32_t>& codes = merged.blockCodes.emplace_back();
    codes.reserve(block.texts().size());
    for (const std::string& text : block.texts()) codes.push_back(all.code(text));
  }
  merged.texts.assign(all.texts().begin(), all.texts().end());
  return merged;
}

void Recode(std::span<std::int32_t> codes, std::span<const std::int32_t> toMerged) {
  for (std::int32_t& code : codes) {
    if (code >= 0) code = toMerged[code];
  }
}

}  // namespace waldci::python
