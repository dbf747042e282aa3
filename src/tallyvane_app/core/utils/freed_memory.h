#pragma once

#include <functional>

// The allocator keeps what a large list freed for later use, resident, in the arena of
// whichever thread built it; once such a list is gone the pages go back to the system.
class FreedMemory
{
public:
    // Hands the whole free pages of every arena back. It walks the free lists of a large
    // heap for a few milliseconds, so it belongs on a worker thread.
    static void giveBack();

    // Runs `drop`, which frees a large leftover, on the pool once the UI thread has shown
    // what came with it: freeing hundreds of thousands of rows while the first page is
    // built takes the core from that build, on a busy machine, and its paint comes later.
    // Called off the UI thread, or without an application, the drop starts at once.
    static void dropAfterFrame(std::function<void()> drop);
};
