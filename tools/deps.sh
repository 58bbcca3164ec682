# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
# $1: "run" for what building and playing need, "test" for that and the tests,
# "package" for making the Debian packages (tools/package.sh) and
# "package-test" for installing them in a fresh root (tools/package_test.sh).
bourselo_deps() {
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
  local missing="" p
  for p in $pkgs; do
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
