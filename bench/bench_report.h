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
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace pm::bench {

using Clock = std::chrono::steady_clock;

inline double wallSeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The seconds one call of f takes, averaged over `repeat` calls, on the clock `now` reads.
template <class F> double secondsOn(double (*now)(), F&& f, int repeat = 1) {
    const double start = now();
    for (int i = 0; i < repeat; ++i)
        f();
    return (now() - start) / repeat;
}

// Wall seconds of one call of f (averaged over `repeat`).
template <class F> double seconds(F&& f, int repeat = 1) {
    return secondsOn(wallSeconds, f, repeat);
}

// This thread's CPU seconds of one call of f (averaged over `repeat`).
template <class F> double threadSecondsOf(F&& f, int repeat = 1) {
    return secondsOn(threadSeconds, f, repeat);
}

// The quickest of `runs` runs of `step`, each after an untimed `prepare`, in this thread's CPU time:
// on a shared machine the quickest run is the least disturbed.
template <class P, class F> double bestThreadSecondsAfter(P&& prepare, F&& step, int runs) {
    double quickest = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        quickest = std::min(quickest, threadSecondsOf(step));
    }
    return quickest;
}

template <class F> double bestThreadSeconds(F&& f, int runs) {
    return bestThreadSecondsAfter([] {}, f, runs);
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
        runs.push_back(secondsOn(now, step, repeat));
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

// A memcpy of `text` and a scan of the copy for line ends, averaged over three runs on the clock
// `now` reads: the baseline the text benchmarks divide their figures by.
inline double copyAndScanSeconds(const std::string& text, double (*now)() = threadSeconds) {
    volatile std::size_t sink = 0;
    return secondsOn(
        now,
        [&] {
            std::string copy(text.size(), '\0');
            std::memcpy(copy.data(), text.data(), text.size());
            std::size_t n = 0;
            for (char c : copy)
                n += c == '\n';
            sink = sink + n;
        },
        3);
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
