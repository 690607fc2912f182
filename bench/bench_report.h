#pragma once
// What every benchmark shares: its timers, its baseline work, and the one way it prints a figure. A row names
// the work, gives its ratio to a peer or a baseline measured in the same run, and states its aim (the ratio
// it must not pass). A row that misses its aim is also appended to the file PM_BENCH_MISSES names, so that
// `./dev bench` ends with the table of the rows that missed.

#include "bench/thread_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace pm::bench {

using Clock = std::chrono::steady_clock;

// Wall seconds of one call of f, or the mean of `repeat` calls.
template <class F> double seconds(F&& f, int repeat = 1) {
    const auto start = Clock::now();
    for (int i = 0; i < repeat; ++i)
        f();
    return std::chrono::duration<double>(Clock::now() - start).count() / repeat;
}

// The same in this thread's CPU time.
template <class F> double threadSecondsOf(F&& f, int repeat = 1) {
    const double start = threadSeconds();
    for (int i = 0; i < repeat; ++i)
        f();
    return (threadSeconds() - start) / repeat;
}

// The quickest of `runs` single calls of f in this thread's CPU time, each after an untimed call of
// prepare: on a shared machine the quickest run is the least disturbed.
template <class P, class F> double bestThreadSeconds(int runs, P&& prepare, F&& f) {
    double quickest = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        quickest = std::min(quickest, threadSecondsOf(f));
    }
    return quickest;
}

template <class F> double bestThreadSeconds(int runs, F&& f) {
    return bestThreadSeconds(
        runs, [] {}, f);
}

// The work most figures are measured against: the bytes copied and their line breaks counted.
inline void copyAndScan(const std::string& text) {
    static volatile std::size_t sink = 0;
    std::string copy(text.size(), '\0');
    std::memcpy(copy.data(), text.data(), text.size());
    std::size_t breaks = 0;
    for (char c : copy)
        breaks += c == '\n';
    sink = sink + breaks;
}

inline double wallSeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The middle one of several figures (the upper middle of an even count).
inline double median(std::vector<double> figures) {
    const auto middle = figures.begin() + static_cast<std::ptrdiff_t>(figures.size() / 2);
    std::nth_element(figures.begin(), middle, figures.end());
    return *middle;
}

// The median over `samples` runs of the seconds one call of `step` takes, each run after an untimed
// `prepare`, averaged over `repeat` calls a run, on the clock `now` reads: one sample of a short
// timing says more of the machine than of the code.
template <class P, class F>
double medianOnAfter(double (*now)(), P&& prepare, F&& step, int samples, int repeat = 1) {
    std::vector<double> runs;
    runs.reserve(static_cast<std::size_t>(samples));
    for (int s = 0; s < samples; ++s) {
        prepare();
        const double start = now();
        for (int i = 0; i < repeat; ++i)
            step();
        runs.push_back((now() - start) / repeat);
    }
    return median(std::move(runs));
}

template <class F> double medianOn(double (*now)(), F&& f, int samples, int repeat) {
    return medianOnAfter(
        now, [] {}, f, samples, repeat);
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

// The same, each run after an untimed `prepare`: for a step that can be timed once per state, such
// as the first key after the caret moved.
template <class P, class F> double medianThreadSecondsAfter(P&& prepare, F&& step, int samples = 5) {
    return medianOnAfter(threadSeconds, prepare, step, samples);
}

// The sizes in MB named on the command line, none below `least`; `fallback` when none is named.
inline std::vector<std::size_t> megabytesFromArgs(int argc, char** argv, int least,
                                                  std::vector<std::size_t> fallback) {
    if (argc < 2) return fallback;
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(static_cast<std::size_t>(std::max(least, std::atoi(argv[i]))));
    return sizes;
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
