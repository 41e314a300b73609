# waldci::build_options: the compile and link options every target of this
# project links PRIVATE, so that they stay on our own targets and never leak
# into an imported one.
add_library(waldci_build_options INTERFACE)
add_library(waldci::build_options ALIAS waldci_build_options)

target_compile_options(waldci_build_options INTERFACE
  -Wall -Wextra -Wpedantic
  # Keep the arithmetic IEEE-exact: no fast-math, no fused multiply-add.
  -ffp-contract=off -fno-fast-math)
# Every connection names its context object (enforced by Qt 6.7 and later).
target_compile_definitions(waldci_build_options INTERFACE QT_NO_CONTEXTLESS_CONNECT)

if(WALDCI_SANITIZE)
  target_compile_options(waldci_build_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(waldci_build_options INTERFACE -fsanitize=address,undefined)
endif()

if(WALDCI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WALDCI_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Coverage feedback for the fuzzer from every library it links.
  target_compile_options(waldci_build_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Debian's hardening set for the optimised builds: waldci-batch reads files
# that nobody vouches for. Fortification needs the optimiser, so Debug and the
# sanitizer builds go without it; hardening-check in scripts/test keeps the
# shipped binaries honest.
# The set is Debian's, for ELF targets; the Windows cross build stands in for
# another compiler and goes without it (MinGW's GCC fails on stack-clash probes
# with Windows unwind data, and its stack protector needs libssp). WebAssembly
# keeps return addresses and code out of the module's memory, so the web build
# goes without it too. Each flag only where the target has it: -fcf-protection
# is x86 only.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
set(hardening_flags)
if(WIN32 OR EMSCRIPTEN)
  set(hardening_candidates)
else()
  set(hardening_candidates -fstack-protector-strong -fstack-clash-protection -fcf-protection)
endif()
foreach(flag IN LISTS hardening_candidates)
  string(MAKE_C_IDENTIFIER "WALDCI_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    list(APPEND hardening_flags ${flag})
  endif()
endforeach()
if(hardening_candidates)
  # -U first: a compiler that fortifies by default would warn about a redefinition.
  list(APPEND hardening_flags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
set(hardened_config "$<CONFIG:Release,RelWithDebInfo>")
target_compile_options(waldci_build_options INTERFACE
  "$<${hardened_config}:${hardening_flags}>")
check_linker_flag(CXX "LINKER:-z,relro,-z,now" WALDCI_HAS_RELRO_NOW)
if(WALDCI_HAS_RELRO_NOW AND NOT EMSCRIPTEN)
  target_link_options(waldci_build_options INTERFACE
    "$<${hardened_config}:LINKER:-z,relro;LINKER:-z,now>")
endif()
# Position-independent executables everywhere, linked with -pie; a
# WebAssembly module is never loaded at another address.
if(NOT EMSCRIPTEN)
  set_property(TARGET waldci_build_options PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
endif()
