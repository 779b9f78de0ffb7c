#pragma once
// The remainder of a division, exactly as std::fmod gives it, without the
// library's general division loop.

#include <cmath>
#include <cstdint>

namespace skyledger {

// The remainder of x / m (m > 0) with the sign of x, exactly as std::fmod
// gives it: the quotient from one multiplication may be one off, which the
// last steps put right, and every step is exact (x - n m is a multiple of
// the last place of x no larger than x). Quicker than the library's
// general division loop.
inline double remainderKeepingSign(double x, double m) {
    if (!(std::fabs(x) < 0x1p52)) return std::fmod(x, m);
    const double n = static_cast<double>(static_cast<std::int64_t>(x * (1.0 / m)));
    double r = x - n * m;
    if (x >= 0.0) {
        if (r < 0.0) r += m;
        if (r >= m) r -= m;
    } else {
        if (r > 0.0) r -= m;
        if (r <= -m) r += m;
    }
    return r == 0.0 ? std::copysign(0.0, x) : r;  // a zero keeps the dividend's sign too
}

}  // namespace skyledger
