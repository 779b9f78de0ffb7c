#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skyledger {

// How an option of a command is typed: its name ("--lines") and whether it
// is a flag, which takes no value.
struct OptionForm {
    std::string_view name;
    bool flag = false;
};

// A command line as read: for each option of the table, in the table's
// order, every value it was given, in order (a flag: one empty text each
// time it is given; an option whose value is missing: an empty text); the
// words that are not options, in order; and the arguments that look like
// options but are none of the table's, in order.
struct ReadArguments {
    std::vector<std::vector<std::string>> values;
    std::vector<std::string> words;
    std::vector<std::string> unknown;
};

// Reads `args` (after the program name, or after a command word) with the
// options of `forms`, through CLI11: options and words in any order,
// "--name value" or "--name=value"; "--" ends the options, every argument
// after it is a word. The value of "--name value" is the next argument
// whatever it begins with ("--lon -90", "--object -x"), unless that is an
// option of `forms`, begins with two dashes or is "--". Gives an empty text,
// or the usage error: a flag given a value, a value left out before such
// an argument.
std::string readArguments(std::span<const std::string> args, std::span<const OptionForm> forms, ReadArguments& read);

// The candidate a mistyped word most likely meant: the nearest by edits
// (insertions, deletions, replacements, swaps of neighbours) when it is near
// enough to be a slip (at most two edits, fewer than half its letters), else
// the only one the word begins. Leading dashes do not count. Empty when
// none is.
std::string nearestOf(std::string_view word, const std::vector<std::string_view>& candidates);

// " (did you mean NEAREST?)" after the text of an unknown word, or, when no
// candidate is near, " (see HELP)".
std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates, std::string_view help);

}  // namespace skyledger
