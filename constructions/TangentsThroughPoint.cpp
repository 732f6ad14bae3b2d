// Mode 3: the two tangent lines from pick point 2 to the first curve, each
// centred on its point of contact. A point on or inside the curve draws nothing.

#include <cmath>
#include <optional>

#include "../interchange/JwwGaibu.h"
#include "../primitives/MyFunc.h"
#include "ConstructionShared.h"

using namespace JwwGaibu;
using namespace Constructions;

namespace {

// Below this excess of squared distance over squared radius the point counts
// as lying on the circle (or inside it): no two distinct tangents exist.
constexpr double kOnCircleTolerance = 1e-10;

// A point whose distance from the centre, in the frame where the ellipse is
// the unit circle, exceeds 1 by no more than this lies on the ellipse: both
// contacts fall on the point itself and the line's direction is noise. A
// point the host snapped to the curve carries the rounding of its written
// coordinates, which far from the origin is well above 1e-15 of the radius.
constexpr double kOnEllipseTolerance = 1e-10;

// The two contact points and the direction of each tangent line.
struct TContacts {
    double X[2], Y[2], Dir[2];
};

// Circle: the contacts are where the circle about P through them (its radius
// the tangent length) meets the curve; directions turn the radius by +90 degrees.
std::optional<TContacts> CircleContacts(const TTangentCurve& c, double px, double py) {
    const double d = MyFunc::PointDistance(c.CenterX, c.CenterY, px, py);
    const double s = d * d - c.Radius * c.Radius;
    // On or inside the circle: no tangent from the point.
    if (s <= kOnCircleTolerance) return std::nullopt;
    TContacts t{};
    const int n = MyFunc::CircleCircleIntersect(c.CenterX, c.CenterY, c.Radius, px, py,
                                                std::sqrt(s), t.X[0], t.Y[0], t.X[1], t.Y[1]);
    // Rounding left the two circles touching or apart: no pair of tangents.
    if (n != 2) return std::nullopt;
    for (int k = 0; k < 2; ++k)
        t.Dir[k] = MyFunc::VectorAngle(t.X[k] - c.CenterX, t.Y[k] - c.CenterY) + kPi / 2;
    return t;
}

// Ellipse: P is mapped into the frame where the ellipse is the unit circle, the
// first contact parameter found there, the second mirrored about P's direction.
std::optional<TContacts> EllipseContacts(const TTangentCurve& e, double px, double py) {
    const double r = e.Radius;
    const double f = e.Flatness;
    // An ellipse without extent has no tangent; the mapping would divide by zero.
    if (r <= 0 || f <= 0) return std::nullopt;
    double u = 0, v = 0;
    MyFunc::RotatePointDeg(px - e.CenterX, py - e.CenterY, 0, 0, -e.Tilt, u, v);
    const double yn = v / (r * f);
    const double xn = u / r;
    const double rho = std::sqrt(yn * yn + xn * xn);
    // Inside, at the centre or on the ellipse: no two distinct tangents.
    if (rho <= 1.0 + kOnEllipseTolerance) return std::nullopt;
    const double alpha = ArcSin(1 / rho);
    const double beta = ArcSin(xn / rho);
    double t1 = DegToRad(MyFunc::NormalizeDegrees(RadToDeg(alpha - beta)));
    if (v < 0) t1 = 2 * kPi - t1;
    const double gamma = MyFunc::VectorAngle(u, v * r / (r * f));
    const double eps = DegToRad(MyFunc::NormalizeDegrees(RadToDeg(t1 - gamma)));
    const double t2 = DegToRad(MyFunc::NormalizeDegrees(RadToDeg(gamma - eps)));
    const double tilt = DegToRad(e.Tilt);
    TContacts t{};
    MyFunc::EllipsePoint(e.CenterX, e.CenterY, r, f, tilt, t1, t.X[0], t.Y[0]);
    MyFunc::EllipsePoint(e.CenterX, e.CenterY, r, f, tilt, t2, t.X[1], t.Y[1]);
    for (int k = 0; k < 2; ++k) t.Dir[k] = MyFunc::VectorAngle(t.X[k] - px, t.Y[k] - py);
    return t;
}

}  // namespace

void TForm1::DrawTangentsThroughPoint() {
    if (JwwDoc.HasBz) OutAdd("bz");
    const auto curve = FirstCurve();
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    const TJwwPickPoint& p = JwwDoc.PickPoints[2];
    const auto contacts =
        IsCircular(*curve) ? CircleContacts(*curve, p.X, p.Y) : EllipseContacts(*curve, p.X, p.Y);
    // The point lies on or inside the curve: not even the pen is sent.
    if (!contacts) return;
    OutDialogPen(*this);
    for (int k = 0; k < 2; ++k)
        OutCentredSegment(contacts->X[k], contacts->Y[k], contacts->Dir[k], HalfLength());
}
