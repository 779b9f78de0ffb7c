#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ephem/edition.h"

namespace skyledger {

// The values of the options that more than one command takes, read as the
// command line gives them. Each reader gives an empty text, or the usage
// error as one line that names the option and what it takes.

// An option's value without the blanks and tabs around it.
std::string trimmedValue(std::string_view text);

// One number on its own, read as a typed answer is read (free form, an
// exponent allowed). False when the text is not exactly one number: the
// separators of the free form (blank, comma, slash) would let a mistyped
// value pass for a shorter one.
bool readOptionNumber(std::string_view text, double& value);
bool readOptionNumber(std::string_view text, std::int16_t& value);

// --year: a year that has an edition, written as its four digits.
std::string readEditionYear(std::string_view text, std::int16_t& year);

// --start for the edition: an ISO 8601 date (1995-03-21, 1995-03-21T06:30,
// 1995-03-21T06:30:15) inside the edition's span, given as its Julian
// date; a Julian date inside the span; or a valid yymmdd.hhmmss, kept as
// typed. The error names the forms and the span.
std::string readStartDate(std::string_view text, const Edition& edition, double& entry);

// --step: a decimal number with its unit, d, h, m or s (12h, 1.5d, -30m),
// of at most 999 days.
std::string readStep(std::string_view text, double& days);

}  // namespace skyledger
