/*
 * Splits a Julian date into calendar parts and formats the leading columns of a report line from
 * them.
 */
#include "shell/table_date.h"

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

Record tableDateColumns(const TableDate& date) {
    Record r;
    // With a three-letter month and numbers that fit, this takes 1 + 13 + 6 + 1 + 3 + 3 = 27
    // characters.
    r.skip(1).fixed(date.jd, 13, 5).integer(date.year, 6).skip(1).text(date.monthName).integer(date.day, 3);
    return r;
}

}  // namespace skyledger
