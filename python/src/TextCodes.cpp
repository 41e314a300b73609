#include "TextCodes.h"

#include <cstring>
#include <functional>

namespace waldci::python {

std::uint64_t TextCodes::HashOf(std::string_view text) {
  std::uint64_t bytes = 0;
  if (text.size() <= sizeof(std::uint64_t)) {
    // Most texts of a row are short (a percentage, an empty message): their
    // bytes, and their length, make the number.
    if (!text.empty()) std::memcpy(&bytes, text.data(), text.size());
    bytes ^= text.size();
  } else {
    bytes = std::hash<std::string_view>{}(text);
  }
  // Fibonacci hashing: the top bits, which choose the place, depend on every bit.
  return bytes * 0x9E3779B97F4A7C15u;
}

std::int32_t TextCodes::code(std::string_view text, std::uint64_t hash) {
  const std::size_t mask = places_.size() - 1;
  for (std::size_t place = placeOf(hash);; place = (place + 1) & mask) {
    Place& entry = places_[place];
    if (entry.code < 0) {
      entry = {hash, static_cast<std::int32_t>(texts_.size())};
      const std::int32_t code = entry.code;
      texts_.add(text);
      hashes_.push_back(hash);
      if (texts_.size() * 2 > places_.size()) grow();
      return code;
    }
    if (entry.hash == hash && texts_[static_cast<std::size_t>(entry.code)] == text) {
      return entry.code;
    }
  }
}

void TextCodes::grow() {
  std::vector<Place> old(places_.size() * 2);
  old.swap(places_);
  --shift_;
  const std::size_t mask = places_.size() - 1;
  for (const Place& entry : old) {
    if (entry.code < 0) continue;
    std::size_t place = placeOf(entry.hash);
    while (places_[place].code >= 0) place = (place + 1) & mask;
    places_[place] = entry;
  }
}

MergedTexts MergeTextCodes(std::span<const TextCodes> blocks) {
  MergedTexts merged;
  TextCodes all;
  for (const TextCodes& block : blocks) {
    std::vector<std::int32_t>& codes = merged.blockCodes.emplace_back();
    codes.reserve(block.texts().size());
    for (std::size_t i = 0; i < block.texts().size(); ++i) {
      codes.push_back(all.code(block.texts()[i], block.hash(static_cast<std::int32_t>(i))));
    }
  }
  merged.texts = std::move(all).takeTexts();
  return merged;
}

NarrowCodes CodesFor(std::size_t texts, std::size_t rows) {
  // pandas' limits: below the largest value of the type.
  if (texts < 127) return Buffer<std::int8_t>(rows);
  if (texts < 32767) return Buffer<std::int16_t>(rows);
  return Buffer<std::int32_t>(rows);
}

}  // namespace waldci::python
