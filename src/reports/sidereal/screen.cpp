#include "reports/sidereal/screen.h"

#include <string>

#include "reports/sidereal/compute.h"
#include "shell/report_io.h"
#include "timeangle/angle_text.h"
#include "timeangle/date_entry.h"

namespace skyledger {

void runSiderealScreen(ProgramState& state) {
    state.core.precisionLevel = 1;

    double jd = 0.0;
    double step = 0.0;
    toJulianDate(state.dates, state.settings.startDate, jd);
    toDayInterval(state.dates, state.settings.interval, step);

    // The stored longitude itself is folded, so the Initial Values screen
    // shows it as this table does from now on.
    std::string lonText;
    std::string latText;
    formatGeoPosition(state.settings.longitude, 0.0, lonText, latText);

    const Record title = siderealTitleRecord(lonText);
    blankLines(state.console, 17);
    state.console.write(title);
    emitToFile(state, title);

    emit(state, Record(" "));  // an empty line, in the file too
    emit(state, Record().at(41, "Greenwich Sidereal Times").at(67, "Local Apparent"));
    emit(state, Record().at(13, "Date").at(31, "Time").at(42, "Apparent").at(56, "Mean").at(68, "Sidereal Time"));
    emit(state, Record()
                    .at(3, "Julian Date")
                    .at(17, "Year")
                    .at(22, "Mon")
                    .at(26, "Da")
                    .at(30, "h  m  s")
                    .at(40, "h  m  s")
                    .at(54, "h  m  s")
                    .at(69, "h  m  s"));

    SiderealLine line;
    for (int i = 0; i < state.settings.lineCount; ++i) {
        computeSiderealLine(state.core, jd, state.settings.longitude, line);
        emit(state, siderealLineRecord(line));
        jd += step;
    }
    pauseForUser(state);
}

}  // namespace skyledger
