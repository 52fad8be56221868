#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

// How the benchmarks time a piece of work and print its figure beside its target.
inline double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline void report(const char *what, double ms, const char *target)
{
    std::printf("%-60s %10.1f ms   %s\n", what, ms, target);
    std::fflush(stdout);
}
