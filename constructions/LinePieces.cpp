#include "LinePieces.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace constructions {

namespace {

// A pick this close to an end (drawing units) counts as lying at or beyond it,
// so that a pick snapped to the end does not leave a sliver behind. A fixed
// length on purpose: it is the host's own pick, compared with the host's own
// end point, and drawings made with the host rely on this behaviour.
constexpr double kEndTolerance = 1e-10;

}  // namespace

using geometry::Point;

LineFrame::LineFrame(const interchange::Line& line)
    : start_{line.X1, line.Y1},
      end_{line.X2, line.Y2},
      theta_(geometry::Direction(line.X2 - line.X1, line.Y2 - line.Y1)),
      endPosition_(PositionOf(end_)) {}

double LineFrame::PositionOf(Point p) const {
    return geometry::Rotate(p, start_, -theta_).X;
}

Point LineFrame::PointAt(double position) const {
    return geometry::Rotate({position, start_.Y}, start_, theta_);
}

Piece FromStart(const LineFrame& f, double position) {
    return {f.Start(), f.PointAt(position)};
}

Piece ToEnd(const LineFrame& f, double position) {
    return {f.PointAt(position), f.End()};
}

Piece Between(const LineFrame& f, double first, double second) {
    return {f.PointAt(first), f.PointAt(second)};
}

bool PicksUsed(const interchange::Document& doc, int first, int second) {
    return doc.PickPoints[static_cast<std::size_t>(first)].Used &&
           doc.PickPoints[static_cast<std::size_t>(second)].Used;
}

Point PickAt(const interchange::Document& doc, int slot) {
    const interchange::PickPoint& p = doc.PickPoints[static_cast<std::size_t>(slot)];
    return {p.X, p.Y};
}

PickStretch StretchOfPicks(const interchange::Document& doc, const LineFrame& f) {
    double low = f.PositionOf(PickAt(doc, kStretchPickLow));
    double high = f.PositionOf(PickAt(doc, kStretchPickHigh));
    if (low > high) std::swap(low, high);
    const bool lowBeforeStart = low < f.StartPosition() + kEndTolerance;
    const bool highBeyondEnd = high > f.EndPosition() - kEndTolerance;
    return {low, high, lowBeforeStart, highBeyondEnd};
}

void ReplaceLine(const interchange::Document& doc, const LineFrame& frame,
                 const std::vector<Piece>& pieces, interchange::CommandList& commands) {
    // A line whose length overflows has no positions along it, only rounding:
    // its pieces would collapse or run to nowhere.
    if (!std::isfinite(frame.EndPosition())) return;
    // A coordinate that overflowed, or whose text would.
    for (const Piece& p : pieces)
        if (!interchange::SegmentIsWritable(p.From.X, p.From.Y, p.To.X, p.To.Y)) return;

    const interchange::Attributes& attr = doc.AttributesOf(doc.Lines[0]);
    commands.Add("hd");
    if (doc.EchoBz) commands.Add("bz");
    commands.UseLayerGroup(attr.LayerGroup);
    commands.UseLayer(attr.Layer);
    commands.UseColorCode(attr.Color);
    commands.UseLineTypeCode(attr.LineType);
    commands.UseWidth(attr.Width);
    commands.AddFlags(static_cast<std::uint8_t>(attr.Flags & 0xFF));
    for (const Piece& p : pieces) commands.AddSegment(p.From.X, p.From.Y, p.To.X, p.To.Y);
}

}  // namespace constructions
