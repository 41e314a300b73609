#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace waldci {

// A text of single-byte characters in a place of fixed capacity, held in the
// object itself: no heap, copied as plain bytes. What is stored into it keeps
// its first characters up to the capacity and loses the rest.
template <std::size_t Capacity>
class FixedText {
  static_assert(Capacity <= 255, "the length is kept in one byte");

 public:
  constexpr FixedText() = default;
  constexpr FixedText(std::string_view text) { append(text); }  // NOLINT: a text converts

  static constexpr std::size_t capacity() { return Capacity; }
  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr const char* data() const { return characters_; }
  constexpr std::string_view view() const { return {characters_, length_}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT: reads as a text

  // How many more characters fit.
  constexpr std::size_t room() const { return Capacity - length_; }
  // Lengthens the text by `count` characters, at most room(), and returns
  // where they start, for the caller to write them in place.
  constexpr char* extend(std::size_t count) {
    char* const first = characters_ + length_;
    length_ = static_cast<std::uint8_t>(length_ + std::min(count, room()));
    return first;
  }
  // Appends as much of `text` as there is room for.
  constexpr FixedText& append(std::string_view text) {
    const std::size_t kept = std::min(text.size(), Capacity - length_);
    std::copy_n(text.data(), kept, characters_ + length_);
    length_ = static_cast<std::uint8_t>(length_ + kept);
    return *this;
  }
  // Appends `count` copies of `c`, as many as there is room for.
  constexpr FixedText& append(std::size_t count, char c) {
    const std::size_t kept = std::min(count, Capacity - length_);
    std::fill_n(characters_ + length_, kept, c);
    length_ = static_cast<std::uint8_t>(length_ + kept);
    return *this;
  }

  friend constexpr bool operator==(const FixedText& a, const FixedText& b) {
    return a.view() == b.view();
  }
  friend constexpr bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  // Only the first length_ characters mean anything.
  char characters_[Capacity]{};
  std::uint8_t length_ = 0;
};

}  // namespace waldci
