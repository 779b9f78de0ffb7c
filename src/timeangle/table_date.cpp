#include "timeangle/table_date.h"

#include "timeangle/date_time_text.h"

namespace skyledger {

TableDate tableDate(double jd) {
    TableDate date;
    date.jd = jd;
    // Whole seconds in 9 characters, " hh mm ss".
    const CalendarTime shown = calendarTime(jd, 0, 9);
    date.year = shown.year;
    date.day = shown.day;
    date.monthName = shown.monthName;
    date.timeText = shown.timeText;
    return date;
}

}  // namespace skyledger
