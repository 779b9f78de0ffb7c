#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace skyledger {

namespace {

// Edits (insertions, deletions, replacements, swaps of neighbours) that
// turn one word into the other.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::string_view withoutDashes(std::string_view word) {
    while (!word.empty() && word.front() == '-') word.remove_prefix(1);
    return word;
}

}  // namespace

std::string nearestOf(std::string_view word, const std::vector<std::string_view>& candidates) {
    const std::string_view bare = withoutDashes(word);
    std::string_view best;
    std::size_t bestDistance = 3;
    for (const std::string_view candidate : candidates) {
        const std::string_view name = withoutDashes(candidate);
        const std::size_t distance = editDistance(bare, name);
        if (distance < bestDistance && 2 * distance < name.size()) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best.empty()) return std::string(best);
    std::string_view only;
    for (const std::string_view candidate : candidates) {
        const std::string_view name = withoutDashes(candidate);
        if (bare.size() < 2 || name.rfind(bare, 0) != 0) continue;
        if (!only.empty()) return {};
        only = candidate;
    }
    return std::string(only);
}

std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates, std::string_view help) {
    const std::string nearest = nearestOf(word, candidates);
    return nearest.empty() ? " (see " + std::string(help) + ")" : " (did you mean " + nearest + "?)";
}

std::string readArguments(std::span<const std::string> args, std::span<const OptionForm> forms, ReadArguments& read) {
    read = ReadArguments{};
    read.values.resize(forms.size());
    // Everything after "--" is a word, whatever it looks like (CLI11 would
    // go on reading options after it).
    const auto optionsEnd = std::find(args.begin(), args.end(), std::string("--"));
    // Flags take no value: "--crlf=yes" is refused by name, before the
    // parser folds it into a value of the flag.
    for (auto arg = args.begin(); arg != optionsEnd; ++arg) {
        const std::size_t equals = arg->find('=');
        if (equals == std::string::npos || arg->rfind("--", 0) != 0) continue;
        for (const OptionForm& form : forms) {
            if (form.flag && arg->compare(0, equals, form.name) == 0 && form.name.size() == equals) {
                return "option " + std::string(form.name) + " takes no value";
            }
        }
    }

    // An option that takes a value takes the next argument as it, whatever
    // it begins with ("--object -help", "--lon -90"): CLI11 alone would read
    // a word that begins with a dash as options of its own. Only an option of
    // the command, a word of two dashes or "--" after it is no value: the
    // value was left out, and saying so beats reading what follows wrongly.
    std::vector<std::string> joined;
    for (auto arg = args.begin(); arg != optionsEnd; ++arg) {
        const auto form = std::find_if(forms.begin(), forms.end(), [&](const OptionForm& f) { return f.name == *arg; });
        if (form == forms.end() || form->flag || arg + 1 == args.end()) {
            joined.push_back(*arg);
            continue;
        }
        const std::string& next = *(arg + 1);
        const bool isOption = std::any_of(forms.begin(), forms.end(), [&](const OptionForm& f) {
            return next.compare(0, next.find('='), f.name) == 0;
        });
        if (arg + 1 == optionsEnd || isOption || next.rfind("--", 0) == 0) {
            const std::string what = arg + 1 == optionsEnd ? "ends the options" : "is an option";
            return "option " + *arg + " needs a value: '" + next + "' after it " + what + " (a value that " +
                   "begins with a dash is written " + *arg + "=VALUE)";
        }
        joined.push_back(*arg + "=" + next);
        ++arg;
    }

    CLI::App app;
    app.set_help_flag();
    app.allow_extras();
    app.add_option("words", read.words);
    std::vector<CLI::Option*> given;
    for (const OptionForm& form : forms) {
        const std::string name(form.name);
        if (form.flag) {
            given.push_back(app.add_flag(name));
        } else {
            // A missing value is an empty one, which the caller tells by
            // name; every value is kept, the caller takes the last or all.
            given.push_back(app.add_option(name)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
        }
    }
    std::vector<std::string> reversed(joined.rbegin(), joined.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return std::string("the command line does not read: ") + error.what();
    }
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (forms[i].flag) {
            read.values[i].assign(given[i]->count(), std::string());
        } else {
            read.values[i] = given[i]->results();
            // A value missing at the end of the line leaves no result.
            if (read.values[i].size() < given[i]->count()) read.values[i].resize(given[i]->count());
        }
    }
    read.unknown = app.remaining();
    if (optionsEnd != args.end()) read.words.insert(read.words.end(), optionsEnd + 1, args.end());
    return {};
}

}  // namespace skyledger
