#include "reports/riseset/screen.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/screen_fixture.h"
#include "reports/text_values.h"
#include "shell/program_state.h"
#include "support/scripted_console.h"
#include "terminal/key_event.h"

namespace skyledger {
namespace {

using skyledger::testing::columns;

using skyledger::testing::kPause;
const char* kQuestion = "  Would you like to see the times of twilight?";

class RiseSetScreen : public skyledger::testing::ReportScreenTest {
protected:
    // Records that begin with a year: the day lines and the short line.
    static std::vector<std::string> datedLines(const std::vector<std::string>& all) {
        std::vector<std::string> lines;
        for (const std::string& r : all) {
            if (r.size() >= 12 && r.compare(0, 4, " 199") == 0) lines.push_back(r);
        }
        return lines;
    }
    std::vector<std::string> datedLines() const { return datedLines(records()); }

    // The table the computation gives for the current settings.
    std::vector<RiseSetDay> expectedDays(std::int16_t id) {
        ReductionContext ctx;
        ctx.precisionLevel = PrecisionLevel::reduced;
        DateEntry dates;
        RiseSetState run;
        const RiseSetObserver observer =
            makeRiseSetObserver(id, state.settings.latitude, state.settings.longitude, state.settings.timeZone);
        std::int16_t status = 0;
        startRiseSetRun(ctx, state.stars.table, observer, dates, state.settings.startDate, run, status);
        std::vector<RiseSetDay> days;
        for (int line = 0; line < state.settings.lineCount && status == 0; ++line) {
            RiseSetDay day;
            computeRiseSetDay(ctx, state.stars.table, observer, run, day, status);
            if (status == 0) days.push_back(day);
        }
        return days;
    }

    // A run cut at the end of the ephemeris: its message, no twilight
    // question, the pause, and no answer left unread.
    void expectRunEndedAtTheSpan() const {
        EXPECT_EQ(count("Julian Date after last allowed date."), 1);
        EXPECT_EQ(count(kQuestion), 0);
        EXPECT_EQ(count(kPause), 1);
        EXPECT_EQ(console.pendingInputs(), 0u);
    }
};

TEST_F(RiseSetScreen, SunTableWithHeadingAndTwilight) {
    state.settings.lineCount = 3;  // 950101, 40 N, 90 W, zone -6
    console.line("sun").key(scan::kF5).key(scan::kF1).line("");
    runRiseSetScreen(state);
    EXPECT_EQ(state.core.precisionLevel, PrecisionLevel::reduced);
    EXPECT_EQ(console.pendingInputs(), 0u);

    const std::vector<std::string> all = records();
    // Title after sixteen empty lines; then seven empty lines and the prompt.
    ASSERT_GE(all.size(), 25u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(all[16], std::string(22, ' ') + "* * * Rise, Set, & Transit Times * * *");
    EXPECT_EQ(all[24], " Enter object name: ");

    const int heading = indexOf("Topocentric Ephemeris of ");
    ASSERT_GT(heading, 24 + 6);
    const auto at = [&](int offset) { return all[static_cast<std::size_t>(heading + offset)]; };
    EXPECT_EQ(at(0), std::string(26, ' ') + "Topocentric Ephemeris of SUN     ");
    EXPECT_EQ(at(1), " ");
    EXPECT_EQ(at(2), std::string(12, ' ') + "    for Greenwich Meridian      for location:  Longitude W  90 00.0");
    EXPECT_EQ(at(3), std::string(59, ' ') + "Latitude  N  40 00.0");
    EXPECT_EQ(at(4), std::string(59, ' ') + "Time Zone   UT -6");
    EXPECT_EQ(at(5), std::string(12, ' ') + "       Ephemeris Transit     ");
    EXPECT_EQ(at(6), "    Date         TDT JD       TDT Time     Rise (Azm)  Trans (Alt)   Set  (Azm)");
    const std::string units = std::string("h  m    ") + static_cast<char>(0xF8);
    EXPECT_EQ(at(7), std::string(31, ' ') + "h  m  s      " + units + "    " + units + "    " + units);

    const std::vector<RiseSetDay> days = expectedDays(0);
    const std::vector<std::string> lines = datedLines();
    ASSERT_EQ(days.size(), 3u);
    ASSERT_EQ(lines.size(), 6u);  // three day lines, three twilight lines
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& line = lines[i];
        const RiseSetDay& day = days[i];
        SCOPED_TRACE(line);
        ASSERT_EQ(line.size(), 80u);
        EXPECT_EQ(columns(line, 2, 12), "1995 Jan  " + std::to_string(i + 1));
        EXPECT_NEAR(std::stod(columns(line, 15, 28)), day.ephemerisTransit, 5e-7);
        EXPECT_EQ(columns(line, 31, 40), day.listed.timeText);
        EXPECT_EQ(columns(line, 43, 54),
                  " " + day.riseTimeText.substr(0, 5) + " (" + day.riseAzimuthText.substr(0, 3) + ")");
        EXPECT_EQ(columns(line, 56, 67),
                  " " + day.transitTimeText.substr(0, 5) + " (s" + day.transitAltitudeText.substr(0, 2) + ")");
        EXPECT_EQ(columns(line, 69, 80),
                  " " + day.setTimeText.substr(0, 5) + " (" + day.setAzimuthText.substr(0, 3) + ")");
    }
    // The January 1 line against the almanac: rise 7 22, set 16 45.
    EXPECT_EQ(columns(lines[0], 43, 54), "  7 22 (120)");
    EXPECT_EQ(columns(lines[0], 56, 67), " 12 04 (s27)");
    EXPECT_EQ(columns(lines[0], 69, 80), " 16 45 (240)");

    // The question, screen only, each text one column further right.
    EXPECT_EQ(count(kQuestion), 1);
    EXPECT_EQ(count("  If so, press F1.  If not, press F2..."), 1);
    // The twilight table follows F1; F5 was ignored.
    const int twilight = indexOf("Times of Twilight");
    ASSERT_GT(twilight, indexOf(kQuestion));
    const auto tw = [&](int offset) { return all[static_cast<std::size_t>(twilight + offset)]; };
    EXPECT_EQ(all[static_cast<std::size_t>(twilight - 1)], " ");
    EXPECT_EQ(all[static_cast<std::size_t>(twilight - 2)], " ");
    EXPECT_EQ(tw(0), std::string(32, ' ') + "Times of Twilight");
    EXPECT_EQ(tw(1), std::string(39, ' ') + "for");
    EXPECT_EQ(tw(2), " Longitude:W  90 00.0         Latitude:N  40 00.0        Time Zone: UT -6");
    EXPECT_EQ(tw(3), " ");
    EXPECT_EQ(tw(4), std::string(23, ' ') + "Civil              Nautical          Astronomical");
    EXPECT_EQ(tw(5), "    Date         Morning   Evening   Morning   Evening   Morning   Evening");
    EXPECT_EQ(tw(6), std::string(19, ' ') + "h  m      h  m      h  m      h  m      h  m      h  m");
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& line = lines[3 + i];
        const RiseSetDay& day = days[i];
        EXPECT_EQ(columns(line, 2, 12), "1995 Jan  " + std::to_string(i + 1));
        EXPECT_EQ(line.size(), 74u);
        const int order[6] = {kMorningCivil,    kEveningCivil,        kMorningNautical,
                              kEveningNautical, kMorningAstronomical, kEveningAstronomical};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(columns(line, 15 + 10 * k, 24 + 10 * k),
                      "    " + day.twilight[static_cast<std::size_t>(order[k])]);
        }
    }
    // Civil twilight at 40 N 90 W on January 1: 6 51 and 17 16 zone time.
    EXPECT_EQ(columns(lines[3], 15, 34), "     6 51     17 16 ");
    EXPECT_EQ(count(kPause), 1);
    EXPECT_EQ(all.back(), std::string(" ") + kPause);
}

TEST_F(RiseSetScreen, F2AtTheTwilightQuestionReturnsWithoutPause) {
    state.settings.lineCount = 2;
    console.line("SUN").key(scan::kF2);
    runRiseSetScreen(state);
    EXPECT_EQ(count(kQuestion), 1);
    EXPECT_EQ(count("Times of Twilight"), 0);
    EXPECT_EQ(count(kPause), 0);
    EXPECT_EQ(console.pendingInputs(), 0u);
}

TEST_F(RiseSetScreen, NamesNotFoundTheEarthAndBlank) {
    state.settings.lineCount = 1;
    console.line("XYZZY").line("earth").line("MARS").line("");
    runRiseSetScreen(state);
    EXPECT_EQ(count("Name not found.  Try again."), 1);
    EXPECT_EQ(count("Cannot compute rise and set times of Earth.  Try again."), 1);
    EXPECT_EQ(count("* * * Rise, Set, & Transit Times * * *"), 1);
    EXPECT_EQ(count("Enter object name: "), 3);
    EXPECT_EQ(count("Topocentric Ephemeris of MARS"), 1);
    EXPECT_EQ(count("Topocentric Ephemeris of EARTH"), 0);
    EXPECT_EQ(datedLines().size(), 1u);
    EXPECT_EQ(count(kQuestion), 0);  // Mars: no twilight
    EXPECT_EQ(count(kPause), 1);
    EXPECT_EQ(console.pendingInputs(), 0u);

    ScriptedConsole blankConsole;
    ProgramState blankState{blankConsole};
    blankConsole.line("        ");
    runRiseSetScreen(blankState);
    EXPECT_EQ(blankConsole.transcript().find("Topocentric"), std::string::npos);
    EXPECT_EQ(blankConsole.transcript().find("Pause"), std::string::npos);
}

// The Initial Values screen stores any latitude and zone; one the table
// cannot place is refused before the object question, with the pause, and
// back to the menu. The edges are places like any other.
TEST_F(RiseSetScreen, AnObserverBeyondAPoleOrADayFromUtIsRefusedBeforeTheQuestion) {
    const struct {
        double latitude;
        std::int16_t zone;
        const char* refusal;  // empty: the table is made
    } cases[] = {
        {100.0, -6, "Latitude must lie between -90 and +90 degrees."},
        {-90.000001, -6, "Latitude must lie between -90 and +90 degrees."},
        {1e308, 0, "Latitude must lie between -90 and +90 degrees."},
        {40.0, 25, "Time zone must lie between -24 and +24 hours."},
        {40.0, -32768, "Time zone must lie between -24 and +24 hours."},
        {90.0, 24, ""},
        {-90.0, -24, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.zone));
        ScriptedConsole typed;
        ProgramState s{typed};
        s.settings.latitude = c.latitude;
        s.settings.timeZone = c.zone;
        s.settings.lineCount = 1;
        const std::string refusal = c.refusal;
        if (refusal.empty()) {
            typed.line("MARS").line("");
        } else {
            typed.line("");
        }
        runRiseSetScreen(s);
        const std::string transcript = typed.transcript();
        EXPECT_EQ(transcript.find("Enter object name: ") == std::string::npos, !refusal.empty());
        EXPECT_EQ(transcript.find("Topocentric Ephemeris") == std::string::npos, !refusal.empty());
        if (!refusal.empty()) {
            EXPECT_NE(transcript.find(" " + refusal + "\n"), std::string::npos) << transcript;
        }
        EXPECT_NE(transcript.find(kPause), std::string::npos);
        EXPECT_EQ(typed.pendingInputs(), 0u);
    }
}

TEST_F(RiseSetScreen, StarByEntryNumberIsShownUnderItsName) {
    state.settings.lineCount = 2;
    state.settings.timeZone = 0;
    console.line("18").line("");  // entry 18 of the built-in catalog, Sirius
    runRiseSetScreen(state);
    EXPECT_EQ(count("Topocentric Ephemeris of ALP  CMA"), 1);
    const int zone = indexOf("Time Zone   UT");
    ASSERT_GE(zone, 0);
    EXPECT_EQ(records()[static_cast<std::size_t>(zone)], std::string(59, ' ') + "Time Zone   UT");
    const std::vector<std::string> lines = datedLines();
    ASSERT_EQ(lines.size(), 2u);
    // Sirius at 40 N: transit altitude 33 degrees, rise near azimuth 112.
    EXPECT_EQ(columns(lines[0], 62, 67), " (s33)");
    EXPECT_NEAR(std::stod(columns(lines[0], 51, 53)), 112.0, 2.0);
    EXPECT_EQ(count(kQuestion), 0);
    EXPECT_EQ(count(kPause), 1);
}

TEST_F(RiseSetScreen, EastLongitudeBeginsWithAShortLine) {
    state.settings.lineCount = 2;
    state.settings.latitude = 35.7;
    state.settings.longitude = 139.75;
    state.settings.timeZone = 9;
    console.line("Sun").key(scan::kF2);
    runRiseSetScreen(state);
    EXPECT_EQ(count("Time Zone   UT +9"), 1);
    const std::vector<std::string> lines = datedLines();
    ASSERT_EQ(lines.size(), 3u);
    // The short line is the Greenwich transit before the first day's: the
    // first full line is the start date.
    EXPECT_EQ(lines[0].size(), 40u);
    EXPECT_EQ(columns(lines[0], 2, 12), "1994 Dec 31");
    EXPECT_EQ(columns(lines[1], 2, 12), "1995 Jan  1");
    EXPECT_EQ(columns(lines[2], 2, 12), "1995 Jan  2");
    EXPECT_NEAR(std::stod(columns(lines[1], 15, 28)) - std::stod(columns(lines[0], 15, 28)), 1.0, 0.001);

    // West of Greenwich there is no short line.
    ScriptedConsole westConsole;
    ProgramState west{westConsole};
    west.settings.lineCount = 2;
    westConsole.line("Sun").key(scan::kF2);
    runRiseSetScreen(west);
    const std::vector<std::string> westLines = datedLines(westConsole.records());
    ASSERT_EQ(westLines.size(), 2u);
    EXPECT_EQ(westLines[0].size(), 80u);
}

TEST_F(RiseSetScreen, LongitudesWholeTurnsApartGiveTheSameTable) {
    // The Sun's table with its twilight at a typed longitude.
    const auto tableAt = [](double longitude) {
        ScriptedConsole console;
        ProgramState state{console};
        state.settings.longitude = longitude;
        state.settings.lineCount = 3;
        console.line("sun").key(scan::kF1).line("");
        runRiseSetScreen(state);
        EXPECT_EQ(console.pendingInputs(), 0u) << longitude;
        return console.records();
    };
    const std::vector<std::string> five = tableAt(5.0);
    ASSERT_EQ(datedLines(five).size(), 1u + 3u + 3u);  // the short line, the days, their twilight
    for (const double longitude : {725.0, 365.0, -355.0, -715.0, 3600005.0}) {
        EXPECT_EQ(tableAt(longitude), five) << longitude;
    }
    // The largest numbers that can be typed are a longitude as well.
    for (const double longitude : {1e308, -5e304, -1.7976931348623157e308}) {
        const std::vector<std::string> lines = datedLines(tableAt(longitude));
        EXPECT_GE(lines.size(), 3u + 3u) << longitude;
    }
}

TEST_F(RiseSetScreen, NoLinesGivesHeadingsAndAnEmptyTwilightTable) {
    state.settings.lineCount = 0;
    console.line("sun").key(scan::kF1).line("");
    runRiseSetScreen(state);
    EXPECT_EQ(count("Topocentric Ephemeris of SUN"), 1);
    EXPECT_EQ(count("Rise (Azm)"), 1);
    EXPECT_EQ(datedLines().size(), 0u);
    EXPECT_EQ(count("Times of Twilight"), 1);
    EXPECT_EQ(count(kPause), 1);
}

TEST_F(RiseSetScreen, TableEndsAtTheEndOfTheEphemeris) {
    state.settings.startDate = 960110.0;
    state.settings.lineCount = 20;
    console.line("sun").line("");
    runRiseSetScreen(state);
    const std::vector<std::string> lines = datedLines();
    EXPECT_GT(lines.size(), 3u);
    EXPECT_LT(lines.size(), 12u);
    expectRunEndedAtTheSpan();  // no twilight after a failure
}

TEST_F(RiseSetScreen, StarTableEndsAtTheEndOfTheEphemerisAsABodysDoes) {
    // A star's place is seen from the Earth, whose position the ephemeris
    // gives only up to 1996 January 19: asked for 420 days, the table stops
    // there with the days before it, as a body's does, and does not go on
    // with places of 0h, 0 degrees.
    state.settings.lineCount = 420;
    state.settings.startDate = 950101.0;
    console.line("KOCHAB").line("");
    runRiseSetScreen(state);
    const std::vector<std::string> lines = datedLines();
    ASSERT_GT(lines.size(), 380u);
    ASSERT_LT(lines.size(), 400u);
    EXPECT_EQ(lines.front().substr(0, 12), " 1995 Jan  1");
    // The last day is the one whose following Greenwich transit still falls
    // inside the span (January 18 would need the one at JD 2450101.79).
    EXPECT_EQ(lines.back().substr(0, 12), " 1996 Jan 17");
    expectRunEndedAtTheSpan();
}

TEST_F(RiseSetScreen, OutputFileGetsHeadingsAndLinesOnly) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("riseset_screen_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(file);
    ASSERT_EQ(state.output.open(file.string()), "");
    state.run.outputOpen = true;
    state.settings.lineCount = 2;
    console.line("sun").key(scan::kF1).line("");
    runRiseSetScreen(state);
    state.output.close();

    const std::vector<std::string> fileLines = skyledger::testing::fileLines(file);
    std::filesystem::remove(file);
    // 5 heading lines, 3 column headings, 2 days; then the twilight table:
    // 2 empty lines, 7 heading lines, 2 days.
    ASSERT_EQ(fileLines.size(), 5u + 3u + 2u + 2u + 7u + 2u);
    EXPECT_EQ(fileLines[0], std::string(26, ' ') + "Topocentric Ephemeris of SUN     ");
    const std::vector<std::string> screen = records();
    const int heading = indexOf("Topocentric Ephemeris of ");
    // The file holds the same records (its degree signs in UTF-8).
    for (std::size_t i = 0; i < 10; ++i) {
        std::string expected = screen[static_cast<std::size_t>(heading) + i];
        for (std::size_t k; (k = expected.find(static_cast<char>(0xF8))) != std::string::npos;) {
            expected.replace(k, 1, "\xC2\xB0");
        }
        EXPECT_EQ(fileLines[i], expected) << i;
    }
    EXPECT_EQ(fileLines[12], std::string(32, ' ') + "Times of Twilight");
    for (const std::string& line : fileLines) {
        EXPECT_EQ(line.find("Rise, Set, & Transit Times"), std::string::npos);
        EXPECT_EQ(line.find("Enter object name"), std::string::npos);
        EXPECT_EQ(line.find("twilight?"), std::string::npos);
        EXPECT_EQ(line.find("Pause"), std::string::npos);
    }
}

}  // namespace
}  // namespace skyledger
