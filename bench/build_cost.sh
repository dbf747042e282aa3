#!/usr/bin/env bash
# What building everything costs from nothing: a cold scripts/build with ccache off into a
# fresh folder (CPU time, wall time, peak memory), the time of each kind of step from
# .ninja_log, the rebuild after touching one toolkit and one feature source, and the size of
# the folder. Run by hand:
#   bench/build_cost.sh [build-dir]            (default build-cost/, removed first)
# TALLYVANE_JOBS caps the jobs (default: every core). CPU time (user + sys) holds steady on a
# loaded machine; wall time does not, so the load is printed beside it.
# TALLYVANE_COST_WARM=1 then checks the shared-cache road: two more clean builds with ccache
# on, in a private cache, the second from a copy of the tree at another path (as CI's fresh
# clone is), and the second one's hit rate and time.
# TALLYVANE_COST_TOOLKIT_FILE / TALLYVANE_COST_FEATURE_FILE choose the touched files.
#   bench/build_cost.sh --breakdown DIR       only the step kinds of DIR's last build
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = --breakdown ]; then
    build="$(realpath -m "$2")"
else
    build="$(realpath -m "${1:-$root/build-cost}")"
fi
jobs="${TALLYVANE_JOBS:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One timed run of a command: "user sys wall peak-KiB".
timed() {
    /usr/bin/time -f '%U %S %e %M' -o "$work/time" "$@" >"$work/out" 2>&1 || {
        tail -40 "$work/out" >&2
        exit 1
    }
    cat "$work/time"
}
report() { # label "user sys wall peak"
    read -r u s e m <<<"$2"
    awk -v l="$1" -v u="$u" -v s="$s" -v e="$e" -v m="$m" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
        printf "%-28s CPU %7.1f min (user %.1f + sys %.1f)  wall %7.1f s  peak job %5.0f MiB  load %s\n",
            l, (u + s) / 60, u / 60, s / 60, e, m / 1024, load }'
}
# Sum of step durations by kind, from the log of the last build in $1.
breakdown() {
    awk '
    NR > 1 {
        key = $1 " " $2 " " $5
        if (seen[key]++) next # an edge with several outputs logs one line per output
        out = $4; d = ($2 - $1) / 1000; kind = "other"
        if (out ~ /_autogen\/timestamp$|_autogen\/mocs_compilation\.cpp$|autogen\/include/) kind = "moc (AutoGen or direct)"
        else if (out ~ /mocs_compilation\.cpp\.o$/) kind = "compile of moc output"
        else if (out ~ /\.(gch|pch)$/) kind = "precompiled header"
        else if (out ~ /qrc_[^\/]*\.cpp$|\.rcc/) kind = "rcc"
        else if (out ~ /qrc_[^\/]*\.cpp\.o$/) kind = "compile of rcc output"
        else if (out ~ /tests\/CMakeFiles\/.*\.o$|bench\/CMakeFiles\/.*\.o$/) kind = "compile: tests, bench"
        else if (out ~ /\.o$/) kind = "compile: libraries, tools"
        else if (out ~ /\.a$/) kind = "archive"
        else if (out ~ /\.so(\.[0-9.]+)?$/) kind = "link: shared library"
        else if (out ~ /(^|\/)(tst|bench)_[^\/.]*$/) kind = "link: test, bench"
        else if (out ~ /(^|\/)[^\/.]+$/) kind = "link: program, tools"
        t[kind] += d; n[kind]++; total += d; steps++
    }
    END {
        for (k in t) printf "  %-28s %5d steps %8.1f s  %5.1f%%\n", k, n[k], t[k], 100 * t[k] / total
        printf "  %-28s %5d steps %8.1f s\n", "all steps", steps, total
    }' "$1/.ninja_log" | sort -k1,1 -s
}
size() { du -s --block-size=1M "$1" | cut -f1; }

if [ "${1:-}" = --breakdown ]; then
    breakdown "$build"
    exit 0
fi

cd "$root"
echo "tree: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . || echo ' (with changes)')  jobs: $jobs  cores: $(nproc)"
rm -rf "$build"
r="$(CCACHE_DISABLE=1 TALLYVANE_BUILD_DIR="$build" TALLYVANE_JOBS="$jobs" timed scripts/build)"
report "cold build, ccache off" "$r"
breakdown "$build"
echo "build folder: $(size "$build") MiB"

# An edit of one file: touched and rebuilt without the cache, as a changed source would be.
toolkit="${TALLYVANE_COST_TOOLKIT_FILE:-$(find src/qo_widgets/widgets -name '*.cpp' | sort | sed -n 1p)}"
feature="${TALLYVANE_COST_FEATURE_FILE:-$(find src/tallyvane_app/features -path '*/domain/use_cases/*.cpp' | sort | sed -n 1p)}"
for f in "$toolkit" "$feature"; do
    touch "$f"
    r="$(CCACHE_DISABLE=1 timed cmake --build "$build" --parallel "$jobs")"
    report "rebuild after ${f##*/}" "$r"
    echo "  steps: $(grep -c -E '^\[[0-9]+/[0-9]+\]' "$work/out" || true)"
done

if [ "${TALLYVANE_COST_WARM:-0}" = 1 ]; then
    export CCACHE_DIR="$work/ccache"
    copy="$work/elsewhere"
    mkdir -p "$copy"
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$copy"
    for pass in filling reusing; do
        rm -rf "$build"
        ccache -z >/dev/null
        tree="$root" dir="$build"
        [ "$pass" = reusing ] && tree="$copy" dir="$copy/build"
        r="$(TALLYVANE_BUILD_DIR="$dir" TALLYVANE_JOBS="$jobs" timed "$tree/scripts/build")"
        report "clean build, cache $pass" "$r"
    done
    rm -rf "$build"
    ccache -s | grep -E -i 'hits|misses|uncacheable' | sed 's/^/  /'
fi
