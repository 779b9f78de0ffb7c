#pragma once
#include <string>

namespace skyledger {

// Sexagesimal text of an angle or a time, right-justified in `width`
// characters.
//   unitCode: 1 = radians shown as time, 2 = radians shown as arc,
//             3 = hours shown as time, other = degrees shown as arc.
//   signMode: 0 = unsigned, folded into one turn before rounding;
//             1 = minus sign for negatives; 2 = plus or minus sign.
//   leadDigits: columns of the hours or degrees field (at least 1).
//   decimals: < 0 stop at whole minutes, 0 whole seconds, n > 0 n decimals.
//   width: 4 to 40.
// Bad arguments, or a width too small for the fields, give `width` asterisks;
// an hours or degrees value too large for its field gives asterisks in that
// field only.
std::string formatSexagesimal(double value, int unitCode, int signMode, int leadDigits,
                              int decimals, int width);

// Degrees and tenths of arc minutes, right-justified in `width` (8 to 40)
// characters, the last eight being the value:
//   mode 1: folded into one turn, 3 digits of degrees ("270 00.0");
//   mode 2: hemisphere letter n or s, 2 digits ("n40 00.0");
//   mode 3: sign + or -, 2 digits ("-90 00.0").
std::string formatDegMin(double degrees, int mode, int width);

// A longitude in degrees, east positive, brought into -180..180 by whole
// turns; 180 and -180 stay as they are. Exact for any finite value (725 gives
// 5, -1e308 a value within the range).
double foldLongitude(double degrees);

// An observer's position as two 10-character texts, "W  90 00.0" and
// "N  40 00.0". The longitude (degrees, east positive) is folded in place
// with foldLongitude first; a value that rounds to zero has no hemisphere
// letter.
void formatGeoPosition(double& longitude, double latitude, std::string& lonText,
                       std::string& latText);

}  // namespace skyledger
