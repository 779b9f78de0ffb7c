/*
 * Checks the sky places of solar system bodies and stars at full and reduced precision, inside the
 * ephemeris span, at its ends and past them. Most tests go through placeOf or placeAt into
 * objectPlace, while the later ones call the body and star reductions directly. Expected values
 * are reference places, figures from an independent reduction, or the same steps repeated here
 * with evaluateEphemeris and observerRelative. Right ascensions are in hours and declinations in
 * degrees, so differences are scaled to seconds of time or arcseconds before they meet a
 * tolerance. A ReductionContext carries the precision level, the message sink and evaluator state,
 * so tests use new ones where leftovers could matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ephem/body_place.h"
#include "ephem/catalog_star.h"
#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "ephem/precession_nutation.h"
#include "ephem/star_place.h"
#include "ephem/vectors.h"
#include "support/collecting_sink.h"

namespace skyledger {
namespace {

// The NaN and -1 starting values expose an output that objectPlace leaves unwritten: NaN fails
// both EXPECT_EQ against 0 and EXPECT_NEAR, so a test for zeros proves that zeros were stored.
struct Place {
    double ra = std::numeric_limits<double>::quiet_NaN();
    double dec = std::numeric_limits<double>::quiet_NaN();
    // In AU for a body; for a star the tests expect the catalog parallax here instead.
    double distance = std::numeric_limits<double>::quiet_NaN();
    double horizontalParallax = std::numeric_limits<double>::quiet_NaN();
    double semidiameter = std::numeric_limits<double>::quiet_NaN();
    double magnitude = std::numeric_limits<double>::quiet_NaN();
    std::int16_t status = -1;
};

// Takes the caller's context, so that a test can attach a sink and read its messages after the
// call.
Place placeOf(ReductionContext& ctx, const std::optional<CatalogStar>& star, double jd, PlaceKind kind,
              std::int16_t id) {
    Place p;
    objectPlace(ctx, star, jd, kind, id, p.ra, p.dec, p.distance, p.horizontalParallax, p.semidiameter, p.magnitude,
                p.status);
    return p;
}

// Builds a new context for each call, so a full and a reduced place for the same date cannot share
// evaluator state. No sink is attached; tests that check messages use placeOf.
Place placeAt(PrecisionLevel level, double jd, PlaceKind kind, std::int16_t id,
              const std::optional<CatalogStar>& star = std::nullopt) {
    ReductionContext ctx;
    ctx.precisionLevel = level;
    return placeOf(ctx, star, jd, kind, id);
}

// Right ascension as printed to 0.01 s, declination to 0.1 arcsec.
std::string raText(double hours) {
    // Rounding once to whole hundredths of a second, before splitting, lets carries run through:
    // 59.996 s becomes the next minute, not 60.00 s. For 18h 43m 54.07s the count is 6743407, and
    // the divisions give back 18, 43, 54 and 07.
    const long hundredths = std::lround(hours * 360000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02ldh %02ldm %02ld.%02lds", hundredths / 360000, hundredths / 6000 % 60,
                  hundredths / 100 % 60, hundredths % 100);
    return text;
}

std::string decText(double degrees) {
    // The magnitude is split and the sign printed apart, so a declination between -1 and 0 degrees
    // keeps its minus and no field turns negative. For -23 03' 14.6" the count is 829946 tenths of
    // an arcsecond, which splits into 23, 3, 14 and 6.
    const long tenths = std::lround(std::fabs(degrees) * 36000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%c%02ld %02ld' %02ld.%01ld\"", degrees < 0.0 ? '-' : '+', tenths / 36000,
                  tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
    return text;
}

// Difference a - b in seconds of time, taken the short way round the 24 h circle. For 23.9999 h
// and 0.0001 h the raw value 86399.28 becomes -0.72. One correction is enough because both
// arguments lie within a single turn.
double hoursDifferenceSeconds(double a, double b) {
    double d = (a - b) * 3600.0;
    if (d > 43200.0) d -= 86400.0;
    if (d < -43200.0) d += 86400.0;
    return d;
}

// The angles are kept as text in exactly the layout of raText and decText, since they are compared
// as strings; a change to either format must be made here too.
struct ReferencePlace {
    double jd;
    std::int16_t body;
    const char* ra;
    const char* dec;
    double distance;
};

// Sun, Moon, Jupiter and Mars, with declinations on both sides of the equator so that both signs
// of decText are exercised.
const ReferencePlace kReferencePlaces[] = {
    {2449718.5, 0, "18h 43m 54.07s", "-23 03' 14.6\"", 0.9833250},
    {2449718.5, 10, "18h 15m 53.45s", "-19 27' 13.6\"", 0.0024159},
    {2449718.5, 5, "16h 11m 41.56s", "-20 20' 02.5\"", 6.1524102},
    {2449900.5, 4, "11h 20m 24.81s", "+05 03' 59.4\"", 1.6579415},
};

TEST(ObjectPlace, ReferenceApparentPlacesAtFullPrecision) {
    for (const ReferencePlace& r : kReferencePlaces) {
        const Place p = placeAt(PrecisionLevel::full, r.jd, PlaceKind::apparent, r.body);
        EXPECT_EQ(p.status, 0) << r.body;
        // A string match accepts only values that round to the same last digit, so even a tiny
        // numerical change can fail here if a place lies close to a rounding edge.
        EXPECT_EQ(raText(p.ra), r.ra) << r.body;
        EXPECT_EQ(decText(p.dec), r.dec) << r.body;
        // The distance is rounded to the seven decimals of the reference; the 1e-12 only absorbs
        // the binary representation of those decimals.
        EXPECT_NEAR(std::round(p.distance * 1e7) / 1e7, r.distance, 1e-12) << r.body;
        EXPECT_EQ(p.magnitude, 0.0);
    }
}

TEST(ObjectPlace, ReducedPrecisionAgreesWithTheReferencePlaces) {
    for (const ReferencePlace& r : kReferencePlaces) {
        const Place full = placeAt(PrecisionLevel::full, r.jd, PlaceKind::apparent, r.body);
        const Place reduced = placeAt(PrecisionLevel::reduced, r.jd, PlaceKind::apparent, r.body);
        EXPECT_EQ(reduced.status, 0);
        // 0.01 s of time is 0.15 arcsec on the equator, of the same order as the 0.1 arcsec
        // allowed in declination.
        EXPECT_LT(std::fabs(hoursDifferenceSeconds(reduced.ra, full.ra)), 0.01) << r.body;
        EXPECT_LT(std::fabs(reduced.dec - full.dec) * 3600.0, 0.1) << r.body;
        // 2e-7 AU is about 30 km.
        EXPECT_NEAR(reduced.distance, full.distance, 2e-7) << r.body;
        // The reduced place is a different computation, not the same one.
        EXPECT_NE(reduced.ra, full.ra) << r.body;
    }
}

TEST(ParallaxAndSemidiameter, ExactFormsAtFullPrecisionPlainRatiosOtherwise) {
    struct Case {
        PrecisionLevel level;
        std::int16_t body;
        double distance;
        double parallax;
        double semidiameter;
        double tolerance;
    };
    // The Moon is near enough to tell the two forms apart: 8.794148 / 0.00257 is 3421.847 arcsec,
    // while the arcsine of the same ratio in radians adds 0.157 and gives 3422.004. The
    // semidiameters differ by only 0.003 arcsec, hence the 0.0005 tolerance. The Sun's rows expect
    // the same figures at both levels, within 0.005 arcsec.
    const Case cases[] = {
        {PrecisionLevel::full, 10, 0.00257, 3422.004, 932.433, 0.0005},
        {PrecisionLevel::reduced, 10, 0.00257, 3421.847, 932.430, 0.0005},
        {PrecisionLevel::full, 0, 0.9833, 8.94, 975.94, 0.005},
        {PrecisionLevel::reduced, 0, 0.9833, 8.94, 975.94, 0.005},
        {PrecisionLevel::full, 5, 6.15, 8.794148 / 6.15, 98.4432 / 6.15, 1e-12},  // beyond 1.1 AU: always the ratios
    };
    for (const Case& c : cases) {
        double parallax = 0.0, semidiameter = 0.0;
        parallaxAndSemidiameter(c.level, c.body, c.distance, parallax, semidiameter);
        EXPECT_NEAR(parallax, c.parallax, c.tolerance) << static_cast<int>(c.level) << ' ' << c.body;
        EXPECT_NEAR(semidiameter, c.semidiameter, c.tolerance) << static_cast<int>(c.level) << ' ' << c.body;
    }
}

TEST(ObjectPlace, MoonParallaxAndSemidiameterFollowItsDistance) {
    for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
        const Place moon = placeAt(level, 2449718.5, PlaceKind::apparent, 10);
        double parallax = 0.0, semidiameter = 0.0;
        parallaxAndSemidiameter(level, 10, moon.distance, parallax, semidiameter);
        // Recomputing from the returned distance shows that all three outputs belong to the same
        // distance and precision level; the fixed numbers below then pin the absolute scale.
        EXPECT_DOUBLE_EQ(moon.horizontalParallax, parallax);
        EXPECT_DOUBLE_EQ(moon.semidiameter, semidiameter);
        // At this distance the exact form and the plain ratio differ by about 0.19 arcsec, so 0.2
        // admits both levels.
        EXPECT_NEAR(moon.horizontalParallax, 3640.3, 0.2);
        EXPECT_NEAR(moon.semidiameter, 991.9, 0.05);
    }
}

// Body 3 is the observer's own position, so no direction to it exists. That is reported as status
// 1 with all six outputs zero, whatever the precision or kind of place.
TEST(ObjectPlace, EarthHasNoGeocentricPlace) {
    for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
        for (PlaceKind kind : {PlaceKind::apparent, PlaceKind::astrometric}) {
            const Place p = placeAt(level, 2449900.5, kind, 3);
            EXPECT_EQ(p.status, 1);
            for (double v : {p.ra, p.dec, p.distance, p.horizontalParallax, p.semidiameter, p.magnitude}) {
                EXPECT_EQ(v, 0.0) << "level " << static_cast<int>(level) << " kind " << static_cast<int>(kind);
            }
        }
    }
}

// Status 0 alone therefore does not prove that a place was computed; here the zero distance goes
// with it. The last id is the smallest 16-bit value, whose negation does not fit in 16 bits.
TEST(ObjectPlace, UnknownIdsGiveZerosWithSuccess) {
    // A star's id without its catalog star has no place either.
    for (std::int16_t id : {11, 99, -1, -201, -32768}) {
        const Place p = placeAt(PrecisionLevel::full, 2449900.5, PlaceKind::apparent, id);
        EXPECT_EQ(p.status, 0) << id;
        for (double v : {p.ra, p.dec, p.distance, p.horizontalParallax, p.semidiameter, p.magnitude}) {
            EXPECT_EQ(v, 0.0) << id;
        }
    }
}

// The star is handed over for the body ids as well, where the id decides what is reduced. Its
// magnitude of 2.06 must not show up in a failed result.
TEST(ObjectPlace, DatesOutsideTheSpanFailWithTheEvaluatorsLine) {
    CatalogStar star;
    star.ra = 0.1397958333;
    star.dec = 29.0904388889;
    star.magnitude = 2.06;
    struct Case {
        double jd;
        std::int16_t id;
        std::int16_t status;
        const char* line;
    };
    const Case cases[] = {
        {kEphemerisFirstJd, 4, 1, " Julian Date before first allowed date."},  // retarded date before the span
        {kEphemerisFirstJd - 1.0, 10, 1, " Julian Date before first allowed date."},
        {kEphemerisLastJd + 1.0, 0, 1, " Julian Date after last allowed date."},
        {kEphemerisLastJd + 1.0, -1, 1, " Julian Date after last allowed date."},  // a star fails as a body
    };
    for (const Case& c : cases) {
        for (PlaceKind kind : {PlaceKind::apparent, PlaceKind::astrometric}) {
            // A new sink for each call, so that the first line examined below comes from this call
            // and not from the kind before it.
            CollectingSink sink;
            ReductionContext ctx;
            ctx.precisionLevel = PrecisionLevel::full;
            ctx.sink = &sink;
            const Place p = placeOf(ctx, star, c.jd, kind, c.id);
            EXPECT_EQ(p.status, c.status) << c.id;
            EXPECT_EQ(p.ra, 0.0) << c.id;
            EXPECT_EQ(p.dec, 0.0) << c.id;
            EXPECT_EQ(p.distance, 0.0) << c.id;
            EXPECT_EQ(p.magnitude, 0.0) << c.id;
            // An assertion rather than an expectation, because front() on an empty vector is
            // undefined.
            ASSERT_FALSE(sink.lines.empty()) << c.id;
            EXPECT_EQ(sink.lines.front(), c.line) << c.id;
        }
    }
}

// The numbers a catalog record holds in single precision are those of the
// record.
CatalogStar alpheratz() {
    CatalogStar e;
    e.ra = 0.1397958333;
    e.dec = 29.0904388889;
    e.pmRa = 1.039;
    e.pmDec = -16.33;
    // Widening the single-precision literal keeps its rounding error. The plain double 0.024
    // differs from it by far more than EXPECT_DOUBLE_EQ allows, so expected values must be written
    // with the same cast.
    e.parallax = static_cast<double>(0.024f);
    e.radialVelocity = static_cast<double>(-12.0f);
    e.magnitude = static_cast<double>(2.06f);
    return e;
}

// Without the Earth's position a star has no place: just past either end of
// the span both reductions report failure and objectPlace gives status 1 with
// every output 0 (not the catalog magnitude and parallax beside a 0h, 0 degree
// place); at the ends themselves the place is computed.
TEST(ObjectPlace, StarHasNoPlaceOutsideTheSpan) {
    const CatalogStar star = alpheratz();
    struct Case {
        double jd;
        bool placed;
        const char* line;
    };
    // 1e-3 day is 86.4 s, far more than the milliseconds between TDB and TDT, so the outer rows
    // are outside on either time scale. The null lines are never read, since placed rows take the
    // branch that expects no message.
    const Case cases[] = {
        {kEphemerisFirstJd - 1e-3, false, " Julian Date before first allowed date."},
        {kEphemerisFirstJd, true, nullptr},
        {kEphemerisLastJd, true, nullptr},
        {kEphemerisLastJd + 1e-3, false, " Julian Date after last allowed date."},
    };
    for (const Case& c : cases) {
        for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
            for (PlaceKind kind : {PlaceKind::apparent, PlaceKind::astrometric}) {
                CollectingSink sink;
                ReductionContext ctx;
                ctx.precisionLevel = level;
                ctx.sink = &sink;
                // The -3 is a star id; the 3 given to the reductions further down is the body
                // number of the Earth, where the observer stands.
                const Place p = placeOf(ctx, star, c.jd, kind, -3);
                const std::string where = std::to_string(c.jd) + " level " + std::to_string(static_cast<int>(level)) +
                                          " kind " + std::to_string(static_cast<int>(kind));
                if (c.placed) {
                    EXPECT_EQ(p.status, 0) << where;
                    // The band from 29.06 to 29.10 degrees holds both the apparent and the
                    // astrometric declination of this star.
                    EXPECT_NEAR(p.dec, 29.08, 0.02) << where;
                    EXPECT_DOUBLE_EQ(p.magnitude, star.magnitude) << where;
                    EXPECT_DOUBLE_EQ(p.distance, star.parallax) << where;
                    EXPECT_TRUE(sink.lines.empty()) << where;
                } else {
                    EXPECT_EQ(p.status, 1) << where;
                    for (double out : {p.ra, p.dec, p.distance, p.horizontalParallax, p.semidiameter, p.magnitude}) {
                        EXPECT_EQ(out, 0.0) << where;
                    }
                    // One evaluator message (its line and the blank after it).
                    EXPECT_EQ(sink.lines, (std::vector<std::string>{c.line, " "})) << where;
                }

                // The reductions themselves say whether they placed the star.
                double ra = -1.0;
                double dec = -1.0;
                // A separate context without a sink, so this second reduction neither reuses state
                // from the first nor adds to the messages already checked.
                ReductionContext direct;
                direct.precisionLevel = level;
                const bool placed = kind == PlaceKind::apparent
                                        ? apparentStarPlace(direct, c.jd, 3, star.ra, star.dec, star.pmRa, star.pmDec,
                                                            star.parallax, star.radialVelocity, ra, dec)
                                        : astrometricStarPlace(direct, c.jd, 3, star.ra, star.dec, star.pmRa,
                                                               star.pmDec, star.parallax, star.radialVelocity, ra, dec);
                EXPECT_EQ(placed, c.placed) << where;
                if (c.placed) {
                    // Exact equality is intended: objectPlace must hand on the result of the
                    // reduction unaltered.
                    EXPECT_EQ(ra, p.ra) << where;
                    EXPECT_EQ(dec, p.dec) << where;
                } else {
                    EXPECT_EQ(ra, 0.0) << where;
                    EXPECT_EQ(dec, 0.0) << where;
                }
            }
        }
    }
}

// Star places by an independent chain of ERFA routines (eraPmpx, eraLdsun,
// eraAb, eraPmat76, eraNutm80, Earth from eraEpv00), for the same catalog data.
TEST(ObjectPlace, StarPlacesAgreeWithAnIndependentReduction) {
    struct Case {
        double jd;
        PlaceKind kind;
        double ra;
        double dec;
    };
    constexpr PlaceKind kApparent = PlaceKind::apparent;
    constexpr PlaceKind kAstrometric = PlaceKind::astrometric;
    // Hours and degrees. On the first date the two kinds lie 14.7 s of time and 87 arcsec apart,
    // so a mix-up of apparent and astrometric fails by a wide margin.
    const Case cases[] = {
        {2449718.5, kApparent, 0.135703060, 29.066542745},  {2449718.5, kAstrometric, 0.139780943, 29.090663006},
        {2449900.5, kApparent, 0.136209502, 29.064233990},  {2449900.5, kAstrometric, 0.139783306, 29.090645868},
        {2450080.25, kApparent, 0.136511709, 29.071567017}, {2450080.25, kAstrometric, 0.139783798, 29.090618247},
    };
    const CatalogStar star = alpheratz();
    for (const Case& c : cases) {
        const Place p = placeAt(PrecisionLevel::full, c.jd, c.kind, -1, star);
        EXPECT_EQ(p.status, 0);
        // 2e-4 s of time is 0.003 arcsec on the equator, comparable with the 0.001 arcsec allowed
        // in declination.
        EXPECT_NEAR(hoursDifferenceSeconds(p.ra, c.ra), 0.0, 2e-4) << c.jd << " kind " << static_cast<int>(c.kind);
        EXPECT_NEAR((p.dec - c.dec) * 3600.0, 0.0, 1e-3) << c.jd << " kind " << static_cast<int>(c.kind);
        EXPECT_DOUBLE_EQ(p.distance, static_cast<double>(0.024f));
        EXPECT_DOUBLE_EQ(p.magnitude, static_cast<double>(2.06f));
        EXPECT_EQ(p.horizontalParallax, 0.0);
        EXPECT_EQ(p.semidiameter, 0.0);
        // Reduced precision: no deflection, four nutation terms.
        const Place reduced = placeAt(PrecisionLevel::reduced, c.jd, c.kind, -1, star);
        EXPECT_LT(std::fabs(hoursDifferenceSeconds(reduced.ra, p.ra)), 0.01);
        EXPECT_LT(std::fabs(reduced.dec - p.dec) * 3600.0, 0.1);
    }
}

TEST(ObjectPlace, StarWithoutParallaxOrMotionKeepsItsCatalogPlace) {
    CatalogStar e;
    e.ra = 12.0;
    e.dec = -5.0;
    e.magnitude = 1.0;
    // Steps of 61 days spread seven dates over a little more than a year, so the Earth's velocity
    // and position take many directions.
    for (double jd = 2449710.5; jd < 2450100.0; jd += 61.0) {
        const Place astrometric = placeAt(PrecisionLevel::full, jd, PlaceKind::astrometric, -200, e);
        EXPECT_EQ(astrometric.distance, 0.0);
        // An astrometric place adds only the star's own motion and parallax to the catalog
        // direction. With both zero, what remains is the rounding of the conversion to a vector
        // and back.
        EXPECT_NEAR(hoursDifferenceSeconds(astrometric.ra, 12.0), 0.0, 1e-7) << jd;
        EXPECT_NEAR((astrometric.dec + 5.0) * 3600.0, 0.0, 1e-6) << jd;
        // The apparent place moves by aberration, precession and nutation:
        // well below a degree over five years of precession.
        const Place apparent = placeAt(PrecisionLevel::full, jd, PlaceKind::apparent, -200, e);
        // Near 12h precession moves the right ascension by about 3 s a year, so roughly 15 s over
        // the five years to J2000.0. The lower limit shows that the place was really reduced to
        // the date.
        EXPECT_GT(std::fabs(hoursDifferenceSeconds(apparent.ra, 12.0)), 0.5);
        EXPECT_LT(std::fabs(hoursDifferenceSeconds(apparent.ra, 12.0)), 30.0);
    }
}

// The star has no motion set, so its whole displacement from the catalog place is parallax.
TEST(ObjectPlace, NearbyStarShowsItsAnnualParallax) {
    CatalogStar e;
    e.ra = 14.66;
    e.dec = -60.83;
    e.parallax = static_cast<double>(0.772f);
    double largest = 0.0;
    // The five-day steps cover more than one orbit, so some date falls close to the greatest
    // displacement.
    for (double jd = 2449702.5; jd < 2450101.0; jd += 5.0) {
        const Place p = placeAt(PrecisionLevel::full, jd, PlaceKind::astrometric, -7, e);
        // Seconds of time become arcseconds with the factor 15, and the cosine of the declination
        // turns them into an angle on the sky. At -60.83 degrees, leaving it out would double the
        // right ascension part.
        const double dra = hoursDifferenceSeconds(p.ra, e.ra) * 15.0 * std::cos(e.dec * M_PI / 180.0);
        const double ddec = (p.dec - e.dec) * 3600.0;
        const double shift = std::hypot(dra, ddec);
        EXPECT_LT(shift, 0.772 * 1.02);  // the Earth's distance from the Sun reaches 1.017 AU
        largest = std::max(largest, shift);
    }
    // The Earth's offset from the Sun stands square to the star's direction twice a year, when the
    // shift comes close to the full 0.772 arcsec.
    EXPECT_GT(largest, 0.70);
}

// Astrometric place of a body: the direction from the Earth at the instant
// to the body at the retarded time that satisfies the light-time equation,
// found here by a plain fixed-point iteration on the store. The place stops
// when two retarded times agree to 1e-8 day, so it may differ by the body's
// motion over that time (barycentric speeds stay below 0.04 AU/day).
TEST(AstrometricBodyPlace, SolvesTheLightTimeEquation) {
    const auto direction = [](double ra, double dec) {
        const double r = ra * 15.0 * M_PI / 180.0;
        const double d = dec * M_PI / 180.0;
        return Vector3{std::cos(d) * std::cos(r), std::cos(d) * std::sin(r), std::sin(d)};
    };
    // The arctangent of cross and dot product stays accurate for tiny angles. An arccosine would
    // not: at 1e-9 radian the cosine already rounds to 1.
    const auto separation = [](const Vector3& a, const Vector3& b) {
        const Vector3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        return std::atan2(length(c), dot(a, b)) * arcsecPerRadian;
    };
    for (std::int16_t body : {0, 1, 4, 5, 9, 10}) {
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::full;
        const double jd = 2449900.5;
        double ra = 0.0, dec = 0.0, distance = 0.0;
        ASSERT_TRUE(astrometricBodyPlace(ctx, jd, body, 3, ra, dec, distance)) << body;

        double unusedTdt = 0.0, difference = 0.0;
        tdbMinusTdt(jd, unusedTdt, difference);
        // tdbMinusTdt returns the difference in seconds, while the evaluator takes days.
        const double tdb = jd + difference / 86400.0;
        Vector3 earth, earthVelocity, p, v, g, geometric;
        std::int16_t status = 0;
        // The Earth is evaluated once and stays at this instant; only the body is moved back in
        // the loop. Both use origin 0, so that their positions can be subtracted.
        evaluateEphemeris(ctx, tdb, 3, 0, earth, earthVelocity, status);
        double tau = 0.0;
        // Each pass shrinks the error by about the body's speed over that of light, at most 0.04 /
        // 173 or 2.3e-4, so twelve passes converge to the limit of double precision.
        for (int i = 0; i < 12; ++i) {
            evaluateEphemeris(ctx, tdb - tau, body, 0, p, v, status);
            observerRelative(p, earth, g, tau);
            // With tau still 0, the first pass gives the geometric position. The reported distance
            // belongs to this one, not to the retarded position that gives the direction.
            if (i == 0) {
                geometric = g;
                EXPECT_DOUBLE_EQ(distance, length(g)) << body;
            }
        }
        // The motion in AU over the tolerated time, divided by the distance, is an angle in
        // radians. At 1 AU it comes to 4e-10 radian, or about 8e-5 arcsec.
        const double bound = 0.04 * 1e-8 / length(g) * arcsecPerRadian;
        const Vector3 place = direction(ra, dec);
        EXPECT_LT(separation(place, g), bound) << body;
        // Guards against a reduction that skips the light time: the geometric direction must lie
        // clearly outside the bound.
        EXPECT_GT(separation(place, geometric), 10.0 * bound) << body;
    }
}

// At reduced precision the light-time loop makes exactly one pass: the body
// is evaluated at tdb and once more at tdb minus that geometric light time,
// even where a further pass would still move the retarded time by more than
// the 1e-8 day tolerance (Mercury, Mars).
TEST(AstrometricBodyPlace, ReducedPrecisionMakesOneLightTimePass) {
    const double jd = 2449800.25;
    for (std::int16_t body : {1, 4, 10}) {
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::reduced;
        double ra = 0.0, dec = 0.0, distance = 0.0;
        ASSERT_TRUE(astrometricBodyPlace(ctx, jd, body, 3, ra, dec, distance)) << body;

        // Repeats the steps in a context of its own, so that nothing left in ctx by the call above
        // enters the comparison.
        ReductionContext own;
        own.precisionLevel = PrecisionLevel::reduced;
        double unusedTdt = 0.0, difference = 0.0;
        tdbMinusTdt(jd, unusedTdt, difference);
        const double tdb = jd + difference / 86400.0;
        Vector3 earth, unused, p, g;
        std::int16_t status = 0;
        evaluateEphemeris(own, tdb, 3, 0, earth, unused, status);
        evaluateEphemeris(own, tdb, body, 0, p, unused, status);
        double tau0 = 0.0, tau1 = 0.0, tau2 = 0.0;
        observerRelative(p, earth, g, tau0);
        evaluateEphemeris(own, tdb - tau0, body, 0, p, unused, status);
        observerRelative(p, earth, g, tau1);
        double onePassRa = 0.0, onePassDec = 0.0;
        vectorToRaDec(g, onePassRa, onePassDec);
        // Bitwise agreement is expected because the same operations run in the same order at the
        // same precision; reordering the arithmetic in either place can break it.
        EXPECT_EQ(ra, onePassRa) << body;
        EXPECT_EQ(dec, onePassDec) << body;
        // The distance comes from tau0, the light time before any retardation, and so is the
        // geometric one here too.
        EXPECT_EQ(distance, tau0 * lightSpeedAuPerDay) << body;
        // The Moon is left out because its light time is only about 1.5e-5 day; the first pass
        // changes it by about a ten-thousandth of that, well under 1e-8 day.
        if (body != 10) {
            // A second pass would have been due at full precision.
            evaluateEphemeris(own, tdb - tau1, body, 0, p, unused, status);
            observerRelative(p, earth, g, tau2);
            EXPECT_GT(std::fabs(tau1 - tau0), 1e-8) << body;
            double twoPassRa = 0.0, twoPassDec = 0.0;
            vectorToRaDec(g, twoPassRa, twoPassDec);
            EXPECT_NE(ra, twoPassRa) << body;
        }
    }
}

// The Sun's apparent place is its light-time corrected direction rotated to
// the true frame of date and moved by the annual aberration alone: no
// deflection by the Sun of its own light.
TEST(ApparentBodyPlace, SunMovesByAberrationOnly) {
    for (double jd : {2449718.5, 2449900.5, 2450080.25}) {
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::full;
        double ra = 0.0, dec = 0.0, distance = 0.0, raJ2000 = 0.0, decJ2000 = 0.0;
        ASSERT_TRUE(apparentBodyPlace(ctx, jd, 0, 3, ra, dec, distance));
        ASSERT_TRUE(astrometricBodyPlace(ctx, jd, 0, 3, raJ2000, decJ2000, distance));
        const double r = raJ2000 * 15.0 * M_PI / 180.0;
        const double d = decJ2000 * M_PI / 180.0;
        Vector3 v{std::cos(d) * std::cos(r), std::cos(d) * std::sin(r), std::sin(d)};
        double unusedTdt = 0.0, difference = 0.0;
        tdbMinusTdt(jd, unusedTdt, difference);
        const double tdb = jd + difference / 86400.0;
        // Precession has to come first: it leads from J2000.0 to the mean equator of date, the
        // frame in which nutation is then applied.
        applyPrecession(ctx, j2000Jd, v, tdb, v);
        applyNutation(ctx, tdb, v, v);
        double raOfDate = 0.0, decOfDate = 0.0;
        vectorToRaDec(v, raOfDate, decOfDate);
        const double dra = hoursDifferenceSeconds(ra, raOfDate) * 15.0 * std::cos(dec * M_PI / 180.0);
        const double shift = std::hypot(dra, (dec - decOfDate) * 3600.0);
        // 20.5 arcsec scaled by the Earth's orbital speed (1.7 % either way).
        EXPECT_GT(shift, 20.0) << jd;
        EXPECT_LT(shift, 21.0) << jd;
    }
}

TEST(ApparentBodyPlace, ObserversOwnBodyGivesZerosWithoutEvaluating) {
    CollectingSink sink;
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::full;
    ctx.sink = &sink;
    // Non-zero starting values, so that the zeros expected below must have been written by the
    // call.
    double ra = 5.0, dec = 5.0, distance = 5.0;
    EXPECT_FALSE(apparentBodyPlace(ctx, 2449900.5, 3, 3, ra, dec, distance));
    EXPECT_EQ(ra, 0.0);
    EXPECT_EQ(dec, 0.0);
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(ctx.earth.jd, 0.0);  // the store was not asked
    EXPECT_TRUE(sink.lines.empty());
}

// The body places say whether they placed the body; the outputs are zero
// only as a consequence. At the first allowed date the light-time retarded
// date lies before the span.
TEST(BodyPlaces, SayWhetherTheBodyWasPlaced) {
    struct Case {
        double jd;
        std::int16_t body;
        bool placed;
    };
    // One day inside the span leaves ample room for the Moon's light time of little more than a
    // second. On the first allowed date itself the Earth can be evaluated, but Mars at its
    // retarded date cannot.
    const Case cases[] = {
        {2449900.5, 4, true},
        {kEphemerisFirstJd + 1.0, 10, true},
        {kEphemerisFirstJd, 4, false},
        {kEphemerisFirstJd - 1.0, 0, false},
        {kEphemerisLastJd + 1.0, 10, false},
    };
    for (const Case& c : cases) {
        for (PrecisionLevel level : {PrecisionLevel::full, PrecisionLevel::reduced}) {
            for (PlaceKind kind : {PlaceKind::apparent, PlaceKind::astrometric}) {
                ReductionContext ctx;
                ctx.precisionLevel = level;
                double ra = -1.0, dec = -1.0, distance = -1.0;
                const bool placed = kind == PlaceKind::apparent
                                        ? apparentBodyPlace(ctx, c.jd, c.body, 3, ra, dec, distance)
                                        : astrometricBodyPlace(ctx, c.jd, c.body, 3, ra, dec, distance);
                const std::string where = std::to_string(c.jd) + " body " + std::to_string(c.body) + " level " +
                                          std::to_string(static_cast<int>(level)) + " kind " +
                                          std::to_string(static_cast<int>(kind));
                EXPECT_EQ(placed, c.placed) << where;
                if (c.placed) {
                    // Only the distance is tested for a placed body, as 0 is a legitimate right
                    // ascension or declination. Callers should go by the return value.
                    EXPECT_GT(distance, 0.0) << where;
                } else {
                    EXPECT_EQ(ra, 0.0) << where;
                    EXPECT_EQ(dec, 0.0) << where;
                    EXPECT_EQ(distance, 0.0) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace skyledger
