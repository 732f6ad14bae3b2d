// What kesto-view's picture shows, apart from how it is written: the
// selection that the host wrote, the new segments that Kesto wrote back, the
// marks of what the mode made of its input, the framed area and the legend.
//
// An arc's two arc numbers are its start angle and its sweep, in degrees of
// the ellipse's own parameter (counter-clockwise for a positive sweep); the
// part of the curve it draws is the part that modes 11 to 16 take
// (constructions::PartOf).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Texts.h"
#include "constructions/Modes.h"
#include "curves/Curve.h"
#include "curves/DrawnPart.h"
#include "interchange/Document.h"
#include "primitives/Geometry.h"

namespace view {

using curves::Curve;
using geometry::Point;

// A selected circle or arc as drawn: its curve as the host stored it, and the
// part of it that the arc draws, decided as modes 11 to 16 decide it.
using Outline = curves::DrawnCurve;

// A straight segment in drawing units, with the host pen number it is drawn in.
struct Segment {
    Point a, b;
    int color;
};

// What Kesto was started with: the mode (none when not given) and the angle
// of a mode that takes one.
struct Command {
    std::optional<constructions::Mode> mode;
    double angle = 0.0;
};

// The host's file and Kesto's answer, as the picture draws them.
struct Picture {
    Command command;
    const Texts* text = &kEnglish;
    interchange::Document selection;  // as the host wrote it
    std::vector<Segment> lines;
    std::vector<Outline> curves;
    std::vector<Point> points;
    std::vector<std::pair<int, Point>> picks;
    std::vector<Segment> results;
    bool hasResult = false;  // a RESULT file was given
    bool deleted = false;    // the result holds "hd"
};

// Area of the drawing, in drawing units.
struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // Widens the box to hold p; a point beyond the range of reals is left out.
    void Add(Point p) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return;
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    // True once the box holds a point.
    bool Valid() const { return x0 <= x1 && y0 <= y1; }
    // True when the width and the height are finite numbers.
    bool Finite() const { return std::isfinite(x1 - x0) && std::isfinite(y1 - y0); }
    // The larger of the width and the height.
    double Size() const { return std::max(x1 - x0, y1 - y0); }
    // True when p lies in the box widened by reach on every side.
    bool Near(Point p, double reach) const {
        return p.X >= x0 - reach && p.X <= x1 + reach && p.Y >= y0 - reach && p.Y <= y1 + reach;
    }
};

// An angle drawn as an arc about a centre, from one direction through a sweep
// (degrees, counter-clockwise when positive), with its label.
struct AngleMark {
    Point centre;
    double from, sweep, radius;
    std::string label;
};

// A new line that meets a curve at a right angle: where, the direction of
// the line away from there (radians), and the direction of the curve's
// tangent there (radians).
struct RightAngle {
    Point at;
    double lineDir, curveDir;
};

// A segment labelled with its length.
struct LengthMark {
    Segment line;
    std::string label;
};

// What the mode made of its input, drawn over the drawing.
struct Annotations {
    std::vector<Segment> rays;  // directions the angles count from and to
    std::vector<std::pair<std::size_t, std::string>> rayLabels;  // at the far end of a ray
    std::vector<Segment> construction;  // an ellipse's contact from its angle
    std::vector<AngleMark> angles;
    std::vector<std::pair<Point, Point>> feet;  // a measured pick and its foot
    std::vector<RightAngle> rightAngles;        // the feet of normals on their curves
    std::vector<LengthMark> lengths;            // the clearance between two curves
    std::string reference;                      // legend text of the rays, if any
};

// One entry of the legend: a sample mark and its text.
struct LegendItem {
    enum Kind {
        kSelection,
        kDeleted,
        kPick,
        kUnreadPick,
        kFoot,
        kReference,
        kRightAngle,
        kLength,
        kNewLine,
        kNote
    } kind;
    int pen;  // the host pen number of a new line's mark
    std::string text;
};

// Points sampled along a curve, less one: enough to find its extent (the
// frame's margin hides the error of the chords) and to draw a degenerate
// curve as a chain of chords.
inline constexpr int kFrameSamples = 360;

// The point i n-ths of the way along an outline's drawn part, by the curve's
// parameter: i = 0 is the part's start and i = n its end, as
// curves::EndsOf gives them; a curve drawn whole runs from parameter 0
// through a full turn.
Point Along(const Outline& outline, int i, int n);

// Point i of the kFrameSamples + 1 points sampled evenly along an outline's
// drawn part.
Point Sample(const Outline& outline, int i);

// Reads the selection and the pick points of the host's file.
std::optional<Picture> ReadSelection(const std::string& path);

// Reads the commands that Kesto wrote back: the new segments with their pen
// colour, and whether the selection is to be deleted.
bool ReadResult(const std::string& path, Picture& pic);

// True when the run reads pick point n; with no mode given every pick counts
// as read.
bool ReadsPick(const Command& command, int n);

// The marks of what the mode made of its input: the rays and angles of a mode
// that draws at an angle about its curve, the feet of the picks it measures,
// the right angles at which the new lines of a mode that draws normals meet
// its curves, and the length of a clearance.
Annotations Annotate(const Picture& pic);

// The framed area: the selection, the picks, the feet of the picks and the
// point that an ellipse's angle reaches on its circle, and the nearby result
// ends, with the margin, widened to the proportions (width over height) of
// the picture so that tangents run to its edges. Invalid when nothing finite
// is there to frame.
Box Frame(const Picture& pic, const Annotations& notes, double proportions);

// What the legend names: only the marks that the picture shows.
std::vector<LegendItem> Legend(const Picture& pic, const Annotations& notes);

}  // namespace view
