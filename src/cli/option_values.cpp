/*
 * Turns the texts of the --year, --start and --step options into numbers, or into an error text to
 * show the user. The three option readers give an empty text on success and write their result
 * only then, so a refused value leaves the caller's variable as it was. A start date goes first by
 * its shape, ISO or number, and a number then by its size, as a Julian date or a packed date. The
 * edition must be chosen before the start is read, since its span and its two-digit year window
 * decide what is accepted.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "shell/console.h"
#include "shell/number_input.h"
#include "timeangle/calendar.h"
#include "timeangle/constants.h"
#include "timeangle/date_time_text.h"
#include "timeangle/text_fields.h"

namespace skyledger {

namespace {

// Longest step: a larger interval would read as a packed calendar date.
constexpr double kLongestStepDays = 999.0;

// One body serves both number types; the type of value picks the readFreeFormNumber that does the
// reading. Blanks around the entry are dropped, but a blank, tab, comma or slash inside it is
// refused before the reader sees it.
template <typename Number>
bool readNumberEntry(std::string_view text, Number& value) {
    const std::string entry = trimmedValue(text);
    if (entry.empty() || entry.find_first_of(" \t,/") != std::string::npos) return false;
    bool given = false;
    const LineSupplier nextLine = [&]() -> std::string {
        // The entry is handed over once. A reader that asks for another line, instead of settling
        // for this one, is stopped by the exception, which the catch below turns into a plain
        // false.
        if (given) throw InputEnded();
        given = true;
        return entry;
    };
    try {
        return readFreeFormNumber(nextLine, value) == 0;
    } catch (const InputEnded&) {
        return false;
    }
}

// "1994-12-15" of a Julian date of 0h.
std::string isoDay(double jd) {
    const CalendarDay shown = calendarDay(jd);
    return isoDate(shown.year, shown.month, shown.day);
}

std::string julianText(double jd) {
    char text[24];
    // One decimal keeps the half that a Julian date of 0h carries, as in 2449701.5 for 1994-12-15.
    std::snprintf(text, sizeof text, "%.1f", jd);
    return text;
}

// The forms --start takes, with the edition's span.
std::string startForms(const Edition& edition) {
    return "give YYYY-MM-DD[Thh:mm[:ss]], yymmdd.hhmmss or a Julian date from " + julianText(edition.store->firstJd) +
           " to " + julianText(edition.store->lastJd) + " (" + isoDay(edition.store->firstJd) + " to " +
           isoDay(edition.store->lastJd) + ")";
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table directly, so it must already be 1 to 12; isCalendarDay tests it
// before calling here.
int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool isCalendarDay(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// Reads exactly `count` digits at `at` into `value`.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // The length is tested before any character is read, so callers may ask past the end of a
    // short text and get false. After a false, value may hold 0 or the digits read so far.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Whether the text is written as an ISO 8601 date (four digits and a
// hyphen first); then whether it is one of the forms taken, and its
// Julian date.
bool looksLikeIsoDate(std::string_view text) {
    int year = 0;
    // Looks only at the first five characters, so a slip such as 1995-3-21 still counts as an ISO
    // date and is refused as one, rather than being tried as a number.
    return text.size() > 4 && digitsAt(text, 0, 4, year) && text[4] == '-';
}

bool readIsoDate(std::string_view text, double& jd) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    // The order matters: the length test stands before the characters at 4 and 7 are read, while
    // digitsAt guards itself. The time part below does the same, testing for 16 characters before
    // it looks at the colon at 13.
    if (!digitsAt(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digitsAt(text, 5, 2, month) ||
        text[7] != '-' || !digitsAt(text, 8, 2, day)) {
        return false;
    }
    if (text.size() > 10) {
        if (text[10] != 'T' || !digitsAt(text, 11, 2, hour) || text.size() < 16 || text[13] != ':' ||
            !digitsAt(text, 14, 2, minute)) {
            return false;
        }
        if (text.size() > 16) {
            int whole = 0;
            if (text[16] != ':' || !digitsAt(text, 17, 2, whole)) return false;
            second = whole;
            if (text.size() > 19) {
                // Decimals of the second: a point and at least one digit.
                std::string_view decimals = text.substr(19);
                if (decimals.size() < 2 || decimals[0] != '.' ||
                    decimals.substr(1).find_first_not_of("0123456789") != std::string_view::npos) {
                    return false;
                }
                second += std::stod("0" + std::string(decimals));
            }
        }
    }
    // Digits alone would let through 1995-02-29 or 24:00, so the ranges are tested here. A second
    // of 60 is refused too.
    if (!isCalendarDay(year, month, day) || hour > 23 || minute > 59 || second >= 60.0) return false;
    // The time is added as a fraction of the day to the Julian date of 0h: T06:00 adds 0.25.
    jd = julianDayNumber(year, month, day) + hour / kHoursPerDay + minute / kMinutesPerDay + second / secondsPerDay;
    return true;
}

// Whether an entry of yymmdd.hhmmss names a day of the calendar and a time
// of that day, the two-digit year read in the edition's window.
bool isPackedDate(double entry, const Edition& edition) {
    if (!(entry > 999.0 && entry <= 999999.0)) return false;
    const int yy = static_cast<int>(entry * 0.0001);
    const int mm = static_cast<int>(std::fmod(entry, 10000.0) * 0.01);
    const int dd = static_cast<int>(std::fmod(entry, 100.0));
    const int first = edition.twoDigitWindowFirstYear;
    // Finds the one year in the hundred from first that ends in yy. With first at 1950, 95 gives
    // 1950 + 45 = 1995, and 20 gives -30, lifted by the added 100 to 70, so 2020. Without that 100
    // the remainder would stay negative and the year would fall before the window.
    const int year = first + ((yy - first % 100) % 100 + 100) % 100;
    if (!isCalendarDay(year, mm, dd)) return false;
    const double fraction = std::fmod(entry, 1.0);
    if (fraction < 0.0000001) return true;
    // Rounded, not cut, because a decimal fraction is seldom exact in binary: .12 may be held as
    // slightly less and must still give 120000, which is 12h 00m 00s.
    const long hhmmss = std::lround(fraction * 1000000.0);
    return hhmmss / 10000 < 24 && hhmmss % 10000 / 100 < 60 && hhmmss % 100 < 60;
}

// "(1995 March 21 is 1995-03-21)" for a number that reads as yyyymmdd.
std::string yyyymmddHint(double entry) {
    // The bounds come before the conversion to long and keep the year at four digits. Julian dates
    // of seven digits lie below them and get no hint. 19950321 splits into 1995, 3 and 21.
    if (entry != std::floor(entry) || entry < 10000101.0 || entry > 99991231.0) return {};
    const long digits = static_cast<long>(entry);
    const int year = static_cast<int>(digits / 10000);
    const int month = static_cast<int>(digits / 100 % 100);
    const int day = static_cast<int>(digits % 100);
    if (!isCalendarDay(year, month, day)) return {};
    return " (a calendar date is written " + isoDate(year, month, day) + ")";
}

bool inSpan(double jd, const Edition& edition) { return jd >= edition.store->firstJd && jd <= edition.store->lastJd; }

}  // namespace

std::string trimmedValue(std::string_view text) { return std::string(trimmed(text, " \t")); }

bool readOptionNumber(std::string_view text, double& value) { return readNumberEntry(text, value); }
bool readOptionNumber(std::string_view text, std::int16_t& value) { return readNumberEntry(text, value); }

std::string readEditionYear(std::string_view text, std::int16_t& year) {
    const std::string entry = trimmedValue(text);
    int value = 0;
    const char* end = entry.data() + entry.size();
    const auto [stop, failure] = std::from_chars(entry.data(), end, value);
    // The length test refuses 01995, and the stop test refuses 199x, where from_chars reads 199
    // and halts at the letter. Four characters also keep the value small enough for the 16-bit
    // year.
    if (entry.size() != 4 || failure != std::errc() || stop != end || !isEditionYear(value)) {
        return "option --year: '" + std::string(text) + "' is not a year of the almanac (" +
               std::to_string(kFirstEditionYear) + " to " + std::to_string(kLastEditionYear) + ")";
    }
    year = static_cast<std::int16_t>(value);
    return {};
}

std::string readStartDate(std::string_view text, const Edition& edition, double& entry) {
    const std::string given = trimmedValue(text);
    const std::string quoted = "option --start: '" + std::string(text) + "'";
    if (looksLikeIsoDate(given)) {
        double jd = 0.0;
        if (!readIsoDate(given, jd)) return quoted + " is not a date and time; " + startForms(edition);
        if (!inSpan(jd, edition)) {
            return quoted + " is outside the almanac of " + std::to_string(edition.year) + " (" +
                   isoDay(edition.store->firstJd) + " to " + isoDay(edition.store->lastJd) +
                   "; --year chooses another)";
        }
        entry = jd;
        return {};
    }
    double number = 0.0;
    if (!readOptionNumber(given, number)) return quoted + " is not a date; " + startForms(edition);
    // The same limit closes the packed range in isPackedDate, so no number can be read both ways.
    // The entry handed back is therefore either a Julian date or the packed number itself,
    // unconverted, and the caller has to tell them apart by size. A packed date is checked here
    // against the calendar, not against the span.
    if (number > 999999.0) {
        if (inSpan(number, edition)) {
            entry = number;
            return {};
        }
        return quoted + " is not a Julian date of the almanac of " + std::to_string(edition.year) +
               yyyymmddHint(number) + "; " + startForms(edition);
    }
    if (isPackedDate(number, edition)) {
        entry = number;
        return {};
    }
    // A number in the packed range that got this far failed on one of its fields, so the message
    // can say so; 999 or less is too small to be either form.
    if (number > 999.0) {
        return quoted + " is not a valid yymmdd.hhmmss (a month, day, hour, minute or second out of range); " +
               startForms(edition);
    }
    return quoted + " is not a date; " + startForms(edition);
}

std::string readStep(std::string_view text, double& days) {
    const std::string given = trimmedValue(text);
    const std::string quoted = "option --step: '" + std::string(text) + "'";
    const std::string forms = " (12h, 30m, 90s, 1.5d; -1d goes back)";
    if (given.empty()) return "option --step needs a value" + forms;
    double unit = 0.0;
    switch (given.back()) {
        case 'd': unit = 1.0; break;
        case 'h': unit = 1.0 / kHoursPerDay; break;
        case 'm': unit = 1.0 / kMinutesPerDay; break;
        case 's': unit = 1.0 / secondsPerDay; break;
        default: return quoted + " needs its unit: d, h, m or s" + forms;
    }
    std::string_view number = std::string_view(given).substr(0, given.size() - 1);
    double sign = 1.0;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        if (number.front() == '-') sign = -1.0;
        number.remove_prefix(1);
    }
    // A plain decimal: digits with at most one point, at least one digit.
    const bool plain = !number.empty() && number.find_first_not_of("0123456789.") == std::string_view::npos &&
                       std::count(number.begin(), number.end(), '.') <= 1 && number != ".";
    double value = 0.0;
    if (plain) {
        const std::string digits = (number.front() == '.' ? "0" : "") + std::string(number);
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The sign was taken off above, so a number that was read is zero or more, and -1 can
        // stand for one that from_chars could not read whole or hold.
        if (failure != std::errc() || end != digits.data() + digits.size()) value = -1.0;
    }
    if (!plain || value < 0.0) return quoted + " is not a decimal number and a unit" + forms;
    // The limit is tested on the length in days before the sign is put back, so it holds for steps
    // in both directions: 999d and -999d pass, 1000d does not.
    if (value * unit > kLongestStepDays) return quoted + " is longer than 999 days";
    days = sign * value * unit;
    return {};
}
}  // namespace skyledger
