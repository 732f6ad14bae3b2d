// How the modes that draw put their results into the command list: the pen,
// the length of long lines, and the ways a tangent or a normal is drawn.
#pragma once

#include <optional>
#include <vector>

#include "../interchange/CommandList.h"
#include "../interchange/Document.h"
#include "../interchange/PenCodes.h"
#include "../primitives/Geometry.h"
#include "Curves.h"

namespace constructions {

// Half the length of every long line: the two paper sizes added, so that the
// line crosses the whole sheet from its contact or foot either way.
double HalfLength(const interchange::Document& doc);

using interchange::Segment;

// The segment 2 * half long centred on p, running first along dir and back
// along dir + pi.
Segment CentredSegment(geometry::Point p, double dir, double half);
// The tangent of a circle at the contact where its radius points along angle,
// centred on the contact; its first end lies where that direction turned by
// +90 degrees points.
Segment CircleTangentSegment(const Curve& circle, double angle, double half);

// The tangent of a curve at t, centred on its contact, as mode 1 draws it: on
// a circle t is the contact's direction from the centre, on an ellipse its
// parameter.
Segment TangentSegmentAt(const Curve& curve, double t, double half);
// Its contact.
geometry::Point TangentContactAt(const Curve& curve, double t);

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
