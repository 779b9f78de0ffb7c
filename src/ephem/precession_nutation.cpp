#include "ephem/precession_nutation.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "ephem/vectors.h"

namespace skyledger {
namespace {

// One term of the 1980 IAU nutation series: the multipliers of l, l', F, D
// and Omega, then the longitude (sine) and obliquity (cosine) coefficients
// with their rates per Julian century, in units of 0.0001 arcsec. Only the
// first twenty terms have rates; the first four are the reduced series.
struct NutationTerm {
    std::array<std::int8_t, 5> multiplier;
    float longitude;
    float longitudeRate;
    float obliquity;
    float obliquityRate;
};

constexpr int kNutationTerms = 106;
constexpr int kReducedNutationTerms = 4;

constexpr std::array<NutationTerm, kNutationTerms> NutationSeries{{
    {{0, 0, 0, 0, 1}, -171996.0f, -174.2f, 92025.0f, 8.9f},  // 1
    {{0, 0, 2, -2, 2}, -13187.0f, -1.6f, 5736.0f, -3.1f},  // 2
    {{0, 0, 2, 0, 2}, -2274.0f, -0.2f, 977.0f, -0.5f},  // 3
    {{0, 0, 0, 0, 2}, 2062.0f, 0.2f, -895.0f, 0.5f},  // 4
    {{0, 1, 0, 0, 0}, 1426.0f, -3.4f, 54.0f, -0.1f},  // 5
    {{1, 0, 0, 0, 0}, 712.0f, 0.1f, -7.0f, 0.0f},  // 6
    {{0, 1, 2, -2, 2}, -517.0f, 1.2f, 224.0f, -0.6f},  // 7
    {{0, 0, 2, 0, 1}, -386.0f, -0.4f, 200.0f, 0.0f},  // 8
    {{1, 0, 2, 0, 2}, -301.0f, 0.0f, 129.0f, -0.1f},  // 9
    {{0, -1, 2, -2, 2}, 217.0f, -0.5f, -95.0f, 0.3f},  // 10
    {{1, 0, 0, -2, 0}, -158.0f, 0.0f, -1.0f, 0.0f},  // 11
    {{0, 0, 2, -2, 1}, 129.0f, 0.1f, -70.0f, 0.0f},  // 12
    {{-1, 0, 2, 0, 2}, 123.0f, 0.0f, -53.0f, 0.0f},  // 13
    {{1, 0, 0, 0, 1}, 63.0f, 0.1f, -33.0f, 0.0f},  // 14
    {{0, 0, 0, 2, 0}, 63.0f, 0.0f, -2.0f, 0.0f},  // 15
    {{-1, 0, 2, 2, 2}, -59.0f, 0.0f, 26.0f, 0.0f},  // 16
    {{-1, 0, 0, 0, 1}, -58.0f, -0.1f, 32.0f, 0.0f},  // 17
    {{0, 2, 0, 0, 0}, 17.0f, -0.1f, 0.0f, 0.0f},  // 18
    {{0, 2, 2, -2, 2}, -16.0f, 0.1f, 7.0f, 0.0f},  // 19
    {{-2, 0, 2, 0, 1}, 46.0f, 0.0f, -24.0f, 0.0f},  // 20
    {{0, 0, 2, 2, 2}, -38.0f, 0.0f, 16.0f, 0.0f},  // 21
    {{1, 0, 2, 0, 1}, -51.0f, 0.0f, 27.0f, 0.0f},  // 22
    {{2, 0, 0, -2, 0}, 48.0f, 0.0f, 1.0f, 0.0f},  // 23
    {{2, 0, 2, 0, 2}, -31.0f, 0.0f, 13.0f, 0.0f},  // 24
    {{2, 0, 0, 0, 0}, 29.0f, 0.0f, -1.0f, 0.0f},  // 25
    {{1, 0, 2, -2, 2}, 29.0f, 0.0f, -12.0f, 0.0f},  // 26
    {{0, 0, 2, 0, 0}, 26.0f, 0.0f, -1.0f, 0.0f},  // 27
    {{0, 0, 2, -2, 0}, -22.0f, 0.0f, 0.0f, 0.0f},  // 28
    {{-1, 0, 2, 0, 1}, 21.0f, 0.0f, -10.0f, 0.0f},  // 29
    {{-1, 0, 0, 2, 1}, 16.0f, 0.0f, -8.0f, 0.0f},  // 30
    {{0, 1, 0, 0, 1}, -15.0f, 0.0f, 9.0f, 0.0f},  // 31
    {{1, 0, 0, -2, 1}, -13.0f, 0.0f, 7.0f, 0.0f},  // 32
    {{0, -1, 0, 0, 1}, -12.0f, 0.0f, 6.0f, 0.0f},  // 33
    {{2, 0, -2, 0, 0}, 11.0f, 0.0f, 0.0f, 0.0f},  // 34
    {{-1, 0, 2, 2, 1}, -10.0f, 0.0f, 5.0f, 0.0f},  // 35
    {{1, 0, 2, 2, 2}, -8.0f, 0.0f, 3.0f, 0.0f},  // 36
    {{0, -1, 2, 0, 2}, -7.0f, 0.0f, 3.0f, 0.0f},  // 37
    {{0, 0, 2, 2, 1}, -7.0f, 0.0f, 3.0f, 0.0f},  // 38
    {{1, 1, 0, -2, 0}, -7.0f, 0.0f, 0.0f, 0.0f},  // 39
    {{0, 1, 2, 0, 2}, 7.0f, 0.0f, -3.0f, 0.0f},  // 40
    {{-2, 0, 0, 2, 1}, -6.0f, 0.0f, 3.0f, 0.0f},  // 41
    {{0, 0, 0, 2, 1}, -6.0f, 0.0f, 3.0f, 0.0f},  // 42
    {{2, 0, 2, -2, 2}, 6.0f, 0.0f, -3.0f, 0.0f},  // 43
    {{1, 0, 0, 2, 0}, 6.0f, 0.0f, 0.0f, 0.0f},  // 44
    {{1, 0, 2, -2, 1}, 6.0f, 0.0f, -3.0f, 0.0f},  // 45
    {{0, 0, 0, -2, 1}, -5.0f, 0.0f, 3.0f, 0.0f},  // 46
    {{0, -1, 2, -2, 1}, -5.0f, 0.0f, 3.0f, 0.0f},  // 47
    {{2, 0, 2, 0, 1}, -5.0f, 0.0f, 3.0f, 0.0f},  // 48
    {{1, -1, 0, 0, 0}, 5.0f, 0.0f, 0.0f, 0.0f},  // 49
    {{1, 0, 0, -1, 0}, -4.0f, 0.0f, 0.0f, 0.0f},  // 50
    {{0, 0, 0, 1, 0}, -4.0f, 0.0f, 0.0f, 0.0f},  // 51
    {{0, 1, 0, -2, 0}, -4.0f, 0.0f, 0.0f, 0.0f},  // 52
    {{1, 0, -2, 0, 0}, 4.0f, 0.0f, 0.0f, 0.0f},  // 53
    {{2, 0, 0, -2, 1}, 4.0f, 0.0f, -2.0f, 0.0f},  // 54
    {{0, 1, 2, -2, 1}, 4.0f, 0.0f, -2.0f, 0.0f},  // 55
    {{1, 1, 0, 0, 0}, -3.0f, 0.0f, 0.0f, 0.0f},  // 56
    {{1, -1, 0, -1, 0}, -3.0f, 0.0f, 0.0f, 0.0f},  // 57
    {{-1, -1, 2, 2, 2}, -3.0f, 0.0f, 1.0f, 0.0f},  // 58
    {{0, -1, 2, 2, 2}, -3.0f, 0.0f, 1.0f, 0.0f},  // 59
    {{1, -1, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},  // 60
    {{3, 0, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},  // 61
    {{-2, 0, 2, 0, 2}, -3.0f, 0.0f, 1.0f, 0.0f},  // 62
    {{1, 0, 2, 0, 0}, 3.0f, 0.0f, 0.0f, 0.0f},  // 63
    {{-1, 0, 2, 4, 2}, -2.0f, 0.0f, 1.0f, 0.0f},  // 64
    {{1, 0, 0, 0, 2}, -2.0f, 0.0f, 1.0f, 0.0f},  // 65
    {{-1, 0, 2, -2, 1}, -2.0f, 0.0f, 1.0f, 0.0f},  // 66
    {{0, -2, 2, -2, 1}, -2.0f, 0.0f, 1.0f, 0.0f},  // 67
    {{-2, 0, 0, 0, 1}, -2.0f, 0.0f, 1.0f, 0.0f},  // 68
    {{2, 0, 0, 0, 1}, 2.0f, 0.0f, -1.0f, 0.0f},  // 69
    {{3, 0, 0, 0, 0}, 2.0f, 0.0f, 0.0f, 0.0f},  // 70
    {{1, 1, 2, 0, 2}, 2.0f, 0.0f, -1.0f, 0.0f},  // 71
    {{0, 0, 2, 1, 2}, 2.0f, 0.0f, -1.0f, 0.0f},  // 72
    {{1, 0, 0, 2, 1}, -1.0f, 0.0f, 0.0f, 0.0f},  // 73
    {{1, 0, 2, 2, 1}, -1.0f, 0.0f, 1.0f, 0.0f},  // 74
    {{1, 1, 0, -2, 1}, -1.0f, 0.0f, 0.0f, 0.0f},  // 75
    {{0, 1, 0, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 76
    {{0, 1, 2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 77
    {{0, 1, -2, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 78
    {{1, 0, -2, 2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 79
    {{1, 0, -2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 80
    {{1, 0, 2, -2, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 81
    {{1, 0, 0, -4, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 82
    {{2, 0, 0, -4, 0}, -1.0f, 0.0f, 0.0f, 0.0f},  // 83
    {{0, 0, 2, 4, 2}, -1.0f, 0.0f, 0.0f, 0.0f},  // 84
    {{0, 0, 2, -1, 2}, -1.0f, 0.0f, 0.0f, 0.0f},  // 85
    {{-2, 0, 2, 4, 2}, -1.0f, 0.0f, 1.0f, 0.0f},  // 86
    {{2, 0, 2, 2, 2}, -1.0f, 0.0f, 0.0f, 0.0f},  // 87
    {{0, -1, 2, 0, 1}, -1.0f, 0.0f, 0.0f, 0.0f},  // 88
    {{0, 0, -2, 0, 1}, -1.0f, 0.0f, 0.0f, 0.0f},  // 89
    {{0, 0, 4, -2, 2}, 1.0f, 0.0f, 0.0f, 0.0f},  // 90
    {{0, 1, 0, 0, 2}, 1.0f, 0.0f, 0.0f, 0.0f},  // 91
    {{1, 1, 2, -2, 2}, 1.0f, 0.0f, -1.0f, 0.0f},  // 92
    {{3, 0, 2, -2, 2}, 1.0f, 0.0f, 0.0f, 0.0f},  // 93
    {{-2, 0, 2, 2, 2}, 1.0f, 0.0f, -1.0f, 0.0f},  // 94
    {{-1, 0, 0, 0, 2}, 1.0f, 0.0f, -1.0f, 0.0f},  // 95
    {{0, 0, -2, 2, 1}, 1.0f, 0.0f, 0.0f, 0.0f},  // 96
    {{0, 1, 2, 0, 1}, 1.0f, 0.0f, 0.0f, 0.0f},  // 97
    {{-1, 0, 4, 0, 2}, 1.0f, 0.0f, 0.0f, 0.0f},  // 98
    {{2, 1, 0, -2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},  // 99
    {{2, 0, 0, 2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},  // 100
    {{2, 0, 2, -2, 1}, 1.0f, 0.0f, -1.0f, 0.0f},  // 101
    {{2, 0, -2, 0, 1}, 1.0f, 0.0f, 0.0f, 0.0f},  // 102
    {{1, -1, 0, -2, 0}, 1.0f, 0.0f, 0.0f, 0.0f},  // 103
    {{-1, 0, 0, 1, 1}, 1.0f, 0.0f, 0.0f, 0.0f},  // 104
    {{-1, -1, 0, 2, 1}, 1.0f, 0.0f, 0.0f, 0.0f},  // 105
    {{0, 1, 0, 1, 0}, 1.0f, 0.0f, 0.0f, 0.0f},  // 106
}};

constexpr double kRevolution = 1296000.0;  // arcsec

// Applies a rotation matrix stored as m[row][column] with the rows
// (xx, yx, zx), (xy, yy, zy), (xz, yz, zz).
void rotate(const double (&m)[3][3], const Vector3& in, Vector3& out) {
    const Vector3 v = in;  // the output may alias the input
    out.x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
    out.y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
    out.z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
}

// Cosines and sines of the multiples -4..4 of one argument, built from the
// cosine and sine of the argument alone (single precision).
struct Multiples {
    std::array<float, 9> c{};
    std::array<float, 9> s{};
    void set(int m, float cm, float sm) {
        c[static_cast<std::size_t>(m + 4)] = cm;
        s[static_cast<std::size_t>(m + 4)] = sm;
        c[static_cast<std::size_t>(4 - m)] = cm;
        s[static_cast<std::size_t>(4 - m)] = -sm;
    }
    explicit Multiples(double angle) {
        const float ca = static_cast<float>(std::cos(angle));
        const float sa = static_cast<float>(std::sin(angle));
        set(0, 1.0f, 0.0f);
        set(1, ca, sa);
        set(2, 1.0f - 2.0f * sa * sa, 2.0f * sa * ca);
        set(3, (4.0f * ca * ca - 3.0f) * ca, (3.0f - 4.0f * sa * sa) * sa);
        set(4, 8.0f * ca * ca * ca * ca - 8.0f * ca * ca + 1.0f, 4.0f * sa * ca * (1.0f - 2.0f * sa * sa));
    }
};

// One fundamental argument in radians: the constant and the polynomial in
// arcsec, plus the whole revolutions of the rate as the fraction of
// (revolutions x t), reduced to one revolution keeping its sign.
double fundamentalArgument(double t, double constant, double revolutions, double rate, double t2coef,
                           double t3coef) {
    const double arcsec =
        ((t3coef * t + t2coef) * t + rate) * t + constant + std::fmod(revolutions * t, 1.0) * kRevolution;
    return std::fmod(arcsec, kRevolution) / arcsecPerRadian;
}

}  // namespace

double meanObliquity(double t) {
    return 84381.448 - 46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t;
}

void applyPrecession(ReductionContext& ctx, double epoch1, const Vector3& position, double epoch2,
                     Vector3& precessed) {
    PrecessionCache& cache = ctx.precession;
    const double d1 = std::fabs(epoch1 - cache.epoch1);
    const double d2 = std::fabs(epoch2 - cache.epoch2);
    const bool reuse = (d1 < 1e-6 && d2 < 1e-6) || (ctx.precisionLevel >= 2 && d1 < 1.0 && d2 < 1.0);
    if (!reuse) {
        const double t0 = (epoch1 - j2000Jd) / daysPerCentury;
        const double t = (epoch2 - epoch1) / daysPerCentury;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double zeta0 = ((2306.2181 + 1.39656 * t0 - 0.000139 * t0 * t0) * t + (0.30188 - 0.000344 * t0) * t2 +
                              0.017998 * t3) /
                             arcsecPerRadian;
        const double zee = ((2306.2181 + 1.39656 * t0 - 0.000139 * t0 * t0) * t + (1.09468 + 0.000066 * t0) * t2 +
                            0.018203 * t3) /
                           arcsecPerRadian;
        const double theta = ((2004.3109 - 0.8533 * t0 - 0.000217 * t0 * t0) * t + (-0.42665 - 0.000217 * t0) * t2 -
                              0.041833 * t3) /
                             arcsecPerRadian;
        const double cz0 = std::cos(zeta0);
        const double sz0 = std::sin(zeta0);
        const double cz = std::cos(zee);
        const double sz = std::sin(zee);
        const double cth = std::cos(theta);
        const double sth = std::sin(theta);
        double(&m)[3][3] = cache.matrix;
        m[0][0] = cz0 * cz * cth - sz0 * sz;   // xx
        m[0][1] = -sz0 * cz * cth - cz0 * sz;  // yx
        m[0][2] = -sth * cz;                   // zx
        m[1][0] = cz0 * sz * cth + sz0 * cz;   // xy
        m[1][1] = -sz0 * sz * cth + cz0 * cz;  // yy
        m[1][2] = -sth * sz;                   // zy
        m[2][0] = cz0 * sth;                   // xz
        m[2][1] = -sz0 * sth;                  // yz
        m[2][2] = cth;                         // zz
        cache.epoch1 = epoch1;
        cache.epoch2 = epoch2;
    }
    rotate(cache.matrix, position, precessed);
}

void applyNutation(ReductionContext& ctx, double date, const Vector3& position, Vector3& rotated) {
    NutationCache& cache = ctx.nutation;
    const bool reuse = ctx.precisionLevel >= 2 && std::fabs(date - cache.jd) < 1.0;
    if (!reuse) {
        const double t = (date - j2000Jd) / daysPerCentury;
        const double eps0 = meanObliquity(t) / arcsecPerRadian;
        double dpsi = 0.0;
        double deps = 0.0;
        nutationAngles(ctx, t, dpsi, deps);
        dpsi /= arcsecPerRadian;
        deps /= arcsecPerRadian;
        const double eps = eps0 + deps;
        const double cobm = std::cos(eps0);
        const double sobm = std::sin(eps0);
        const double cobt = std::cos(eps);
        const double sobt = std::sin(eps);
        const double cpsi = std::cos(dpsi);
        const double spsi = std::sin(dpsi);
        double(&m)[3][3] = cache.matrix;
        m[0][0] = cpsi;                                // xx
        m[0][1] = -spsi * cobm;                        // yx
        m[0][2] = -spsi * sobm;                        // zx
        m[1][0] = spsi * cobt;                         // xy
        m[1][1] = cpsi * cobm * cobt + sobm * sobt;    // yy
        m[1][2] = cpsi * sobm * cobt - cobm * sobt;    // zy
        m[2][0] = spsi * sobt;                         // xz
        m[2][1] = cpsi * cobm * sobt - sobm * cobt;    // yz
        m[2][2] = cpsi * sobm * sobt + cobm * cobt;    // zz
        cache.jd = date;
    }
    rotate(cache.matrix, position, rotated);
}

void nutationAngles(const ReductionContext& ctx, double t, double& dpsi, double& deps) {
    const std::array<Multiples, 5> args{
        Multiples(fundamentalArgument(t, 485866.733, 1325.0, 715922.633, 31.310, 0.064)),    // l
        Multiples(fundamentalArgument(t, 1287099.804, 99.0, 1292581.224, -0.577, -0.012)),   // l'
        Multiples(fundamentalArgument(t, 335778.877, 1342.0, 295263.137, -13.257, 0.011)),   // F
        Multiples(fundamentalArgument(t, 1072261.307, 1236.0, 1105601.328, -6.891, 0.019)),  // D
        Multiples(fundamentalArgument(t, 450160.280, -5.0, -482890.539, 7.455, 0.008)),      // Omega
    };
    const float tf = static_cast<float>(t);
    const int n = ctx.precisionLevel < 2 ? kNutationTerms : kReducedNutationTerms;
    double sumPsi = 0.0;
    double sumEps = 0.0;
    for (int k = n - 1; k >= 0; --k) {
        const NutationTerm& term = NutationSeries[static_cast<std::size_t>(k)];
        float c = 1.0f;
        float s = 0.0f;
        for (std::size_t a = 0; a < 5; ++a) {
            const int m = term.multiplier[a];
            if (m == 0) {
                continue;
            }
            const float cm = args[a].c[static_cast<std::size_t>(m + 4)];
            const float sm = args[a].s[static_cast<std::size_t>(m + 4)];
            const float c2 = c * cm - s * sm;
            s = c * sm + s * cm;
            c = c2;
        }
        float longitude = term.longitude;
        float obliquity = term.obliquity;
        if (k < 20) {
            longitude += term.longitudeRate * tf;
            obliquity += term.obliquityRate * tf;
        }
        sumPsi += static_cast<double>(longitude * s);
        sumEps += static_cast<double>(obliquity * c);
    }
    dpsi = sumPsi * 0.0001;
    deps = sumEps * 0.0001;
}

}  // namespace skyledger
