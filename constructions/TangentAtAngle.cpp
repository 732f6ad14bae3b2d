// Mode 1: the tangent line of the first curve at a given angle, drawn as one
// long segment centred on its point of contact.

#include <cmath>

#include "../interchange/JwwGaibu.h"
#include "../primitives/MyFunc.h"
#include "ConstructionShared.h"

using namespace JwwGaibu;
using namespace Constructions;

namespace {

// Ellipse: the angle is the parameter of the contact point in the ellipse's
// own frame; the first end lies on the side of decreasing parameter.
void OutEllipseTangentAt(const TTangentCurve& e, double degrees, double half) {
    const double theta = DegToRad(degrees);
    const double r = e.Radius;
    const double f = e.Flatness;
    double tx = 0, ty = 0;
    MyFunc::EllipsePointDeg(e.CenterX, e.CenterY, r, f, e.Tilt, degrees, tx, ty);
    const double c = std::cos(theta) * r;
    const double s = std::sin(theta) * (r * f);
    // (r^2 s, -r^2 f^2 c) is parallel to (sin t, -f cos t), the tangent in the own frame.
    const double phi = MyFunc::VectorAngle(r * r * s, -r * r * f * f * c) + DegToRad(e.Tilt);
    OutCentredSegment(tx, ty, phi, half);
}

}  // namespace

void TForm1::DrawTangentAtAngle() {
    if (JwwDoc.HasBz) OutAdd("bz");
    const auto curve = FirstCurve();
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    OutDialogPen(*this);
    const double degrees = MyFunc::ReduceDegrees(ParamValue);
    if (IsCircular(*curve)) {
        OutCircleTangent(*curve, DegToRad(degrees), HalfLength());
    } else {
        OutEllipseTangentAt(*curve, degrees, HalfLength());
    }
}
