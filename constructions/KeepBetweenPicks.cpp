// Mode 7: the first selected line redrawn in its own pen as only the stretch
// between pick points 2 and 3. Picks count only by their position along the
// line, and are not clamped to it.

#include <vector>

#include "Constructions.h"
#include "LinePieces.h"

namespace constructions {

namespace {

// The part of the line within the stretch.
std::vector<interchange::Segment> Within(const LineFrame& f, const PickStretch& s) {
    if (s.LowBeforeStart && s.HighBeyondEnd) return {Whole(f)};
    if (s.LowBeforeStart) return {FromStart(f, s.High)};
    if (s.HighBeyondEnd) return {ToEnd(f, s.Low)};
    return {Between(f, s.Low, s.High)};
}

}  // namespace

void KeepBetweenPicks(const interchange::Document& doc, const Request&,
                      interchange::CommandList& commands) {
    ReplaceStretchOfFirstLine(doc, Within, commands);
}

}  // namespace constructions
