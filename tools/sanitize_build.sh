# Sourced by test.sh, tools/fuzz.sh and tools/soak.sh: the tree built again
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-sanitize at the top of the tree.
# bourselo_sanitize_build [TARGET...]: configures it and builds the targets
# (everything when none are named); $bourselo_sanitized is the folder.
bourselo_sanitized=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-sanitize
bourselo_sanitize_build() {
  local top
  top=$(dirname "$bourselo_sanitized")
  # A folder once configured from tests/fuzz alone is configured afresh
  # (what the fuzzers grew in it stays).
  if [ -f "$bourselo_sanitized/CMakeCache.txt" ] &&
    ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$top" "$bourselo_sanitized/CMakeCache.txt"; then
    rm -rf "$bourselo_sanitized/CMakeCache.txt" "$bourselo_sanitized/CMakeFiles"
  fi
  cmake -S "$top" -B "$bourselo_sanitized" -DBOURSELO_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null || return 1
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$bourselo_sanitized" -j"$(nproc)" "${targets[@]}"
}
