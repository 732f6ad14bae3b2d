/*
 * Reads circles and arcs from the global document as curves and writes tangent segments for them.
 * Both tangent writers compute two end points around a contact and pass them to OutFiniteSegment,
 * which alone calls OutSegment.
 */
#include "ConstructionShared.h"

#include <cmath>

#include "../interchange/JwwGaibu.h"

using namespace JwwGaibu;

namespace Constructions {

double ArcSin(double s) {
    // At s = 1 this is atan2(1, 0), a quarter turn; beyond ±1 the root is NaN, and so is the
    // result.
    return std::atan2(s, std::sqrt(1.0 - s * s));
}

bool IsCircular(const TTangentCurve& curve) {
    // A NaN flatness compares false and so counts as not circular.
    return std::fabs(curve.Flatness - 1.0) <= kCircleFlatnessTolerance;
}

TTangentCurve CurveOfCircle(std::size_t index) {
    const TJwwCircle& c = JwwDoc.Circles[index];
    return {c.CenterX, c.CenterY, c.Radius, 1.0, 0.0};
}

TTangentCurve CurveOfArc(std::size_t index) {
    const TJwwArc& a = JwwDoc.Arcs[index];
    return {a.CenterX, a.CenterY, a.Radius, a.Flatness, a.Tilt};
}

std::optional<TTangentCurve> FirstCurve() {
    // A circle wins even when arcs exist; the Empty checks keep index 0 valid.
    if (!JwwDoc.Circles.Empty()) return CurveOfCircle(0);
    if (!JwwDoc.Arcs.Empty()) return CurveOfArc(0);
    return std::nullopt;
}

double HalfLength() {
    return JwwDoc.PaperSize[0] + JwwDoc.PaperSize[1];
}

void OutDialogPen(const TForm1& form) {
    OutLayerGroup(JwwDoc.FirstLg);
    OutLayer(JwwDoc.FirstLy);
    OutColor(form.ColorIndex, 1);
    OutLineType(form.LineTypeIndex, 1);
    OutWidth(form.LineWidth);
}

void OutFiniteSegment(double x1, double y1, double x2, double y2) {
    // One bad coordinate drops the whole segment.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    OutSegment(x1, y1, x2, y2);
}

void OutCircleTangent(const TTangentCurve& c, double angle, double halfLength) {
    const double tx = c.CenterX + c.Radius * std::cos(angle);
    const double ty = c.CenterY + c.Radius * std::sin(angle);
    // Centre (0, 0), radius 5, angle 0: contact (5, 0), ends (5, halfLength) and (5, -halfLength).
    OutFiniteSegment(
        tx + halfLength * std::cos(angle + kPi / 2), ty + halfLength * std::sin(angle + kPi / 2),
        tx + halfLength * std::cos(angle - kPi / 2), ty + halfLength * std::sin(angle - kPi / 2));
}

void OutCentredSegment(double x, double y, double dir, double halfLength) {
    OutFiniteSegment(x + halfLength * std::cos(dir), y + halfLength * std::sin(dir),
                     x + halfLength * std::cos(dir + kPi), y + halfLength * std::sin(dir + kPi));
}

}  // namespace Constructions
