// Which curves of the selection a mode takes: the first curve, or the first
// two, as the host stored them, as modes 1 to 4 take them (whole) and as
// modes 11 to 16 take them (with extent, positive, and their drawn parts).
#pragma once

#include <optional>
#include <utility>

#include "../curves/Curve.h"
#include "../curves/DrawnPart.h"
#include "../interchange/Document.h"

namespace constructions {

// A circle or an arc of the host's file as a curve: a circle of flatness 1
// and tilt 0; an arc with its tilt reduced to [0, 360) (geometry::ReduceDegrees).
curves::Curve CurveOf(const interchange::Circle& circle);
curves::Curve CurveOf(const interchange::Arc& arc);

// The part that an arc draws, its numbers as the host wrote them: a sweep of
// 0, of a whole turn or more, or a start or sweep that is no number leaves
// the whole curve drawn.
curves::DrawnPart PartOf(const interchange::Arc& arc);

// The first curve as the host stored it and what of it is drawn, chosen as
// FirstCurve chooses it; the two of FirstTwoCurves.
std::optional<curves::DrawnCurve> FirstStoredCurve(const interchange::Document& doc);
std::optional<std::pair<curves::DrawnCurve, curves::DrawnCurve>> FirstTwoStoredCurves(
    const interchange::Document& doc);

// The curve of modes 11, 12, 13 and 15, chosen as FirstCurve chooses it, with
// a positive radius and flatness and its drawn part mapped along; none
// without one, or when it has no extent (a radius or flatness of 0).
std::optional<curves::DrawnCurve> FirstDrawnCurve(const interchange::Document& doc);

// The curves of modes 14 and 16, chosen as FirstTwoCurves chooses them, as
// FirstDrawnCurve takes each; none without two, or when one of them has no
// extent.
std::optional<std::pair<curves::DrawnCurve, curves::DrawnCurve>> FirstTwoDrawnCurves(
    const interchange::Document& doc);

// The curve of modes 1 to 3: the first circle, or else the first arc, whole,
// with a negative radius or flatness taken as its positive value, which
// describes the same points.
std::optional<curves::Curve> FirstCurve(const interchange::Document& doc);

// The curves of mode 4: the first circle with the first arc, else the first
// two circles, else the first two arcs, each taken as FirstCurve takes it.
std::optional<std::pair<curves::Curve, curves::Curve>> FirstTwoCurves(
    const interchange::Document& doc);

}  // namespace constructions
