// Mode 8: the first selected line redrawn in its own pen with one end moved:
// the end on pick point 1's side goes to the point of the line nearest pick
// point 2, lengthening or shortening the line.

#include "Constructions.h"
#include "LinePieces.h"

namespace constructions {

namespace {

// Pick point 1 names the end to move; pick point 2 where it goes.
constexpr int kSidePick = 1;
constexpr int kTargetPick = 2;

}  // namespace

void StretchToPick(const interchange::Document& doc, interchange::CommandList& commands) {
    // Without the side pick and the target the end to move is unknown: the
    // user's line stays as it is.
    if (!PicksUsed(doc, kSidePick, kTargetPick)) return;
    const LineFrame f(doc.Lines[0]);
    const double side = f.PositionOf(PickAt(doc, kSidePick));
    const double target = f.PositionOf(PickAt(doc, kTargetPick));
    const double middle = (f.StartPosition() + f.EndPosition()) / 2;
    // The side pick on the end's half (midpoint included) moves the end.
    ReplaceLine(doc, f, {side >= middle ? FromStart(f, target) : ToEnd(f, target)}, commands);
}

}  // namespace constructions
