#pragma once

#include <functional>

class FreedMemory
{
public:
    // Runs `drop`, which frees a large leftover, on the pool once the UI thread has shown
    // what came with it: freeing hundreds of thousands of rows while the first page is
    // built takes the core from that build, on a busy machine, and its paint comes later.
    // Called off the UI thread, or without an application, the drop starts at once.
    static void dropAfterFrame(std::function<void()> drop);
};
