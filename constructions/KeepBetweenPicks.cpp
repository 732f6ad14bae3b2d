// Mode 7: the first selected line redrawn in its own pen as only the stretch
// between pick points 2 and 3. Picks count only by their position along the
// line, and are not clamped to it.

#include "Constructions.h"
#include "LinePieces.h"

namespace constructions {

void KeepBetweenPicks(const interchange::Document& doc, const Request&,
                      interchange::CommandList& commands) {
    const interchange::Line* line = doc.Lines.Find(0);
    // Without a line there is nothing to cut.
    if (!line) return;
    const LineFrame f(*line);
    const auto stretch = StretchOfPicks(doc, f);
    // Without both picks there is no stretch: the user's line stays as it is.
    if (!stretch) return;
    const PickStretch& s = *stretch;
    interchange::Segment kept{};
    if (s.LowBeforeStart && s.HighBeyondEnd) {
        kept = Whole(f);
    } else if (s.LowBeforeStart) {
        kept = FromStart(f, s.High);
    } else if (s.HighBeyondEnd) {
        kept = ToEnd(f, s.Low);
    } else {
        kept = Between(f, s.Low, s.High);
    }
    ReplaceLine(doc, *line, {kept}, commands);
}

}  // namespace constructions
