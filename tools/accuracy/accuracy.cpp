// Accuracy of our apparent places and sidereal time against established
// libraries, over the whole ephemeris span.
//
// Every few days (a step that walks through the hours of the day) it takes
// our apparent place of date (objectPlace, PlaceKind::apparent) of the Sun,
// the Moon, the planets and ten catalog stars, at both precision levels, and
// compares it with the Swiss Ephemeris at the same TT instant, twice:
//   own models: swe_calc / swe_fixstar2 apparent place of date with the
//               Swiss Ephemeris' own precession, nutation and frame bias;
//   same frame: the Swiss Ephemeris apparent direction in the J2000 frame
//               (SEFLG_J2000 | SEFLG_NONUT), taken to the true equator and
//               equinox of date by ERFA's IAU 1976/1980 matrix (pnm80), the
//               models ours uses, so that what is left is the ephemeris and
//               the light corrections.
// The stars are given to the Swiss Ephemeris with our own catalog data (a
// star file written for the run), so catalog differences do not enter.
// Our apparent sidereal time is compared with eraGst94.
//
// Usage: skyledger-accuracy WORK_DIR [SYSTEM_EPHE_DIR]
#include <erfa.h>
#include <erfaextra.h>
#include <erfam.h>
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/peer_support.h"
#include "catalog/builtin_catalog.h"
#include "ephem/body_place.h"
#include "ephem/ephemeris.h"
#include "ephem/object_place.h"
#include "ephem/precession_nutation.h"
#include "ephem/sidereal_time.h"
#include "ephem/star_place.h"
#include "tools/accuracy/plain_reduction.h"

namespace {

using namespace skyledger;

constexpr double kStepDays = 2.37;  // every few days, through all hours
constexpr double kArcsecPerRadian = 206264.8062470964;

// The ten catalog stars, by their second name in the built-in catalog.
constexpr std::array<const char*, 10> kStarNames = {
    "ALPHERAT", "ACHERNAR", "BETELGEU", "CANOPUS", "SIRIUS", "ARCTURUS", "ANTARES", "VEGA", "DENEB", "POLARIS",
};

struct Body {
    const char* label;
    std::int16_t objectId;
    int sweBody;
};

constexpr std::array<Body, 10> kBodies = {{
    {"Sun", 0, SE_SUN},
    {"Moon", 10, SE_MOON},
    {"Mercury", 1, SE_MERCURY},
    {"Venus", 2, SE_VENUS},
    {"Mars", 4, SE_MARS},
    {"Jupiter", 5, SE_JUPITER},
    {"Saturn", 6, SE_SATURN},
    {"Uranus", 7, SE_URANUS},
    {"Neptune", 8, SE_NEPTUNE},
    {"Pluto", 9, SE_PLUTO},
}};

// Largest and mean of a run of differences.
struct Spread {
    double largest = 0.0;
    double sum = 0.0;
    long count = 0;
    void add(double value) {
        largest = std::max(largest, std::fabs(value));
        sum += std::fabs(value);
        ++count;
    }
    double mean() const { return count > 0 ? sum / static_cast<double>(count) : 0.0; }
};

struct ObjectReport {
    std::string label;
    Spread ownModels;        // level 1 against the peer's own frame of date
    Spread sameFrame;        // level 1, same IAU 1976/1980 frame of date
    Spread sameFrameLevel2;  // level 2, same frame
};

void unitVector(double raHours, double decDegrees, double v[3]) {
    eraS2c(raHours * 15.0 * ERFA_DD2R, decDegrees * ERFA_DD2R, v);
}

// Angle between two places, seconds of arc.
double separationArcsec(double ra1, double dec1, double ra2, double dec2) {
    double a[3];
    double b[3];
    unitVector(ra1, dec1, a);
    unitVector(ra2, dec2, b);
    return eraSepp(a, b) * kArcsecPerRadian;
}

// A J2000 direction (degrees) to the true equator and equinox of date by the
// IAU 1976 precession and 1980 nutation.
void toDateFrame(double tt, double lonDeg, double latDeg, double& raHours, double& decDegrees) {
    double p[3];
    eraS2c(lonDeg * ERFA_DD2R, latDeg * ERFA_DD2R, p);
    bench::erfaOfDate(tt, p, raHours, decDegrees);
}

std::string trimmed(const std::array<char, 8>& name) {
    std::string s(name.begin(), name.end());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A star record of the Swiss Ephemeris star file from our catalog data:
// equinox 2000 (FK5), proper motion in RA as mas/yr of great circle.
std::string starRecord(const std::string& name, const StarEntry& e) {
    const double raHours = e.ra;
    const double decAbs = std::fabs(e.dec);
    const int rh = static_cast<int>(raHours);
    const int rm = static_cast<int>((raHours - rh) * 60.0);
    const double rs = ((raHours - rh) * 60.0 - rm) * 60.0;
    const int dd = static_cast<int>(decAbs);
    const int dm = static_cast<int>((decAbs - dd) * 60.0);
    const double ds = ((decAbs - dd) * 60.0 - dm) * 60.0;
    const double pmRaMas = e.pmRa * 15.0 / 100.0 * 1000.0 * std::cos(e.dec * ERFA_DD2R);
    const double pmDecMas = e.pmDec / 100.0 * 1000.0;
    char line[256];
    std::snprintf(line, sizeof line, "%s,%s,2000,%02d,%02d,%09.6f,%c%02d,%02d,%08.5f,%.6f,%.6f,%.3f,%.4f,%.2f\n",
                  name.c_str(), name.c_str(), rh, rm, rs, e.dec < 0.0 ? '-' : '+', dd, dm, ds, pmRaMas, pmDecMas,
                  static_cast<double>(e.radialVelocity), static_cast<double>(e.parallax) * 1000.0,
                  static_cast<double>(e.magnitude));
    return line;
}

bool peerPlace(double tt, const Body* body, std::string starName, int flags, double& lon, double& lat) {
    double xx[6] = {};
    char serr[AS_MAXCH] = "";
    int got = 0;
    if (body != nullptr) {
        got = swe_calc(tt, body->sweBody, flags, xx, serr);
    } else {
        char star[SE_MAX_STNAME] = "";
        std::snprintf(star, sizeof star, "%s", starName.c_str());
        got = swe_fixstar2(star, tt, flags, xx, serr);
    }
    if (got < 0 || (got & SEFLG_SWIEPH) == 0) {
        std::fprintf(stderr, "Swiss Ephemeris: %s\n", serr[0] ? serr : "its own ephemeris files were not used");
        return false;
    }
    lon = xx[0];
    lat = xx[1];
    return true;
}

// One object over the span. ours(level, jd, ra, dec) gives our place.
template <typename Ours>
bool compareObject(ObjectReport& report, const Body* body, const std::string& starName, Ours ours) {
    for (double tt = kEphemerisFirstJd + 1.0; tt <= kEphemerisLastJd - 1.0; tt += kStepDays) {
        double ra1 = 0.0, dec1 = 0.0, ra2 = 0.0, dec2 = 0.0;
        if (!ours(1, tt, ra1, dec1) || !ours(2, tt, ra2, dec2)) return false;
        double lon = 0.0, lat = 0.0;
        if (!peerPlace(tt, body, starName, SEFLG_SWIEPH | SEFLG_EQUATORIAL, lon, lat)) return false;
        report.ownModels.add(separationArcsec(ra1, dec1, lon / 15.0, lat));
        if (!peerPlace(tt, body, starName, SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_NONUT, lon, lat))
            return false;
        double ra = 0.0, dec = 0.0;
        toDateFrame(tt, lon, lat, ra, dec);
        report.sameFrame.add(separationArcsec(ra1, dec1, ra, dec));
        report.sameFrameLevel2.add(separationArcsec(ra2, dec2, ra, dec));
    }
    return true;
}

// The angle between two directions given as right ascension (hours) and
// declination (degrees), in radians, exact down to the last bits.
double separationRadians(double ra1, double dec1, double ra2, double dec2) {
    auto unit = [](double ra, double dec, double v[3]) {
        const double a = ra * 15.0 * ERFA_DD2R;
        const double d = dec * ERFA_DD2R;
        v[0] = std::cos(d) * std::cos(a);
        v[1] = std::cos(d) * std::sin(a);
        v[2] = std::sin(d);
    };
    double a[3];
    double b[3];
    unit(ra1, dec1, a);
    unit(ra2, dec2, b);
    double cross[3];
    eraPxp(a, b, cross);
    return std::atan2(eraPm(cross), eraPdp(a, b));
}

// The program's reductions against their plain forms (plain_reduction.cpp)
// over the span, every 0.37 day: at each date every body and the ten stars,
// one after the other as a table line asks for them, at both levels, each
// kind with its own contexts kept over the whole run (so the caches act as
// in the program). Largest differences in radians, and the largest relative
// difference of the bodies' distances.
struct FasterPaths {
    double bodies[2] = {0.0, 0.0};
    double moon[2] = {0.0, 0.0};
    double stars[2] = {0.0, 0.0};
    double distance[2] = {0.0, 0.0};
    double siderealTime[2] = {0.0, 0.0};
    double nutation = 0.0;
    long instants = 0;
    bool unplaced = false;
};

FasterPaths compareFasterPaths(const StarTable& stars, const std::vector<std::int16_t>& starSlots) {
    constexpr double kStep = 0.37;
    constexpr std::int16_t kEarth = 3;
    FasterPaths result;
    for (int level = 1; level <= 2; ++level) {
        ReductionContext fast;
        ReductionContext plainCtx;
        fast.precisionLevel = level == 1 ? PrecisionLevel::full : PrecisionLevel::reduced;
        plainCtx.precisionLevel = fast.precisionLevel;
        const int i = level - 1;
        for (double jd = kEphemerisFirstJd + 1.0; jd <= kEphemerisLastJd - 1.0; jd += kStep) {
            if (level == 1) ++result.instants;
            for (std::int16_t body = 0; body <= 10; ++body) {
                if (body == kEarth) continue;
                double ra = 0.0, dec = 0.0, distance = 0.0, ra0 = 0.0, dec0 = 0.0, distance0 = 0.0;
                const bool placed = apparentBodyPlace(fast, jd, body, kEarth, ra, dec, distance);
                plain::apparentBodyPlace(plainCtx, jd, body, kEarth, ra0, dec0, distance0);
                if (!placed) {
                    result.unplaced = true;  // inside the span every body has a place
                    continue;
                }
                double& largest = body == kBodyMoon ? result.moon[i] : result.bodies[i];
                largest = std::max(largest, separationRadians(ra, dec, ra0, dec0));
                result.distance[i] = std::max(result.distance[i], std::fabs(distance / distance0 - 1.0));
            }
            for (std::int16_t slot : starSlots) {
                const StarEntry& e = stars.slot(-slot);
                double ra = 0.0, dec = 0.0, ra0 = 0.0, dec0 = 0.0;
                const double parallax = e.parallax;
                const double radialVelocity = e.radialVelocity;
                (void)apparentStarPlace(fast, jd, kEarth, e.ra, e.dec, e.pmRa, e.pmDec, parallax, radialVelocity, ra,
                                        dec);
                (void)plain::apparentStarPlace(plainCtx, jd, kEarth, e.ra, e.dec, e.pmRa, e.pmDec, parallax,
                                               radialVelocity, ra0, dec0);
                result.stars[i] = std::max(result.stars[i], separationRadians(ra, dec, ra0, dec0));
            }
            double gst = 0.0;
            double gst0 = 0.0;
            greenwichSiderealTime(fast, jd, 0.0, SiderealKind::apparent, gst);
            plain::greenwichSiderealTime(plainCtx, jd, 0.0, 1, gst0);
            const double hours = std::fabs(std::remainder(gst - gst0, 24.0));
            result.siderealTime[i] = std::max(result.siderealTime[i], hours * 15.0 * ERFA_DD2R);
        }
    }
    // The nutation angles alone, over two centuries.
    ReductionContext ctx;
    ctx.precisionLevel = PrecisionLevel::full;
    for (double jd = 2415020.5; jd < 2488070.5; jd += 0.731) {
        const double t = (jd - ERFA_DJ00) / 36525.0;
        double dpsi = 0.0, deps = 0.0, dpsi0 = 0.0, deps0 = 0.0;
        nutationAngles(ctx, t, dpsi, deps);
        plain::nutationAngles(ctx, t, dpsi0, deps0);
        result.nutation =
            std::max({result.nutation, std::fabs(dpsi - dpsi0) * ERFA_DAS2R, std::fabs(deps - deps0) * ERFA_DAS2R});
    }
    return result;
}

void printRow(const char* label, const Spread& a, const Spread& b, const Spread& c, const char* unit) {
    std::printf("%-10s %9.3f %9.3f   %9.3f %9.3f   %9.3f %9.3f  %s\n", label, a.largest, a.mean(), b.largest, b.mean(),
                c.largest, c.mean(), unit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: skyledger-accuracy WORK_DIR [SYSTEM_EPHE_DIR]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path work = argv[1];
    const std::string systemEphe = argc > 2 ? argv[2] : "/usr/share/libswe/ephe";
    fs::create_directories(work);

    // Our ten stars, in a star file that the Swiss Ephemeris finds first.
    const StarTable stars = builtinStarTable();
    std::vector<std::int16_t> starSlots;
    {
        std::ofstream file(work / "sefstars.txt", std::ios::trunc);
        file << "# The stars of the accuracy comparison, from Skyledger's built-in catalog (FK5 J2000).\n";
        for (const char* wanted : kStarNames) {
            for (int k = 1; k <= StarTable::kSlots; ++k) {
                if (trimmed(stars.slot(k).name2) == wanted) {
                    starSlots.push_back(static_cast<std::int16_t>(-k));
                    file << starRecord(wanted, stars.slot(k));
                    break;
                }
            }
        }
    }
    if (starSlots.size() != kStarNames.size()) {
        std::fprintf(stderr, "not every comparison star is in the built-in catalog\n");
        return 1;
    }
    std::string ephePath = work.string() + ":" + systemEphe;
    swe_set_ephe_path(ephePath.data());

    ReductionContext level1;
    level1.precisionLevel = PrecisionLevel::full;
    ReductionContext level2;
    level2.precisionLevel = PrecisionLevel::reduced;
    auto ourPlace = [&](std::int16_t objectId) {
        return [&, objectId](int level, double jd, double& ra, double& dec) {
            double distance = 0.0, parallax = 0.0, semidiameter = 0.0, magnitude = 0.0;
            std::int16_t status = 0;
            objectPlace(level == 1 ? level1 : level2, stars.catalogStar(objectId), jd, PlaceKind::apparent, objectId,
                        ra, dec, distance, parallax, semidiameter, magnitude, status);
            return status == 0;
        };
    };

    std::vector<ObjectReport> reports;
    for (const Body& body : kBodies) {
        ObjectReport report{body.label, {}, {}, {}};
        if (!compareObject(report, &body, "", ourPlace(body.objectId))) return 1;
        reports.push_back(report);
    }
    for (std::size_t i = 0; i < kStarNames.size(); ++i) {
        ObjectReport report{kStarNames[i], {}, {}, {}};
        if (!compareObject(report, nullptr, kStarNames[i], ourPlace(starSlots[i]))) return 1;
        reports.push_back(report);
    }

    // The stars once more against the ERFA chain (pmpx, ldsun, ab, pnm80) on
    // the same catalog data: the same models as ours, no frame conversion.
    std::vector<Spread> starsErfa(kStarNames.size());
    for (std::size_t i = 0; i < kStarNames.size(); ++i) {
        const StarEntry& e = stars.slot(-starSlots[i]);
        for (double tt = kEphemerisFirstJd + 1.0; tt <= kEphemerisLastJd - 1.0; tt += kStepDays) {
            double ra = 0.0, dec = 0.0, raPeer = 0.0, decPeer = 0.0;
            ourPlace(starSlots[i])(1, tt, ra, dec);
            bench::erfaStarPlace(tt, e.ra, e.dec, e.pmRa, e.pmDec, e.parallax, e.radialVelocity, raPeer, decPeer);
            starsErfa[i].add(separationArcsec(ra, dec, raPeer, decPeer));
        }
    }

    // Apparent sidereal time: the date serves as UT1 for both.
    Spread gast1;
    Spread gast2;
    for (double jd = kEphemerisFirstJd + 1.0; jd <= kEphemerisLastJd - 1.0; jd += kStepDays) {
        double ours1 = 0.0;
        double ours2 = 0.0;
        greenwichSiderealTime(level1, jd, 0.0, SiderealKind::apparent, ours1);
        greenwichSiderealTime(level2, jd, 0.0, SiderealKind::apparent, ours2);
        const double peer = eraGst94(jd, 0.0) * ERFA_DR2D / 15.0;
        auto seconds = [](double hours) { return std::remainder(hours, 24.0) * 3600.0; };
        gast1.add(seconds(ours1 - peer));
        gast2.add(seconds(ours2 - peer));
    }

    const FasterPaths faster = compareFasterPaths(stars, starSlots);

    char version[AS_MAXCH] = "";
    swe_version(version);
    std::printf("Accuracy over JD %.1f to %.1f, every %.2f days (%ld instants); Swiss Ephemeris %s, ERFA %s\n",
                kEphemerisFirstJd + 1.0, kEphemerisLastJd - 1.0, kStepDays, reports.front().sameFrame.count, version,
                eraVersion());
    std::printf("Differences of our apparent place of date, seconds of arc (largest, mean):\n");
    std::printf("%-10s %-21s   %-21s   %-21s\n", "", "level 1 / SE models", "level 1 / same frame",
                "level 2 / same frame");
    std::printf("%-10s %9s %9s   %9s %9s   %9s %9s\n", "object", "largest", "mean", "largest", "mean", "largest",
                "mean");
    for (const ObjectReport& r : reports) printRow(r.label.c_str(), r.ownModels, r.sameFrame, r.sameFrameLevel2, "\"");
    std::printf("\nStars, level 1, against the ERFA chain on our catalog data (IAU 1976/1980), seconds of arc:\n");
    for (std::size_t i = 0; i < kStarNames.size(); ++i)
        std::printf("%-10s %9.5f %9.5f\n", kStarNames[i], starsErfa[i].largest, starsErfa[i].mean());
    std::printf("\nApparent sidereal time against eraGst94, seconds of time (largest, mean):\n");
    std::printf("%-10s %9.5f %9.5f   (level 1)\n", "GAST", gast1.largest, gast1.mean());
    std::printf("%-10s %9.5f %9.5f   (level 2)\n", "GAST", gast2.largest, gast2.mean());
    std::printf(
        "\nExpected model differences:\n"
        " bodies: our Chebyshev fit of DE200 against DE431: a few hundredths of a second of arc for the Sun,\n"
        "         Moon and inner planets, tenths for the outer planets, seconds for Pluto (DE200's older orbit)\n"
        " models: the peer's Vondrak 2011 precession, IAU 2000B nutation and IAU 2006 frame bias add under\n"
        "         0.02\"; the same-frame columns use ERFA's pnm80, our IAU 1976 / 1980 models\n"
        " stars:  the peer turns our FK5 data into the ICRS (a constant 0.02-0.05\"); the ERFA chain on the\n"
        "         same data and models shows our reduction alone\n"
        " GAST:   eraGst94 adds the two small 1994 terms of the equation of the equinoxes (up to 0.00018 s);\n"
        "         level 2 sums the shorter nutation series\n");
    constexpr double kAgreement = 1e-12;  // radians
    std::printf(
        "\nThe program's reductions against their plain forms (Clenshaw's recurrence, the nutation terms one by\n"
        "one with the library's sin, cos and fmod, no matrix reuse at level 1), %ld instants 0.37 day apart,\n"
        "every body and the ten stars at each; largest differences in radians (must stay below %.0e):\n",
        faster.instants, kAgreement);
    std::printf("%-24s %12s %12s\n", "", "level 1", "level 2");
    std::printf("%-24s %12.2e %12.2e\n", "Sun, planets (direction)", faster.bodies[0], faster.bodies[1]);
    std::printf("%-24s %12.2e %12.2e\n", "Moon (direction)", faster.moon[0], faster.moon[1]);
    std::printf("%-24s %12.2e %12.2e\n", "bodies (distance, rel.)", faster.distance[0], faster.distance[1]);
    std::printf("%-24s %12.2e %12.2e\n", "stars (direction)", faster.stars[0], faster.stars[1]);
    std::printf("%-24s %12.2e %12.2e\n", "apparent sidereal time", faster.siderealTime[0], faster.siderealTime[1]);
    std::printf("%-24s %12.2e   (1900 to 2100, every 0.731 day)\n", "nutation angles", faster.nutation);
    const double worst = std::max({faster.bodies[0], faster.bodies[1], faster.moon[0], faster.moon[1], faster.stars[0],
                                   faster.stars[1], faster.siderealTime[0], faster.siderealTime[1], faster.nutation});
    if (faster.unplaced) {
        std::printf("FAILED: a body had no place inside the span\n");
        return 1;
    }
    if (!(worst < kAgreement)) {
        std::printf("FAILED: the faster reductions differ from their plain forms by %.2e radian\n", worst);
        return 1;
    }
    return 0;
}
