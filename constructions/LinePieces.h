// What modes 6 to 8 share: the first selected line measured along itself, the
// pieces of it that replace it, and the commands that replace it.
#pragma once

#include <optional>
#include <vector>

#include "../interchange/CommandList.h"
#include "../interchange/Document.h"
#include "../primitives/Geometry.h"

namespace constructions {

// Positions along a line, measured in the line's own frame: the drawing
// turned about the start so that the line runs along +x through it. The
// start sits at position X1.
class LineFrame {
  public:
    explicit LineFrame(const interchange::Line& line);

    // Position of a point along the line.
    double PositionOf(geometry::Point p) const;
    // The point of the line at a position.
    geometry::Point PointAt(double position) const;

    geometry::Point Start() const { return start_; }
    geometry::Point End() const { return end_; }
    double StartPosition() const { return start_.X; }
    double EndPosition() const { return endPosition_; }

  private:
    geometry::Point start_, end_;
    double theta_;        // direction of the line
    double endPosition_;  // position of the end
};

// The pieces of the line that replace it: the start to the point at a
// position; that point to the end; the points at two positions; the whole
// line.
interchange::Segment FromStart(const LineFrame& f, double position);
interchange::Segment ToEnd(const LineFrame& f, double position);
interchange::Segment Between(const LineFrame& f, double first, double second);
interchange::Segment Whole(const LineFrame& f);

// The two stretch picks ordered along the line, and whether each lies at or
// beyond the end on its own side.
struct PickStretch {
    double Low, High;
    bool LowBeforeStart, HighBeyondEnd;
};
// Empty when the host passed either pick without the other.
std::optional<PickStretch> StretchOfPicks(const interchange::Document& doc, const LineFrame& f);

// The pieces that replace a line, made from its frame and the stretch of the picks.
using StretchPieces = std::vector<interchange::Segment> (*)(const LineFrame& f,
                                                            const PickStretch& s);
// What modes 6 and 7 share: the first selected line replaced by the pieces
// that piecesOf makes of the stretch between the picks. Without a line, or
// without both picks, nothing is written and the user's line stays as it is.
void ReplaceStretchOfFirstLine(const interchange::Document& doc, StretchPieces piecesOf,
                               interchange::CommandList& commands);

// Deletes the selection and draws the pieces in the own pen of line, the
// selection's line that they replace; an empty list deletes it and draws
// nothing. An edit never deletes without a replacement: where the line has
// no length, a piece cannot be written, or every piece lacks length, nothing
// is written, the line stays as it is, and the host reads "hq".
void ReplaceLine(const interchange::Document& doc, const interchange::Line& line,
                 const std::vector<interchange::Segment>& pieces,
                 interchange::CommandList& commands);

}  // namespace constructions
