// The two searches behind the common tangents of curves with an ellipse, for
// the entry in CommonTangents.cpp. Both take the curves moved so that A's
// centre is the origin.
#pragma once

#include <optional>
#include <vector>

#include "CommonTangents.h"
#include "Curve.h"

namespace curves {

// ---- The scan's values: they decide which tangents come first and in what
// order, so they are part of mode 4's answer; the fixture generator's own
// scan (tools/e2e/scan.py) reads them from here ----

// The scan accepts a line whose two tangent directions agree this closely
// (degrees): a numerically found tangent is accepted within it.
inline constexpr double kAcceptedResidualDeg = 1e-8;

// A residual of 90 degrees is the worst there is: lines at right angles.
inline constexpr double kWorstResidualDeg = 90;

// The coarse samples of B's parameter, and their spacing (degrees).
inline constexpr int kCoarseSamples = 36;
inline constexpr double kCoarseStepDeg = 10;

// The grid refinement: its first step (degrees), how much each round
// shrinks it, its rounds (the last step lies below the accepted residual),
// and its samples either side of the centre in each round, which reach the
// neighbouring samples of the round before.
inline constexpr double kRefineFirstStepDeg = 1;
inline constexpr double kRefineShrink = 0.1;
inline constexpr int kRefineRounds = 10;
inline constexpr int kRefineHalfWidth = 9;

// Two refined parameters this close (degrees, also across 360) are one
// tangent, found twice.
inline constexpr double kSameParamDeg = 1e-8;

// ---- How the scan's lines meet the trace's roots ----

// A scanned line matches the root nearest to it in B's parameter when within
// this (degrees): the scan accepts kAcceptedResidualDeg of residual, and a
// residual that grows slower than 1e-4 per degree means the curves all but
// touch.
inline constexpr double kRootMatchDeg = 1e-4;

// Where the curves touch, the residual stays below what the scan accepts over
// a stretch of B as wide as the square root of that residual: a scanned line
// this near (degrees) to a touching root is that root's tangent.
inline constexpr double kTouchingMatchDeg = 1;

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
// tangents from a point of B to A (k = 1, 2, as TangentsFromPointWrapped
// numbers them) the residual, the angle between that tangent and B's own
// tangent at the point, is sampled at kCoarseSamples parameters of B
// kCoarseStepDeg apart; the best and the second best sample of each k are
// refined on a grid that shrinks by kRefineShrink kRefineRounds times. The
// accepted lines come in this order: best of k = 1, best of k = 2, second of
// k = 1, second of k = 2; a line is accepted when its residual is within
// kAcceptedResidualDeg, and a second best that refined onto its best
// (kSameParamDeg) is left out. At most four lines.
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
