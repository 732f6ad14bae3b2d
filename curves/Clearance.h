// The clearance between the drawn parts of two curves: the shortest segments
// from the first part to the second.
#pragma once

#include <vector>

#include "../primitives/Geometry.h"
#include "DrawnPart.h"

namespace curves {

// A segment from the first part to the second: its ends, the direction of
// the normal line it lies on (which a stub is drawn along) and its length.
struct Span {
    geometry::Point OnFirst, OnSecond;
    double Dir;
    double Length;
};

// The shortest segments from a's drawn part to b's, every one as short at
// the pair's precision (PrecisionOfPair), each once, in the order of their
// point's parameter on a, then on b; none where the parts meet (the whole
// curves cross at a point of both parts, or the shortest is within the
// precision) or every radial segment between parts about one centre is as
// short. The pair is worked out in one order whichever comes first, so that
// swapping the two only reverses each segment.
//
// The distance between a point of each part is least either where both
// points lie inside their parts, so that the segment is normal to both
// curves (a common normal), or where one point is an end of its arc: then
// the segment is normal to the other curve at its point (a foot of a normal
// from the end) or runs to an end of the other arc. Every such segment is a
// candidate, and the shortest win.
std::vector<Span> Clearances(const DrawnCurve& a, const DrawnCurve& b);

}  // namespace curves
