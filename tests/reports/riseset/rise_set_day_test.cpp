// The daily table computed at real places and dates of 1995, checked against
// the sky itself: at each printed rise and set time the object's altitude,
// worked out independently from its place and the sidereal time, must be the
// standard altitude, and the printed azimuth must be where it stands.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ephem/object_place.h"
#include "ephem/sidereal_time.h"
#include "reports/riseset/compute.h"

namespace skyledger {
namespace {

constexpr double kDeg = 0.017453292519943295;

StarEntry star(const char (&name)[9], double ra, double dec) {
    StarEntry entry;
    for (int i = 0; i < 8; ++i) entry.name1[static_cast<std::size_t>(i)] = name[i];
    entry.ra = ra;
    entry.dec = dec;
    return entry;
}

// A small table: a star that never rises at 40 N, one that never sets there.
StarTable testStars() {
    StarTable table;
    table.slot(1) = star("ACHERNAR", 1.62857, -57.2367166667);
    table.slot(2) = star("KOCHAB  ", 14.8450961111, 74.1554944444);
    table.slot(3) = star("SIRIUS  ", 6.7524641667, -16.7161083333);
    return table;
}

struct TableRun {
    RiseSetObserver observer;
    std::vector<RiseSetDay> days;  // shown days only
    std::int16_t status = 0;
};

class RiseSetDayTest : public ::testing::Test {
protected:
    void SetUp() override { ctx.precisionLevel = PrecisionLevel::reduced; }

    TableRun run(std::int16_t id, double startDate, double latitude, double longitude, std::int16_t zone, int lines) {
        TableRun result;
        result.observer = makeRiseSetObserver(id, latitude, longitude, zone);
        RiseSetState state;
        DateEntry dates;
        startRiseSetRun(ctx, stars, result.observer, dates, startDate, state, result.status);
        for (int line = 0; line < lines && result.status == 0; ++line) {
            RiseSetDay day;
            computeRiseSetDay(ctx, stars, result.observer, state, day, result.status);
            if (result.status == 0) result.days.push_back(day);
        }
        return result;
    }

    // The instant of a printed event: its day mark and "hh mm" zone time.
    static double printedInstant(const RiseSetDay& day, char mark, const std::string& text) {
        const int hh = std::stoi(text.substr(0, 2));
        const int mm = std::stoi(text.substr(3, 2));
        const double offset = mark == 'p' ? -1.0 : mark == 'f' ? 1.0 : mark == '<' ? -2.0 : mark == '>' ? 2.0 : 0.0;
        return day.localMidnight + offset + (hh + mm / 60.0) / 24.0;
    }

    // Geometric altitude and azimuth (degrees) of the object at an instant.
    void horizonPlace(const RiseSetObserver& obs, double jd, double& altitude, double& azimuth, double& parallax,
                      double& semidiameter) {
        double ra = 0, dec = 0, dist = 0, mag = 0, gst = 0;
        std::int16_t status = 0;
        objectPlace(ctx, stars.catalogStar(obs.objectId), jd, PlaceKind::apparent, obs.objectId, ra, dec, dist,
                    parallax, semidiameter, mag, status);
        ASSERT_EQ(status, 0);
        greenwichSiderealTime(ctx, jd, 0.0, SiderealKind::apparent, gst);
        const double h = (gst + obs.longitude / 15.0 - ra) * 15.0 * kDeg;
        const double d = dec * kDeg;
        const double p = obs.latitude * kDeg;
        altitude = std::asin(std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(h)) / kDeg;
        azimuth = std::atan2(-std::cos(d) * std::sin(h),
                             std::sin(d) * std::cos(p) - std::cos(d) * std::cos(h) * std::sin(p)) /
                  kDeg;
        if (azimuth < 0) azimuth += 360.0;
    }

    // At a printed rise or set the centre stands at the standard altitude;
    // the text's rounding to the minute allows `minutes` of time.
    void expectAtHorizon(const TableRun& r, const RiseSetDay& day, char mark, const std::string& time,
                         const std::string& azimuthText, double minutes) {
        SCOPED_TRACE(day.listed.monthName + " " + std::to_string(day.listed.day) + " " + time);
        const double t = printedInstant(day, mark, time);
        double alt = 0, az = 0, parallax = 0, sd = 0;
        horizonPlace(r.observer, t, alt, az, parallax, sd);
        const double standard = (parallax - sd - 2040.0) / 3600.0;
        // Altitude change per minute of time near the horizon, at most.
        const double rate = 0.25 * std::cos(r.observer.latitude * kDeg) + 0.01;
        EXPECT_NEAR(alt, standard, rate * minutes);
        EXPECT_NEAR(az, std::stod(azimuthText.substr(0, 3)), 1.0);
    }

    // Both the rise and the set columns hold the same fixed texts.
    static void expectFixedColumns(const RiseSetDay& day, const char* time, const char* azimuth) {
        SCOPED_TRACE(day.listed.monthName + " " + std::to_string(day.listed.day));
        EXPECT_EQ(day.riseMark, ' ');
        EXPECT_EQ(day.riseTimeText, time);
        EXPECT_EQ(day.riseAzimuthText, azimuth);
        EXPECT_EQ(day.setMark, ' ');
        EXPECT_EQ(day.setTimeText, time);
        EXPECT_EQ(day.setAzimuthText, azimuth);
    }

    ReductionContext ctx;
    StarTable stars = testStars();
};

TEST_F(RiseSetDayTest, SunAtFortyNorthNinetyWestInJanuary) {
    const TableRun r = run(0, 950101.0, 40.0, -90.0, -6, 3);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.days.size(), 3u);
    const RiseSetDay& jan1 = r.days[0];
    EXPECT_EQ(jan1.listed.year, 1995);
    EXPECT_EQ(jan1.listed.monthName, "Jan");
    EXPECT_EQ(jan1.listed.day, 1);
    // West longitude: listed under the earlier Greenwich transit, near 12 h UT.
    EXPECT_EQ(jan1.ephemerisTransit, jan1.greenwichTransitBefore);
    EXPECT_NEAR(jan1.listed.hours, 12.06, 0.02);

    const auto minutesOf = [](const std::string& t) {
        return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2));
    };
    EXPECT_EQ(jan1.riseMark, ' ');
    EXPECT_NEAR(minutesOf(jan1.riseTimeText), 7 * 60 + 22, 2);
    EXPECT_EQ(jan1.setMark, ' ');
    EXPECT_NEAR(minutesOf(jan1.setTimeText), 16 * 60 + 45, 2);
    EXPECT_NEAR(std::stod(jan1.riseAzimuthText), 120.0, 1.0);
    EXPECT_NEAR(std::stod(jan1.setAzimuthText), 240.0, 1.0);
    // Transit at 12 h 04 m local mean time (90 W = zone meridian).
    EXPECT_EQ(jan1.transitTimeText, "12 04 ");
    EXPECT_EQ(jan1.transitDirection, 's');
    EXPECT_EQ(jan1.transitAltitudeText, "27. ");  // 90 - 40 - 23.0 plus refraction

    for (const RiseSetDay& day : r.days) {
        expectAtHorizon(r, day, day.riseMark, day.riseTimeText, day.riseAzimuthText, 0.6);
        expectAtHorizon(r, day, day.setMark, day.setTimeText, day.setAzimuthText, 0.6);
        // Days follow each other.
        EXPECT_NEAR(day.localMidnight, jan1.localMidnight + (day.listed.day - 1), 1e-9);
    }
}

TEST_F(RiseSetDayTest, TransitAltitudeJustBelowTheHorizonKeepsItsSign) {
    // Tromso as the polar night begins: the refracted midday altitude of the
    // Sun's centre goes from a few tenths of a degree above the horizon to
    // half a degree below it. A fixed-point field of width 3 keeps the minus
    // sign of a value that rounds to zero.
    const TableRun r = run(0, 951123.0, 69.65, 18.96, 1, 8);
    ASSERT_EQ(r.status, 0);
    struct Case {
        int day;
        const char* text;  // refracted altitude
    };
    const Case cases[] = {
        {24, " 0. "},  // +0.36
        {27, "-0. "},  // -0.12
        {29, "-0. "},  // -0.41
        {30, "-1. "},  // -0.54
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const RiseSetDay& day : r.days) {
            if (day.listed.month != 11 || day.listed.day != c.day) continue;
            found = true;
            EXPECT_EQ(day.transitAltitudeText, c.text) << "November " << c.day;
            EXPECT_EQ(day.transitDirection, 's');
        }
        EXPECT_TRUE(found) << "November " << c.day;
    }
}

TEST_F(RiseSetDayTest, StarThatNeverRisesAndStarThatNeverSets) {
    const TableRun below = run(-1, 950101.0, 40.0, -90.0, -6, 3);  // Achernar, dec -57
    ASSERT_EQ(below.days.size(), 3u);
    for (const RiseSetDay& day : below.days) {
        expectFixedColumns(day, "-- -- ", "--- ");
        EXPECT_EQ(day.transitAltitudeText, "--  ");
        EXPECT_NE(day.transitTimeText, "      ");  // the transit is still given
    }
    const TableRun up = run(-2, 950101.0, 40.0, -90.0, -6, 3);  // Kochab, dec +74
    ASSERT_EQ(up.days.size(), 3u);
    for (const RiseSetDay& day : up.days) {
        expectFixedColumns(day, "** ** ", "*** ");
        // 74.2 - 40 + 90 = 124.2 folds to 55.8 north of the zenith.
        EXPECT_EQ(day.transitDirection, 'n');
        EXPECT_EQ(day.transitAltitudeText, "56. ");
    }
}

TEST_F(RiseSetDayTest, StarTransitsFourMinutesEarlierEachDay) {
    const TableRun r = run(-3, 950101.0, 40.0, -90.0, -6, 4);  // Sirius
    ASSERT_EQ(r.days.size(), 4u);
    for (std::size_t i = 1; i < r.days.size(); ++i) {
        const double step = r.days[i].ephemerisTransit - r.days[i - 1].ephemerisTransit;
        EXPECT_NEAR(step, 1.0 / kSiderealRate, 2e-4);
    }
    for (const RiseSetDay& day : r.days) {
        expectAtHorizon(r, day, day.riseMark, day.riseTimeText, day.riseAzimuthText, 0.6);
        expectAtHorizon(r, day, day.setMark, day.setTimeText, day.setAzimuthText, 0.6);
        // 90 - 40 - 16.7 = 33.3, above 30: no refraction added.
        EXPECT_EQ(day.transitAltitudeText, "33. ");
    }
}

TEST_F(RiseSetDayTest, EastLongitudeIsListedUnderTheLaterTransit) {
    // Tokyo: f = 1 - 139.75/360 > 0.5.
    const TableRun r = run(0, 950101.0, 35.7, 139.75, 9, 2);
    ASSERT_EQ(r.days.size(), 2u);
    const RiseSetDay& day = r.days[0];
    EXPECT_GT(r.observer.westFraction, 0.5);
    EXPECT_GT(day.ephemerisTransit, day.greenwichTransitBefore + 0.9);
    // The first shown day is the start date; the table's short first line
    // carries the earlier transit, December 31.
    EXPECT_EQ(day.listed.day, 1);
    EXPECT_EQ(splitTransitDate(day.greenwichTransitBefore).day, 31);
    for (const RiseSetDay& d : r.days) {
        expectAtHorizon(r, d, d.riseMark, d.riseTimeText, d.riseAzimuthText, 0.6);
        expectAtHorizon(r, d, d.setMark, d.setTimeText, d.setAzimuthText, 0.6);
    }
    // Sunrise in Tokyo in early January is close to 6 h 51 m zone time.
    EXPECT_EQ(day.riseTimeText.substr(0, 2), " 6");
}

TEST_F(RiseSetDayTest, MidnightSunAtSeventyNorth) {
    // At 70 N on the Greenwich meridian the Sun stops setting on May 17.
    const TableRun r = run(0, 950512.0, 70.0, 0.0, 0, 10);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.days.size(), 10u);
    std::size_t first = 0;
    while (first < r.days.size() && r.days[first].setTimeText != "** ** ") ++first;
    ASSERT_GT(first, 0u) << "the run must start with days that still have a set";
    ASSERT_LT(first + 1, r.days.size()) << "the midnight sun must begin inside the run";

    const RiseSetDay& before = r.days[first - 1];
    const RiseSetDay& firstDay = r.days[first];
    // The first day of the midnight sun: the Sun set just after the previous
    // midnight and the rise column repeats that set; it never sinks to the
    // depressions, so the morning twilight is "-- --".
    EXPECT_EQ(firstDay.listed.day, 17);
    EXPECT_EQ(before.setMark, ' ');
    EXPECT_EQ(firstDay.riseMark, 'p');  // the same instant, seen from the next day
    EXPECT_EQ(firstDay.riseTimeText, before.setTimeText);
    EXPECT_EQ(firstDay.riseAzimuthText, before.setAzimuthText);
    for (int i = kMorningCivil; i <= kMorningAstronomical; ++i) {
        EXPECT_EQ(firstDay.twilight[static_cast<std::size_t>(i)], "-- -- ") << i;
    }
    for (int i = kEveningCivil; i <= kEveningAstronomical; ++i) {
        EXPECT_EQ(firstDay.twilight[static_cast<std::size_t>(i)], "** ** ") << i;
    }
    for (std::size_t k = first + 1; k < r.days.size(); ++k) {
        const RiseSetDay& day = r.days[k];
        expectFixedColumns(day, "** ** ", "*** ");
        for (const std::string& t : day.twilight) EXPECT_EQ(t, "** ** ");
    }
    // The days before still rise and set at the standard altitude.
    for (std::size_t k = 0; k + 1 < first; ++k) {
        const RiseSetDay& day = r.days[k];
        expectAtHorizon(r, day, day.riseMark, day.riseTimeText, day.riseAzimuthText, 1.5);
        expectAtHorizon(r, day, day.setMark, day.setTimeText, day.setAzimuthText, 1.5);
    }
}

TEST_F(RiseSetDayTest, PolarNightAtSeventyNorth) {
    const TableRun r = run(0, 951215.0, 70.0, 20.0, 1, 3);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.days.size(), 3u);
    const double depressions[3] = {-6.0, -12.0, -18.0};
    for (const RiseSetDay& day : r.days) {
        expectFixedColumns(day, "-- -- ", "--- ");
        // At midday the Sun is 3.4 degrees below the horizon.
        EXPECT_EQ(day.transitAltitudeText, "--  ");
        // It climbs above every depression at midday: all six are times, at
        // which the Sun stands at the depression, mornings before the
        // transit and evenings after it.
        for (int i = 0; i < 3; ++i) {
            const std::string& morningText = day.twilight[static_cast<std::size_t>(kMorningCivil + i)];
            const std::string& eveningText = day.twilight[static_cast<std::size_t>(kEveningCivil + i)];
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(morningText[4]))) << morningText;
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(eveningText[4]))) << eveningText;
            const double morning = printedInstant(day, ' ', morningText);
            const double evening = printedInstant(day, ' ', eveningText);
            EXPECT_LT(morning, day.localTransit);
            EXPECT_GT(evening, day.localTransit);
            double alt = 0, az = 0, p = 0, sd = 0;
            horizonPlace(r.observer, morning, alt, az, p, sd);
            EXPECT_NEAR(alt, depressions[i], 0.06);
            horizonPlace(r.observer, evening, alt, az, p, sd);
            EXPECT_NEAR(alt, depressions[i], 0.06);
        }
    }
}

TEST_F(RiseSetDayTest, PolarNightNearThePoleStaysAboveOrBelowTheDepressions) {
    struct Case {
        double startDate;
        double latitude;
        const char* civil;
        const char* nautical;
        const char* astronomical;
    };
    const Case cases[] = {
        // Sun at -4.5: above all three depressions all day.
        {951004.0, 89.5, "-- -- ", "-- -- ", "-- -- "},
        // Sun at -10: below the civil, above the nautical depression.
        {951020.0, 89.5, "## ## ", "-- -- ", "-- -- "},
        // 85 N at the December solstice: 18.4 degrees down even at midday.
        {951221.0, 85.0, "## ## ", "## ## ", "## ## "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDate);
        const TableRun r = run(0, c.startDate, c.latitude, 0.0, 0, 1);
        ASSERT_EQ(r.days.size(), 1u);
        const RiseSetDay& day = r.days[0];
        expectFixedColumns(day, "-- -- ", "--- ");
        EXPECT_EQ(day.twilight[kMorningCivil], c.civil);
        EXPECT_EQ(day.twilight[kEveningCivil], c.civil);
        EXPECT_EQ(day.twilight[kMorningNautical], c.nautical);
        EXPECT_EQ(day.twilight[kEveningNautical], c.nautical);
        EXPECT_EQ(day.twilight[kMorningAstronomical], c.astronomical);
        EXPECT_EQ(day.twilight[kEveningAstronomical], c.astronomical);
    }
}

TEST_F(RiseSetDayTest, SixtyNorthAtTheJuneSolsticeHasNoAstronomicalNight) {
    const TableRun r = run(0, 950620.0, 60.0, 10.0, 1, 3);
    ASSERT_EQ(r.days.size(), 3u);
    for (const RiseSetDay& day : r.days) {
        EXPECT_EQ(day.twilight[kMorningAstronomical], "// // ");
        EXPECT_EQ(day.twilight[kEveningAstronomical], "// // ");
        // Civil twilight is a time, about an hour from sunrise and sunset.
        for (int i : {kMorningCivil, kEveningCivil}) {
            const std::string& t = day.twilight[static_cast<std::size_t>(i)];
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(t[4]))) << t;
            double alt = 0, az = 0, p = 0, sd = 0;
            horizonPlace(r.observer, printedInstant(day, ' ', t), alt, az, p, sd);
            // Early morning times fall on the listed day, late evening ones
            // too; either way the Sun stands at -6 degrees then.
            EXPECT_NEAR(alt, -6.0, 0.1) << t;
        }
        expectAtHorizon(r, day, day.riseMark, day.riseTimeText, day.riseAzimuthText, 1.0);
        expectAtHorizon(r, day, day.setMark, day.setTimeText, day.setAzimuthText, 1.0);
    }
}

TEST_F(RiseSetDayTest, MoonAtHighLatitudeUsesFreshPlaces) {
    // Above 48 degrees the Moon's rise and set come from fresh places at the
    // event estimates. Over a lunar month at 60 N they put the Moon within
    // 0.09 degree of the standard altitude; places interpolated between
    // Greenwich transits would miss it by up to 0.19 degree.
    const TableRun r = run(10, 950110.0, 60.0, 25.0, 2, 25);
    ASSERT_TRUE(r.observer.directPlaces);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.days.size(), 25u);
    int checked = 0;
    for (const RiseSetDay& day : r.days) {
        if (std::isdigit(static_cast<unsigned char>(day.riseTimeText[4]))) {
            expectAtHorizon(r, day, day.riseMark, day.riseTimeText, day.riseAzimuthText, 0.9);
            ++checked;
        }
        if (std::isdigit(static_cast<unsigned char>(day.setTimeText[4]))) {
            expectAtHorizon(r, day, day.setMark, day.setTimeText, day.setAzimuthText, 0.9);
            ++checked;
        }
    }
    EXPECT_GE(checked, 40);
    // The Moon transits about 50 minutes later each day.
    for (std::size_t i = 1; i < r.days.size(); ++i) {
        const double step = r.days[i].ephemerisTransit - r.days[i - 1].ephemerisTransit;
        EXPECT_GT(step, 1.02);
        EXPECT_LT(step, 1.06);
    }
}

TEST_F(RiseSetDayTest, TransitSearchConvergesOnTheMeridianOrStopsAtItsLimit) {
    const RiseSetObserver observer = makeRiseSetObserver(0, 40.0, -90.0, -6);
    RiseSetState state;
    state.transitRate = kSiderealRate;
    double transit = 0.0;
    RiseSetPlace place;
    std::int16_t status = -1;
    findEphemerisTransit(ctx, stars, observer, state, 2449718.6, transit, place, status);
    ASSERT_EQ(status, kRiseSetOk);
    // The Sun crosses the Greenwich meridian at 12 h 03.4 m UT on January 1.
    EXPECT_NEAR(transit, 2449719.0 + 3.4 / 1440.0, 0.5 / 1440.0);
    double gst = 0.0;
    greenwichSiderealTime(ctx, transit, 0.0, SiderealKind::apparent, gst);
    EXPECT_NEAR(std::remainder(gst - place.ra, 24.0), 0.0, 0.0001 * 24.0 * 1.1);

    // A step rate far from the object's real one makes every correction
    // overshoot: the search must stop and say so instead of running on.
    state.transitRate = 0.45;
    findEphemerisTransit(ctx, stars, observer, state, 2449718.6, transit, place, status);
    EXPECT_EQ(status, kRiseSetNoConvergence);
}

TEST_F(RiseSetDayTest, FirstDayIsTheStartDate) {
    struct Case {
        const char* what;
        std::int16_t id;
        double startDate;
        double longitude;
        std::int16_t zone;
        int month, day;  // of 1995
    };
    const Case cases[] = {
        // Each of these began a day late or early when the run was primed
        // from a fixed two days before the start.
        {"Sun, Tokyo", 0, 950101.0, 139.7, 9, 1, 1},
        {"Sun, 90 W", 0, 950201.0, -90.0, -6, 2, 1},
        {"Sirius, 90 W", -3, 950301.0, -90.0, -6, 3, 1},
        {"Sirius, 100 E: two transits on January 2", -3, 950101.0, 100.0, 7, 1, 1},
        {"a time of day keeps the date", 0, 950101.18, -90.0, -6, 1, 1},
        {"Moon", 10, 950115.0, 0.0, 0, 1, 15},
        // The Moon does not cross the Greenwich meridian on January 16
        // (January 15 23 h 25 m, then January 17 0 h 13 m UT).
        {"Moon, a date without a transit", 10, 950116.0, 0.0, 0, 1, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableRun r = run(c.id, c.startDate, 40.0, c.longitude, c.zone, 2);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.days.size(), 2u);
        EXPECT_EQ(r.days[0].listed.year, 1995);
        EXPECT_EQ(r.days[0].listed.month, c.month);
        EXPECT_EQ(r.days[0].listed.day, c.day);
    }

    // Through the year on both sides of Greenwich: the first line is the
    // start date with its rise, set and twilight, and the next line the day
    // after.
    for (double jd = 2449718.5; jd < 2450080.0; jd += 13.0) {
        for (const double longitude : {-90.0, 90.0, 139.7, -150.0}) {
            for (const std::int16_t id : {std::int16_t{0}, std::int16_t{-3}}) {
                const auto zone = static_cast<std::int16_t>(std::lround(longitude / 15.0));
                const TableRun r = run(id, jd, 40.0, longitude, zone, 2);
                SCOPED_TRACE("JD " + std::to_string(jd) + " at " + std::to_string(longitude) + ", object " +
                             std::to_string(id));
                ASSERT_EQ(r.status, 0);
                ASSERT_EQ(r.days.size(), 2u);
                const TransitDate start = splitTransitDate(jd);
                const RiseSetDay& first = r.days[0];
                EXPECT_EQ(first.listed.month, start.month);
                EXPECT_EQ(first.listed.day, start.day);
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(first.riseTimeText[4])));
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(first.setTimeText[4])));
                if (id == 0) {
                    EXPECT_EQ(r.days[1].listed.day, splitTransitDate(jd + 1.0).day);
                    for (const std::string& t : first.twilight) {
                        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(t[4]))) << t;
                    }
                }
            }
        }
    }
}

TEST_F(RiseSetDayTest, NearThePolesOnlyWorkedOutEventsHaveATime) {
    // At a pole the hour-angle cosine of the horizon is never within -1..1:
    // the object is up or down all day, and the day it changes has no worked
    // out rise or set. The Moon at 89 degrees moves in declination faster
    // than the method follows.
    struct Case {
        std::int16_t id;
        double startDate;
        double latitude;
        int lines;
    };
    const Case cases[] = {
        {0, 950316.0, 90.0, 6},  {0, 950920.0, 90.0, 6},   {0, 950316.0, -90.0, 6},
        {0, 950920.0, -90.0, 6}, {10, 950101.0, 89.0, 30}, {10, 950101.0, -89.5, 30},
    };
    const auto isTime = [](const std::string& t) { return std::isdigit(static_cast<unsigned char>(t[4])) != 0; };
    const auto isAzimuth = [](const std::string& a) { return std::isdigit(static_cast<unsigned char>(a[2])) != 0; };
    for (const Case& c : cases) {
        const TableRun r = run(c.id, c.startDate, c.latitude, 0.0, 0, c.lines);
        ASSERT_EQ(r.status, 0);
        for (const RiseSetDay& day : r.days) {
            SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.latitude) + ", " + day.listed.monthName +
                         " " + std::to_string(day.listed.day));
            EXPECT_EQ(isTime(day.riseTimeText), isAzimuth(day.riseAzimuthText))
                << day.riseTimeText << "(" << day.riseAzimuthText << ")";
            EXPECT_EQ(isTime(day.setTimeText), isAzimuth(day.setAzimuthText))
                << day.setTimeText << "(" << day.setAzimuthText << ")";
            if (!isTime(day.riseTimeText)) {
                EXPECT_EQ(day.riseMark, ' ');
            }
            if (!isTime(day.setTimeText)) {
                EXPECT_EQ(day.setMark, ' ');
            }
        }
    }
    // The Sun rose at the north pole on 1995 March 18 at 23 h 43 m UT: on
    // the 19th it is up from the start of the day.
    const TableRun pole = run(0, 950318.0, 90.0, 0.0, 0, 2);
    ASSERT_EQ(pole.days.size(), 2u);
    expectFixedColumns(pole.days[0], "-- -- ", "--- ");
    expectFixedColumns(pole.days[1], "** ** ", "*** ");
    // The Moon, up at 89 N on 1995 January 21, sets at 5 h 40 m UT and stays
    // down: the set has no time, only the text of an object down all round.
    const TableRun moon = run(10, 950121.0, 89.0, 0.0, 0, 2);
    ASSERT_EQ(moon.days.size(), 2u);
    EXPECT_EQ(moon.days[0].riseTimeText, "** ** ");
    EXPECT_EQ(moon.days[0].setTimeText, "-- -- ");
    EXPECT_EQ(moon.days[0].setAzimuthText, "--- ");
    expectFixedColumns(moon.days[1], "-- -- ", "--- ");
}

// A zone with daylight saving time: each day is shown in the hours in
// force that day. Chicago went from UT-6 to UT-5 on 1995 April 2, so the
// sunrise is an hour later on the clock from that day on, while the instant
// moves by a minute or two only.
TEST_F(RiseSetDayTest, EachDayInItsOwnZoneHours) {
    const std::optional<ClockZone> chicago = ClockZone::named("America/Chicago");
    ASSERT_TRUE(chicago);
    const RiseSetObserver observer = makeRiseSetObserver(0, 41.9, -87.6, *chicago);
    RiseSetState state;
    DateEntry dates;
    std::int16_t status = 0;
    startRiseSetRun(ctx, stars, observer, dates, 950330.0, state, status);
    ASSERT_EQ(status, 0);
    std::vector<RiseSetDay> days;
    for (int line = 0; line < 6 && status == 0; ++line) {
        RiseSetDay day;
        computeRiseSetDay(ctx, stars, observer, state, day, status);
        days.push_back(day);
    }
    ASSERT_EQ(status, 0);
    ASSERT_EQ(days[0].listed.day, 30);
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(days[i].listed.day);
        const bool summer = days[i].listed.month == 4 && days[i].listed.day >= 2;
        const double hours = summer ? -5.0 : -6.0;
        EXPECT_DOUBLE_EQ(days[i].nextMidnight - days[i].localMidnight, 1.0);
        EXPECT_NEAR(days[i].localMidnight - std::floor(days[i].localMidnight), 0.5 - hours / 24.0, 1e-9);
        const int minutes =
            std::stoi(days[i].riseTimeText.substr(0, 2)) * 60 + std::stoi(days[i].riseTimeText.substr(3, 2));
        EXPECT_NEAR(minutes, summer ? 6 * 60 + 30 : 5 * 60 + 35, 8) << days[i].riseTimeText;
    }
}

TEST_F(RiseSetDayTest, DateOutsideTheEphemerisEndsTheRun) {
    const TableRun r = run(0, 960115.0, 40.0, -90.0, -6, 10);
    EXPECT_EQ(r.status, kRiseSetPlaceFailed);
    EXPECT_LT(r.days.size(), 10u);
}

}  // namespace
}  // namespace skyledger
