#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/star_catalog.h"
#include "ephem/message_sink.h"
#include "ephem/object_id.h"

namespace skyledger {

// How many of the first 8 characters are not blanks.
std::int16_t countNonBlank(std::string_view name8);

// How many non-blank typed characters match the candidate in sequence:
// typed blanks are ignored, candidate blanks are skipped where needed, "?"
// matches any character, "_" exactly one blank, and typed small letters
// match stored capitals. Both texts are taken as 8 characters.
std::int16_t matchLength(std::string_view typed8, std::string_view candidate8);

// Turns a typed name into an ObjectId: an entry number of the loaded
// catalog, then the solar-system bodies (SUN, MOON, VENUS, ... EARTH, in
// that order), then the three names of every star slot, paging a large
// catalog through the table window by window. A star name typed in full
// wins over names that only begin with it, wherever they stand; otherwise
// the first match in slot order wins. Slots without a usable entry are
// never found. Gives kNotFound and a blank name when nothing matched;
// otherwise the 8-character name that matched (for an entry number, the
// slot's first name). A star's id stays valid only until the next lookup.
void lookupObject(StarCatalog& catalog, MessageSink& sink, std::string_view name, ObjectId& id,
                  std::string& canonicalName);

}  // namespace skyledger
