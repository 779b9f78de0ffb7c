#include "shell/table_date.h"

#include "timeangle/angle_text.h"
#include "timeangle/calendar.h"

namespace skyledger {

TableDate tableDate(double jd) {
    TableDate date;
    date.jd = jd;
    std::int16_t month = 0;
    double hours = 0.0;
    toCalendarDate(jd, date.year, month, date.day, date.monthName, hours);
    date.timeText = formatSexagesimal(hours, 3, 0, 2, 0, 9);
    return date;
}

Record tableDateColumns(const TableDate& date) {
    Record r;
    r.skip(1).fixed(date.jd, 13, 5).integer(date.year, 6).skip(1).text(date.monthName).integer(date.day, 3);
    return r;
}

}  // namespace skyledger
