# Sourced by run.sh, test.sh and the scripts in tools/: installs the Debian
# packages that are missing. $1: "run" for what building and playing need,
# "test" for that and the tests, "package" for making the Debian packages
# (tools/package.sh), "package-test" for installing them in a fresh root
# (tools/package_test.sh) and "arm64" for the arm64 cross build and its
# emulator (tools/arm64.sh).
bourselo_deps() {
  if [ "$1" = arm64 ]; then
    bourselo_deps_arm64
    return
  fi
  local pkgs="cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libx11-dev libsystemd-dev
    libcairo2-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core
    fonts-bebas-neue fonts-urw-base35 fonts-comic-neue fonts-noto-color-emoji
    espeak-ng"
  case "$1" in
    test)
      pkgs="$pkgs libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils sox
        clang-14 libclang-rt-14-dev imagemagick python3 cage grim xwayland bubblewrap
        systemd python3-seccomp"
      ;;
    package) pkgs="dpkg-dev lintian" ;;
    package-test) pkgs="dpkg-dev mmdebstrap qemu-user-static systemd" ;;
  esac
  bourselo_install $pkgs
}

# The cross compilers, qemu-user and the arm64 libraries the game and its
# tests link. No libsdl2-mixer-dev:arm64: its chain (fluidsynth, JACK)
# clashes with the build machine's packages; the build takes the build
# machine's header and the tests load the arm64 library.
bourselo_deps_arm64() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64 || return 1
    $sudo apt-get update -qq || return 1
  fi
  local lib pkgs="crossbuild-essential-arm64 qemu-user-static"
  for lib in libsdl2-dev libsdl2-mixer-2.0-0 libx11-dev libsystemd-dev libcairo2-dev \
    libfontconfig-dev libfreetype-dev libgtest-dev libbenchmark-dev; do
    pkgs="$pkgs $lib:arm64"
  done
  bourselo_install $pkgs
}

bourselo_install() {
  local missing="" p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
      || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || return 1
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing || return 1
}
