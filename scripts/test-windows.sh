#!/usr/bin/env bash
# Cross-builds the core, the command line and their tests for 64-bit Windows
# with mingw-w64 and runs the tests under wine. The window program needs Qt
# for Windows and is not built here.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${CARTSHELF_JOBS:-$(nproc)}

# Headers that exist only on POSIX systems belong in the platform files alone
# (core/platform/platform_fs_*_posix.cpp, the header they share,
# core/platform/platform_fs_posix_internal.h, and the tests' own *_posix.cpp): anywhere
# else they would keep the program or its tests from building on Windows. Left
# out are what runs on Linux alone: the benchmarks (one measures against the
# bare POSIX calls) and the tests of the Linux launcher as a process.
posix_headers='unistd|dirent|fcntl|grp|pwd|utime|termios|poll|pthread|spawn|dlfcn|sys/[a-z_]+'
if offenders=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' ':!bench/' ':!tests/launcher/' ':!*_posix.cpp' \
                 ':!core/platform/platform_fs_posix_internal.h' |
               xargs grep -n -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($posix_headers)\.h>"); then
  echo "POSIX-only headers outside the platform layer:" >&2
  echo "$offenders" >&2
  exit 1
fi

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64

wine=""
for candidate in "$(command -v wine64 || true)" /usr/lib/wine/wine64 "$(command -v wine || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then wine=$candidate; break; fi
done
if [ -z "$wine" ]; then
  echo "wine64 not found after installing it" >&2
  exit 1
fi

build=$root/build-windows
mkdir -p "$build"
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" CARTSHELF_WINE=$wine
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# GoogleTest from the sources Debian ships with libgtest-dev, built once per build folder.
gtest_prefix=$build/googletest
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -Dgtest_disable_pthreads=OFF \
        -DCMAKE_CXX_FLAGS="-w" > "$build/googletest-configure.log"
  cmake --build "$build/googletest-build" -j "$jobs"
  cmake --install "$build/googletest-build" > /dev/null
fi

# The prefix is made before the tests run so that its first start does not count against a test's time.
"$wine" wineboot --init > /dev/null 2>&1 || true

# A small volume of its own as drive S:, for the tests that need a second
# volume or a full disk (a tmpfs, so only as root; the tests skip without it).
volume=$build/scratch-volume
unset CARTSHELF_TEST_VOLUME
mkdir -p "$volume"
if [ "$(id -u)" -eq 0 ] && { mountpoint -q "$volume" || mount -t tmpfs -o size=16m tmpfs "$volume"; }; then
  trap '"$(dirname "$wine")/wineserver" -k 2>/dev/null || true; rm -f "$WINEPREFIX/dosdevices/s:"; umount -l "$volume" 2>/dev/null || true' EXIT
  ln -sfn "$volume" "$WINEPREFIX/dosdevices/s:"
  export CARTSHELF_TEST_VOLUME='s:\'
else
  echo "no tmpfs could be mounted (root needed): the tests that need a volume of their own are skipped" >&2
fi

cmake -S . -B "$build/cartshelf" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCARTSHELF_GUI=OFF -DCARTSHELF_TESTS=ON -DCARTSHELF_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$gtest_prefix" \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$build/cartshelf" -j "$jobs"
start=$SECONDS
(cd "$build/cartshelf" && ctest --output-on-failure -j "$jobs")
echo "Windows tests under wine: $((SECONDS - start)) s"

# How many tests ran and why the others were skipped, from the suites' own
# output. With the scratch drive nine in ten should run: a new test of a
# POSIX property wants its Windows form too.
awk -v with_volume="${CARTSHELF_TEST_VOLUME:+1}" '/^\[==========\] [0-9]+ tests? from .* ran/ { total += $2 }
     /^\[  SKIPPED \] [0-9]+ tests?[.,]/ { skipped += $4 }
     skip_next { reasons[$0]++; skip_next = 0 }
     / Skipped$/ { skip_next = 1 }
     END {
       printf "%d of %d tests ran, %d skipped:\n", total - skipped, total, skipped
       for (r in reasons) printf "  %dx %s\n", reasons[r], r | "sort -rn"
       close("sort -rn")
       if (with_volume && (total - skipped) * 10 < total * 9) {
         print "warning: fewer than 90 % of the tests ran under wine" > "/dev/stderr"
       }
     }' "$build/cartshelf/Testing/Temporary/LastTest.log"
