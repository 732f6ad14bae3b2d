// The routine behind TangentsFromPoint with the wrap of its angles given, for
// the common-tangent scan, whose lines depend on the order of operations of
// its own wrap (CommonTangentScan.cpp says why).
#pragma once

#include <optional>

#include "Curves.h"

namespace constructions {

// TangentsFromPoint, with wrap bringing each angle (radians) into [0, 2 pi).
std::optional<PointTangents> TangentsFromPointWrapped(const Curve& curve, geometry::Point p,
                                                      double (*wrap)(double));

}  // namespace constructions
