# Sourced by scripts/run and scripts/screenshot: builds the program in
# build/release.

build_program() {
  # The tests need more than the build set installs; keep them if this build
  # directory was made with them (by scripts/test).
  local tests=OFF
  grep -qx 'WALDCI_BUILD_TESTS:BOOL=ON' build/release/CMakeCache.txt 2>/dev/null && tests=ON
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWALDCI_BUILD_TESTS="$tests" >/dev/null
  cmake --build build/release --target waldci -j "$(nproc)"
}
