#pragma once

#include <cstddef>
#include <cstring>

namespace waldci::csv::detail {

// The first `byte` from `begin` on, or nullptr.
inline const char* findByte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(std::memchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

// The last `byte` before `end`, or nullptr.
inline const char* findLastByte(const char* begin, const char* end, char byte) {
#if defined(__GLIBC__)
  return static_cast<const char*>(memrchr(begin, byte, static_cast<std::size_t>(end - begin)));
#else
  // memrchr is a GNU extension.
  for (const char* p = end; p != begin;) {
    if (*--p == byte) return p;
  }
  return nullptr;
#endif
}

}  // namespace waldci::csv::detail
