#include "catalog/lookup.h"

#include <array>
#include <optional>

namespace skyledger {

namespace {

constexpr int kWindow = StarTable::kSlots;

struct BodyName {
    std::string_view name;
    ObjectId id;
};

// Searched in this order: it decides which body a short prefix means.
constexpr std::array<BodyName, kBodyCount> kBodyNames{{
    {"SUN     ", kBodySun},
    {"MOON    ", kBodyMoon},
    {"VENUS   ", kBodyVenus},
    {"JUPITER ", kBodyJupiter},
    {"SATURN  ", kBodySaturn},
    {"MERCURY ", kBodyMercury},
    {"MARS    ", kBodyMars},
    {"URANUS  ", kBodyUranus},
    {"NEPTUNE ", kBodyNeptune},
    {"PLUTO   ", kBodyPluto},
    {"EARTH   ", kBodyEarth},
}};

char at8(std::string_view text, int i) { return static_cast<std::size_t>(i) < text.size() ? text[i] : ' '; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool charMatches(char typed, char stored) {
    if ((typed == '_' && stored == ' ') || typed == '?' || typed == stored) return true;
    return upper(typed) == stored;
}

// How far the typed characters run through the candidate: `count` of them
// matched in sequence, the last at candidate position `end` (1 to 8).
struct MatchRun {
    std::int16_t count = 0;
    int end = 0;
};

MatchRun matchRun(std::string_view typed8, std::string_view candidate8) {
    MatchRun run;
    int j = 0;
    for (int i = 0; i < 8; ++i) {
        const char c = at8(typed8, i);
        if (c == ' ') continue;
        while (true) {
            ++j;
            if (j > 8) return run;
            const char d = at8(candidate8, j - 1);
            if (charMatches(c, d)) {
                ++run.count;
                run.end = j;
                break;
            }
            if (d != ' ') return run;
        }
    }
    return run;
}

enum class Match { none, partial, exact };

// Rule A (every typed character matched: a prefix) for every candidate;
// Rule B for star names only: a stored name of 6 or more characters that is
// a prefix of a typed name of 7 or 8. The match is exact when the typed
// name is the whole candidate: nothing but blanks follows what it matched.
Match matchOf(std::string_view typed, std::int16_t typedCount, std::string_view candidate, bool starName) {
    const MatchRun run = matchRun(typed, candidate);
    if (run.count == typedCount) {
        for (int j = run.end; j < 8; ++j)
            if (at8(candidate, j) != ' ') return Match::partial;
        return Match::exact;
    }
    const bool ruleB = starName && run.count >= 6 && typedCount >= 7 && run.count == countNonBlank(candidate);
    return ruleB ? Match::partial : Match::none;
}

// Taken afresh at every page: paging may find the file shorter than its
// header says, and then there are fewer windows to search.
int windowCount(const StarTable& table) {
    const int entries = table.readableLast - table.fileFirst + 1;
    return entries <= 0 ? 1 : (entries + kWindow - 1) / kWindow;
}

int slotsInUse(const StarTable& table) {
    const int used = table.windowLast - table.windowFirst + 1;
    return used < 0 ? 0 : (used > kWindow ? kWindow : used);
}

}  // namespace

std::int16_t countNonBlank(std::string_view name8) {
    std::int16_t count = 0;
    for (int i = 0; i < 8; ++i)
        if (at8(name8, i) != ' ') ++count;
    return count;
}

std::int16_t matchLength(std::string_view typed8, std::string_view candidate8) {
    return matchRun(typed8, candidate8).count;
}

void lookupObject(StarCatalog& catalog, MessageSink& sink, std::string_view name, ObjectId& id,
                  std::string& canonicalName) {
    id = kNotFound;
    canonicalName.assign(8, ' ');
    const std::string typed = fixedText(name, 8);
    const std::int16_t typedCount = countNonBlank(typed);
    if (typedCount == 0) return;

    StarTable& table = catalog.table;
    std::int16_t status = kCatalogLoaded;

    // An entry number names a star only where the file holds a usable entry;
    // otherwise the text is searched as a name.
    const std::int16_t entry = parseEntryNumber(typed);
    if (entry >= table.fileFirst && entry <= table.readableLast) {
        for (int attempt = 1;; ++attempt) {
            if (entry >= table.windowFirst && entry <= table.windowLast) {
                const int k = entry - table.windowFirst + 1;
                if (!table.holdsEntry(k)) break;
                id = starInSlot(k);
                canonicalName = fixedText(nameText(table.slot(k).name1), 8);
                return;
            }
            if (attempt >= windowCount(table)) break;
            loadNextWindow(catalog, sink, status);
        }
    }

    for (const BodyName& body : kBodyNames) {
        if (matchOf(typed, typedCount, body.name, false) != Match::none) {
            id = body.id;
            canonicalName = fixedText(body.name, 8);
            return;
        }
    }

    // A name typed in full wins over every name that merely begins with it
    // (or, by Rule B, that it begins with), wherever in the catalog that
    // name stands: "DENEB" is Deneb, not Denebola before it. Failing that,
    // the first partial match in slot order wins, and the window that holds
    // it is brought back when paging has moved on.
    int partialSlot = 0;
    std::string partialName;
    std::optional<StarTable> partialWindow;
    for (int attempt = 1;; ++attempt) {
        const int used = slotsInUse(table);
        for (int k = 1; k <= used; ++k) {
            if (!table.holdsEntry(k)) continue;
            const StarEntry& star = table.slot(k);
            for (const auto* candidate : {&star.name1, &star.name2, &star.name3}) {
                const Match match = matchOf(typed, typedCount, nameText(*candidate), true);
                if (match == Match::exact) {
                    id = starInSlot(k);
                    canonicalName = fixedText(nameText(*candidate), 8);
                    return;
                }
                if (match == Match::partial && partialSlot == 0) {
                    partialSlot = k;
                    partialName = fixedText(nameText(*candidate), 8);
                }
            }
        }
        if (attempt >= windowCount(table)) break;
        if (partialSlot != 0 && !partialWindow) partialWindow = table;
        loadNextWindow(catalog, sink, status);
    }
    if (partialSlot == 0) return;
    if (partialWindow) {
        // What the file holds is known better now than when the window was
        // kept: that knowledge stays.
        const std::int16_t readableLast = table.readableLast;
        table = *partialWindow;
        table.readableLast = readableLast;
    }
    id = starInSlot(partialSlot);
    canonicalName = partialName;
}

}  // namespace skyledger
