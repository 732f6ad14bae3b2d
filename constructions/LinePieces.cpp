#include "LinePieces.h"

#include "../primitives/Precision.h"
#include "Constructions.h"
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace constructions {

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

namespace {

// The segment from a to b.
interchange::Segment Joining(Point a, Point b) {
    return {a.X, a.Y, b.X, b.Y};
}

}  // namespace

interchange::Segment FromStart(const LineFrame& f, double position) {
    return Joining(f.Start(), f.PointAt(position));
}

interchange::Segment ToEnd(const LineFrame& f, double position) {
    return Joining(f.PointAt(position), f.End());
}

interchange::Segment Between(const LineFrame& f, double first, double second) {
    return Joining(f.PointAt(first), f.PointAt(second));
}

interchange::Segment Whole(const LineFrame& f) {
    return Joining(f.Start(), f.End());
}

std::optional<PickStretch> StretchOfPicks(const interchange::Document& doc, const LineFrame& f) {
    const auto lowPick = doc.PickAt(kStretchPickLow);
    const auto highPick = doc.PickAt(kStretchPickHigh);
    // Without both picks there is no stretch.
    if (!lowPick || !highPick) return std::nullopt;
    double low = f.PositionOf(*lowPick);
    double high = f.PositionOf(*highPick);
    if (low > high) std::swap(low, high);
    const bool lowBeforeStart = low < f.StartPosition() + geometry::kLineEndTolerance;
    const bool highBeyondEnd = high > f.EndPosition() - geometry::kLineEndTolerance;
    return PickStretch{low, high, lowBeforeStart, highBeyondEnd};
}

void ReplaceStretchOfFirstLine(const interchange::Document& doc, StretchPieces piecesOf,
                               interchange::CommandList& commands) {
    const interchange::Line* line = doc.Lines.Find(0);
    // Without a line there is nothing to cut.
    if (!line) return;
    const LineFrame f(*line);
    const auto stretch = StretchOfPicks(doc, f);
    // Without both picks there is no stretch: the user's line stays as it is.
    if (!stretch) return;
    ReplaceLine(doc, *line, piecesOf(f, *stretch), commands);
}

void ReplaceLine(const interchange::Document& doc, const interchange::Line& line,
                 const std::vector<interchange::Segment>& pieces,
                 interchange::CommandList& commands) {
    using interchange::SegmentHasLength;
    const LineFrame frame(line);
    // A line of no length has no positions along it to cut or move an end
    // to; one whose length overflows has only rounding, and its pieces would
    // collapse or run to nowhere.
    if (!SegmentHasLength(Whole(frame)) || !std::isfinite(frame.EndPosition())) return;
    // A coordinate that overflowed, or whose text would.
    if (!std::all_of(pieces.begin(), pieces.end(), interchange::SegmentIsWritable)) return;
    // Pieces of no length draw nothing: the line would go with nothing in its
    // place. Only an empty list, mode 6's erase of the whole line, deletes it.
    if (!pieces.empty() && std::none_of(pieces.begin(), pieces.end(), SegmentHasLength)) return;

    const interchange::Attributes& attr = doc.AttributesOf(line);
    // The deletion and the echo of "bz" go together, whatever is drawn after.
    commands.Add("hd");
    if (doc.EchoBz) commands.Add("bz");
    commands.UseLayerGroup(attr.LayerGroup);
    commands.UseLayer(attr.Layer);
    commands.UseColorCode(attr.Color);
    commands.UseLineTypeCode(attr.LineType);
    commands.UseWidth(attr.Width);
    commands.AddFlags(static_cast<std::uint8_t>(attr.Flags & 0xFF));
    for (const interchange::Segment& p : pieces) commands.AddSegment(p);
}

}  // namespace constructions
