// What the constructions share: the curve they work on, the pen of the tangent
// modes, the length of drawn lines, and the one way a segment reaches the writer.
#pragma once

#include <cstddef>
#include <numbers>
#include <optional>

#include "../app/Unit1.h"

namespace Constructions {

inline constexpr double kPi = std::numbers::pi;

// A curve counts as a circle when its flatness lies this close to 1: arcs the
// host stores as circular carry 1 written with far fewer digits than that.
inline constexpr double kCircleFlatnessTolerance = 1e-10;

// Degrees to radians, dividing first as every angle conversion of the program does.
inline double DegToRad(double degrees) {
    return degrees / 180.0 * kPi;
}
// Radians to degrees.
inline double RadToDeg(double radians) {
    return radians * 180.0 / kPi;
}

// Arc sine as the angle of the vector (sqrt(1 - s^2), s).
double ArcSin(double s);

// True when the curve takes the circle formulas.
bool IsCircular(const TTangentCurve& curve);

// The curve of modes 1 to 3: the first circle, or else the first arc.
std::optional<TTangentCurve> FirstCurve();

// The curves of the document's circle and arc lists, as circle or ellipse.
TTangentCurve CurveOfCircle(std::size_t index);
TTangentCurve CurveOfArc(std::size_t index);

// Half the length of every drawn tangent: the two paper sizes added.
double HalfLength();

// The pen of the tangent modes: the host's first layer group and layer, and
// the colour, line type and width chosen in the dialog.
void OutDialogPen(const TForm1& form);

// Appends a segment unless a coordinate is not finite: the host must never
// read an infinity or a NaN, whatever input overflowed on the way.
void OutFiniteSegment(double x1, double y1, double x2, double y2);

// The tangent of a circle at the contact of radius direction angle, centred on
// the contact; its first end lies where that direction turned by +90 degrees points.
void OutCircleTangent(const TTangentCurve& c, double angle, double halfLength);

// The segment 2*halfLength long centred on (x, y), running first along dir
// and back along dir + pi.
void OutCentredSegment(double x, double y, double dir, double halfLength);

}  // namespace Constructions
