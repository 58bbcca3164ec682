#!/usr/bin/env bash
# Builds the Debian packages build-deb/bourselo_<version>_<arch>.deb from a
# staged `cmake --install`: the game, the replayer, the art and the sounds,
# the desktop entry and the icon, the kiosk unit and its user. The version
# is the project's, from CMakeLists.txt. Lintian checks each package; any
# error fails the build.
# Usage: tools/package.sh [amd64|arm64|all]   (all when none is given)
# amd64 builds in build-deb/build-amd64; arm64 packages the cross build of
# tools/arm64.sh --build-only (build-arm64/).
set -euo pipefail
# A failing step inside a function or a $(...) stops the build too.
shopt -s inherit_errexit
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out=$top/build-deb
here=packaging/deb

say() { echo "tools/package.sh: $*" >&2; }

case "${1:-all}" in
  amd64 | arm64) arches=$1 ;;
  all) arches="amd64 arm64" ;;
  *)
    say "usage: tools/package.sh [amd64|arm64|all]"
    exit 2
    ;;
esac

version=$(sed -n 's/^project(bourselo VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { say "no project version in CMakeLists.txt"; exit 1; }

. tools/deps.sh
bourselo_deps package

# build_amd64 / build_arm64: the build folder, built, on stdout.
build_amd64() {
  local build=$out/build-amd64
  bourselo_deps run >&2
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAGE=/usr/bin/cage >&2
  cmake --build "$build" -j6 --target bourselo bourselo_replay art sound >&2
  echo "$build"
}
build_arm64() {
  [ -x tools/arm64.sh ] || { say "tools/arm64.sh is missing: there is no arm64 cross build to package"; return 1; }
  tools/arm64.sh --build-only >&2
  echo "$top/build-arm64"
}

# The machine each package's programs must be built for, as readelf names it.
elf_machine() {
  case "$1" in
    amd64) echo "Advanced Micro Devices X86-64" ;;
    arm64) echo "AArch64" ;;
  esac
}

package() {
  local arch=$1 build work stage strip
  build=$("build_$arch")
  # Laid out as dpkg-shlibdeps expects a package's tree (DEBIAN/ included).
  work=$out/pkg-$arch
  stage=$work/debian/bourselo
  rm -rf "$work"
  mkdir -p "$stage"
  printf 'Source: bourselo\n\nPackage: bourselo\nArchitecture: any\n' >"$work/debian/control"
  DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
  local bin=$stage/usr/bin/bourselo_replay game=$stage/usr/libexec/bourselo/bourselo
  for program in "$bin" "$game"; do
    readelf -h "$program" | grep -q "Machine: *$(elf_machine "$arch")\$" \
      || { say "$program is not built for $arch"; return 1; }
  done
  strip=strip
  [ "$arch" = arm64 ] && strip=aarch64-linux-gnu-strip
  "$strip" --strip-unneeded --remove-section=.comment --remove-section=.note "$bin" "$game"

  # Debian's places: the unit beside the system's own, the user's entry for
  # systemd-sysusers, the licence as the copyright file.
  # Whatever else the install puts beside the unit stops the build here.
  mkdir -p "$stage/lib/systemd/system"
  mv "$stage"/usr/share/bourselo/systemd/*.service "$stage/lib/systemd/system/"
  rmdir "$stage/usr/share/bourselo/systemd" || { say "unknown files beside the kiosk unit"; return 1; }
  install -D -m 644 "$here/bourselo.sysusers" "$stage/usr/lib/sysusers.d/bourselo.conf"
  local doc=$stage/usr/share/doc/bourselo
  {
    printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
    printf 'Upstream-Name: bourselo\n\nFiles: *\n'
    printf 'Copyright: %s\n' "$(sed -n 's/^Copyright (c) //p' LICENSE)"
    printf 'License: Expat\n'
    sed -n '/^Permission/,$p' LICENSE | sed 's/^$/./; s/^/ /'
  } >"$doc/copyright"
  rm "$doc/LICENSE"
  gzip -9n "$stage"/usr/share/man/man6/*.6
  # One entry for this version, dated by the commit it is built from.
  {
    printf 'bourselo (%s) bookworm; urgency=medium\n\n' "$version"
    printf '  * Version %s of the game, with its kiosk unit.\n\n' "$version"
    printf ' -- %s  %s\n' "$(sed -n 's/^Maintainer: //p' "$here/control.in")" \
      "$(date -R -d "@$(git log -1 --format=%ct)")"
  } | gzip -9n >"$doc/changelog.gz"
  find "$stage" -type d -exec chmod 755 {} +
  find "$stage" -type f ! -perm -u+x -exec chmod 644 {} +

  # The libraries the programs link, as the packages that hold them for
  # this architecture; SDL_mixer is loaded at run time and named by hand.
  local shlibs
  mkdir -p "$stage/DEBIAN"
  shlibs=$(cd "$work" && DEB_HOST_ARCH=$arch dpkg-shlibdeps -O "${bin#"$work"/}" "${game#"$work"/}" \
    | sed -n 's/^shlibs:Depends=//p')
  [ -n "$shlibs" ] || { say "dpkg-shlibdeps found no libraries for $arch"; return 1; }

  sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" \
    -e "s/@SIZE@/$(du -sk "$stage" | cut -f1)/" -e "s/@SHLIBS@/$shlibs/" \
    "$here/control.in" >"$stage/DEBIAN/control"
  install -m 755 "$here/postinst" "$here/prerm" "$here/postrm" "$stage/DEBIAN/"
  (cd "$stage" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z \
    | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
  chmod 644 "$stage/DEBIAN/md5sums"

  local deb=$out/bourselo_${version}_$arch.deb
  dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
  lintian --fail-on error "$deb" >&2 \
    || { say "lintian finds errors in $deb"; return 1; }
  echo "$deb"
}

mkdir -p "$out"
for arch in $arches; do
  package "$arch"
done
