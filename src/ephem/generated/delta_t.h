#pragma once

namespace skyledger {

// TDT - UT (Delta T) at the start of each year, seconds: observed values up
// to kLastObservedDeltaTYear, a prediction after it (delta_t.cpp names the
// source).
inline constexpr int kFirstDeltaTYear = 1960;
inline constexpr int kLastDeltaTYear = 2059;
inline constexpr int kLastObservedDeltaTYear = 2022;

// kDeltaTSeconds[year - kFirstDeltaTYear].
extern const double kDeltaTSeconds[kLastDeltaTYear - kFirstDeltaTYear + 1];

}  // namespace skyledger
