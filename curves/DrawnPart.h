// The part of a curve that an arc draws, as modes 11 to 16 take it, and its
// ends.
#pragma once

#include <array>
#include <vector>

#include "../primitives/Geometry.h"
#include "Curve.h"

namespace curves {

// The stretch of a curve that an arc draws: from StartDeg through SweepDeg
// degrees of the curve's own parameter (in its own frame, after the tilt),
// counter-clockwise when the sweep is positive.
struct DrawnPart {
    double StartDeg = 0;
    double SweepDeg = 360;
    // A sweep of 0, of a whole turn or more, or a start or sweep that is no
    // number leaves the whole curve drawn.
    bool Whole = true;
};

// True when the start and sweep were read as finite numbers.
bool IsFinite(const DrawnPart& part);

// True when the part holds the point of parameter tDeg (degrees).
bool Covers(const DrawnPart& part, double tDeg);

// A curve and the part of it that the selection draws, as modes 11 to 16
// take it: with extent, and with a positive radius and flatness (negative ones
// describe the same points, which the drawn part keeps).
struct DrawnCurve {
    Curve Shape;
    DrawnPart Part;
};
// The ends of the drawn part of a curve that is not drawn whole: the point
// at its start, then the one at its end.
std::array<geometry::Point, 2> EndsOf(const DrawnCurve& curve);

// The ends of the drawn part as places of the curve (on a circle, their
// directions from the centre); none for a curve drawn whole.
std::vector<CurvePlace> EndPlaces(const DrawnCurve& curve);

// True when a point of the curve lies on its drawn part: its parameter lies
// within the part, or it is the same point as one of the part's ends.
bool OnDrawnPart(const DrawnCurve& curve, geometry::Point p);

}  // namespace curves
