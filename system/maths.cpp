// Arguments are brought near zero with constants split so that their
// products with the multiple are exact, and the rest goes through series
// that have converged past double precision on the interval left. Only the
// four IEEE operations are used (the build keeps them from being fused), so
// every conforming machine rounds each step alike.
#include "system/maths.h"
#include <cmath>
#include <limits>

namespace elSystem {

namespace {

constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
// pi / 2 in four parts; the first three hold 27 bits each, so their products
// with a multiple below 2^26 are exact.
constexpr double HalfPi1 = 0x1.921fb54p+0;
constexpr double HalfPi2 = 0x1.10b461p-30;
constexpr double HalfPi3 = 0x1.a62633p-58;
constexpr double HalfPi4 = 0x1.45c06e0e68948p-86;

// The bases of atan: atan b for b = 0, 1/2, 1, 2 and infinity, and pi less
// each, as the nearest double and what it leaves.
constexpr double AtanHigh[5] = {0.0, 0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.1b6e192ebbe44p+0,
                                0x1.921fb54442d18p+0};
constexpr double AtanLow[5] = {0.0, 0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.b1b466a88828ep-54,
                               0x1.1a62633145c07p-54};
constexpr double FromPiHigh[5] = {0x1.921fb54442d18p+1, 0x1.56c6e7397f5aep+1, 0x1.2d97c7f3321d2p+1,
                                  0x1.0468a8ace4df6p+1, 0x1.921fb54442d18p+0};
constexpr double FromPiLow[5] = {0x1.1a62633145c07p-53, 0x1.660b64ece6f4bp-53, 0x1.a79394c9e8a0ap-54,
                                 0x1.0620bf7406affp-55, 0x1.1a62633145c07p-54};
constexpr double Pi = FromPiHigh[0];
constexpr double QuarterPi = 0x1.921fb54442d18p-1;

constexpr double InvLn2 = 0x1.71547652b82fep+0;
// ln 2 in two parts; the first holds 32 bits, exact times any exponent.
constexpr double Ln2High = 0x1.62e42feep-1;
constexpr double Ln2Low = 0x1.a39ef35793c76p-33;

// Below this, sin x and tan x round to x and cos x to 1.
constexpr double Tiny = 0x1p-27;

// sin(r + c) for |r| <= pi / 4 and c a correction far below r's last bit:
// the series to r^19 / 19!.
double SinNear(double r, double c) {
    const double z = r * r;
    double p = -1.0 / 121645100408832000.0;
    p = p * z + 1.0 / 355687428096000.0;
    p = p * z - 1.0 / 1307674368000.0;
    p = p * z + 1.0 / 6227020800.0;
    p = p * z - 1.0 / 39916800.0;
    p = p * z + 1.0 / 362880.0;
    p = p * z - 1.0 / 5040.0;
    p = p * z + 1.0 / 120.0;
    p = p * z - 1.0 / 6.0;
    return r + (r * (z * p) + c * (1.0 - 0.5 * z));
}

// cos(r + c) likewise: the series to r^20 / 20!. 1 - r^2 / 2 is summed with
// the rounding error of its difference put back.
double CosNear(double r, double c) {
    const double z = r * r;
    double p = 1.0 / 2432902008176640000.0;
    p = p * z - 1.0 / 6402373705728000.0;
    p = p * z + 1.0 / 20922789888000.0;
    p = p * z - 1.0 / 87178291200.0;
    p = p * z + 1.0 / 479001600.0;
    p = p * z - 1.0 / 3628800.0;
    p = p * z + 1.0 / 40320.0;
    p = p * z - 1.0 / 720.0;
    p = p * z + 1.0 / 24.0;
    const double half = 0.5 * z, w = 1.0 - half;
    return w + ((((1.0 - w) - half) + z * (z * p)) - c * r);
}

// x = q * pi / 2 + r + c with |r| <= about pi / 4 and c what r's rounding
// left; returns q mod 4.
int Reduce(double x, double* r, double* c) {
    const double k = std::floor(x * TwoOverPi + 0.5);
    const double w = x - k * HalfPi1, t = k * HalfPi2;
    *r = w - t;
    *c = ((w - *r) - t) - k * HalfPi3 - k * HalfPi4;
    const double q = std::fmod(k, 4.0);
    return static_cast<int>(q < 0 ? q + 4 : q);
}

// atan a for a >= 0 as AtanHigh[base] + sign * (t + small): a near a base b
// is brought to t = (a - b) / (1 + a b), where a - b is exact, and a beyond 3
// mirrored about pi / 4, each so that t stays small beside the result.
struct AtanSplit {
    int base;
    double sign, t, small;
};

AtanSplit SplitAtan(double a) {
    AtanSplit s{0, 1.0, a, 0.0};
    if (a >= 3.0) {
        s = {4, -1.0, 1.0 / a, 0.0};   // atan a = pi / 2 - atan(1 / a)
    } else if (a >= 1.5) {
        s = {3, 1.0, (a - 2.0) / (1.0 + 2.0 * a), 0.0};
    } else if (a >= 0.7) {
        s = {2, 1.0, (a - 1.0) / (1.0 + a), 0.0};
    } else if (a >= 0.4) {
        s = {1, 1.0, (a - 0.5) / (1.0 + 0.5 * a), 0.0};
    }
    // The series to t^41 / 41 has converged for |t| < 0.4.
    const double z = s.t * s.t;
    double p = -1.0 / 41.0;
    for (int n = 39; n >= 3; n -= 2) p = p * z + ((n & 2) ? -1.0 : 1.0) / n;
    s.small = s.t * (z * p);
    return s;
}

// What the rounding of q = y / x left out, (y - q x) / x, with q x formed
// exactly by halving both into 26-bit parts; 0 where the parts would leave
// the exponent range.
double QuotientRest(double y, double x, double q) {
    const double limit = 0x1p480;
    if (!(q < limit && x < limit && q > 1 / limit && x > 1 / limit)) return 0.0;
    const double splitter = 134217729.0;   // 2^27 + 1
    const double qs = q * splitter, qh = qs - (qs - q), ql = q - qh;
    const double xs = x * splitter, xh = xs - (xs - x), xl = x - xh;
    const double high = q * x;
    const double low = ((qh * xh - high) + qh * xl + ql * xh) + ql * xl;
    return ((y - high) - low) / x;
}

double SumAtan(const double* high, const double* low, const AtanSplit& s, double sign) {
    return high[s.base] + ((low[s.base] + sign * s.small) + sign * s.t);
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < Tiny) return x;
    double r, c;
    switch (Reduce(x, &r, &c)) {
        case 0: return SinNear(r, c);
        case 1: return CosNear(r, c);
        case 2: return -SinNear(r, c);
        default: return -CosNear(r, c);
    }
}

double Cos(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < Tiny) return 1.0;
    double r, c;
    switch (Reduce(x, &r, &c)) {
        case 0: return CosNear(r, c);
        case 1: return -SinNear(r, c);
        case 2: return -CosNear(r, c);
        default: return SinNear(r, c);
    }
}

double Tan(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < Tiny) return x;
    double r, c;
    const int q = Reduce(x, &r, &c);
    const double s = SinNear(r, c), k = CosNear(r, c);
    return (q & 1) ? -k / s : s / k;
}

double Atan(double x) {
    if (std::isnan(x)) return x;
    if (std::fabs(x) < Tiny) return x;
    const AtanSplit s = SplitAtan(std::fabs(x));
    return std::copysign(SumAtan(AtanHigh, AtanLow, s, s.sign), x);
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a;
    if (ay == 0) {
        a = std::signbit(x) ? Pi : 0.0;
    } else if (std::isinf(ax)) {
        a = std::isinf(ay) ? (x > 0 ? QuarterPi : 3 * QuarterPi) : (x > 0 ? 0.0 : Pi);
    } else {
        // A quotient that overflows (x zero, y infinite) is the vertical.
        const double q = ay / ax;
        AtanSplit s = SplitAtan(q);
        // atan(q + d) = atan q + d / (1 + q^2) for the d the division lost.
        s.small += s.sign * (QuotientRest(ay, ax, q) / (1.0 + q * q));
        // Left of the vertical: pi less the angle.
        a = x < 0 ? SumAtan(FromPiHigh, FromPiLow, s, -s.sign) : SumAtan(AtanHigh, AtanLow, s, s.sign);
    }
    return std::copysign(a, y);
}

double Exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0.0;
    const double k = std::floor(x * InvLn2 + 0.5);
    // x - k ln 2 = high - low, high exact.
    const double high = x - k * Ln2High, low = k * Ln2Low, r = high - low;
    // exp r = 1 + r + r^2 q, q the series to r^12 / 14!, converged for
    // |r| <= ln 2 / 2.
    double q = 1.0 / 87178291200.0;
    double factorial = 87178291200.0;
    for (int n = 13; n >= 2; --n) {
        factorial /= n + 1;
        q = q * r + 1.0 / factorial;
    }
    return std::ldexp(1.0 + (high - (low - r * (r * q))), static_cast<int>(k));
}

}  // namespace elSystem
