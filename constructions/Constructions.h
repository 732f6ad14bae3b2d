// One entry per run mode, all of one shape: each reads what it needs of the
// document and the request and puts its result into the run's command list. A
// construction that finds nothing to draw writes nothing of its result; the
// host then reads "hq".
#pragma once

#include "../interchange/CommandList.h"
#include "../interchange/Document.h"
#include "../interchange/PenCodes.h"

namespace constructions {

// What a run asks of a construction besides the document: the dialog's pen
// (for the lines the tangent modes draw) and the command line's angle.
struct Request {
    pens::DialogPen Pen;
    double AngleDeg = 0;
};

// Mode 1: the tangent of the first curve at the angle (the contact's direction
// from the centre on a circle, its parameter on an ellipse).
void DrawTangentAtAngle(const interchange::Document& doc, const Request& request,
                        interchange::CommandList& commands);

// Mode 2: the two tangents of the first curve that run in the direction of the
// angle plus the drawing's base angle.
void DrawTangentsInDirection(const interchange::Document& doc, const Request& request,
                             interchange::CommandList& commands);

// Mode 3: the two tangents from pick point 2 to the first curve.
inline constexpr int kThroughPick = 2;
void DrawTangentsThroughPoint(const interchange::Document& doc, const Request& request,
                              interchange::CommandList& commands);

// Mode 4: the common tangents of the first two curves.
void DrawCommonTangents(const interchange::Document& doc, const Request& request,
                        interchange::CommandList& commands);

// Mode 5: the selection deleted.
void DeleteSelection(const interchange::Document& doc, const Request& request,
                     interchange::CommandList& commands);

// Pick points 2 and 3 bound the stretch that mode 6 erases and mode 7 keeps.
inline constexpr int kStretchPickLow = 2;
inline constexpr int kStretchPickHigh = 3;

// Mode 6: the first line with the stretch between pick points 2 and 3 erased.
void EraseBetweenPicks(const interchange::Document& doc, const Request& request,
                       interchange::CommandList& commands);

// Mode 7: the first line with only the stretch between pick points 2 and 3 kept.
void KeepBetweenPicks(const interchange::Document& doc, const Request& request,
                      interchange::CommandList& commands);

// Mode 8: the first line with the end on pick point 1's side moved to the
// point of the line nearest pick point 2.
inline constexpr int kSidePick = 1;
inline constexpr int kTargetPick = 2;
void StretchToPick(const interchange::Document& doc, const Request& request,
                   interchange::CommandList& commands);

// Mode 11: the tangent of the first curve at its point nearest to pick point
// 2, centred there as mode 1 draws it; one at each point when two are equally
// near.
inline constexpr int kNearestPick = 2;
void DrawTangentAtNearestPoint(const interchange::Document& doc, const Request& request,
                               interchange::CommandList& commands);

// Mode 12: the two tangents of the first curve that run at the angle to the
// first line (from its first point to its second, counter-clockwise), each
// from where it meets the line to its contact.
void DrawTangentsAtAngleToLine(const interchange::Document& doc, const Request& request,
                               interchange::CommandList& commands);

// Mode 13: the tangents from pick point 2 to the first curve, as mode 3 finds
// them, each drawn from the pick to its contact.
inline constexpr int kFromPick = 2;
void DrawTangentsFromPickToContacts(const interchange::Document& doc, const Request& request,
                                    interchange::CommandList& commands);

// Mode 14: the common tangents of the first two curves, as mode 4 finds them,
// each drawn from its contact with one curve to its contact with the other.
void DrawCommonTangentsBetweenContacts(const interchange::Document& doc, const Request& request,
                                       interchange::CommandList& commands);

// Mode 15: every normal from pick point 2 to the first curve, each drawn from
// the pick to its foot, the nearest first.
inline constexpr int kFootPick = 2;
void DrawNormalsFromPick(const interchange::Document& doc, const Request& request,
                         interchange::CommandList& commands);

// Mode 16: the shortest segments from the first curve to the second, each
// drawn from its end on the first to its end on the second.
void DrawClearance(const interchange::Document& doc, const Request& request,
                   interchange::CommandList& commands);

}  // namespace constructions
