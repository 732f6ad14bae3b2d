// Mode 8: the first selected line redrawn in its own pen with one end moved:
// the end on pick point 1's side goes to the point of the line nearest pick
// point 2, lengthening or shortening the line.

#include "Constructions.h"
#include "LinePieces.h"

namespace constructions {

void StretchToPick(const interchange::Document& doc, const Request&,
                   interchange::CommandList& commands) {
    const interchange::Line* line = doc.Lines.Find(0);
    // Without a line there is no end to move.
    if (!line) return;
    const auto sidePick = doc.PickAt(kSidePick);
    const auto targetPick = doc.PickAt(kTargetPick);
    // Without the side pick and the target the end to move is unknown: the
    // user's line stays as it is.
    if (!sidePick || !targetPick) return;
    const LineFrame f(*line);
    const double side = f.PositionOf(*sidePick);
    const double target = f.PositionOf(*targetPick);
    const double middle = (f.StartPosition() + f.EndPosition()) / 2;
    // The side pick on the end's half (midpoint included) moves the end.
    ReplaceLine(doc, *line, {side >= middle ? FromStart(f, target) : ToEnd(f, target)}, commands);
}

}  // namespace constructions
