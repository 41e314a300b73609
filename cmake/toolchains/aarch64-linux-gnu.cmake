# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu. The
# programs load their libraries from Debian's arm64 multiarch packages
# (libstdc++6:arm64, libmpfr6:arm64), as on an arm64 Debian system, under
# qemu-aarch64-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# GoogleTest built for the target lies outside the root path (CMAKE_PREFIX_PATH).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# MPFR and GMP for the target come from Debian's multiarch packages
# (libmpfr-dev:arm64), outside the cross compiler's own tree: their headers
# only after its own.
list(APPEND CMAKE_FIND_ROOT_PATH /)
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu -idirafter /usr/include")
