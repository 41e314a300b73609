# Which implementation of the 80-bit extended arithmetic the core uses:
#   -DWALDCI_EXTENDED=x87   long double on the x87 unit (GCC or Clang on x86 and x86-64)
#   -DWALDCI_EXTENDED=soft  the portable implementation, on any processor
#   -DWALDCI_EXTENDED=auto  x87 where long double is the x87 format, soft elsewhere (default)
# Both give the same bits. Sets WALDCI_HAS_X87_EXTENDED (the x87 one can be
# built here) and WALDCI_EXTENDED_BACKEND (x87 or soft, the one chosen).
set(WALDCI_EXTENDED auto CACHE STRING "Extended arithmetic: x87, soft or auto")
set_property(CACHE WALDCI_EXTENDED PROPERTY STRINGS x87 soft auto)

include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <limits>
  #if !defined(__i386__) && !defined(__x86_64__)
  #error no x87 unit
  #endif
  static_assert(std::numeric_limits<long double>::digits == 64
                && std::numeric_limits<long double>::radix == 2);
  int main() { return 0; }" WALDCI_HAS_X87_EXTENDED)

if(WALDCI_EXTENDED STREQUAL "auto")
  if(WALDCI_HAS_X87_EXTENDED)
    set(WALDCI_EXTENDED_BACKEND x87)
  else()
    set(WALDCI_EXTENDED_BACKEND soft)
  endif()
elseif(WALDCI_EXTENDED STREQUAL "x87")
  if(NOT WALDCI_HAS_X87_EXTENDED)
    message(FATAL_ERROR
      "WALDCI_EXTENDED=x87 needs long double in the 80-bit x87 format (GCC or Clang on x86 "
      "or x86-64); this compiler has none. Use WALDCI_EXTENDED=soft or auto.")
  endif()
  set(WALDCI_EXTENDED_BACKEND x87)
elseif(WALDCI_EXTENDED STREQUAL "soft")
  set(WALDCI_EXTENDED_BACKEND soft)
else()
  message(FATAL_ERROR "WALDCI_EXTENDED must be x87, soft or auto, not '${WALDCI_EXTENDED}'")
endif()
# Kept in the cache too, where scripts can read which one a build tree has.
set(WALDCI_EXTENDED_BACKEND ${WALDCI_EXTENDED_BACKEND} CACHE INTERNAL "The extended arithmetic built")
message(STATUS "Extended arithmetic: ${WALDCI_EXTENDED_BACKEND} (WALDCI_EXTENDED=${WALDCI_EXTENDED})")

# Forces the portable 128-bit integer helper, as a compiler without
# unsigned __int128 (MSVC) would build it.
option(WALDCI_PORTABLE_UINT128 "Use the portable 128-bit integer helper even where the compiler has one" OFF)
