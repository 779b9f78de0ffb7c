#pragma once
// Rotations between the mean equator and equinox of J2000.0 and the true
// equator and equinox of a date: IAU 1976 precession, the 1980 IAU theory of
// nutation, and the IAU 1976 mean obliquity of the ecliptic.

#include "ephem/reduction_context.h"
#include "ephem/vector3.h"

namespace skyledger {

// Mean obliquity of the ecliptic in seconds of arc; t in Julian centuries
// from J2000.0. J. H. Lieske et al. (1977), Astronomy and Astrophysics 58, 1.
double meanObliquity(double t);

// The mean obliquity of J2000.0 (seconds of arc) and its sine and cosine,
// rounded from their long double values.
inline constexpr double kObliquityJ2000Arcsec = 84381.448;
inline constexpr double kObliquityJ2000Sine = 0x1.9752e50f4b398p-2;
inline constexpr double kObliquityJ2000Cosine = 0x1.d5c0357681ef3p-1;

// Sine and cosine of the obliquity meanObliquity(t) + deps (deps in seconds
// of arc: 0 for the mean obliquity, the nutation in obliquity for the true
// one), within two units in the last place of the library's.
void obliquitySineCosine(double t, double deps, double& sine, double& cosine);

// Precesses a position from the mean frame of epoch1 to that of epoch2 (TDB
// Julian dates). The matrix is cached in ctx.precession; at reduced precision
// it also serves epochs within one day of those it was computed for.
// The angles of J. H. Lieske et al. (1977), Astronomy and Astrophysics 58, 1.
void applyPrecession(ReductionContext& ctx, double epoch1, const Vector3& position, double epoch2, Vector3& precessed);

// Rotates a position from the mean to the true equator and equinox of date
// (TDB Julian date). At reduced precision the cached matrix in ctx.nutation
// serves dates within one day; at full precision only the same date, and
// only if it was computed from the full series.
void applyNutation(ReductionContext& ctx, double date, const Vector3& position, Vector3& nutated);

// Nutation in longitude and in obliquity, seconds of arc, for t in Julian
// centuries from J2000.0: all 106 terms at full precision, the four largest
// at reduced precision. The series is summed in single precision, smallest
// terms first, as the tabulated values were produced. The series and the
// fundamental arguments of P. K. Seidelmann (1982), Celestial Mechanics 27, 79.
struct NutationAngles {
    double longitude;  // dpsi
    double obliquity;  // deps
};
NutationAngles nutationAnglesAt(const ReductionContext& ctx, double t);

// The same as two numbers written through references. nutationAnglesAt
// hands them back in registers, for callers whose next steps wait on them.
inline void nutationAngles(const ReductionContext& ctx, double t, double& dpsi, double& deps) {
    const NutationAngles angles = nutationAnglesAt(ctx, t);
    dpsi = angles.longitude;
    deps = angles.obliquity;
}

// The two ways the full series is summed, for the tests that hold them to
// the same bits: term by term, and eight terms at a time where the
// processor has the vector instructions for it (false, and nothing written,
// where it has not). Both give dpsi and deps as nutationAngles does.
void fullNutationByTerm(double t, double& dpsi, double& deps);
bool fullNutationEightAtATime(double t, double& dpsi, double& deps);

// The reduced series from the arguments made one at a time ([0]) and in the
// lanes of the vector registers where the processor has them ([1]), as
// nutationAngles gives it at reduced precision, for the test that holds the
// two to the same bits.
void reducedNutationPlainAndWide(double t, double (&dpsi)[2], double (&deps)[2]);

// The single-precision cosines and sines of the multiples -4..4 (index
// m + 4) of the fundamental arguments l, l', F, D and Omega as the series
// reads them (at reduced precision of F, D and Omega, with l and l' at a
// zero angle), made one argument at a time or, where `wide` asks for it, in
// the lanes of the vector registers where the processor has them; for the
// test that holds the two to the same bits.
struct NutationMultiples {
    float cosine[5][9];
    float sine[5][9];
};
NutationMultiples nutationMultiples(double t, PrecisionLevel level, bool wide);

}  // namespace skyledger
