# Sourced by scripts/run and scripts/screenshot: builds the program in
# build/program.

build_program() {
  cmake --preset program >/dev/null
  cmake --build --preset program -j "$(nproc)"
}
