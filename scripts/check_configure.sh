#!/usr/bin/env bash
# Configures the project as on machines other than this one, where only CMake
# runs (no compile): ICU in a Homebrew-style prefix reached through ICU_ROOT
# with no pkg-config at all, and a machine with neither PCRE2 nor ICU, whose
# error must name the packages to install.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/check-configure"
rm -rf "$work"
mkdir -p "$work/icu4c/lib"

fail() { echo "check_configure.sh: $*" >&2; exit 1; }
configure() {  # build dir, cmake arguments...
  local dir="$1"; shift
  cmake -S "$root" -B "$work/$dir" -G Ninja -DVYR_BUILD_PYTHON=OFF -DPKG_CONFIG_EXECUTABLE=/nonexistent "$@" \
    >"$work/$dir.log" 2>&1
}

# A keg-only ICU: headers and libraries under one prefix of its own.
icu_lib=$(pkg-config --variable=libdir icu-uc)
mkdir -p "$work/icu4c/include"
cp -r "$(pkg-config --variable=includedir icu-uc)/unicode" "$work/icu4c/include/"
for lib in uc data; do
  ln -s "$(readlink -f "$icu_lib/libicu$lib.so")" "$work/icu4c/lib/libicu$lib.so"
done
ICU_ROOT="$work/icu4c" configure icu-root || { cat "$work/icu-root.log" >&2; fail "ICU_ROOT: configure failed"; }
grep -q "ICU .* through FindICU: $work/icu4c/lib/libicuuc.so" "$work/icu-root.log" \
  || { cat "$work/icu-root.log" >&2; fail "ICU_ROOT: ICU not taken from $work/icu4c"; }

# Nothing to be found: every search is rerooted into an empty directory.
nothing=(-DCMAKE_FIND_ROOT_PATH="$work/empty" -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
         -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY)
! configure missing-pcre2 "${nothing[@]}" || fail "configured without PCRE2"
! configure missing-icu "${nothing[@]}" -DVYR_PCRE2_SHARED="$(pkg-config --variable=libdir libpcre2-8)/libpcre2-8.so" \
  -DVYR_PCRE2_INCLUDE_DIR="$(pkg-config --variable=includedir libpcre2-8)" || fail "configured without ICU"
for dep in pcre2 icu; do
  log="$work/missing-$dep.log"
  for distribution in Debian/Ubuntu: Fedora: Homebrew:; do
    tr -s ' \n' ' ' <"$log" | grep -q "not found: install.*$distribution" \
      || { cat "$log" >&2; fail "the error for a missing $dep names no package for $distribution"; }
  done
done
echo "check_configure.sh: ICU through ICU_ROOT without pkg-config, and missing PCRE2 and ICU named: ok"
