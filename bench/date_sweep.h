#pragma once
// The loop of every date-stepping peer benchmark.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/peer_support.h"

namespace skyledger::bench {

enum class Needs { nothing, swissFiles };

// Calls step(jd) once per iteration, on dates stepped by kDateStep through
// the span. With Needs::swissFiles the benchmark is skipped (with the reason)
// when the Swiss Ephemeris cannot read its files.
template <typename Step>
void sweepDates(benchmark::State& state, Needs needs, Step step) {
    if (needs == Needs::swissFiles) {
        std::string why;
        if (!sweFilesReadable(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    double jd = kEphemerisFirstJd + 1.0;
    for (auto _ : state) {
        step(jd);
        jd = nextDate(jd);
    }
}

}  // namespace skyledger::bench
