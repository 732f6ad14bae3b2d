// How the modes that draw put their results into the command list: the pen,
// the length of long lines, and the ways a tangent or a normal is drawn.
#pragma once

#include <optional>
#include <vector>

#include "../curves/Curve.h"
#include "../curves/Tangents.h"
#include "../interchange/CommandList.h"
#include "../interchange/Document.h"
#include "../interchange/PenCodes.h"
#include "../primitives/Geometry.h"

namespace constructions {

// Half the length of every long line: the two paper sizes added, so that the
// line crosses the whole sheet from its contact or foot either way.
double HalfLength(const interchange::Document& doc);

using interchange::Segment;

// A line drawn whole: 2 * half long about its point, its first end half along
// its first direction.
Segment DrawnWhole(const curves::LineAbout& line, double half);
// The segment 2 * half long centred on p, running first along dir and back
// along dir + pi.
Segment CentredSegment(geometry::Point p, double dir, double half);
// The tangent of a curve at t (curves::TangentLineAt) drawn whole, as mode 1
// draws it.
Segment TangentSegmentAt(const curves::Curve& curve, double t, double half);

// A line of the modes that trim (a tangent, a normal, a clearance) cut to its
// ends: from the point from to the point to, on curves whose smallest size is
// size. None where it must be drawn whole instead, as the mode's whole line:
// where it would be a stub (shorter than geometry::kStubShare of size), its two ends are one point
// at the drawing's precision (a contact on what the tangent was trimmed to, curves that touch), or
// the host could not draw it (shorter than interchange::kMinSegmentLength, or from no point it
// could read: a tangent all but parallel to what it was trimmed to).
std::optional<Segment> TrimmedLine(geometry::Point from, geometry::Point to, double size);

// The segments of a mode that draws, in the dialog's pen, on the host's own layer
// group and layer, with the echo of "bz" when the host's file carried one.
// The command list holds the pen and the echo for the first segment it
// writes: when none can be drawn, the host reads "hq".
void DrawInDialogPen(const interchange::Document& doc, const pens::DialogPen& pen,
                     const std::vector<Segment>& segments, interchange::CommandList& commands);

}  // namespace constructions
