// How the constructions put their results into the command list: the pen of
// the tangent modes, the length of tangent lines, and the two ways a tangent
// line is drawn.
#pragma once

#include "../interchange/CommandList.h"
#include "../interchange/Document.h"
#include "../interchange/PenCodes.h"
#include "../primitives/Geometry.h"
#include "Curves.h"

namespace constructions {

// Half the length of every drawn tangent: the two paper sizes added, so that
// the line crosses the whole sheet from its contact either way.
double HalfLength(const interchange::Document& doc);

// "bz" back to the host, when its file carried one.
void EchoBz(const interchange::Document& doc, interchange::CommandList& commands);

// The pen of the tangent modes: the host's own layer group and layer, and
// the colour, line type and width chosen in the dialog.
void UseDialogPen(const interchange::Document& doc, const pens::DialogPen& pen,
                  interchange::CommandList& commands);

// The segment from p + half along firstDir to p + half along secondDir, the
// opposite direction. Each caller names the opposite direction as its lines
// have always been computed: dir + pi and angle - pi / 2 differ in the last
// bit, and 15 written digits can show it.
void AddSegmentAbout(interchange::CommandList& commands, geometry::Point p, double firstDir,
                     double secondDir, double half);

// The segment 2 * half long centred on p, running first along dir and back
// along dir + pi.
void AddCentredSegment(interchange::CommandList& commands, geometry::Point p, double dir,
                       double half);

// The tangent of a circle at the contact where its radius points along angle,
// centred on the contact; its first end lies where that direction turned by
// +90 degrees points.
void AddCircleTangent(interchange::CommandList& commands, const Curve& circle, double angle,
                      double half);

}  // namespace constructions
