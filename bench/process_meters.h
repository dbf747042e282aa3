#pragma once

#include <QtGlobal>

#include <cstddef>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <sys/resource.h>
#include <time.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// What the benchmarks read of the process beyond Google Benchmark's own timers, in each
// platform's form.
namespace ProcessMeters {

#ifdef Q_OS_WIN
inline double filetimeMs(const FILETIME &kernel, const FILETIME &user)
{
    const auto ticks = [](const FILETIME &time) {
        return (quint64(time.dwHighDateTime) << 32) | quint64(time.dwLowDateTime);
    };
    // In units of 100 ns.
    return double(ticks(kernel) + ticks(user)) / 1e4;
}
#endif

// CPU time of every thread of the process.
inline double processCpuMs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return filetimeMs(kernel, user);
#else
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
#endif
}

// CPU time of the calling thread.
inline double threadCpuMs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return filetimeMs(kernel, user);
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
#endif
}

// Page faults of the process so far, minor and major.
inline long long pageFaults()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PageFaultCount;
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
#endif
}

// Bytes of heap the process holds now: what the allocator handed out (the GNU C
// library), else the process's private memory (Windows), else 0.
inline std::size_t heapInUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#elif defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS_EX counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&counters),
                         sizeof counters);
    return counters.PrivateUsage;
#else
    return 0;
#endif
}

// Hands freed heap memory back to the system where the allocator keeps it (the GNU C library).
inline void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace ProcessMeters
