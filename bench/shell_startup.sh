#!/usr/bin/env bash
# Start-up to the first painted sign-in page and idle memory after sign-in, against a
# minimal widgets window with one line edit (a program of its own, bench/minimal_window),
# for a first run (empty preferences) and for a returning user (preferences of an earlier
# run, signed out). Run by hand after scripts/build:
#   bench/shell_startup.sh [runs]
# TALLYVANE_STARTUP_PROBE points at another build of the probe (to compare two builds).
# TALLYVANE_STARTUP_INSTRUCTIONS=1 also counts the instructions to the first paint under
# callgrind (one run per kind): unlike wall times, they hold steady on a loaded machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALLYVANE_BUILD_DIR:-$root/build}"
runs="${1:-5}"
probe="${TALLYVANE_STARTUP_PROBE:-$build/bench/bench_shell_startup}"
minimal="${TALLYVANE_STARTUP_MINIMAL:-$build/bench/minimal_window}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
work="$(mktemp -d)"
trap 'kill "${server_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
password="Bench-$(date +%s)-Pw1!"
"$build/tools/standin_server/standin_server" --database "$work/demo.sqlite" --port 0 \
    --demo-password "$password" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q 'http://127.0.0.1:' "$work/server.log" && break; sleep 0.1; done
server="$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.log" | head -1)"

fresh_home() {
    rm -rf "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"; mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
}
# Both programs' files leave the page cache first, so that the runs below find them as their
# own page faults brought them in: a file just written by the linker sits in the cache in
# other pieces, and the kernel then maps more of it around each fault (about 0.8 MB of
# resident code more, on one side only).
for file in "$probe" "$minimal"; do sync "$file"; dd if="$file" iflag=nocache count=0 status=none; done
# The preferences a returning user starts with: one earlier start that stayed signed out.
fresh_home
"$probe" --server "$server" --stay-signed-out >/dev/null
rm -rf "$work/returning-config"; cp -a "$XDG_CONFIG_HOME" "$work/returning-config"

measure() { # <first|returning> <program> <arguments>; prints "<ms to first paint> <rss KiB>"
    local start out
    fresh_home
    if [ "$1" = returning ]; then rm -rf "$XDG_CONFIG_HOME"; cp -a "$work/returning-config" "$XDG_CONFIG_HOME"; fi
    shift
    start=$(date +%s%3N)
    out="$("$@")"
    echo "$(( $(sed -n 's/^paint //p' <<<"$out") - start )) $(sed -n 's/^rss //p' <<<"$out")"
}
instructions() { # <first|returning> <program> <arguments>; instructions up to the first paint
    fresh_home
    if [ "$1" = returning ]; then rm -rf "$XDG_CONFIG_HOME"; cp -a "$work/returning-config" "$XDG_CONFIG_HOME"; fi
    shift
    # The probe's first printf reports the paint; the profile part dumped before it ends there.
    valgrind --tool=callgrind --dump-before=printf --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>&1
    sed -n 's/^summary: //p' "$work/cg.out.1"
    rm -f "$work"/cg.out*
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Runs alternate between the kinds so that a change of the machine's load hits all alike.
kinds="minimal first returning"
for kind in $kinds; do : >"$work/$kind"; done
for _ in $(seq "$runs"); do
    for kind in $kinds; do
        if [ "$kind" = minimal ]; then measure first "$minimal"; else
            measure "$kind" "$probe" --server "$server" --user admin --password "$password"; fi >>"$work/$kind"
    done
done
base_ms="$(cut -d' ' -f1 "$work/minimal" | median)"
base_kib="$(cut -d' ' -f2 "$work/minimal" | median)"
for kind in $kinds; do
    ms="$(cut -d' ' -f1 "$work/$kind" | median)"
    kib="$(cut -d' ' -f2 "$work/$kind" | median)"
    printf '%-10s start-up %4s ms (%sx)   idle memory %6s KiB (%sx)   (median of %s)\n' "$kind" "$ms" \
        "$(awk -v a="$ms" -v b="$base_ms" 'BEGIN {printf "%.2f", a / b}')" "$kib" \
        "$(awk -v a="$kib" -v b="$base_kib" 'BEGIN {printf "%.2f", a / b}')" "$runs"
done

if [ "${TALLYVANE_STARTUP_INSTRUCTIONS:-0}" = 1 ]; then
    base_ir=""
    for kind in $kinds; do
        if [ "$kind" = minimal ]; then ir="$(instructions first "$minimal")"; base_ir="$ir"; else
            ir="$(instructions "$kind" "$probe" --server "$server" --stay-signed-out)"; fi
        printf '%-10s instructions to the first paint %11s (%sx)\n' "$kind" "$ir" \
            "$(awk -v a="$ir" -v b="$base_ir" 'BEGIN {printf "%.2f", a / b}')"
    done
fi
