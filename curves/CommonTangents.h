// The common tangents of two curves as modes 4 and 14 take them: of two
// circles in closed form; of curves with an ellipse the lines that the
// ordering scan accepts alone, and the complete set of tangents that mode 4
// draws, exposed for the tests and the benchmark, which compare both with a
// reference.
#pragma once

#include <vector>

#include "../primitives/Geometry.h"
#include "Curve.h"
#include "Tangents.h"

namespace curves {

// A common tangent of two curves as the modes draw it: the line of mode 4,
// drawn whole about its contact with one of the curves, and its contacts
// with the first curve and with the second. Every way of finding common
// tangents gives this one shape.
struct CommonTangentLine {
    LineAbout Drawn;
    geometry::Point OnFirst, OnSecond;
};

// The common tangents of two circles in closed form: the outer pair, then
// the inner pair (the second circle counts as the larger when the radii are
// equal), each drawn about its contact with the larger circle. Circles that
// touch at the drawing's precision give their shared tangent twice, through
// the touching point; one circle twice gives none.
std::vector<CommonTangentLine> CircleCommonTangents(const Curve& a, const Curve& b);

// The lines that the ordering scan alone accepts, in its order (at most four;
// it can miss tangents that lie close together), each drawn about its contact
// with a.
std::vector<CommonTangentLine> SearchedCommonTangents(const Curve& a, const Curve& b);

// Every common tangent of curves with an ellipse, in drawing order: those the
// search accepts first, in its order and polished to full precision, then the
// rest by their parameter on curve b; never the same line twice; each
// drawn about its contact with a. Curves that touch at the drawing's precision
// share one tangent, through the touching point; one curve twice gives none.
std::vector<CommonTangentLine> CommonTangentsOfCurves(const Curve& a, const Curve& b);

// Every common tangent of two curves, in mode 4's order: the closed form for
// two circles, else the search and the roots above.
std::vector<CommonTangentLine> CommonTangentLines(const Curve& a, const Curve& b);

}  // namespace curves
