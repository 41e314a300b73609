#pragma once

#include <bit>
#include <type_traits>

namespace waldci {

// std::bit_cast: the bits of `from` read as a To. The compiler's builtin,
// which std::bit_cast is made of, stands in where the standard library has
// no std::bit_cast yet (libc++ before version 14, as in emscripten 3.1).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace waldci
