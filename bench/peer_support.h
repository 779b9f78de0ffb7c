#pragma once
// What the peer benchmarks share: the date stepping, the Swiss Ephemeris
// set-up check and an ERFA chain for apparent places of date (IAU 1976/1980
// precession and nutation, as ours) built from epv00, plan94 / moon98 /
// pmpx, ld / ldsun, ab and pnm80.

#include <erfa.h>
#include <erfam.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "ephem/ephemeris.h"

namespace skyledger::bench {

// A step that is not a whole number of days, so that no cache of ours or of
// a peer ever sees the same date twice in a row.
inline constexpr double kDateStep = 0.7391;

inline double nextDate(double jd) {
    jd += kDateStep;
    return jd > kEphemerisLastJd - 1.0 ? kEphemerisFirstJd + 1.0 : jd;
}

// True when swe_calc reads its own ephemeris files (and does not fall back
// to its analytical Moshier theory, which would time something else).
inline bool sweFilesReadable(std::string& why) {
    double xx[6];
    char serr[AS_MAXCH] = "";
    const int flag = swe_calc(2449718.5, SE_MARS, SEFLG_SWIEPH, xx, serr);
    if (flag < 0 || (flag & SEFLG_SWIEPH) == 0) {
        why = std::string("Swiss Ephemeris files not found (install swe-basic-data): ") + serr;
        return false;
    }
    return true;
}

// Earth quantities every ERFA apparent place needs.
struct ErfaObserver {
    double heliocentric[3];  // Sun to Earth, AU
    double toEarth[3];       // unit vector Sun to Earth
    double sunDistance;      // AU
    double barycentric[3];   // SSB to Earth, AU
    double velocity[3];      // barycentric velocity in units of c
    double inverseLorentz;   // sqrt(1 - v^2)
};

inline ErfaObserver erfaObserver(double tt) {
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(ERFA_DJ00, tt - ERFA_DJ00, pvh, pvb);
    ErfaObserver o{};
    eraCp(pvh[0], o.heliocentric);
    eraCp(pvb[0], o.barycentric);
    eraPn(pvh[0], &o.sunDistance, o.toEarth);
    eraSxp(ERFA_AULT / ERFA_DAYSEC, pvb[1], o.velocity);
    o.inverseLorentz = std::sqrt(1.0 - eraPdp(o.velocity, o.velocity));
    return o;
}

// A J2000 direction to the true equator and equinox of date by the IAU
// 1976 precession and 1980 nutation: right ascension (hours) and
// declination (degrees). (ERFA takes every vector by non-const pointer.)
inline void erfaOfDate(double tt, double direction[3], double& ra, double& dec) {
    double npb[3][3];
    eraPnm80(ERFA_DJ00, tt - ERFA_DJ00, npb);
    double ofDate[3];
    eraRxp(npb, direction, ofDate);
    double a = 0.0;
    double d = 0.0;
    eraC2s(ofDate, &a, &d);
    ra = eraAnp(a) * ERFA_DR2D / 15.0;
    dec = d * ERFA_DR2D;
}

// Aberration, then to the frame of date: the apparent place.
inline void erfaFinish(double tt, ErfaObserver& o, double natural[3], double& ra, double& dec) {
    double proper[3];
    eraAb(natural, o.velocity, o.sunDistance, o.inverseLorentz, proper);
    erfaOfDate(tt, proper, ra, dec);
}

// Apparent place of planet np (ERFA numbering: 1 Mercury .. 8 Neptune) with
// the light time iterated three times.
inline void erfaPlanetPlace(double tt, int np, double& ra, double& dec) {
    ErfaObserver o = erfaObserver(tt);
    double pv[2][3];
    double geocentric[3] = {0.0, 0.0, 0.0};
    double lightTime = 0.0;
    for (int i = 0; i < 3; ++i) {
        eraPlan94(ERFA_DJ00, tt - ERFA_DJ00 - lightTime, np, pv);
        eraPmp(pv[0], o.heliocentric, geocentric);
        lightTime = eraPm(geocentric) * ERFA_AULT / ERFA_DAYSEC;
    }
    double p[3];
    double q[3];
    double r = 0.0;
    eraPn(geocentric, &r, p);
    eraPn(pv[0], &r, q);
    double deflected[3];
    eraLd(1.0, p, q, o.toEarth, o.sunDistance, 1e-9, deflected);
    erfaFinish(tt, o, deflected, ra, dec);
}

// Apparent place of the Moon (moon98, one light-time step).
inline void erfaMoonPlace(double tt, double& ra, double& dec) {
    ErfaObserver o = erfaObserver(tt);
    double pv[2][3];
    eraMoon98(ERFA_DJ00, tt - ERFA_DJ00, pv);
    const double lightTime = eraPm(pv[0]) * ERFA_AULT / ERFA_DAYSEC;
    eraMoon98(ERFA_DJ00, tt - ERFA_DJ00 - lightTime, pv);
    double p[3];
    double r = 0.0;
    eraPn(pv[0], &r, p);
    erfaFinish(tt, o, p, ra, dec);
}

// Apparent place of a star from J2000.0 catalog data in this program's units
// (hours, degrees, seconds of time and of arc per century, arcsec, km/s).
inline void erfaStarPlace(double tt, double raHours, double decDegrees, double pmRaSecondsPerCentury,
                          double pmDecArcsecPerCentury, double parallax, double radialVelocity, double& ra,
                          double& dec) {
    ErfaObserver o = erfaObserver(tt);
    const double pr = pmRaSecondsPerCentury * 15.0 / 100.0 * ERFA_DAS2R;
    const double pd = pmDecArcsecPerCentury / 100.0 * ERFA_DAS2R;
    double direction[3];
    eraPmpx(raHours * 15.0 * ERFA_DD2R, decDegrees * ERFA_DD2R, pr, pd, parallax, radialVelocity,
            (tt - ERFA_DJ00) / ERFA_DJY, o.barycentric, direction);
    double deflected[3];
    eraLdsun(direction, o.toEarth, o.sunDistance, deflected);
    erfaFinish(tt, o, deflected, ra, dec);
}

}  // namespace skyledger::bench
