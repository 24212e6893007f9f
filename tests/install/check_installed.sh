#!/usr/bin/env bash
# Installs the build as a user would and checks what arrives:
#   check_installed.sh prefix  BUILD_DIR VERSION [CONFIG]   cmake --install into a scratch prefix
#   check_installed.sh package BUILD_DIR VERSION [CONFIG]   cpack -G DEB, unpacked into a scratch root
# CONFIG is the build type; only a release build (Release, RelWithDebInfo,
# MinSizeRel) is hardened, so only there lintian's hardening tags fail the check.
# Then: every installed file is there, the validators accept the desktop entry
# and the metainfo, the manual covers every verb, and the installed command
# prints its version and lists a fixture directory as the built one does.
set -euo pipefail
mode=$1 build=$(cd "$2" && pwd) version=$3 config=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/cartshelf-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
  prefix)
    root=$scratch/prefix
    cmake --install "$build" --prefix "$root" >/dev/null
    ;;
  package)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
      { cat "$scratch/cpack.log" >&2; fail "cpack"; }
    debs=("$scratch"/out/cartshelf64_"$version"_*.deb)
    deb=${debs[0]}
    [ -f "$deb" ] || fail "no package made"
    [ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "the package's section is not utils"
    recommends=$(dpkg-deb -f "$deb" Recommends)
    for package in fonts-droid-fallback mupen64plus-data; do
      grep -qw -- "$package" <<<"$recommends" || fail "the package does not recommend $package: $recommends"
    done
    # lintian, Debian's package checker, finds no error and no warning, and in
    # a release build none of its (informational) hardening tags.
    command -v lintian >/dev/null || fail "lintian missing (scripts/install-deps.sh installs it)"
    lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 ||
      { cat "$scratch/lintian.log" >&2; fail "lintian complains about the package"; }
    complaints='^[EW]: '
    case $config in Release | RelWithDebInfo | MinSizeRel) complaints+='|hardening-' ;; esac
    grep -E "$complaints" "$scratch/lintian.log" >&2 && fail "lintian complains about the package"
    depends=$(dpkg-deb -f "$deb" Depends)
    # The library dependencies were found (dpkg-shlibdeps), the plugins named.
    names=$(sed 's/, /\n/g' <<<"$depends" | cut -d' ' -f1)
    for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6 qt6-qpa-plugins; do
      grep -qxF "$lib" <<<"$names" || fail "the package does not depend on $lib: $depends"
    done
    # The dependencies can be met on this system (apt resolves them without installing).
    if command -v apt-get >/dev/null && [ "$(id -u)" -eq 0 ]; then
      apt-get install --simulate -qq "$deb" >/dev/null || fail "apt-get cannot install $deb"
    fi
    dpkg-deb -x "$deb" "$scratch/root"
    root=$scratch/root/usr
    ;;
  *) fail "unknown mode $mode" ;;
esac

share=$root/share
expected=(
  share/doc/cartshelf64/copyright
  share/doc/cartshelf64/changelog.gz
  bin/cartshelf64
  libexec/cartshelf64/cartshelf64-window
  share/applications/cartshelf64.desktop
  share/metainfo/org.example.cartshelf64.metainfo.xml
  share/man/man1/cartshelf64.1.gz
  share/icons/hicolor/scalable/apps/cartshelf64.svg
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/cartshelf64.png"); done
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "$file not installed"
done
# The licence: the machine-readable copyright file names it, and the changelog
# names this version.
head -n1 "$share/doc/cartshelf64/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$share/doc/cartshelf64/copyright" || fail "the copyright file names no GPL-3+"
gzip -dc "$share/doc/cartshelf64/changelog.gz" | head -n1 | grep -qF "cartshelf64 ($version) " ||
  fail "the changelog does not begin with version $version"
[ -x "$root/bin/cartshelf64" ] && [ -x "$root/libexec/cartshelf64/cartshelf64-window" ] || fail "programs not executable"
for size in "${sizes[@]}"; do
  file "$share/icons/hicolor/${size}x${size}/apps/cartshelf64.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a $size by $size PNG"
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (scripts/install-deps.sh installs it)"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (scripts/install-deps.sh installs it)"
desktop-file-validate "$share/applications/cartshelf64.desktop" | { grep -v ': hint: ' || true; } | grep . &&
  fail "desktop-file-validate complains"
# One main category: a menu shows the entry once.
grep -qx 'Categories=Utility;' "$share/applications/cartshelf64.desktop" || fail "desktop entry categories"
appstreamcli validate --no-net "$share/metainfo/org.example.cartshelf64.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate refuses the metainfo"
grep -q "<release version=\"$version\"" "$share/metainfo/org.example.cartshelf64.metainfo.xml" ||
  fail "the metainfo does not name version $version"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$share/metainfo/org.example.cartshelf64.metainfo.xml" ||
  fail "the metainfo does not name the licence"

# The manual: renders without warnings, names this version, every verb of the
# usage, every option, the exit codes, the settings file and the side files.
manual=$scratch/manual.txt
warnings=$(MANWIDTH=100 man --warnings -l "$share/man/man1/cartshelf64.1.gz" 2>&1 >"$manual") || fail "man fails"
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
grep -q "Cartshelf 64 $version" "$manual" || fail "the manual does not name version $version"
usage=$("$root/bin/cartshelf64" --help)
verbs=$(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$usage" | sort -u)
[ -n "$verbs" ] || fail "no verbs in the usage"
for verb in $verbs; do
  grep -qE "^       $verb( |$)" "$manual" || fail "the manual has no entry for the verb $verb"
done
options=$(grep -oE -- '--[a-z0-9][a-z0-9-]*' <<<"$usage" | sort -u)
[ -n "$options" ] || fail "no options in the usage"
for option in $options; do
  grep -qE -- "(^| )$option( |$)" "$manual" || fail "the manual does not explain the option $option"
done
for text in --demo "config --where" "EXIT STATUS" FILES cshelf.ini XDG_CONFIG_HOME .zcc .txl boxart screens backup; do
  grep -qF -- "$text" "$manual" || fail "the manual does not mention $text"
done

# The installed command: its version, and a list of a fixture directory that
# matches the built command's, made without any settings of the user's.
out=$("$root/bin/cartshelf64" --version)
[ "$out" = "Cartshelf 64 $version" ] || fail "--version printed \"$out\""
roms=$scratch/roms
mkdir -p "$roms" "$scratch/ram"
cp "$here/../data/public-domain-roms/CPUADD.N64" "$roms/CPU add.rom"
cp "$here/../data/public-domain-roms/AlphaCompare.N64" "$roms/Alpha.v64"
printf 'x' >"$scratch/ram/Alpha.eep"
listing() { (cd "$scratch" && XDG_CONFIG_HOME=$scratch/config "$1" --ramdir "$scratch/ram" --zipdir "$scratch/zip" list "$roms"); }
installed=$(listing "$root/bin/cartshelf64")
built=$(listing "$build/app/cartshelf64")
[ "$(wc -l <<<"$installed")" -eq 2 ] || fail "list printed: $installed"
grep -q "Error !" <<<"$installed" && fail "list printed an error record: $installed"
[ "$installed" = "$built" ] || fail "the installed list differs from the built one: $installed"
# The window program finds every library it links, and the installed command
# starts it: on a demo collection it is still showing its window when stopped
# after a few seconds (a failed start ends it at once).
LD_TRACE_LOADED_OBJECTS=1 "$root/libexec/cartshelf64/cartshelf64-window" | grep -q "not found" &&
  fail "the window program misses a library"
code=0
(cd "$scratch" && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$scratch/config \
  timeout -k 5 3 "$root/bin/cartshelf64" --demo "$scratch/demo" >"$scratch/window.out" 2>&1) || code=$?
[ "$code" -eq 124 ] || { cat "$scratch/window.out" >&2; fail "the installed window program ended with $code"; }
[ -f "$scratch/demo/cshelf.ini" ] || fail "no demo collection made"
echo "installed ($mode) and checked: ${#expected[@]} files"
