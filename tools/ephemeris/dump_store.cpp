// Prints the embedded ephemeris on a grid of dates, one line per date:
//   jd, then X Y Z of bodies 0..10 about the barycentre, then the Earth's
//   velocity X Y Z.
// Usage: ephemeris-dump PRECISION_LEVEL STEP_DAYS
// verify.sh compares the output with DE200.
#include <cstdio>
#include <cstdlib>

#include "ephem/ephemeris.h"

int main(int argc, char** argv) {
    using namespace skyledger;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PRECISION_LEVEL STEP_DAYS\n", argv[0]);
        return 2;
    }
    ReductionContext ctx;
    ctx.precisionLevel = static_cast<std::int16_t>(std::atoi(argv[1]));
    const double step = std::atof(argv[2]);
    if (!(step > 0.0)) return 2;
    const long steps = static_cast<long>((kEphemerisLastJd - kEphemerisFirstJd) / step);
    for (long k = 0; k <= steps + 1; ++k) {
        const double jd = k <= steps ? kEphemerisFirstJd + step * k : kEphemerisLastJd;
        std::printf("%.17g", jd);
        Vector3 earthVelocity{};
        for (std::int16_t body = 0; body <= 10; ++body) {
            Vector3 position;
            Vector3 velocity;
            std::int16_t status = 0;
            evaluateEphemeris(ctx, jd, body, kOriginBarycentre, position, velocity, status);
            if (status != 0) {
                std::fprintf(stderr, "status %d at %.17g\n", status, jd);
                return 1;
            }
            if (body == kBodyEarth) earthVelocity = velocity;
            std::printf(" %.17g %.17g %.17g", position.x, position.y, position.z);
        }
        std::printf(" %.17g %.17g %.17g\n", earthVelocity.x, earthVelocity.y, earthVelocity.z);
    }
    return 0;
}
