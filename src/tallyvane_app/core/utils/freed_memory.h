#pragma once

// The allocator keeps what a large list freed for later use, resident, in the arena of
// whichever thread built it; once such a list is gone the pages go back to the system.
class FreedMemory
{
public:
    // Hands the whole free pages of every arena back. It walks the free lists of a large
    // heap for a few milliseconds, so it belongs on a worker thread.
    static void giveBack();
};
