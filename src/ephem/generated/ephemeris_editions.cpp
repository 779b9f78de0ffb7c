// The embedded ephemeris store of every edition year.
// Generated file, do not edit. Regenerate with
//   /usr/bin/python3 tools/ephemeris/generate.py --all src/ephem/generated
#include "ephem/generated/ephemeris_data.h"

namespace skyledger {

static_assert(kFirstStoreYear == 1960 && kLastStoreYear == 2059);

extern const EphemerisStore kEphemerisStore1960;
extern const EphemerisStore kEphemerisStore1961;
extern const EphemerisStore kEphemerisStore1962;
extern const EphemerisStore kEphemerisStore1963;
extern const EphemerisStore kEphemerisStore1964;
extern const EphemerisStore kEphemerisStore1965;
extern const EphemerisStore kEphemerisStore1966;
extern const EphemerisStore kEphemerisStore1967;
extern const EphemerisStore kEphemerisStore1968;
extern const EphemerisStore kEphemerisStore1969;
extern const EphemerisStore kEphemerisStore1970;
extern const EphemerisStore kEphemerisStore1971;
extern const EphemerisStore kEphemerisStore1972;
extern const EphemerisStore kEphemerisStore1973;
extern const EphemerisStore kEphemerisStore1974;
extern const EphemerisStore kEphemerisStore1975;
extern const EphemerisStore kEphemerisStore1976;
extern const EphemerisStore kEphemerisStore1977;
extern const EphemerisStore kEphemerisStore1978;
extern const EphemerisStore kEphemerisStore1979;
extern const EphemerisStore kEphemerisStore1980;
extern const EphemerisStore kEphemerisStore1981;
extern const EphemerisStore kEphemerisStore1982;
extern const EphemerisStore kEphemerisStore1983;
extern const EphemerisStore kEphemerisStore1984;
extern const EphemerisStore kEphemerisStore1985;
extern const EphemerisStore kEphemerisStore1986;
extern const EphemerisStore kEphemerisStore1987;
extern const EphemerisStore kEphemerisStore1988;
extern const EphemerisStore kEphemerisStore1989;
extern const EphemerisStore kEphemerisStore1990;
extern const EphemerisStore kEphemerisStore1991;
extern const EphemerisStore kEphemerisStore1992;
extern const EphemerisStore kEphemerisStore1993;
extern const EphemerisStore kEphemerisStore1994;
extern const EphemerisStore kEphemerisStore1995;
extern const EphemerisStore kEphemerisStore1996;
extern const EphemerisStore kEphemerisStore1997;
extern const EphemerisStore kEphemerisStore1998;
extern const EphemerisStore kEphemerisStore1999;
extern const EphemerisStore kEphemerisStore2000;
extern const EphemerisStore kEphemerisStore2001;
extern const EphemerisStore kEphemerisStore2002;
extern const EphemerisStore kEphemerisStore2003;
extern const EphemerisStore kEphemerisStore2004;
extern const EphemerisStore kEphemerisStore2005;
extern const EphemerisStore kEphemerisStore2006;
extern const EphemerisStore kEphemerisStore2007;
extern const EphemerisStore kEphemerisStore2008;
extern const EphemerisStore kEphemerisStore2009;
extern const EphemerisStore kEphemerisStore2010;
extern const EphemerisStore kEphemerisStore2011;
extern const EphemerisStore kEphemerisStore2012;
extern const EphemerisStore kEphemerisStore2013;
extern const EphemerisStore kEphemerisStore2014;
extern const EphemerisStore kEphemerisStore2015;
extern const EphemerisStore kEphemerisStore2016;
extern const EphemerisStore kEphemerisStore2017;
extern const EphemerisStore kEphemerisStore2018;
extern const EphemerisStore kEphemerisStore2019;
extern const EphemerisStore kEphemerisStore2020;
extern const EphemerisStore kEphemerisStore2021;
extern const EphemerisStore kEphemerisStore2022;
extern const EphemerisStore kEphemerisStore2023;
extern const EphemerisStore kEphemerisStore2024;
extern const EphemerisStore kEphemerisStore2025;
extern const EphemerisStore kEphemerisStore2026;
extern const EphemerisStore kEphemerisStore2027;
extern const EphemerisStore kEphemerisStore2028;
extern const EphemerisStore kEphemerisStore2029;
extern const EphemerisStore kEphemerisStore2030;
extern const EphemerisStore kEphemerisStore2031;
extern const EphemerisStore kEphemerisStore2032;
extern const EphemerisStore kEphemerisStore2033;
extern const EphemerisStore kEphemerisStore2034;
extern const EphemerisStore kEphemerisStore2035;
extern const EphemerisStore kEphemerisStore2036;
extern const EphemerisStore kEphemerisStore2037;
extern const EphemerisStore kEphemerisStore2038;
extern const EphemerisStore kEphemerisStore2039;
extern const EphemerisStore kEphemerisStore2040;
extern const EphemerisStore kEphemerisStore2041;
extern const EphemerisStore kEphemerisStore2042;
extern const EphemerisStore kEphemerisStore2043;
extern const EphemerisStore kEphemerisStore2044;
extern const EphemerisStore kEphemerisStore2045;
extern const EphemerisStore kEphemerisStore2046;
extern const EphemerisStore kEphemerisStore2047;
extern const EphemerisStore kEphemerisStore2048;
extern const EphemerisStore kEphemerisStore2049;
extern const EphemerisStore kEphemerisStore2050;
extern const EphemerisStore kEphemerisStore2051;
extern const EphemerisStore kEphemerisStore2052;
extern const EphemerisStore kEphemerisStore2053;
extern const EphemerisStore kEphemerisStore2054;
extern const EphemerisStore kEphemerisStore2055;
extern const EphemerisStore kEphemerisStore2056;
extern const EphemerisStore kEphemerisStore2057;
extern const EphemerisStore kEphemerisStore2058;
extern const EphemerisStore kEphemerisStore2059;

extern const EphemerisStore* const kEphemerisStores[100] = {
    &kEphemerisStore1960,
    &kEphemerisStore1961,
    &kEphemerisStore1962,
    &kEphemerisStore1963,
    &kEphemerisStore1964,
    &kEphemerisStore1965,
    &kEphemerisStore1966,
    &kEphemerisStore1967,
    &kEphemerisStore1968,
    &kEphemerisStore1969,
    &kEphemerisStore1970,
    &kEphemerisStore1971,
    &kEphemerisStore1972,
    &kEphemerisStore1973,
    &kEphemerisStore1974,
    &kEphemerisStore1975,
    &kEphemerisStore1976,
    &kEphemerisStore1977,
    &kEphemerisStore1978,
    &kEphemerisStore1979,
    &kEphemerisStore1980,
    &kEphemerisStore1981,
    &kEphemerisStore1982,
    &kEphemerisStore1983,
    &kEphemerisStore1984,
    &kEphemerisStore1985,
    &kEphemerisStore1986,
    &kEphemerisStore1987,
    &kEphemerisStore1988,
    &kEphemerisStore1989,
    &kEphemerisStore1990,
    &kEphemerisStore1991,
    &kEphemerisStore1992,
    &kEphemerisStore1993,
    &kEphemerisStore1994,
    &kEphemerisStore1995,
    &kEphemerisStore1996,
    &kEphemerisStore1997,
    &kEphemerisStore1998,
    &kEphemerisStore1999,
    &kEphemerisStore2000,
    &kEphemerisStore2001,
    &kEphemerisStore2002,
    &kEphemerisStore2003,
    &kEphemerisStore2004,
    &kEphemerisStore2005,
    &kEphemerisStore2006,
    &kEphemerisStore2007,
    &kEphemerisStore2008,
    &kEphemerisStore2009,
    &kEphemerisStore2010,
    &kEphemerisStore2011,
    &kEphemerisStore2012,
    &kEphemerisStore2013,
    &kEphemerisStore2014,
    &kEphemerisStore2015,
    &kEphemerisStore2016,
    &kEphemerisStore2017,
    &kEphemerisStore2018,
    &kEphemerisStore2019,
    &kEphemerisStore2020,
    &kEphemerisStore2021,
    &kEphemerisStore2022,
    &kEphemerisStore2023,
    &kEphemerisStore2024,
    &kEphemerisStore2025,
    &kEphemerisStore2026,
    &kEphemerisStore2027,
    &kEphemerisStore2028,
    &kEphemerisStore2029,
    &kEphemerisStore2030,
    &kEphemerisStore2031,
    &kEphemerisStore2032,
    &kEphemerisStore2033,
    &kEphemerisStore2034,
    &kEphemerisStore2035,
    &kEphemerisStore2036,
    &kEphemerisStore2037,
    &kEphemerisStore2038,
    &kEphemerisStore2039,
    &kEphemerisStore2040,
    &kEphemerisStore2041,
    &kEphemerisStore2042,
    &kEphemerisStore2043,
    &kEphemerisStore2044,
    &kEphemerisStore2045,
    &kEphemerisStore2046,
    &kEphemerisStore2047,
    &kEphemerisStore2048,
    &kEphemerisStore2049,
    &kEphemerisStore2050,
    &kEphemerisStore2051,
    &kEphemerisStore2052,
    &kEphemerisStore2053,
    &kEphemerisStore2054,
    &kEphemerisStore2055,
    &kEphemerisStore2056,
    &kEphemerisStore2057,
    &kEphemerisStore2058,
    &kEphemerisStore2059,
};

}  // namespace skyledger
