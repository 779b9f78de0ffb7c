#pragma once
#include <string>

namespace skyledger {

// The texts of the numeric fields of a fixed line layout, exactly `width`
// characters each, right-justified; a number that does not fit is written
// as `width` asterisks.
//   formatInteger: Iw, or Iw.m (at least m digits) when minDigits >= 0.
//   formatFixed:   Fw.d, with no zero before the point when there is no
//                  room for it.
// `plus` gives non-negative numbers a "+" sign.
std::string formatInteger(long long value, int width, int minDigits, bool plus);
std::string formatFixed(double value, int width, int decimals, bool plus);

}  // namespace skyledger
