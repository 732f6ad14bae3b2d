// What the numbers of a drawing can tell apart: the one rule by which every
// construction decides that two points are the same, that two curves touch
// or are one and the same, and that a point lies on a curve or on an axis.
//
// Two things agree when they differ by no more than the precision of their
// input: a part of the size of what is compared, plus the rounding that the
// host's 15 written digits leave in every value that fixes where they lie.
#pragma once

#include <initializer_list>

#include "Geometry.h"

namespace geometry {

// The share of the size of what is compared within which two things agree.
// Far above the rounding of a construction's few dozen steps in doubles (a
// few times 1e-16), far below anything a drafter sees; a shared tangent drawn
// through curves that miss each other by this share misses each by no more.
inline constexpr double kRelativePrecision = 1e-10;

// The host writes every number with 15 significant digits, so a value x it
// wrote is known to within half a unit of its 15th digit: at most 5e-15 |x|.
// Far from the origin this, not the size of the curves, bounds how well two
// things can agree.
inline constexpr double kWrittenRounding = 5e-15;

// The precision within which two things of the given size agree when the
// given values (coordinates, radii) fix them: kRelativePrecision of the size,
// plus the written rounding of each value.
double Tolerance(double size, std::initializer_list<double> values);

// True when a and b are the same point at the precision of things of the
// given size.
bool SamePoint(Point a, Point b, double size);

}  // namespace geometry
