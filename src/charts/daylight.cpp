#include "charts/daylight.h"

#include <algorithm>
#include <cmath>

#include "ephem/ephemeris.h"
#include "reports/riseset/compute.h"
#include "timeangle/calendar.h"

namespace skyledger {

namespace {

// Days computed before January 1 and after December 31, so that the nights
// at both ends of the year come from whole days of the table.
constexpr double kMarginDays = 3.0;

// The Sun above one level through one day: from the morning event to the
// evening one (TDT Julian dates), or nothing.
struct AboveSpan {
    bool any = false;
    double from = 0.0;
    double to = 0.0;
};

bool hasInstant(const DayEvent& event) {
    return event.kind == DayEventKind::computed || event.kind == DayEventKind::repeated;
}

// The morning and evening events of one level, within the day that runs
// from the lower transit before the local transit to the one after it. A
// level the Sun stays above through a half of the day holds it to that
// half's end; one it stays below through one half ends (or starts) at the
// local transit, which the other half's event faces.
AboveSpan aboveSpan(const DayEvent& morning, const DayEvent& evening, double dayStart, double transit, double dayEnd) {
    if (morning.kind == DayEventKind::staysBelow && evening.kind == DayEventKind::staysBelow) return {};
    const double from = hasInstant(morning)                        ? morning.instant
                        : morning.kind == DayEventKind::staysAbove ? dayStart
                                                                   : transit;
    const double to = hasInstant(evening)                        ? evening.instant
                      : evening.kind == DayEventKind::staysAbove ? dayEnd
                                                                 : transit;
    if (!(to > from)) return {};
    return {true, from, to};
}

// The morning and evening events of a level in one day of the table.
void levelEvents(const RiseSetDay& day, SkyLevel level, DayEvent& morning, DayEvent& evening) {
    switch (level) {
        case SkyLevel::horizon:
            morning = day.rise;
            evening = day.set;
            return;
        case SkyLevel::civil:
            morning = day.twilightEvents[kMorningCivil];
            evening = day.twilightEvents[kEveningCivil];
            return;
        case SkyLevel::nautical:
            morning = day.twilightEvents[kMorningNautical];
            evening = day.twilightEvents[kEveningNautical];
            return;
        case SkyLevel::astronomical:
            morning = day.twilightEvents[kMorningAstronomical];
            evening = day.twilightEvents[kEveningAstronomical];
            return;
    }
}

// Lays the instants of the year out by local date. Each date is shown in
// the hours of the zone in force at its noon, as the rise and set table
// shows each day: its column holds the 24 clock hours of that offset, so on
// the date a zone changes its hours the times step by the change, and the
// hour of the change belongs to the dates on both sides of it.
class ClockGrid {
public:
    ClockGrid(const ClockZone& zone, double firstDate, int days) : zone_(zone), first_(firstDate), days_(days) {
        dateStarts_.reserve(static_cast<std::size_t>(days));
        for (int column = 0; column < days; ++column) {
            const double noon = firstDate + column + 0.5;  // on the zone's clock
            const double offsetDays = zone.offsetHours(zone.utJulianDate(noon)) / 24.0;
            dateStarts_.push_back(firstDate + column - offsetDays);
        }
    }

    // The column and clock hour of an instant; false outside the year. An
    // instant in the hour a zone repeats, which neither date on its sides
    // shows, is put at the edge of the date its own clock reading falls on.
    bool point(double instant, ClockPoint& point) const {
        const double reading = std::floor(zone_.clockJulianDate(instant) - first_);
        for (const double column : {reading, reading - 1.0, reading + 1.0}) {
            if (column < 0.0 || column >= days_) continue;
            const double hour = (instant - start(column)) * 24.0;
            if (hour >= 0.0 && hour < 24.0) {
                point = {static_cast<int>(column), hour};
                return true;
            }
        }
        if (reading < 0.0 || reading >= days_) return false;
        point = {static_cast<int>(reading), std::clamp((instant - start(reading)) * 24.0, 0.0, 24.0)};
        return true;
    }

    // The pieces of an interval between instants, one per local date.
    void spans(double from, double to, std::vector<ClockSpan>& out) const {
        const double firstColumn = std::max(0.0, std::floor(zone_.clockJulianDate(from) - first_) - 1.0);
        const double lastColumn = std::min(days_ - 1.0, std::floor(zone_.clockJulianDate(to) - first_) + 1.0);
        for (double column = firstColumn; column <= lastColumn; column += 1.0) {
            const double dateStart = start(column);
            const double dateEnd = dateStart + 1.0;
            const double a = std::max(from, dateStart);
            const double b = std::min(to, dateEnd);
            if (!(b > a)) continue;
            const double toHour = b >= dateEnd ? 24.0 : (b - dateStart) * 24.0;
            out.push_back({static_cast<int>(column), (a - dateStart) * 24.0, toHour});
        }
    }

private:
    // 0h of the date in the column, on the clock of its noon.
    double start(double column) const { return dateStarts_[static_cast<std::size_t>(column)]; }

    const ClockZone& zone_;
    double first_;
    int days_;
    std::vector<double> dateStarts_;
};

}  // namespace

bool computeDaylightYear(ReductionContext& ctx, const DaylightRequest& request, DaylightYear& year) {
    year = DaylightYear{};
    year.request = request;
    const double firstDate = julianDayNumber(request.year, 1, 1);
    year.days = static_cast<int>(julianDayNumber(request.year + 1, 1, 1) - firstDate);
    for (int month = 1; month <= 12; ++month) {
        year.monthFirstColumn[static_cast<std::size_t>(month - 1)] =
            static_cast<int>(julianDayNumber(request.year, month, 1) - firstDate);
    }

    // The Sun's table for the year, as the rise and set screen computes it.
    const StarTable noStars{};
    const RiseSetObserver observer = makeRiseSetObserver(kBodySun, request.latitude, request.longitude, request.zone);
    RiseSetState state;
    DateEntry dates;
    std::int16_t status = kRiseSetOk;
    startRiseSetRun(ctx, noStars, observer, dates, firstDate - kMarginDays, state, status);
    if (status != kRiseSetOk) return false;
    const double lastTransit = firstDate + year.days + kMarginDays;
    std::vector<RiseSetDay> days;
    while (days.empty() || days.back().localTransit < lastTransit) {
        RiseSetDay day;
        computeRiseSetDay(ctx, noStars, observer, state, day, status);
        if (status != kRiseSetOk) return false;
        days.push_back(day);
    }

    // Each day of the table reaches from the lower transit before its local
    // transit to the one after, halfway to the neighbouring transits, so
    // that days the Sun stays above a level join without gap or overlap.
    const ClockGrid grid(request.zone, firstDate, year.days);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const RiseSetDay& day = days[i];
        const double transit = day.localTransit;
        const double dayStart = i > 0 ? (days[i - 1].localTransit + transit) / 2.0 : transit - 0.5;
        const double dayEnd = i + 1 < days.size() ? (transit + days[i + 1].localTransit) / 2.0 : transit + 0.5;
        for (std::size_t level = 0; level < kSkyLevelCount; ++level) {
            DayEvent morning;
            DayEvent evening;
            levelEvents(day, static_cast<SkyLevel>(level), morning, evening);
            const AboveSpan span = aboveSpan(morning, evening, dayStart, transit, dayEnd);
            if (span.any) grid.spans(span.from, span.to, year.sunAbove[level]);
        }
        ClockPoint point;
        if (day.rise.kind == DayEventKind::computed && grid.point(day.rise.instant, point)) {
            year.sunrises.push_back(point);
        }
        if (day.set.kind == DayEventKind::computed && grid.point(day.set.instant, point)) {
            year.sunsets.push_back(point);
        }
    }
    return true;
}

}  // namespace skyledger
