// The common tangents of two curves as modes 4 and 14 take them: of two
// circles in closed form; of curves with an ellipse the lines that the
// ordering scan accepts alone, and the complete set of tangents that mode 4
// draws, exposed for the tests and the benchmark, which compare both with a
// reference.
#pragma once

#include <vector>

#include "Curves.h"
#include "Drawing.h"

namespace constructions {

// A tangent line as mode 4 draws it: centred on its contact (X, Y) with curve
// A and running along Dir (radians, [0, pi)); (BX, BY) is its contact with
// curve B.
struct DrawnTangent {
    double X, Y, Dir;
    double BX = 0, BY = 0;
};

// A common tangent of two circles: the angle (radians) of its contact on the
// larger circle seen from its centre, as mode 4 draws the line, and its
// contacts on the first and on the second circle.
struct CircleTangent {
    Curve Larger;
    double Angle;
    geometry::Point OnFirst, OnSecond;
};

// The common tangents of two circles in closed form: the outer pair, then
// the inner pair (the second circle counts as the larger when the radii are
// equal). Circles that touch at the drawing's precision give their shared
// tangent twice, through the touching point; one circle twice gives none.
std::vector<CircleTangent> CircleCommonTangents(const Curve& a, const Curve& b);

// The lines that the ordering scan alone accepts, in its order (at most four;
// it can miss tangents that lie close together).
std::vector<DrawnTangent> SearchedCommonTangents(const Curve& a, const Curve& b);

// Every common tangent, in drawing order: those the search accepts first, in
// its order and polished to full precision, then the rest by their parameter
// on curve B; never the same line twice. Curves that touch at the drawing's
// precision share one tangent, through the touching point; one curve twice
// gives none.
std::vector<DrawnTangent> CommonTangentsOfCurves(const Curve& a, const Curve& b);

// A common tangent of two curves as the modes draw it: the line of mode 4,
// 2 * half long and centred on its contact with one of the curves, and its
// contacts with the first curve and with the second.
struct CommonTangentLine {
    Segment Drawn;
    geometry::Point OnFirst, OnSecond;
};

// Every common tangent of two curves, in mode 4's order: the closed form for
// two circles, else the search and the roots above.
std::vector<CommonTangentLine> CommonTangentLines(const Curve& a, const Curve& b, double half);

}  // namespace constructions
