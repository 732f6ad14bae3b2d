// Mode 6: the first selected line redrawn in its own pen without the stretch
// between pick points 2 and 3. Picks count only by their position along the
// line, and are not clamped to it.

#include <vector>

#include "Constructions.h"
#include "LinePieces.h"

namespace constructions {

void EraseBetweenPicks(const interchange::Document& doc, const Request&,
                       interchange::CommandList& commands) {
    const interchange::Line* line = doc.Lines.Find(0);
    // Without a line there is nothing to cut.
    if (!line) return;
    const LineFrame f(*line);
    const auto stretch = StretchOfPicks(doc, f);
    // Without both picks there is no stretch: the user's line stays as it is.
    if (!stretch) return;
    const PickStretch& s = *stretch;
    std::vector<interchange::Segment> pieces;
    if (s.LowBeforeStart && s.HighBeyondEnd) {
        // The whole line lies between the picks: nothing of it remains.
    } else if (s.LowBeforeStart) {
        pieces = {ToEnd(f, s.High)};
    } else if (s.HighBeyondEnd) {
        pieces = {FromStart(f, s.Low)};
    } else {
        pieces = {FromStart(f, s.Low), ToEnd(f, s.High)};
    }
    ReplaceLine(doc, *line, pieces, commands);
}

}  // namespace constructions
