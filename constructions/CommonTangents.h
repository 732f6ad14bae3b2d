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

// A common tangent of two curves as the modes draw it: the line of mode 4,
// 2 * half long and centred on its contact with one of the curves, and its
// contacts with the first curve and with the second. Every way of finding
// common tangents gives this one shape.
struct CommonTangentLine {
    Segment Drawn;
    geometry::Point OnFirst, OnSecond;
};

// The common tangents of two circles in closed form: the outer pair, then
// the inner pair (the second circle counts as the larger when the radii are
// equal), each centred on its contact with the larger circle. Circles that
// touch at the drawing's precision give their shared tangent twice, through
// the touching point; one circle twice gives none.
std::vector<CommonTangentLine> CircleCommonTangents(const Curve& a, const Curve& b, double half);

// The lines that the ordering scan alone accepts, in its order (at most four;
// it can miss tangents that lie close together), each centred on its contact
// with a.
std::vector<CommonTangentLine> SearchedCommonTangents(const Curve& a, const Curve& b, double half);

// Every common tangent of curves with an ellipse, in drawing order: those the
// search accepts first, in its order and polished to full precision, then the
// rest by their parameter on curve b; never the same line twice; each
// centred on its contact with a. Curves that touch at the drawing's precision
// share one tangent, through the touching point; one curve twice gives none.
std::vector<CommonTangentLine> CommonTangentsOfCurves(const Curve& a, const Curve& b, double half);

// Every common tangent of two curves, in mode 4's order: the closed form for
// two circles, else the search and the roots above.
std::vector<CommonTangentLine> CommonTangentLines(const Curve& a, const Curve& b, double half);

}  // namespace constructions
