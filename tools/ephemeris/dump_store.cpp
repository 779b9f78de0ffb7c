// Writes the embedded ephemeris of one year on a grid of dates to standard
// output, one record of 37 doubles (native byte order) per date:
//   jd, then X Y Z of bodies 0..10 about the barycentre, then the Earth's
//   velocity X Y Z.
// Usage: ephemeris-dump YEAR PRECISION_LEVEL STEP_DAYS
// compare.py compares the output with DE200.
#include <cstdio>
#include <cstdlib>

#include "ephem/ephemeris.h"
#include "ephem/generated/ephemeris_data.h"

int main(int argc, char** argv) {
    using namespace skyledger;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s YEAR PRECISION_LEVEL STEP_DAYS\n", argv[0]);
        return 2;
    }
    const int year = std::atoi(argv[1]);
    if (year < kFirstStoreYear || year > kLastStoreYear) {
        std::fprintf(stderr, "no store for the year %s\n", argv[1]);
        return 2;
    }
    ReductionContext ctx;
    ctx.store = kEphemerisStores[year - kFirstStoreYear];
    ctx.precisionLevel = std::atoi(argv[2]) >= 2 ? PrecisionLevel::reduced : PrecisionLevel::full;
    const double step = std::atof(argv[3]);
    if (!(step > 0.0)) return 2;
    const double first = ctx.store->firstJd;
    const double last = ctx.store->lastJd;
    const long steps = static_cast<long>((last - first) / step);
    double record[37];
    for (long k = 0; k <= steps + 1; ++k) {
        const double jd = k <= steps ? first + step * k : last;
        record[0] = jd;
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
            record[1 + 3 * body] = position.x;
            record[2 + 3 * body] = position.y;
            record[3 + 3 * body] = position.z;
        }
        record[34] = earthVelocity.x;
        record[35] = earthVelocity.y;
        record[36] = earthVelocity.z;
        if (std::fwrite(record, sizeof record, 1, stdout) != 1) return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
