// Common tangents of two curves of which at least one is an ellipse: the
// classic coarse-to-fine search, and the complete set of tangents that mode 4
// draws. Exposed for the tests and the benchmark, which compare both with a
// reference.
#pragma once

#include <vector>

#include "Curves.h"

namespace constructions {

// A tangent line as mode 4 draws it: centred on its contact (X, Y) with curve
// A and running along Dir (radians, [0, pi)).
struct DrawnTangent {
    double X, Y, Dir;
};

// The lines that the coarse scan and grid refinement alone accept, in their
// order (at most four; it can miss tangents that lie close together).
std::vector<DrawnTangent> SearchedCommonTangents(const Curve& a, const Curve& b);

// Every common tangent, in drawing order: those the search accepts first, in
// its order and polished to full precision, then the rest by their parameter
// on curve B; never the same line twice.
std::vector<DrawnTangent> CommonTangentsOfCurves(const Curve& a, const Curve& b);

}  // namespace constructions
