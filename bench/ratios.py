#!/usr/bin/env python3
"""Runs one bench binary pinned to one core with interleaved repetitions and prints the
median wall and CPU time of each benchmark, the cost per row (the first number of its
name), and the wall and CPU ratio of each pair asked for, with the load before and after.
Both figures of a pair come from the same run, so a change of load hits them alike.

  bench/ratios.py build/bench/bench_temp_times \
      --pair BM_WriteUploadDat/100000=BM_BareSaveFile/100000 [--pair A=B ...] \
      [--filter REGEX] [--repetitions 10] [--core 7 | --core 6,7] [--every]

With --every, each counter's value in every repetition follows its median, in the order
the repetitions ran: a rare long value shows beside how often it came.

Without --filter the benchmarks of the pairs run. A name of a pair is a benchmark's
name as Google Benchmark prints it, without the repetition suffixes.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def per_row(name):
    # The first argument: "BM_X/5000" or "BM_X/rows:5000/warm:0".
    match = re.search(r"/(?:[a-z_]+:)?(\d+)", name)
    return int(match.group(1)) if match else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--pair", action="append", default=[], help="NUMERATOR=DENOMINATOR")
    parser.add_argument("--filter")
    parser.add_argument("--repetitions", type=int, default=10)
    parser.add_argument("--core", default=str(os.cpu_count() - 1),
                        help="the core (or taskset list of cores, \"6,7\") the bench and what it starts run on")
    parser.add_argument("--extra", action="append", default=[], help="another Google Benchmark argument")
    parser.add_argument("--every", action="store_true", help="list each counter's value in every repetition")
    args = parser.parse_args()

    pairs = [p.split("=", 1) for p in args.pair]
    names = sorted({n for pair in pairs for n in pair})
    pattern = args.filter or "^(" + "|".join(re.escape(n) for n in names) + ")$"
    command = ["taskset", "-c", args.core, args.binary, "--benchmark_filter=" + pattern,
               "--benchmark_repetitions=%d" % args.repetitions, "--benchmark_enable_random_interleaving=true",
               "--benchmark_format=json"] + args.extra
    before = load()
    out = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout
    after = load()

    runs = {}
    counters = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        scale = UNITS[b.get("time_unit", "ns")]
        name = b["run_name"]
        runs.setdefault(name, []).append((b["real_time"] * scale, b["cpu_time"] * scale))
        for key, value in b.items():
            if key.endswith(("_ms", "_per_row", "_per_record", "_row", "_bytes", "_faults")) and isinstance(value, (int, float)):
                counters.setdefault(name, {}).setdefault(key, []).append(value)

    print("load before %s, after %s; core %s; %d interleaved repetitions, medians"
          % (before, after, args.core, args.repetitions))
    medians = {}
    for name, values in runs.items():
        wall = statistics.median(v[0] for v in values)
        cpu = statistics.median(v[1] for v in values)
        medians[name] = (wall, cpu)
        rows = per_row(name)
        line = "%-58s wall %10.3f ms  cpu %10.3f ms" % (name, wall / 1e6, cpu / 1e6)
        if rows:
            line += "  cpu/row %8.1f ns" % (cpu / rows)
        for key, values in sorted(counters.get(name, {}).items()):
            line += "  %s %.1f (max %.1f)" % (key, statistics.median(values), max(values))
        print(line)
        if args.every:
            for key, values in sorted(counters.get(name, {}).items()):
                print("    %s: %s" % (key, " ".join("%.1f" % v for v in values)))
    for numerator, denominator in pairs:
        if numerator not in medians or denominator not in medians:
            print("%s / %s: not measured" % (numerator, denominator), file=sys.stderr)
            continue
        (nw, nc), (dw, dc) = medians[numerator], medians[denominator]
        print("%s / %s: cpu %.2fx  wall %.2fx" % (numerator, denominator, nc / dc, nw / dw))


if __name__ == "__main__":
    main()
