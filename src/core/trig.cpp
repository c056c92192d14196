#include "core/trig.h"

#include <cmath>

namespace core {

namespace {

// pi/2 in three parts; the first two have 30 significant bits, so k times either is exact for any
// quarter-turn count k below 2^23, and the reduction keeps its accuracy up to about 10^7 radians.
constexpr double kHalfPi1 = 0x1.921fb54000000p+0;
constexpr double kHalfPi2 = 0x1.10b4611800000p-30;
constexpr double kHalfPi3 = 0x1.313198a2e0370p-61;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kSixthPi = 0x1.0c152382d7366p-1;
constexpr double kSqrt3 = 0x1.bb67ae8584caap+0;
constexpr double kTanTwelfthPi = 0x1.126145e9ecd58p-2; // tan(pi/12) = 2 - sqrt(3)

// Taylor series on |r| <= pi/4 (plus rounding): the first term left out is below 2^-60 of the
// result. Written out term by term so every build evaluates them in the same order.
double sinKernel(double r) {
    const double z = r * r;
    double p = -1.0 / 1307674368000.0; // -1/15!
    p = p * z + 1.0 / 6227020800.0;    // 1/13!
    p = p * z - 1.0 / 39916800.0;      // -1/11!
    p = p * z + 1.0 / 362880.0;        // 1/9!
    p = p * z - 1.0 / 5040.0;          // -1/7!
    p = p * z + 1.0 / 120.0;           // 1/5!
    p = p * z - 1.0 / 6.0;             // -1/3!
    return r + r * z * p;
}
double cosKernel(double r) {
    const double z = r * r;
    double p = 1.0 / 20922789888000.0; // 1/16!
    p = p * z - 1.0 / 87178291200.0;   // -1/14!
    p = p * z + 1.0 / 479001600.0;     // 1/12!
    p = p * z - 1.0 / 3628800.0;       // -1/10!
    p = p * z + 1.0 / 40320.0;         // 1/8!
    p = p * z - 1.0 / 720.0;           // -1/6!
    p = p * z + 1.0 / 24.0;            // 1/4!
    return 1.0 - 0.5 * z + z * z * p;
}

// Arc tangent on [0, tan(pi/12)]: odd terms up to t^31, the next one below 2^-60 of the result.
double atanKernel(double t) {
    const double z = t * t;
    double p = 0.0;
    for (int n = 31; n >= 3; n -= 2)
        p = p * z + (n % 4 == 1 ? 1.0 : -1.0) / n;
    return t + t * z * p;
}

// Arc tangent of t >= 0.
double atanPositive(double t) {
    bool inverted = false;
    if (t > 1.0) {
        t = 1.0 / t;
        inverted = true;
    }
    double a;
    if (t > kTanTwelfthPi) {
        // atan(t) = pi/6 + atan((t sqrt3 - 1) / (t + sqrt3)), which brings t under tan(pi/12).
        a = kSixthPi + atanKernel((t * kSqrt3 - 1.0) / (t + kSqrt3));
    } else {
        a = atanKernel(t);
    }
    return inverted ? kHalfPi - a : a;
}

} // namespace

void sinCos(double x, double& s, double& c) {
    if (!std::isfinite(x)) {
        s = c = x - x; // NaN
        return;
    }
    // x = k pi/2 + r, |r| <= pi/4 (a little more on a tie).
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double sr = sinKernel(r), cr = cosKernel(r);
    const long long quadrant = static_cast<long long>(std::fmod(k, 4.0)) & 3;
    switch (quadrant) {
    case 0:
        s = sr, c = cr;
        break;
    case 1:
        s = cr, c = -sr;
        break;
    case 2:
        s = -sr, c = -cr;
        break;
    default:
        s = -cr, c = sr;
        break;
    }
    if (x == 0.0) s = x; // keeps the sign of zero
}

double sin(double x) {
    double s, c;
    sinCos(x, s, c);
    return s;
}
double cos(double x) {
    double s, c;
    sinCos(x, s, c);
    return c;
}
float sin(float x) {
    return static_cast<float>(sin(static_cast<double>(x)));
}
float cos(float x) {
    return static_cast<float>(cos(static_cast<double>(x)));
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ay = std::fabs(y), ax = std::fabs(x);
    double a;
    if (ay == 0.0 && ax == 0.0)
        a = 0.0;
    else if (std::isinf(ax) && std::isinf(ay))
        a = kQuarterPi;
    else if (ay <= ax)
        a = atanPositive(ay / ax);
    else
        a = kHalfPi - atanPositive(ax / ay);
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}
float atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}

float hypot(float x, float y) {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

} // namespace core
