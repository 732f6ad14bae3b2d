// Where two curves cross.
#pragma once

#include <vector>

#include "../primitives/Geometry.h"
#include "Curve.h"

namespace curves {

// The points where the whole curves cross: where the smaller of them passes
// from inside the other to outside it, as points of the smaller, whose
// inside function along the larger would hold the larger's size squared in
// the smaller's units and lose a small curve's crossings to rounding. A
// touch that leaves one on one side of the other is no crossing.
std::vector<geometry::Point> CrossingPoints(const Curve& a, const Curve& b);

}  // namespace curves
