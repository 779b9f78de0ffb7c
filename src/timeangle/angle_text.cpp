/*
 * Turns angles and times into fixed-width text for tables. The named functions only choose codes
 * and widths; the work is done by formatSexagesimal and formatDegMin. Both convert to a small
 * unit, fold if asked, round once to the last printed digit, and only then pick the sign and split
 * into fields. That order keeps a carry from leaving 60 in a field and a minus sign from standing
 * before a zero. What cannot be shown becomes asterisks, so columns stay aligned and no error is
 * raised.
 */
#include "timeangle/angle_text.h"

#include <cmath>
#include <cstdio>

#include "timeangle/constants.h"

namespace skyledger {
namespace {

constexpr double kHalfTurnDegrees = kDegreesPerTurn / 2.0;
// Keeps a value that rounds to a whole unit from splitting as one unit less
// plus 0.99999.
constexpr double kSplitGuard = 1.000000000000001;

// The positional codes of formatSexagesimal and formatDegMin.
constexpr int kRadiansAsTime = 1;
constexpr int kRadiansAsArc = 2;
constexpr int kHoursAsTime = 3;
constexpr int kDegreesAsArc = 4;
constexpr int kUnsigned = 0;
// The formatters compare some of these codes by order as well as by equality: sign modes from this
// one up print a plus, and formatDegMin folds for modes below kDegMinHemisphere. Renumbering them
// changes behaviour.
constexpr int kPlusOrMinus = 2;
constexpr int kDegMinFolded = 1;
constexpr int kDegMinHemisphere = 2;
constexpr int kDegMinSigned = 3;
constexpr int kHourDigits = 2;
constexpr int kArcDegreeDigits = 3;
constexpr int kDegMinWidth = 8;

std::string stars(int width) { return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*'); }

// A non-negative whole number right-justified in `width` columns with at
// least `minDigits` digits; asterisks when it does not fit.
std::string wholeField(double value, int width, int minDigits = 1) {
    // Written as a negated comparison so that NaN gives asterisks too.
    if (!(value < std::pow(10.0, width))) return stars(width);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%0*.0f", minDigits, value);
    const std::string text(digits);
    // Printing can round up to one more digit, 9.7 in one column becoming 10, so the finished text
    // is measured again.
    if (static_cast<int>(text.size()) > width) return stars(width);
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// A fraction 0 <= f < 1 with `decimals` decimals and no zero before the
// point (".ddd"); asterisks when it rounds up to a whole unit.
std::string fractionField(double f, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, f);
    // With one decimal, 0.96 prints as 1.0; the carry can no longer reach the whole field, so
    // asterisks replace a wrong figure.
    if (text[0] != '0') return stars(decimals + 1);
    return std::string(text + 1);
}

}  // namespace

std::string formatSexagesimal(double value, int unitCode, int signMode, int leadDigits, int decimals, int width) {
    if (leadDigits < 1 || width < 4 || width > 40 || decimals + leadDigits + 4 > width) {
        return stars(width);
    }

    double x = 0.0;
    switch (unitCode) {
        case kRadiansAsTime: x = value * kSecondsOfTimePerRadianOfTexts; break;
        case kRadiansAsArc: x = value * kArcsecPerRadianOfTexts; break;
        default: x = value * 3600.0; break;
    }
    const bool isTime = unitCode == kRadiansAsTime || unitCode == kHoursAsTime;

    // Fold before rounding, so a value just below a whole turn shows as a
    // whole turn (24 00 00), never as 0.
    if (signMode == kUnsigned) {
        const double turn = isTime ? secondsPerDay : kArcsecPerTurn;
        x = std::fmod(x, turn);
        if (x < 0.0) x += turn;
    }

    // Steps per second of the last printed digit. Whole minutes use 1/60: 8129 s becomes 135.48
    // minutes, rounds to 135 and returns as 8100 s, shown as 2 15.
    const double p = decimals < 0 ? 1.0 / 60.0 : std::pow(10.0, decimals);
    x = std::round(x * p) / p * kSplitGuard;
    // Infinity and NaN arrive here from the input or from the fold, and have no digits to split.
    if (!std::isfinite(x)) return stars(width);

    char sign = ' ';
    // Tested on the rounded value, so -0.2 s shown in whole seconds has a blank in the sign
    // column.
    if (signMode != kUnsigned && x < 0.0) sign = '-';
    if (signMode >= kPlusOrMinus && x > 0.0) sign = '+';
    x = std::fabs(x);

    // 67434.07 s splits into 18 h, then 43 min from the remaining 2634.07, then 54 s and a
    // fraction of 0.07. The subtraction leaves a small binary error in the fraction, which
    // printing to the asked decimals removes.
    const double d = std::trunc(x / 3600.0);
    const double m = std::trunc((x - 3600.0 * d) / 60.0);
    const double r = x - 60.0 * m - 3600.0 * d;
    const double s = std::trunc(r);
    const double f = r - s;

    // The degrees or hours, a space and two digits of minutes; the sign, the seconds and the
    // decimals with their point are added as used. The earlier width test is looser, and this one
    // keeps the padding below from going negative.
    int length = leadDigits + 3;
    if (signMode != kUnsigned) length += 1;
    if (decimals >= 0) length += 3;
    if (decimals > 0) length += decimals + 1;
    if (length > width) return stars(width);

    std::string text(static_cast<std::size_t>(width - length), ' ');
    if (signMode != kUnsigned) text += sign;
    text += wholeField(d, leadDigits);
    text += ' ';
    text += wholeField(m, 2, 2);
    if (decimals >= 0) {
        text += ' ';
        text += wholeField(s, 2, 2);
    }
    if (decimals > 0) text += fractionField(f, decimals);
    return text;
}

std::string formatDegMin(double degrees, int mode, int width) {
    if (width < 8 || width > 40) return stars(width);

    double x = degrees * 60.0;
    // Only the unsigned form folds. The others keep their size, so 100 degrees overflows the
    // two-digit field and shows asterisks there.
    if (mode < kDegMinHemisphere) {
        x = std::fmod(x, kArcminPerTurn);
        if (x < 0.0) x += kArcminPerTurn;
    }
    x = std::round(x * 10.0) / 10.0 * kSplitGuard;
    if (!std::isfinite(x)) return stars(width);

    char sign = ' ';
    // A value that rounds to zero, even from below, keeps a blank instead of a letter or sign.
    if (mode != kDegMinFolded && x != 0.0) {
        if (mode == kDegMinHemisphere) sign = x < 0.0 ? 's' : 'n';
        if (mode == kDegMinSigned) sign = x < 0.0 ? '-' : '+';
    }
    x = std::fabs(x);

    const double d = std::trunc(x / 60.0);
    const double m = x - 60.0 * d;
    const double whole = std::trunc(m);
    const double f = m - whole;

    std::string value;
    if (mode == kDegMinHemisphere || mode == kDegMinSigned) {
        // Appending to a one-character string (rather than adding two
        // temporaries) keeps GCC 12's -Wrestrict false positive away at -O2.
        value.assign(1, sign);
        // The sign takes the place of the third degree digit, so both layouts are eight characters
        // long and the padding at the end holds for either.
        value += wholeField(d, 2);
    } else {
        value = wholeField(d, 3);
    }
    value += ' ';
    value += wholeField(whole, 2, 2);
    value += fractionField(f, 1);
    return std::string(static_cast<std::size_t>(width - kDegMinWidth), ' ') + value;
}

std::string formatHours(double hours, int decimals, int width) {
    return formatSexagesimal(hours, kHoursAsTime, kUnsigned, kHourDigits, decimals, width);
}

std::string formatRadiansAsHours(double radians, int decimals, int width) {
    return formatSexagesimal(radians, kRadiansAsTime, kUnsigned, kHourDigits, decimals, width);
}

std::string formatSignedHours(double hours, int decimals, int width) {
    return formatSexagesimal(hours, kHoursAsTime, kPlusOrMinus, kHourDigits, decimals, width);
}

std::string formatSignedDegrees(double degrees, int leadDigits, int decimals, int width) {
    return formatSexagesimal(degrees, kDegreesAsArc, kPlusOrMinus, leadDigits, decimals, width);
}

std::string formatRadiansAsDegrees(double radians, int decimals, int width) {
    return formatSexagesimal(radians, kRadiansAsArc, kUnsigned, kArcDegreeDigits, decimals, width);
}

std::string formatSignedRadiansAsDegrees(double radians, int decimals, int width) {
    return formatSexagesimal(radians, kRadiansAsArc, kPlusOrMinus, kArcDegreeDigits, decimals, width);
}

std::string formatDegMinFolded(double degrees) { return formatDegMin(degrees, kDegMinFolded, kDegMinWidth); }

std::string formatDegMinHemisphere(double degrees) { return formatDegMin(degrees, kDegMinHemisphere, kDegMinWidth); }

std::string formatDegMinSigned(double degrees) { return formatDegMin(degrees, kDegMinSigned, kDegMinWidth); }

double foldLongitude(double degrees) {
    // The remainder of a division is exact, so a longitude folds to the same
    // value however many turns away it was typed.
    double folded = std::fmod(degrees, kDegreesPerTurn);
    // The remainder lies strictly within one turn of zero, so a single correction is enough: 190
    // becomes -170 and -190 becomes 170. The strict comparisons leave 180 and -180 alone.
    if (folded > kHalfTurnDegrees) folded -= kDegreesPerTurn;
    if (folded < -kHalfTurnDegrees) folded += kDegreesPerTurn;
    return folded;
}

void formatGeoPosition(double& longitude, double latitude, std::string& lonText, std::string& latText) {
    longitude = foldLongitude(longitude);

    auto withHemisphere = [](double v, const char* positive, const char* negative) {
        std::string digits = formatDegMinFolded(std::fabs(v));
        // The zero test is made on the text, after rounding: 0.0005 degrees is 0.03 minutes and
        // prints as zero, so it gets two blanks. This literal must match the layout of
        // formatDegMinFolded exactly.
        if (digits == "  0 00.0") return "  " + digits;
        return std::string(v >= 0.0 ? positive : negative) + digits;
    };
    lonText = withHemisphere(longitude, "E ", "W ");
    latText = withHemisphere(latitude, "N ", "S ");
}

}  // namespace skyledger
