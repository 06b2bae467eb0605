#!/usr/bin/env bash
# Compares the exports of two builds of Varnel over a folder of pictures.
#
#   scripts/compare-exports.sh [REVISION] [FOLDER]
#
# Builds the command line of REVISION (default: HEAD) and of the working
# tree, exports every file of FOLDER (default: ../shared/corpus/public) in the
# CSV and the text layout under each combination of the view options
# (abridged view, IPTC, PIM), and lists every export that differs.  Exits 0
# when all are byte-identical, 1 otherwise.
#
# The extended information is off for both builds (so that the classic rows
# are compared); EXTENDED=on compares them with it on.
#
# Set KEEP=1 to keep the exports (their folder is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

revision=${1:-HEAD}
folder=$(cd "${2:-../shared/corpus/public}" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
work=$(mktemp -d)
[ "${KEEP:-0}" = 1 ] || trap 'git -C "$top" worktree remove --force "$work/old-src" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

build() {  # source folder, build folder
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DVARNEL_GUI=OFF -DVARNEL_TESTS=OFF -DVARNEL_BENCH=OFF >/dev/null
    cmake --build "$2" -j"$jobs" --target varnel >/dev/null
}

echo "building $revision"
git worktree add --detach "$work/old-src" "$revision" >/dev/null 2>&1
build "$work/old-src" "$work/old-build"
echo "building the working tree"
build "$top" "$work/new-build"

export_all() {  # program, output folder
    local program=$1 out=$2 abridged iptc pim combo
    for abridged in off on; do
        for iptc in on off; do
            for pim in on off; do
                combo="abridged-$abridged.iptc-$iptc.pim-$pim"
                mkdir -p "$out/$combo/config/Brasko" "$out/$combo/files"
                printf '[General]\nAutoHide=%s\nShowIPTC=%s\nShowPIM=%s\nShowExtended=%s\n' \
                    "$([ $abridged = on ] && echo on)" "$iptc" "$pim" "${EXTENDED:-off}" \
                    >"$out/$combo/config/Brasko/Varnel.conf"
                for f in "$folder"/*; do
                    [ -f "$f" ] || continue
                    local name copy
                    name=$(basename "$f")
                    case "$name" in README.md | *.txt) continue ;; esac
                    copy="$out/$combo/files/$name"
                    cp "$f" "$copy"
                    for layout in csv text; do
                        XDG_CONFIG_HOME="$out/$combo/config" DISPLAY= WAYLAND_DISPLAY= \
                            "$program" "-$layout" "$copy" >/dev/null 2>&1 || true
                        local stem=${copy%.*}
                        [ -f "$stem.txt" ] && mv "$stem.txt" "$copy.$layout" || : >"$copy.$layout"
                    done
                    rm -f "$copy"
                done
            done
        done
    done
}

echo "exporting $(ls "$folder" | wc -l) files in 8 views"
export_all "$work/old-build/varnel" "$work/old"
export_all "$work/new-build/varnel" "$work/new"

if diff -r -q "$work/old" "$work/new" >"$work/differences"; then
    echo "all exports are byte-identical"
    status=0
else
    echo "exports that differ:"
    sed -e "s|$work/||g" "$work/differences"
    status=1
fi
[ "${KEEP:-0}" = 1 ] && echo "exports kept in $work"
exit $status
