// The rise, set and twilight columns as numbers, for the views that draw
// them: over a whole year at places with ordinary days, with a midnight sun
// and with a polar night, every event must say what the sky does. A computed
// instant is one at which the Sun's centre stands at the altitude of its
// column; a side ("stays above", "stays below") must be the side the Sun is
// on at the local transit and at the lower transit half a day away; and each
// number must be what the printed text of the same column shows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ephem/object_place.h"
#include "ephem/sidereal_time.h"
#include "reports/riseset/compute.h"

namespace skyledger {
namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr std::int16_t kSunId = 0;
// Altitude of the Sun's centre at each twilight column, and the standard
// altitude of its rise and set (-50 arcminutes, near enough).
constexpr double kDepressions[3] = {-6.0, -12.0, -18.0};
constexpr double kSunStandardAltitude = -0.83;

class DayEventsTest : public ::testing::Test {
protected:
    void SetUp() override { ctx.precisionLevel = PrecisionLevel::reduced; }

    std::vector<RiseSetDay> year(double latitude, double longitude) {
        observer = makeRiseSetObserver(kSunId, latitude, longitude, 0);
        RiseSetState state;
        DateEntry dates;
        std::int16_t status = 0;
        startRiseSetRun(ctx, stars, observer, dates, 950101.0, state, status);
        EXPECT_EQ(status, 0);
        std::vector<RiseSetDay> days;
        for (int line = 1; line <= 365 && status == 0; ++line) {
            RiseSetDay day;
            computeRiseSetDay(ctx, stars, observer, state, day, status);
            EXPECT_EQ(status, 0);
            if (status == 0) days.push_back(day);
        }
        return days;
    }

    // Geometric altitude of the Sun's centre, worked out from its place and
    // the sidereal time.
    double sunAltitude(double jd) {
        double ra = 0, dec = 0, dist = 0, hp = 0, sd = 0, mag = 0, gst = 0;
        std::int16_t status = 0;
        objectPlace(ctx, std::nullopt, jd, PlaceKind::apparent, kSunId, ra, dec, dist, hp, sd, mag, status);
        greenwichSiderealTime(ctx, jd, 0.0, SiderealKind::apparent, gst);
        const double h = (gst + observer.longitude / 15.0 - ra) * 15.0 * kDeg;
        const double p = observer.latitude * kDeg;
        const double d = dec * kDeg;
        return std::asin(std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(h)) / kDeg;
    }

    // One column: the number against the printed text and against the sky.
    // `towardNight` is the lower transit on this side of the day.
    void expectEvent(const RiseSetDay& day, const DayEvent& event, const std::string& text, double altitude,
                     double towardNight) {
        switch (event.kind) {
            case DayEventKind::computed:
                EXPECT_EQ(eventTimeText(event.instant, day.localMidnight), text);
                // Half a degree: the declination is interpolated between
                // transits and the hour angle uses the day's mean rate.
                EXPECT_NEAR(sunAltitude(event.instant), altitude, 0.5);
                break;
            case DayEventKind::repeated: EXPECT_EQ(eventTimeText(event.instant, day.localMidnight), text); break;
            case DayEventKind::staysAbove: EXPECT_GT(sunAltitude(towardNight), altitude - 0.5); break;
            case DayEventKind::staysBelow: EXPECT_LT(sunAltitude(day.localTransit), altitude + 0.5); break;
        }
        if (event.kind == DayEventKind::staysAbove || event.kind == DayEventKind::staysBelow) {
            EXPECT_TRUE(text == kStaysUpTime || text == kStaysDownTime || text == kTwilightNotReached ||
                        text == kTwilightStaysBelow)
                << text;
        }
    }

    void expectYear(double latitude) {
        for (const RiseSetDay& day : year(latitude, 15.0)) {
            SCOPED_TRACE(std::to_string(latitude) + " " + day.listed.monthName + " " + std::to_string(day.listed.day));
            const double before = day.localTransit - 0.5;
            const double after = day.localTransit + 0.5;
            expectEvent(day, day.rise, day.riseTimeText, kSunStandardAltitude, before);
            expectEvent(day, day.set, day.setTimeText, kSunStandardAltitude, after);
            for (int i = 0; i < 3; ++i) {
                expectEvent(day, day.twilightEvents[static_cast<std::size_t>(kMorningCivil + i)],
                            day.twilight[static_cast<std::size_t>(kMorningCivil + i)], kDepressions[i], before);
                expectEvent(day, day.twilightEvents[static_cast<std::size_t>(kEveningCivil + i)],
                            day.twilight[static_cast<std::size_t>(kEveningCivil + i)], kDepressions[i], after);
            }
        }
    }

    ReductionContext ctx;
    StarTable stars;
    RiseSetObserver observer;
};

TEST_F(DayEventsTest, EveryColumnOfAYearSaysWhatTheSkyDoes) {
    for (const double latitude : {40.0, 60.0, 70.0, -75.0}) expectYear(latitude);
}

}  // namespace
}  // namespace skyledger
