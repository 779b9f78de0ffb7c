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
std::string formatSexagesimal(double value, int unitCode, int signMode, int leadDigits, int decimals, int width);

// Degrees and tenths of arc minutes, right-justified in `width` (8 to 40)
// characters, the last eight being the value:
//   mode 1: folded into one turn, 3 digits of degrees ("270 00.0");
//   mode 2: hemisphere letter n or s, 2 digits ("n40 00.0");
//   mode 3: sign + or -, 2 digits ("-90 00.0").
std::string formatDegMin(double degrees, int mode, int width);

// The named forms of those texts the reports show. `decimals` as above:
// kWholeMinutes stops at whole minutes, 0 gives whole seconds.
inline constexpr int kWholeMinutes = -1;
// Hours as time, unsigned and folded into one day, two digits of hours
// (" 18 43 54.070"); formatRadiansAsHours takes the hours as an angle in
// radians (a right ascension).
std::string formatHours(double hours, int decimals, int width);
std::string formatRadiansAsHours(double radians, int decimals, int width);
// Hours with a plus or minus sign, two digits of hours ("+ 2 15").
std::string formatSignedHours(double hours, int decimals, int width);
// Degrees of arc with a plus or minus sign and `leadDigits` digits of
// degrees ("-23 03 14.60").
std::string formatSignedDegrees(double degrees, int leadDigits, int decimals, int width);
// Radians shown as arc with three digits of degrees: unsigned and folded
// into one turn (a longitude), or signed (a latitude).
std::string formatRadiansAsDegrees(double radians, int decimals, int width);
std::string formatSignedRadiansAsDegrees(double radians, int decimals, int width);
// Degrees and tenths of arc minutes in 8 characters: folded into one turn
// ("270 00.0"), with the hemisphere letter ("n40 00.0"), or signed
// ("-90 00.0").
std::string formatDegMinFolded(double degrees);
std::string formatDegMinHemisphere(double degrees);
std::string formatDegMinSigned(double degrees);

// A longitude in degrees, east positive, brought into -180..180 by whole
// turns; 180 and -180 stay as they are. Exact for any finite value (725 gives
// 5, -1e308 a value within the range).
double foldLongitude(double degrees);

// An observer's position as two 10-character texts, "W  90 00.0" and
// "N  40 00.0". The longitude (degrees, east positive) is folded in place
// with foldLongitude first; a value that rounds to zero has no hemisphere
// letter.
void formatGeoPosition(double& longitude, double latitude, std::string& lonText, std::string& latText);

}  // namespace skyledger
