// Mode 2: the two tangent lines of the first curve that run in a given
// direction (relative to the drawing's base angle), each centred on its contact.

#include <cmath>

#include "../interchange/JwwGaibu.h"
#include "../primitives/MyFunc.h"
#include "ConstructionShared.h"

using namespace JwwGaibu;
using namespace Constructions;

namespace {

// A direction this close to a multiple of 90 degrees in the ellipse's frame
// takes the exact contact parameter: the arc tangent of f / tan(delta) loses
// its digits there and is undefined at the multiples themselves.
constexpr double kAxisDirectionToleranceDeg = 1e-8;

// True when delta lies within the tolerance of the given angle (degrees).
bool Near(double delta, double degrees) {
    return std::fabs(delta - degrees) <= kAxisDirectionToleranceDeg;
}

// Parameter (radians) of the first contact point of an ellipse whose tangent
// runs at delta degrees in its own frame: tan t = -f / tan(delta).
double ContactParameter(double delta, double flatness) {
    if (Near(delta, 0) || Near(delta, 360)) return -kPi / 2;
    if (Near(delta, 90)) return 0;
    if (Near(delta, 180)) return kPi / 2;
    if (Near(delta, 270)) return 0;
    return std::atan(-flatness / std::tan(DegToRad(delta)));
}

}  // namespace

void TForm1::DrawTangentsInDirection() {
    if (JwwDoc.HasBz) OutAdd("bz");
    const auto curve = FirstCurve();
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    OutDialogPen(*this);
    const TTangentCurve& c = *curve;
    const double direction =
        MyFunc::ReduceDegrees(ParamValue) + MyFunc::ReduceDegrees(JwwDoc.BaseAngle);
    const double theta = DegToRad(direction);
    const double half = HalfLength();
    double t1x = 0, t1y = 0, t2x = 0, t2y = 0;
    if (IsCircular(c)) {
        // Right-hand side of the direction first, then the left-hand side.
        t1x = c.CenterX + c.Radius * std::cos(theta - kPi / 2);
        t1y = c.CenterY + c.Radius * std::sin(theta - kPi / 2);
        t2x = c.CenterX + c.Radius * std::cos(theta + kPi / 2);
        t2y = c.CenterY + c.Radius * std::sin(theta + kPi / 2);
    } else {
        const double delta = MyFunc::NormalizeDegrees(direction - c.Tilt);
        const double t0 = ContactParameter(delta, c.Flatness);
        const double tilt = DegToRad(c.Tilt);
        MyFunc::EllipsePoint(c.CenterX, c.CenterY, c.Radius, c.Flatness, tilt, t0, t1x, t1y);
        MyFunc::EllipsePoint(c.CenterX, c.CenterY, c.Radius, c.Flatness, tilt, t0 + kPi, t2x, t2y);
    }
    OutCentredSegment(t1x, t1y, theta, half);
    OutCentredSegment(t2x, t2y, theta, half);
}
