// The two searches behind the common tangents of curves with an ellipse, for
// the entry in CommonTangents.cpp. Both take the curves moved so that A's
// centre is the origin.
#pragma once

#include <optional>
#include <vector>

#include "CommonTangents.h"
#include "Curve.h"

namespace curves {

// The scan accepts a line whose two tangent directions agree this closely
// (degrees): a numerically found tangent is accepted within it.
inline constexpr double kAcceptedResidualDeg = 1e-8;

// A line that a search found, in the frame where A's centre is the origin:
// its contact (X, Y) with A, its direction Dir (radians, [0, pi)) and its
// contact (BX, BY) with B. The entry moves it back and draws it as a
// CommonTangentLine.
struct SearchLine {
    double X, Y, Dir;
    double BX = 0, BY = 0;
};

// A line the scan accepts, with the parameter (degrees) on B it came from.
struct ScanHit {
    double ParamDeg;
    SearchLine Line;
};

// The scan that fixes the order of mode 4's lines. For each of the two
// tangents from a point of B to A (k = 1, 2, as TangentsFromPointWrapped numbers
// them) the residual, the angle between that tangent and B's own tangent at
// the point, is sampled at 36 parameters of B 10 degrees apart; the best and
// the second best sample of each k are refined on a grid that shrinks tenfold
// ten times. The accepted lines come in this order: best of k = 1, best of
// k = 2, second of k = 1, second of k = 2; a line is accepted when its
// residual is within 1e-8 degrees, and a second best that refined onto its
// best is left out. At most four lines.
std::vector<ScanHit> ScanCommonTangents(const Curve& a, const Curve& b);

// A common tangent that the trace found: its parameter on B (radians), its
// line, and whether it is the shared tangent of curves that touch.
struct TracedTangent {
    double ParamRad;
    SearchLine Line;
    bool Touching;
};

// Every common tangent, ordered by its parameter on B; none when one curve
// lies on the other. precision is what the drawing's numbers tell apart
// (PrecisionOfPair), in its units: a double root whose gap stays within
// it is one touching tangent, through the place of least gap.
std::optional<std::vector<TracedTangent>> TraceCommonTangents(const Curve& a, const Curve& b,
                                                              double precision);

}  // namespace curves
