#pragma once
// What every benchmark shares: its timers, and the one way it prints a figure. A row names the work,
// gives its ratio to a peer or a baseline measured in the same run, and states its aim (the ratio it
// must not pass). A row that misses its aim is also appended to the file PM_BENCH_MISSES names, so
// that `./dev bench` ends with the table of the rows that missed.

#include "bench/thread_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pm::bench {

using Clock = std::chrono::steady_clock;

// Wall seconds of one call of f.
template <class F> double seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double wallSeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The median over `samples` runs of the seconds one call of f takes, averaged over `repeat` calls a
// run, on the clock `now` reads: one sample of a short timing says more of the machine than of
// the code.
template <class F> double medianOn(double (*now)(), F&& f, int samples, int repeat) {
    std::vector<double> runs;
    runs.reserve(static_cast<std::size_t>(samples));
    for (int s = 0; s < samples; ++s) {
        const double start = now();
        for (int i = 0; i < repeat; ++i)
            f();
        runs.push_back((now() - start) / repeat);
    }
    std::nth_element(runs.begin(), runs.begin() + samples / 2, runs.end());
    return runs[static_cast<std::size_t>(samples / 2)];
}

// In wall time.
template <class F> double medianSeconds(F&& f, int samples = 5, int repeat = 1) {
    return medianOn(wallSeconds, f, samples, repeat);
}

// In this thread's CPU time, which other work on a shared machine moves far less: for work that
// neither waits nor sleeps.
template <class F> double medianThreadSeconds(F&& f, int samples = 5, int repeat = 1) {
    return medianOn(threadSeconds, f, samples, repeat);
}

// Prints one figure: its label, what it was measured against (`detail`, may be empty), the ratio and
// the aim; returns whether the aim was met. A miss goes to the misses file as well.
inline bool row(const char* label, double ratio, double aim, const char* detail = "") {
    const bool met = ratio <= aim;
    std::printf("  %-46s x%-8.3f aim <= %-6g %s%s%s\n", label, ratio, aim, met ? "" : "MISSED  ",
                *detail ? "  " : "", detail);
    std::fflush(stdout);
    if (met) return true;
    if (const char* path = std::getenv("PM_BENCH_MISSES")) {
        if (std::FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%-46s x%-8.3f aim <= %g\n", label, ratio, aim);
            std::fclose(f);
        }
    }
    return false;
}

} // namespace pm::bench
