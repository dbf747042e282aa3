#pragma once

// Hands the pages that a burst of work (a page built, a list filled, the rows' entrance)
// left free in the heap back to the system once the burst has settled. glibc keeps freed
// memory that lies between blocks still in use: the window kept what its busiest moment
// needed, about 1 MB after signing in, most of it the rows' entrance pictures. The first
// trim also unmaps the program's relocation table, which only the dynamic loader reads.
namespace TMemoryTrim {
// The heap is trimmed once, this long after the last call.
constexpr int settleMs = 250;
void afterBurst();
} // namespace TMemoryTrim
