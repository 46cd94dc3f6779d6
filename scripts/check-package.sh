#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it as a desktop would find it: unpacks
# it into a temporary root, validates the desktop entry, the AppStream metadata and the manual
# pages there, checks that everything that names the version names the configured one, draws an
# example with the unpacked konturin-render and runs lintian.
#
# Usage: check-package.sh [BUILD_DIR]   (default: build/test, as scripts/test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"

build="${1:-build/test}"
# Packaged folders must be 0755 whatever the caller's umask, or lintian rejects them.
umask 022
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package.sh: $*" >&2
  exit 1
}

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || fail "no configured build in '$build'"
deb="$work/konturin_${version}_$(dpkg --print-architecture).deb"

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
}
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"
echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends
dpkg-deb --contents "$deb"

depends="$(dpkg-deb --field "$deb" Depends)"
# What dpkg-shlibdeps finds, and the two run-time needs no link shows.
for needed in libqt6widgets6 libqt6gui6 libqt6printsupport6 qt6-translations-l10n libqt6svg6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
app_id=org.example.konturin
for file in usr/bin/konturin usr/bin/konturin-render \
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
  usr/share/icons/hicolor/scalable/apps/konturin.svg \
  usr/share/icons/hicolor/48x48/apps/konturin.png \
  usr/share/man/man1/konturin.1.gz usr/share/man/man1/konturin-render.1.gz \
  usr/share/doc/konturin/copyright usr/share/doc/konturin/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
# The whole tree too: the metadata must find its desktop entry and icon where they landed.
appstreamcli validate-tree --no-net "$root"

echo "== manual pages"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  echo "$(basename "$page"): no warnings"
done

echo "== the version, $version, everywhere"
# same_version WHAT FOUND: WHAT must name the configured version.
same_version() {
  [ "$2" = "$version" ] || fail "$1 names version '$2', not the configured $version"
  echo "$1: $2"
}
same_version "the package's Version field" "$(dpkg-deb --field "$deb" Version)"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
release="$(grep -m1 '<release ' "$metainfo")"
[[ "$release" =~ version=\"([^\"]*)\"\ date=\"([^\"]*)\" ]] ||
  fail "the metadata has no release with a version and a date: $release"
same_version "the metadata's latest release" "${BASH_REMATCH[1]}"
release_date="${BASH_REMATCH[2]}"
for page in konturin.1 konturin-render.1; do
  # Whole, then searched: a reader that stops early would fail zcat's write, and pipefail the run.
  text="$(zcat "$root/usr/share/man/man1/$page.gz")"
  header="$(grep -m1 '^\.TH ' <<<"$text")"
  [[ "$header" =~ ^\.TH\ [^\ ]+\ 1\ \"([^\"]*)\"\ \"Konturin\ ([^\"]*)\" ]] ||
    fail "$page has no header of the form .TH NAME 1 \"DATE\" \"Konturin VERSION\": $header"
  same_version "$page's header" "${BASH_REMATCH[2]}"
  [ "${BASH_REMATCH[1]}" = "$release_date" ] ||
    fail "$page is dated ${BASH_REMATCH[1]}, the metadata's release $release_date"
done
text="$(zcat "$root/usr/share/doc/konturin/changelog.gz")"
same_version "the changelog's latest entry" "$(sed -n '1s/^konturin (\([^)]*\)).*/\1/p' <<<"$text")"
same_version "konturin-render --version" \
  "$("$root/usr/bin/konturin-render" --version | sed -n 's/^konturin-render //p')"

echo "== the unpacked konturin-render"
"$root/usr/bin/konturin-render" "$root/usr/share/doc/konturin/examples/house.txt" "$work/house.png"
compare -metric AE "$source_dir/examples/house.png" "$work/house.png" null: 2>/dev/null ||
  fail "the unpacked konturin-render drew the house differently from examples/house.png"
echo "house.txt: the same picture as examples/house.png"

echo "== lintian"
# Errors fail the check; warnings and notes are shown, and the README explains those that stay.
status=0
report="$(lintian --fail-on error --display-info "$deb" 2>&1)" || status=$?
# CI runs as root, which lintian only advises against.
printf '%s\n' "$report" | grep -v 'running with root privileges' || true
[ "$status" -eq 0 ] || fail "lintian found errors"
echo "package checks passed"
