// Mode 2: the two tangent lines of the first curve that run in a given
// direction (relative to the drawing's base angle), each centred on its contact.

#include <array>
#include <cmath>

#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

namespace {

using geometry::kPi;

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
    return std::atan(-flatness / std::tan(geometry::DegToRad(delta)));
}

// Circle: the contacts on the right-hand side of the direction, then the left.
std::array<geometry::Point, 2> CircleContacts(const Curve& c, double theta) {
    return {{{c.CenterX + c.Radius * geometry::Cos(theta - kPi / 2),
              c.CenterY + c.Radius * geometry::Sin(theta - kPi / 2)},
             {c.CenterX + c.Radius * geometry::Cos(theta + kPi / 2),
              c.CenterY + c.Radius * geometry::Sin(theta + kPi / 2)}}};
}

// Ellipse: the contact found in the ellipse's own frame, and the one opposite.
std::array<geometry::Point, 2> EllipseContacts(const Curve& c, double directionDeg) {
    const double delta = geometry::NormalizeDegrees(directionDeg - c.Tilt);
    const double t0 = ContactParameter(delta, c.Flatness);
    return {PointAt(c, t0), PointAt(c, t0 + kPi)};
}

}  // namespace

void DrawTangentsInDirection(const interchange::Document& doc, const Request& request,
                             interchange::CommandList& commands) {
    EchoBz(doc, commands);
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    UseDialogPen(doc, request.Pen, commands);
    const double directionDeg =
        geometry::ReduceDegrees(request.AngleDeg) + geometry::ReduceDegrees(doc.BaseAngle);
    const double theta = geometry::DegToRad(directionDeg);
    const auto contacts =
        IsCircular(*curve) ? CircleContacts(*curve, theta) : EllipseContacts(*curve, directionDeg);
    for (const geometry::Point& contact : contacts)
        AddCentredSegment(commands, contact, theta, HalfLength(doc));
}

}  // namespace constructions
