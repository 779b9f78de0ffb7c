#pragma once
// The names of the objects the almanac computes places for. An ObjectId is
// a solar-system body (its number is also the body's number in the
// ephemeris store), a slot of the star table, or the lookup's "not found".

#include <cstdint>

namespace skyledger {

// 0..10 a body (the named ids below), -k the star in slot k of the star
// table, kNotFound a name that matched nothing.
using ObjectId = std::int16_t;

inline constexpr ObjectId kBodySun = 0;
inline constexpr ObjectId kBodyMercury = 1;
inline constexpr ObjectId kBodyVenus = 2;
inline constexpr ObjectId kBodyEarth = 3;
inline constexpr ObjectId kBodyMars = 4;
inline constexpr ObjectId kBodyJupiter = 5;
inline constexpr ObjectId kBodySaturn = 6;
inline constexpr ObjectId kBodyUranus = 7;
inline constexpr ObjectId kBodyNeptune = 8;
inline constexpr ObjectId kBodyPluto = 9;
inline constexpr ObjectId kBodyMoon = 10;

// The bodies are numbered without a gap from the Sun to the Moon.
inline constexpr int kBodyCount = kBodyMoon + 1;

// What the name lookup gives for a name that matched nothing; never a place.
inline constexpr ObjectId kNotFound = 99;

constexpr bool isBody(ObjectId id) { return id >= kBodySun && id <= kBodyMoon; }

// A star's id stands for a slot of the star table as it is now: paging the
// table to another window gives the same id to another star.
constexpr bool isStar(ObjectId id) { return id < 0; }

// The slot (1 and up) of a star's id, and the id of a slot.
constexpr int starSlot(ObjectId id) { return -id; }
constexpr ObjectId starInSlot(int slot) { return static_cast<ObjectId>(-slot); }

}  // namespace skyledger
