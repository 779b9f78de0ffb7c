#pragma once
// The bands of the sky by the Sun's altitude, as both charts shade them.

#include <array>
#include <cstddef>

namespace skyledger {

// The altitudes of the Sun that part the sky, from the lowest: the
// astronomical, nautical and civil depressions and the horizon (the
// standard altitude of the Sun's rise and set).
enum class SkyLevel : std::size_t { astronomical = 0, nautical = 1, civil = 2, horizon = 3 };
inline constexpr std::size_t kSkyLevelCount = 4;

// The bands between them: night below the lowest level, day above the
// horizon. The band just above a level has the level's number plus one.
enum class SkyBand : std::size_t { night = 0, astronomical = 1, nautical = 2, civil = 3, day = 4 };
inline constexpr std::size_t kSkyBandCount = 5;

inline constexpr SkyBand bandAbove(SkyLevel level) { return static_cast<SkyBand>(static_cast<std::size_t>(level) + 1); }

// Something for each level, indexed by SkyLevel.
template <typename T>
using PerSkyLevel = std::array<T, kSkyLevelCount>;

}  // namespace skyledger
