#!/usr/bin/env bash
# Checks what an installation brings: validates the desktop entry and the
# metainfo, installs the build in BUILD (default: build) into a temporary
# prefix, runs the installed command line on a sample picture, and builds the
# Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

desktop-file-validate data/varnel.desktop
appstreamcli validate --no-net data/org.brasko.Varnel.metainfo.xml

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/varnel bin/varnel-gui share/applications/varnel.desktop share/icons/hicolor/scalable/apps/varnel.svg \
         share/icons/hicolor/48x48/apps/varnel.png share/metainfo/org.brasko.Varnel.metainfo.xml \
         share/man/man1/varnel.1.gz share/doc/varnel/README.md; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

# The installed program, without a display, on a sample.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$prefix" XDG_CONFIG_HOME="$prefix/config" "$@"; }
[ "$(run "$prefix/bin/varnel" --version)" = "varnel 3.50" ] || { echo "wrong --version" >&2; exit 1; }
cp samples/exif-gps.jpg "$prefix/"
run "$prefix/bin/varnel" -csv "$prefix/exif-gps.jpg"
grep -q '^"' "$prefix/exif-gps.txt" && grep -q '"WGS-84"' "$prefix/exif-gps.txt" ||
  { echo "the installed varnel -csv wrote no rows" >&2; exit 1; }
if command -v man >/dev/null; then
  [ -z "$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/varnel.1.gz" 2>&1 >/dev/null)" ] ||
    { echo "the manual page has warnings" >&2; exit 1; }
fi

# The Debian package and what it depends on.
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/varnel_*.deb | head -1)
depends=$(dpkg-deb -f "$package" Depends)
for d in libqt6widgets6 libjpeg62-turbo libcurl4 fonts-ipafont-gothic; do
  [[ "$depends" == *"$d"* ]] || { echo "the package does not depend on $d: $depends" >&2; exit 1; }
done
echo "installation checked: $package"
