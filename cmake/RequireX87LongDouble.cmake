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
