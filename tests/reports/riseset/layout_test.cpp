// The zone as the rise/set and twilight headings name it: whole hours as
// the screens always gave them, any other zone by its name, which moves left
// when it would run past the last column.

#include <gtest/gtest.h>

#include <string>

#include "reports/riseset/layout.h"

namespace skyledger {
namespace {

RiseSetPlaceTexts place(std::int16_t hours, std::string name) {
    return {"W  87 36.0", "N  41 54.0", hours, std::move(name)};
}

TEST(RiseSetHeadings, ZoneByHoursOrByName) {
    const struct {
        std::int16_t hours;
        const char* name;
        int column;  // of the fifth heading line's text
        const char* heading;
        const char* twilight;  // the end of the twilight table's observer line
    } cases[] = {
        {-6, "", 60, "Time Zone   UT -6", "Time Zone: UT -6"},
        {0, "", 60, "Time Zone   UT", "Time Zone: UT  0"},
        {0, "UT+5:30", 60, "Time Zone   UT+5:30", "Time Zone: UT+5:30"},
        {0, "America/Chicago", 54, "Time Zone   America/Chicago", "Time Zone: America/Chicago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Record> heading = riseSetHeading("SUN     ", place(c.hours, c.name));
        ASSERT_EQ(heading.size(), 5u);
        EXPECT_EQ(heading[4].bytes(), std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.heading);
        EXPECT_LE(heading[4].bytes().size(), 80u);
        const std::string observer = twilightTable({}, place(c.hours, c.name))[4].bytes();
        EXPECT_EQ(observer.substr(0, 49), " Longitude:W  87 36.0         Latitude:N  41 54.0");
        EXPECT_EQ(observer.substr(observer.size() - std::string(c.twilight).size()), c.twilight);
        EXPECT_LE(observer.size(), 80u);
    }
}

}  // namespace
}  // namespace skyledger
