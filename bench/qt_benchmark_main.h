#pragma once

#include "support/test_fixtures.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <optional>

// The main of every widget benchmark: offscreen unless told otherwise, and in timeZone
// when given, so figures of local-time work compare between machines.
inline int runQtBenchmarks(int argc, char **argv, const char *timeZone = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<ScopedTimeZone> tz;
    if (timeZone)
        tz.emplace(timeZone);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
