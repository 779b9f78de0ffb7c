#pragma once
// The search keys of the navigational bodies and the 57 navigational stars,
// in the order of the table. Each is handed to the name lookup, whose rules
// ("_" demands a blank) find the stars in the built-in catalog.
#include <array>
#include <string_view>

namespace skyledger {

inline constexpr std::array<std::string_view, 63> NavigationObjectList = {
    "SUN     ", "MOON    ", "VENUS   ", "MARS    ", "JUPITER ", "SATURN  ", "ACAMAR  ", "ACHERNAR", "ACRUX   ",
    "ADHARA  ", "ALDEBA  ", "ALIOTH  ", "ALKAID  ", "AL NA   ", "ALNILAM ", "ALPHARD ", "ALPHECCA", "ALPHER  ",
    "ALTAIR  ", "ANKAA   ", "ANTARES ", "ARCTURUS", "ATRIA   ", "AVIOR   ", "BELLATR ", "BETELG  ", "CANOPUS ",
    "CAPELLA ", "DENEB_  ", "DENEBOLA", "DIPHDA  ", "DUBHE   ", "ELNATH  ", "ELTANI  ", "ENIF    ", "FOMALH  ",
    "GACRUX  ", "GIENAH  ", "HADAR   ", "HAMAL   ", "KAUS A  ", "KOCHAB  ", "MARKAB  ", "MENKAR  ", "MENKENT ",
    "MIAPLAC ", "MIRFAK  ", "NUNKI   ", "PEACOCK ", "POLLUX  ", "PROCYON ", "RASALHA ", "REGULUS ", "RIGEL__ ",
    "RIGIL K ", "SABIK   ", "SCHEDAR ", "SHAULA  ", "SIRIUS  ", "SPICA   ", "SUHAIL  ", "VEGA    ", "ZUBENE  ",
};

}  // namespace skyledger
