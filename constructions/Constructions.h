// One entry per run mode: each reads what it needs of the document and puts
// its result into the run's command list. A construction that finds nothing
// to draw writes nothing of its result; the host then reads "hq".
#pragma once

#include "../interchange/CommandList.h"
#include "../interchange/Document.h"
#include "../interchange/PenCodes.h"

namespace constructions {

// Mode 1: the tangent of the first curve at angleDeg (the contact's direction
// from the centre on a circle, its parameter on an ellipse).
void DrawTangentAtAngle(const interchange::Document& doc, const pens::DialogPen& pen,
                        double angleDeg, interchange::CommandList& commands);

// Mode 2: the two tangents of the first curve that run in direction angleDeg
// plus the drawing's base angle.
void DrawTangentsInDirection(const interchange::Document& doc, const pens::DialogPen& pen,
                             double angleDeg, interchange::CommandList& commands);

// Mode 3: the two tangents from pick point 2 to the first curve.
void DrawTangentsThroughPoint(const interchange::Document& doc, const pens::DialogPen& pen,
                              interchange::CommandList& commands);

// Mode 4: the common tangents of the first two curves.
void DrawCommonTangents(const interchange::Document& doc, const pens::DialogPen& pen,
                        interchange::CommandList& commands);

// Mode 5: the selection deleted.
void DeleteSelection(interchange::CommandList& commands);

// Mode 6: the first line with the stretch between pick points 2 and 3 erased.
void EraseBetweenPicks(const interchange::Document& doc, interchange::CommandList& commands);

// Mode 7: the first line with only the stretch between pick points 2 and 3 kept.
void KeepBetweenPicks(const interchange::Document& doc, interchange::CommandList& commands);

// Mode 8: the first line with the end on pick point 1's side moved to the
// point of the line nearest pick point 2.
void StretchToPick(const interchange::Document& doc, interchange::CommandList& commands);

}  // namespace constructions
