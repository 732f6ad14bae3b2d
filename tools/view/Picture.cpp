#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "constructions/LinePieces.h"
#include "constructions/SelectedCurves.h"
#include "curves/DrawnPart.h"
#include "files/FileIO.h"
#include "files/LineReader.h"
#include "interchange/Reader.h"

namespace view {

namespace {

// Share of the framed size added on every side, so that tangents show as lines
// that run on past the curves.
constexpr double kMargin = 0.15;
// A result end that lies within this share of the framed size from the
// selection widens the frame (a stretched line end); farther ends are those
// of the long tangent segments, which are clipped instead.
constexpr double kResultReach = 1.0;
// Smallest framed size: a lone point still gets a visible area around it.
constexpr double kMinFrameSize = 1e-6;
// Reference rays of an angle about a curve reach this far past the curve's
// radius, so that they show beyond the outline.
constexpr double kRayReach = 1.25;
// Radii of the angle marks, as shares of the curve's radius: the mode's own
// angle, and inside it the drawing's base angle.
constexpr double kAngleMarkRadius = 0.45;
constexpr double kBaseAngleMarkRadius = 0.28;
// A point of a new line this close to a curve, as a share of the curve's
// size, lies on it: far below what a picture shows, far above the rounding of
// the 15 digits that Kesto writes.
constexpr double kOnCurveShare = 1e-6;
// A new line meets a curve at a right angle when the cosine of the angle
// between them is no larger: a thousandth of a radian off square, which no
// picture shows.
constexpr double kSquareCosine = 1e-3;

// The lines of a document as segments, each in its pen's colour.
void AddLines(const interchange::Document& doc, std::vector<Segment>& segments) {
    doc.Lines.ForEach([&](const interchange::Line& l) {
        segments.push_back({{l.X1, l.Y1}, {l.X2, l.Y2}, doc.AttributesOf(l).Color});
    });
}

// The point reached from p along the direction deg (degrees) after length.
Point Along(Point p, double deg, double length) {
    const double rad = geometry::DegToRad(deg);
    return {p.X + length * geometry::Cos(rad), p.Y + length * geometry::Sin(rad)};
}

// The foot of p on the line: the point of the line nearest to p, which is
// where Kesto takes a pick to lie.
std::optional<Point> Foot(const constructions::LineFrame& line, Point p) {
    const Point foot = line.PointAt(line.PositionOf(p));
    // A foot beyond the range of reals has no place in the picture.
    if (!std::isfinite(foot.X) || !std::isfinite(foot.Y)) return std::nullopt;
    return foot;
}

// "60°": an angle as its label shows it.
std::string DegreesText(double deg) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g\u00b0", deg);
    return buf;
}

// True when an angle reduced by geometry::ReduceDegrees is no whole turn
// (which it reduces to 0). A whole turn has no sweep to mark: an arc with
// both ends on its start shows nothing but its label.
bool Turns(double reducedDeg) {
    return reducedDeg != 0.0;
}

// The marks that show the angle a mode draws at, decided by its row in the
// mode table.
enum class AngleMarks {
    None,         // no angle
    AtAngle,      // the angle at which the mode touches its curve
    InDirection,  // the direction of the mode's lines: its angle plus the base angle
    FromLine,     // the direction of the mode's lines: its angle from the selected line
};

// The angle marks of a mode.
AngleMarks AngleMarksOf(const constructions::Mode& mode) {
    switch (mode.DrawsAt) {
        case constructions::Angle::None:
            return AngleMarks::None;
        case constructions::Angle::Given:
            if (mode.Selection == constructions::Needs::Curve) return AngleMarks::AtAngle;
            if (mode.Selection == constructions::Needs::CurveAndLine) return AngleMarks::FromLine;
            return AngleMarks::None;
        case constructions::Angle::GivenPlusBase:
            return AngleMarks::InDirection;
    }
    return AngleMarks::None;
}

// The angle at which the curve is touched: the contact lies at the angle seen
// from the centre of a circle, or at the angle as the parameter of an
// ellipse, counted from its own axis; the parameter's point on the circle of
// the ellipse's radius lies straight across the minor axis from the contact.
void AnnotateAngleAt(const Picture& pic, const Curve& c, Annotations& a) {
    const bool circular = curves::IsCircular(c);
    const double zero = circular ? 0.0 : c.Tilt;
    const double angle = geometry::ReduceDegrees(pic.command.angle);
    const Point centre{c.CenterX, c.CenterY};
    a.rays.push_back({centre, Along(centre, zero, c.Radius * kRayReach), 0});
    const Point onCircle = Along(centre, zero + angle, c.Radius);
    a.rays.push_back({centre, onCircle, 0});
    if (!circular) a.construction.push_back({onCircle, curves::PointAtDeg(c, angle), 0});
    if (Turns(angle))
        a.angles.push_back({centre, zero, angle, c.Radius * kAngleMarkRadius, DegreesText(angle)});
    a.reference = circular ? pic.text->angleFromAxis : pic.text->angleFromEllipseAxis;
}

// The direction of the tangents: the angle plus the drawing's base angle,
// both counted from the x axis.
void AnnotateDirection(const Picture& pic, const Curve& c, Annotations& a) {
    // A base angle that was not read has no direction to show (the run answers hq).
    const double given = pic.selection.BaseAngle;
    const double base = std::isfinite(given) ? geometry::ReduceDegrees(given) : 0.0;
    const double angle = geometry::ReduceDegrees(pic.command.angle);
    const Point centre{c.CenterX, c.CenterY};
    const double reach = c.Radius * kRayReach;
    a.rays.push_back({centre, Along(centre, 0.0, reach), 0});
    if (Turns(base)) {
        a.rayLabels.push_back({a.rays.size(), pic.text->baseAngle + DegreesText(base)});
        a.rays.push_back({centre, Along(centre, base, reach), 0});
        a.angles.push_back({centre, 0.0, base, c.Radius * kBaseAngleMarkRadius, ""});
    }
    a.rays.push_back({centre, Along(centre, base + angle, reach), 0});
    if (Turns(angle))
        a.angles.push_back({centre, base, angle, c.Radius * kAngleMarkRadius, DegreesText(angle)});
    a.reference = Turns(base) ? pic.text->directionWithBase : pic.text->directionFromAxis;
}

// The direction of the tangents: the angle counted from the direction of the
// first line, from its first point to its second, shown about the curve's
// centre as mode 2 shows its direction from the x axis.
void AnnotateFromLine(const Picture& pic, const Curve& c, Annotations& a) {
    const interchange::Line* line = pic.selection.Lines.Find(0);
    // Without a line there is nothing the angle counts from.
    if (!line) return;
    const double lx = line->X2 - line->X1, ly = line->Y2 - line->Y1;
    // A line of no length, or whose extent overflows, has no direction (the run answers hq).
    if (!(lx != 0 || ly != 0) || !std::isfinite(lx) || !std::isfinite(ly)) return;
    const double zero = geometry::RadToDeg(geometry::Direction(lx, ly));
    const double angle = geometry::ReduceDegrees(pic.command.angle);
    const Point centre{c.CenterX, c.CenterY};
    const double reach = c.Radius * kRayReach;
    a.rays.push_back({centre, Along(centre, zero, reach), 0});
    a.rays.push_back({centre, Along(centre, zero + angle, reach), 0});
    if (Turns(angle))
        a.angles.push_back({centre, zero, angle, c.Radius * kAngleMarkRadius, DegreesText(angle)});
    a.reference = pic.text->directionFromLine;
}

// The direction (radians) of the curve's tangent at p when p lies on the
// drawn part of the curve; nothing when it does not.
std::optional<double> TangentAt(const curves::DrawnCurve& curve, Point p) {
    const Curve& c = curve.Shape;
    const double t = geometry::DegToRad(curves::ParamDegOf(c, p));
    const Point q = curves::PointAt(c, t);
    // A point off the curve, or off the part the arc draws, is no foot on it.
    if (!(geometry::Distance(p, q) <= kOnCurveShare * curves::SizeOf(c))) return std::nullopt;
    if (!curves::OnDrawnPart(curve, p)) return std::nullopt;
    return curves::TangentDirection(c, t);
}

// The right angle at which the segment meets the curve at p (an end or the
// middle of the segment), if it does.
std::optional<RightAngle> SquareAt(const curves::DrawnCurve& curve, const Segment& s, Point p) {
    const auto tangent = TangentAt(curve, p);
    // Off the curve there is no angle with it.
    if (!tangent) return std::nullopt;
    const Point away = p.X == s.a.X && p.Y == s.a.Y ? s.b : s.a;
    const double line = geometry::Direction(away.X - p.X, away.Y - p.Y);
    // A line that is no normal meets the curve at another angle.
    if (!(std::fabs(geometry::Cos(line - *tangent)) <= kSquareCosine)) return std::nullopt;
    return RightAngle{p, line, *tangent};
}

// "35": a length as its label shows it.
std::string LengthText(double length) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", length);
    return buf;
}

// The right angles at which the new lines meet the mode's curves: at their
// ends, and at the middle of a long line drawn in place of a stub, which is
// centred on the foot; the segments of a clearance between its two curves
// also get their length.
void AnnotateNormals(const Picture& pic, const constructions::Mode& mode, Annotations& a) {
    using constructions::DrawnNormals;
    const DrawnNormals normals = mode.Normals;
    // Other modes draw no normals.
    if (normals == DrawnNormals::NotDrawn) return;
    std::vector<curves::DrawnCurve> curves;
    if (normals == DrawnNormals::FromPick) {
        if (const auto c = constructions::FirstDrawnCurve(pic.selection)) curves = {*c};
    } else if (const auto c = constructions::FirstTwoDrawnCurves(pic.selection)) {
        curves = {c->first, c->second};
    }
    for (const Segment& s : pic.results) {
        const Point middle{(s.a.X + s.b.X) / 2, (s.a.Y + s.b.Y) / 2};
        for (const auto& curve : curves)
            for (const Point& p : {s.a, middle, s.b})
                if (const auto square = SquareAt(curve, s, p)) a.rightAngles.push_back(*square);
        // A clearance runs from the first curve to the second; a long line
        // in place of a stub has its ends far from both.
        if (normals == DrawnNormals::BetweenCurves && curves.size() == 2 &&
            TangentAt(curves[0], s.a) && TangentAt(curves[1], s.b))
            a.lengths.push_back({s, LengthText(geometry::Distance(s.a, s.b))});
    }
}

// The rays and angles of the angle a mode draws at, about the first curve.
void AnnotateAngle(const Picture& pic, const constructions::Mode& mode, Annotations& a) {
    const AngleMarks marks = AngleMarksOf(mode);
    // A mode without an angle of its own about a curve has nothing to mark.
    if (marks == AngleMarks::None) return;
    const auto curve = constructions::FirstCurve(pic.selection);
    // Without a curve there is nothing the angle counts about.
    if (!curve) return;
    // A curve without extent, or beyond the range of reals, has no angle to show.
    if (!curves::HasExtent(*curve) || !std::isfinite(curve->Radius)) return;
    switch (marks) {
        case AngleMarks::AtAngle:
            return AnnotateAngleAt(pic, *curve, a);
        case AngleMarks::InDirection:
            return AnnotateDirection(pic, *curve, a);
        case AngleMarks::FromLine:
            return AnnotateFromLine(pic, *curve, a);
        case AngleMarks::None:
            return;
    }
}

}  // namespace

Point Along(const Outline& outline, int i, int n) {
    const curves::DrawnPart part = outline.Part.Whole ? curves::DrawnPart{} : outline.Part;
    // The end of the part cut short to i n-ths of its sweep: its start is
    // reduced where the ends of every drawn part are.
    const curves::DrawnCurve shortened{outline.Shape,
                                       {part.StartDeg, part.SweepDeg * i / n, false}};
    return curves::EndsOf(shortened)[1];
}

Point Sample(const Outline& outline, int i) {
    return Along(outline, i, kFrameSamples);
}

std::optional<Picture> ReadSelection(const std::string& path) {
    interchange::Reader reader;
    if (!reader.ReadFile(path)) return std::nullopt;
    Picture pic;
    pic.selection = reader.TakeDocument();
    const interchange::Document& doc = pic.selection;
    AddLines(doc, pic.lines);
    doc.Circles.ForEach([&](const interchange::Circle& c) {
        pic.curves.push_back({constructions::CurveOf(c), curves::DrawnPart{}});
    });
    doc.Arcs.ForEach([&](const interchange::Arc& a) {
        pic.curves.push_back({constructions::CurveOf(a), constructions::PartOf(a)});
    });
    doc.Points.ForEach([&](const interchange::Point& p) { pic.points.push_back({p.X, p.Y}); });
    doc.ExtendedPoints.ForEach([&](const interchange::ExtendedPoint& p) {
        pic.points.push_back({p.X, p.Y});
    });
    for (int n = 0; n < interchange::kPickPointSlots; ++n)
        if (const auto p = doc.PickAt(n)) pic.picks.push_back({n, *p});
    return pic;
}

bool ReadResult(const std::string& path, Picture& pic) {
    files::InputFile file;
    if (!file.Open(path)) return false;
    files::LineReader lines(file);
    interchange::Reader reader;
    for (std::string_view line; lines.Next(line);) {
        if (line == "hd") pic.deleted = true;
        reader.ParseLine(line);
    }
    AddLines(reader.Doc(), pic.results);
    pic.hasResult = true;
    return !lines.Failed();
}

bool ReadsPick(const Command& command, int n) {
    return !command.mode || command.mode->PicksRead.test(static_cast<std::size_t>(n));
}

Annotations Annotate(const Picture& pic) {
    Annotations a;
    // Without a mode there is nothing it made of the input to show.
    if (!pic.command.mode) return a;
    const constructions::Mode& mode = *pic.command.mode;
    AnnotateAngle(pic, mode, a);
    AnnotateNormals(pic, mode, a);
    // Modes that measure picks measure them along the first line; without a
    // line there is nothing to measure along.
    if (mode.PicksMeasured.none() || pic.selection.Lines.Empty()) return a;
    const constructions::LineFrame line(pic.selection.Lines[0]);
    for (const auto& [n, p] : pic.picks)
        if (mode.PicksMeasured.test(static_cast<std::size_t>(n)))
            if (auto foot = Foot(line, p)) a.feet.push_back({p, *foot});
    return a;
}

Box Frame(const Picture& pic, const Annotations& notes, double proportions) {
    Box b;
    for (const auto& l : pic.lines) {
        b.Add(l.a);
        b.Add(l.b);
    }
    for (const auto& c : pic.curves)
        for (int i = 0; i <= kFrameSamples; ++i) b.Add(Sample(c, i));
    for (const auto& p : pic.points) b.Add(p);
    for (const auto& [n, p] : pic.picks) b.Add(p);
    for (const auto& [pick, foot] : notes.feet) b.Add(foot);
    for (const auto& c : notes.construction) b.Add(c.a);
    // Nothing finite to frame: no margin or proportions to give it.
    if (!b.Valid()) return b;
    const Box selection = b;
    const double reach = selection.Size() * kResultReach;
    for (const auto& s : pic.results) {
        if (selection.Near(s.a, reach)) b.Add(s.a);
        if (selection.Near(s.b, reach)) b.Add(s.b);
    }
    const double m = std::max(b.Size(), kMinFrameSize) * kMargin;
    b.x0 -= m;
    b.y0 -= m;
    b.x1 += m;
    b.y1 += m;
    const double extra = ((b.y1 - b.y0) * proportions - (b.x1 - b.x0)) / 2;
    if (extra > 0) {
        b.x0 -= extra;
        b.x1 += extra;
    }
    return b;
}

std::vector<LegendItem> Legend(const Picture& pic, const Annotations& notes) {
    const Texts& text = *pic.text;
    std::vector<LegendItem> items;
    if (pic.deleted)
        items.push_back({LegendItem::kDeleted, 0, text.deleted});
    else
        items.push_back({LegendItem::kSelection, 0, text.selection});
    const auto read = [&](const auto& pick) { return ReadsPick(pic.command, pick.first); };
    if (std::any_of(pic.picks.begin(), pic.picks.end(), read))
        items.push_back({LegendItem::kPick, 0, text.pick});
    if (!std::all_of(pic.picks.begin(), pic.picks.end(), read))
        items.push_back({LegendItem::kUnreadPick, 0,
                         text.unreadPickBefore + std::to_string(pic.command.mode->Number) +
                             text.unreadPickAfter});
    if (!notes.feet.empty()) items.push_back({LegendItem::kFoot, 0, text.foot});
    if (!notes.reference.empty()) items.push_back({LegendItem::kReference, 0, notes.reference});
    if (!notes.rightAngles.empty()) items.push_back({LegendItem::kRightAngle, 0, text.rightAngle});
    if (!notes.lengths.empty()) items.push_back({LegendItem::kLength, 0, text.clearanceLength});
    std::vector<int> pens;
    for (const auto& s : pic.results)
        if (std::find(pens.begin(), pens.end(), s.color) == pens.end()) pens.push_back(s.color);
    for (int pen : pens)
        items.push_back({LegendItem::kNewLine, pen,
                         text.newLineBefore + std::to_string(pen) + text.newLineAfter});
    if (pic.hasResult && pic.results.empty() && !pic.deleted)
        items.push_back({LegendItem::kNote, 0, text.noNewLine});
    return items;
}

}  // namespace view
