// The expressions below keep one fixed order of operations (see Geometry.h).
// Point routines take their inputs by value, so an output may replace an input.

#include "Geometry.h"

#include <cmath>
#include <optional>

namespace geometry {

namespace {

// Quarter turns beyond this many are no angle a drawing holds: the reduced
// angles of the constructions stay within a few turns.
constexpr double kMostQuarterTurns = 1 << 20;

// The angle's count of quarter turns, modulo 4, when it is a whole one.
std::optional<int> QuarterTurnsOf(double radians) {
    const double q = radians / (kPi / 2);
    if (!(std::fabs(q) <= kMostQuarterTurns) || q != std::nearbyint(q)) return std::nullopt;
    return ((static_cast<int>(q) % 4) + 4) % 4;
}

// Within this of a whole quarter turn (radians) the sine or the cosine is
// small, and a library's own reduction of the angle may leave it off by more
// than its last digit, differently on each platform (an x87 reduction keeps
// 66 bits of pi, an error of 1e-20 that a value of 1e-11 shows in its tenth
// digit): there the angle is reduced here, and the library sees only the
// small remainder, which every platform takes as it is.
constexpr double kNearQuarterTurn = 1.0 / 64;

// pi / 2 in three parts (Cody and Waite): the first two hold 33 bits each, so
// that a count of up to kMostQuarterTurns times them is exact.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;

// An angle near a whole quarter turn: the count of quarter turns, modulo 4,
// and the remainder beyond them, exact to its last bits.
struct NearQuarter {
    int Turns;
    double Rest;
};

std::optional<NearQuarter> NearQuarterTurn(double radians) {
    const double q = std::nearbyint(radians / (kPi / 2));
    if (!(std::fabs(q) <= kMostQuarterTurns)) return std::nullopt;
    const double rest = ((radians - q * kHalfPi1) - q * kHalfPi2) - q * kHalfPi3;
    if (!(std::fabs(rest) < kNearQuarterTurn)) return std::nullopt;
    return NearQuarter{((static_cast<int>(q) % 4) + 4) % 4, rest};
}

}  // namespace

double Cos(double radians) {
    constexpr double kQuarterCos[] = {1, 0, -1, 0};
    const auto k = QuarterTurnsOf(radians);
    if (k) return kQuarterCos[*k];
    // Near a quarter turn that the cosine crosses zero at, it is small.
    const auto near = NearQuarterTurn(radians);
    if (near && near->Turns % 2 == 1)
        return near->Turns == 1 ? -std::sin(near->Rest) : std::sin(near->Rest);
    return std::cos(radians);
}

double Sin(double radians) {
    constexpr double kQuarterSin[] = {0, 1, 0, -1};
    const auto k = QuarterTurnsOf(radians);
    if (k) return kQuarterSin[*k];
    // Near a half turn, where the sine crosses zero, it is small.
    const auto near = NearQuarterTurn(radians);
    if (near && near->Turns % 2 == 0)
        return near->Turns == 0 ? std::sin(near->Rest) : -std::sin(near->Rest);
    return std::sin(radians);
}

double DegToRad(double degrees) {
    return degrees / 180.0 * kPi;
}

double RadToDeg(double radians) {
    return radians * 180.0 / kPi;
}

double NormalizeDegrees(double degrees) {
    double a = std::fabs(degrees);
    if (a >= 360) a = a - std::trunc(a / 360) * 360;
    if (degrees < 0) a = -a;
    if (a < 0) a = a + 360;
    // A tiny negative input rounds to exactly 360 in the sum above.
    if (a >= 360) a = a - 360;
    return a;
}

double NormalizeRadians(double radians) {
    return DegToRad(NormalizeDegrees(RadToDeg(radians)));
}

double ReduceDegrees(double degrees) {
    // fmod is exact, so no digit of the direction is lost however large the angle.
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a = a + 360;
    // A remainder nearer 0 than the last digit of 360 rounds to 360 itself,
    // the direction of 0; and -0 is 0.
    if (a >= 360 || a == 0) a = 0;
    return a;
}

double ReduceRadians(double radians) {
    double h = std::fmod(radians, 2 * kPi);
    if (h < 0) h += 2 * kPi;
    return h >= 2 * kPi ? 0.0 : h;
}

double ArcSin(double s) {
    return std::atan2(s, std::sqrt(1.0 - s * s));
}

double Distance(Point a, Point b) {
    return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
}

double Direction(double dx, double dy) {
    // Only the null vector has no direction; 0 keeps callers' arithmetic
    // finite. Every other vector has one however short it is: the arc tangent
    // does not depend on its length, and only the caller knows the size of
    // what the vector measures.
    if (dx == 0 && dy == 0) return 0;
    double a = std::atan2(dy, dx);
    if (a < 0) a = a + 2 * kPi;
    return a;
}

Point Rotate(Point p, Point centre, double angle) {
    const double c = Cos(angle);
    const double s = Sin(angle);
    return {centre.X + c * (p.X - centre.X) - s * (p.Y - centre.Y),
            centre.Y + s * (p.X - centre.X) + c * (p.Y - centre.Y)};
}

Point RotateDeg(Point p, Point centre, double degrees) {
    return Rotate(p, centre, DegToRad(degrees));
}

Point EllipsePoint(Point centre, double r, double flatness, double tilt, double t) {
    const Point own{r * Cos(t), Sin(t) * (r * flatness)};
    const Point turned = Rotate(own, {0, 0}, tilt);
    return {turned.X + centre.X, turned.Y + centre.Y};
}

Point EllipsePointDeg(Point centre, double r, double flatness, double tiltDeg, double tDeg) {
    return EllipsePoint(centre, r, flatness, DegToRad(tiltDeg), DegToRad(tDeg));
}

}  // namespace geometry
