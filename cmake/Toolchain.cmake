# The digits this program shows depend on 80-bit x87 extended arithmetic.
# Stop at configure time on a compiler whose long double is anything else.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64
                && std::numeric_limits<long double>::radix == 2);
  int main() { return 0; }" WALDCI_HAS_X87_EXTENDED)
if(NOT WALDCI_HAS_X87_EXTENDED)
  message(FATAL_ERROR
    "waldci needs a compiler whose long double is the 80-bit x87 extended "
    "format (64-bit significand), as GCC and Clang give on x86 and x86-64. "
    "This compiler would compute other digits.")
endif()

# Keep the arithmetic IEEE-exact: no fast-math, no contraction.
add_compile_options(-ffp-contract=off -fno-fast-math)
add_compile_options(-Wall -Wextra -Wpedantic)

if(WALDCI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WALDCI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WALDCI_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Coverage feedback for the fuzzer from every library it links.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
