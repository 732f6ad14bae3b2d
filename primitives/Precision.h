// What the numbers of a drawing can tell apart: the one rule by which every
// construction decides that two points are the same, that two curves touch
// or are one and the same, and that a point lies on a curve or on an axis;
// and, beside it, every other fixed value by which the program decides a
// question of geometry, each with the reason for its value.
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

// True when p, distance away from `from`, is as near to it as the nearest of
// a set, least away, at the precision of things of the given size: a tie
// that the drawing cannot decide.
bool AsNear(double distance, double least, Point p, Point from, double size);

// ---- Decisions that take a value of their own ----

// An ellipse whose flatness lies this close to 1 is a circle: arcs the host
// stores as circular carry a flatness of 1 written with far fewer digits
// than that, and an ellipse this round differs from its circle by less than
// the drawing's precision.
inline constexpr double kCircleFlatnessTolerance = 1e-10;

// True when an ellipse of this flatness (its second semi-axis over its first)
// is a circle.
bool IsRound(double flatness);

// A trimmed line (a tangent, a normal, a clearance) shorter than this share
// of the size of the curves it touches is a stub: at the size of the curves,
// nobody can see it, and it is drawn whole instead.
inline constexpr double kStubShare = 1e-6;

// Where two curves cross, a piece of the smaller one's parameter (radians)
// this narrow that the bounds of their crossing search cannot clear holds no
// crossing a drawing can show: two crossings this close bound a sliver at
// most |a''| * kFinestCrossingPiece^2 / 8 thick, far below the drawing's
// precision (kRelativePrecision of the size), which the common normals then
// find as a touch.
inline constexpr double kFinestCrossingPiece = 1e-10;

// A tangent direction this close (degrees) to a multiple of 90 degrees in an
// ellipse's own frame takes the exact contact parameter there: the arc
// tangent of f / tan(delta) loses its digits there and is undefined at the
// multiples themselves.
inline constexpr double kAxisDirectionToleranceDeg = 1e-8;

// A pick this close to an end of a line (drawing units) counts as lying at or
// beyond it, so that a pick snapped to the end does not leave a sliver
// behind. A fixed length on purpose: it is the host's own pick, compared with
// the host's own end point, and drawings made with the host rely on it.
inline constexpr double kLineEndTolerance = 1e-10;

// Corner points of a solid closer than this in both coordinates are one
// point: a repeated corner comes from the same coordinates, so the value only
// absorbs rounding, far below any gap that a drawing can show.
inline constexpr double kCornerCoincidence = 1e-10;

}  // namespace geometry
