// A month of unsent work as a user meets it: each pair measures what the user waits for beside
// the same requests or file made bare, in one run against the stand-in on loopback.
#include "qt_benchmark_main.h"

#include <benchmark/benchmark.h>

namespace {

// --- Sending a large batch ---

// --- Opening, ticking and the totals of a large list ---

// --- The stand-in's pages ---

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, "Europe/Berlin");
}
