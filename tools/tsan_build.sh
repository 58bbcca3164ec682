# Sourced by test.sh: the SDL twin's presenter and the tests of its present
# built with clang under ThreadSanitizer in build-tsan at the top of the
# tree, and run there, the resize test on its private Xvfb. The presenter
# and its lanes are the only threads that touch the window's pixels beside
# the game's, so only they are built again.
bourselo_tsan=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-tsan
bourselo_tsan_targets=(sdl_present_tests sdl_refresh_tests sdl_presenter_tests sdl_resize_tests)
# bourselo_tsan_build: configures the folder and builds those targets.
bourselo_tsan_build() {
  local flags="-fsanitize=thread -fno-omit-frame-pointer"
  cmake -S "$(dirname "$bourselo_tsan")" -B "$bourselo_tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null || return 1
  cmake --build "$bourselo_tsan" -j"$(nproc)" --target "${bourselo_tsan_targets[@]}"
}
# bourselo_tsan_test: runs their tests; any report fails the test it was in.
bourselo_tsan_test() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/tsan.supp ${TSAN_OPTIONS:-}" \
    ctest --test-dir "$bourselo_tsan" --output-on-failure -j"$(nproc)" --timeout 120 \
    -R '^(SdlPresent|Held/SdlPresenter|Bands/SdlPresenter|display_resize$)'
}
