// Mode 6: the first selected line redrawn in its own pen without the stretch
// between pick points 2 and 3. Picks count only by their position along the
// line, and are not clamped to it.

#include <vector>

#include "Constructions.h"
#include "LinePieces.h"

namespace constructions {

namespace {

// What remains of the line outside the stretch.
std::vector<interchange::Segment> Outside(const LineFrame& f, const PickStretch& s) {
    // The whole line lies between the picks: nothing of it remains.
    if (s.LowBeforeStart && s.HighBeyondEnd) return {};
    if (s.LowBeforeStart) return {ToEnd(f, s.High)};
    if (s.HighBeyondEnd) return {FromStart(f, s.Low)};
    return {FromStart(f, s.Low), ToEnd(f, s.High)};
}

}  // namespace

void EraseBetweenPicks(const interchange::Document& doc, const Request&,
                       interchange::CommandList& commands) {
    ReplaceStretchOfFirstLine(doc, Outside, commands);
}

}  // namespace constructions
