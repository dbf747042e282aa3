#!/usr/bin/env bash
# Start-up to the first painted sign-in page and idle memory after sign-in, against a
# minimal widgets window with one line edit. Run by hand after scripts/build:
#   bench/shell_startup.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALLYVANE_BUILD_DIR:-$root/build}"
runs="${1:-5}"
probe="$build/bench/bench_shell_startup"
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

measure() { # prints "<ms to first paint> <rss KiB>"
    local start out
    # Every run starts signed out, as a first run does.
    rm -rf "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"; mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    start=$(date +%s%3N)
    out="$("$probe" "$@")"
    echo "$(( $(sed -n 's/^paint //p' <<<"$out") - start )) $(sed -n 's/^rss //p' <<<"$out")"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for kind in minimal tallyvane; do
    : >"$work/$kind"
    for _ in $(seq "$runs"); do
        if [ "$kind" = minimal ]; then measure --minimal; else
            measure --server "$server" --user admin --password "$password"; fi >>"$work/$kind"
    done
    printf '%-10s start-up %4s ms   idle memory %6s KiB   (median of %s)\n' "$kind" \
        "$(cut -d' ' -f1 "$work/$kind" | median)" "$(cut -d' ' -f2 "$work/$kind" | median)" "$runs"
done
