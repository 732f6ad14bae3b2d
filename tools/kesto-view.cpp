// kesto-view: renders an interchange file as the host wrote it, and optionally
// the file that Kesto wrote back, as one SVG picture.
//
//   kesto-view INPUT [RESULT] [-m MODE [-a ANGLE]] [-o OUT.svg] [-t TITLE] [-l en|ja]
//
// The selection (lines, circles, arcs, ellipses, elliptical arcs, points) is
// drawn in dark grey, the pick points as numbered crosses, the result's new
// segments in the colour of their pen; when the result asks the host to delete
// the selection ("hd"), the selection is drawn faded and dashed, under the new
// segments. An arc's two arc numbers are its start angle and its sweep, in
// degrees of the ellipse's own parameter (counter-clockwise for a positive
// sweep); the part of the curve it draws is the part that modes 11 to 14 take
// (constructions::PartOf). The view frames the selection and the pick points
// with a margin and clips the long tangent segments to it; a legend under the
// drawing names what each mark stands for, in English or, with -l ja, in
// Japanese (the title is given whole with -t).
//
// Given the mode that Kesto ran (and the angle of a mode that takes one), the
// picture also shows what the mode made of its input: the picks it does not
// read are faded; modes 6 to 8 mark where each pick they measure lands on the
// line (its foot); modes 1 and 2 show the direction their angle counts from
// and the angle itself.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "constructions/Curves.h"
#include "constructions/LinePieces.h"
#include "constructions/Modes.h"
#include "files/FileIO.h"
#include "files/LineReader.h"
#include "interchange/Reader.h"
#include "primitives/Geometry.h"

namespace {

using constructions::Curve;
using geometry::Point;

// A selected circle or arc as drawn: its curve as the host stored it, and the
// part of it that the arc draws, decided as modes 11 to 14 decide it.
using Outline = constructions::DrawnCurve;

struct Segment {
    Point a, b;
    int color;
};

// The words of the legend and the labels, in one language. A text that names
// a number comes in two parts, before and after it.
struct Texts {
    const char* selection;
    const char* deleted;
    const char* pick;
    const char* unreadPickBefore;
    const char* unreadPickAfter;
    const char* foot;
    const char* angleFromAxis;
    const char* angleFromEllipseAxis;
    const char* directionFromAxis;
    const char* directionWithBase;
    const char* baseAngle;
    const char* newLineBefore;
    const char* newLineAfter;
    const char* noNewLine;
    // The language that the picture declares for its texts, if any: Japanese
    // text needs it to be shown in Japanese glyph forms, English none.
    const char* language;
};

constexpr Texts kEnglish{
    "selection",
    "selection, deleted (hd)",
    "pick point",
    "pick point that mode ",
    " does not read",
    "where the pick lands on the line",
    "angle, from the x axis",
    "angle, from the ellipse's axis",
    "direction, from the x axis",
    "direction: base angle + angle",
    "base angle ",
    "new line, colour ",
    "",
    "no new line: the drawing stays as it was",
    "",
};

// The host's own words where it has them: 指示点, 基準角, 線色.
constexpr Texts kJapanese{
    "選択した図形",
    "選択した図形、消去（hd）",
    "指示点",
    "モード ",
    " が使わない指示点",
    "指示点から直線に下ろした垂線の足",
    "角度（x 軸から）",
    "角度（楕円の軸から）",
    "方向（x 軸から）",
    "方向：基準角＋角度",
    "基準角 ",
    "新しい線、線色 ",
    "",
    "新しい線なし：図面は元のまま",
    "ja",
};

// What Kesto was started with: the mode (none when not given) and the angle
// of a mode that takes one.
struct Command {
    std::optional<constructions::Mode> mode;
    double angle = 0.0;
};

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
    void Add(Point p) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return;
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    bool Valid() const { return x0 <= x1 && y0 <= y1; }
    bool Finite() const { return std::isfinite(x1 - x0) && std::isfinite(y1 - y0); }
    double Size() const { return std::max(x1 - x0, y1 - y0); }
    bool Near(Point p, double reach) const {
        return p.X >= x0 - reach && p.X <= x1 + reach && p.Y >= y0 - reach && p.Y <= y1 + reach;
    }
};

// Share of the framed size added on every side, so that tangents show as lines
// that run on past the curves.
constexpr double kMargin = 0.15;
// A result end that lies within this share of the framed size from the
// selection widens the frame (a stretched line end); farther ends are those
// of the long tangent segments, which are clipped instead.
constexpr double kResultReach = 1.0;
// Smallest framed size: a lone point still gets a visible area around it.
constexpr double kMinFrameSize = 1e-6;
// Points sampled along a curve to find its extent; the margin hides the
// error of the chords.
constexpr int kFrameSamples = 360;
// Reference rays of modes 1 and 2 reach this far past the curve's radius, so
// that they show beyond the outline.
constexpr double kRayReach = 1.25;
// Radii of the angle marks, as shares of the curve's radius: the mode's own
// angle, and inside it the drawing's base angle.
constexpr double kAngleMarkRadius = 0.45;
constexpr double kBaseAngleMarkRadius = 0.28;
// Gaps in pixels between an angle mark and its label, and between the end of
// a ray and its label.
constexpr double kAngleLabelGap = 14.0;
constexpr double kRayLabelGap = 6.0;
// A ray whose direction leans this far to the right (as the cosine of its
// angle) takes its label on the right, as far to the left on the left, and in
// between a label centred on its end.
constexpr double kLabelSideShare = 0.3;
// Picture size in pixels: the width is fixed, the drawing is no taller than this.
constexpr double kPictureWidth = 640.0;
constexpr double kMaxDrawingHeight = 480.0;
// Bands above and below the drawing for the title and the legend rows.
constexpr double kTitleBand = 28.0;
constexpr double kLegendRow = 22.0;
// Rough width of one legend character at its font size, to lay out the row:
// a Latin one, and one of the wide (Japanese) characters, which fill a square.
constexpr double kCharWidth = 6.8;
constexpr double kWideCharWidth = 12.0;

// Where a drawn part starts and how far it sweeps, in degrees of the curve's
// parameter.
struct Stretch {
    double start, sweep;
};

// The stretch of an outline that is drawn: a curve drawn whole runs from 0
// through a full turn.
Stretch StretchOf(const Outline& outline) {
    if (outline.Part.Whole) return {0.0, 360.0};
    // Reduced as the constructions reduce it: a start of many turns keeps
    // every digit of its direction.
    return {geometry::ReduceDegrees(outline.Part.StartDeg), outline.Part.SweepDeg};
}

// Point i of the kFrameSamples + 1 points sampled evenly along an outline's
// drawn part.
Point Sample(const Outline& outline, int i) {
    const Stretch s = StretchOf(outline);
    return constructions::PointAtDeg(outline.Shape, s.start + s.sweep * i / kFrameSamples);
}

// The lines of a document as segments, each in its pen's colour.
void AddLines(const interchange::Document& doc, std::vector<Segment>& segments) {
    doc.Lines.ForEach([&](const interchange::Line& l) {
        segments.push_back({{l.X1, l.Y1}, {l.X2, l.Y2}, doc.AttributesOf(l).Color});
    });
}

// Reads the selection and the pick points of the host's file.
std::optional<Picture> ReadSelection(const std::string& path) {
    interchange::Reader reader;
    if (!reader.ReadFile(path)) return std::nullopt;
    Picture pic;
    pic.selection = reader.TakeDocument();
    const interchange::Document& doc = pic.selection;
    AddLines(doc, pic.lines);
    doc.Circles.ForEach([&](const interchange::Circle& c) {
        pic.curves.push_back({constructions::CurveOf(c), constructions::DrawnPart{}});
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

// Reads the commands that Kesto wrote back: the new segments with their pen
// colour, and whether the selection is to be deleted.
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

// Colours of the marks that are no part of the drawing: the pick points and
// their feet, and the reference rays and angles.
constexpr const char* kPickColor = "#e05000";
constexpr const char* kReferenceColor = "#7048a8";

// Colour of a host pen number: the nine standard pens, then a spread of hues.
std::string PenColor(int color) {
    static const char* const kPens[] = {"#0090d0", "#000000", "#00a000", "#d0a000", "#c000c0",
                                        "#0000d0", "#008080", "#e00000", "#808080"};
    if (color >= 1 && color <= 9) return kPens[color - 1];
    char buf[32];
    std::snprintf(buf, sizeof buf, "hsl(%d,70%%,40%%)", ((color % 360) * 47 % 360 + 360) % 360);
    return buf;
}

// The text with the five XML specials escaped.
std::string XmlText(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Clips a segment to the box (Liang-Barsky); nothing when it misses.
std::optional<Segment> Clip(Segment s, const Box& b) {
    // A segment with an end at infinity or NaN has no place in the picture.
    if (!std::isfinite(s.a.X) || !std::isfinite(s.a.Y) || !std::isfinite(s.b.X) ||
        !std::isfinite(s.b.Y))
        return std::nullopt;
    double t0 = 0.0, t1 = 1.0;
    const double dx = s.b.X - s.a.X, dy = s.b.Y - s.a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.a.X - b.x0, b.x1 - s.a.X, s.a.Y - b.y0, b.y1 - s.a.Y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return std::nullopt;
    Segment c = s;
    c.a = {s.a.X + t0 * dx, s.a.Y + t0 * dy};
    c.b = {s.a.X + t1 * dx, s.a.Y + t1 * dy};
    return c;
}

// True when the run reads pick point n; with no mode given every pick counts
// as read.
bool ReadsPick(const Command& command, int n) {
    return !command.mode || command.mode->PicksRead.test(static_cast<std::size_t>(n));
}

// The point reached from p along the direction deg (degrees) after length.
Point Along(Point p, double deg, double length) {
    const double rad = deg * std::numbers::pi / 180.0;
    return {p.X + length * std::cos(rad), p.Y + length * std::sin(rad)};
}

// The foot of p on the line: the point of the line nearest to p, which is
// where Kesto takes a pick to lie.
std::optional<Point> Foot(const constructions::LineFrame& line, Point p) {
    const Point foot = line.PointAt(line.PositionOf(p));
    // A foot beyond the range of reals has no place in the picture.
    if (!std::isfinite(foot.X) || !std::isfinite(foot.Y)) return std::nullopt;
    return foot;
}

// An angle drawn as an arc about a centre, from one direction through a sweep
// (degrees, counter-clockwise when positive), with its label.
struct AngleMark {
    Point centre;
    double from, sweep, radius;
    std::string label;
};

// What the mode made of its input, drawn over the drawing.
struct Annotations {
    std::vector<Segment> rays;  // directions the angles count from and to
    std::vector<std::pair<std::size_t, std::string>> rayLabels;  // at the far end of a ray
    std::vector<Segment> construction;  // an ellipse's contact from its angle
    std::vector<AngleMark> angles;
    std::vector<std::pair<Point, Point>> feet;  // a measured pick and its foot
    std::string reference;                      // legend text of the rays, if any
};

// "60°": an angle as its label shows it.
std::string DegreesText(double deg) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g\u00b0", deg);
    return buf;
}

// Mode 1: the contact lies at the angle seen from the centre of a circle, or
// at the angle as the parameter of an ellipse, counted from its own axis;
// the parameter's point on the circle of the ellipse's radius lies straight
// across the minor axis from the contact.
void AnnotateAngleAt(const Picture& pic, const Curve& c, Annotations& a) {
    const bool circular = constructions::IsCircular(c);
    const double zero = circular ? 0.0 : c.Tilt;
    const double angle = std::fmod(pic.command.angle, 360.0);
    const Point centre{c.CenterX, c.CenterY};
    a.rays.push_back({centre, Along(centre, zero, c.Radius * kRayReach), 0});
    const Point onCircle = Along(centre, zero + angle, c.Radius);
    a.rays.push_back({centre, onCircle, 0});
    if (!circular) a.construction.push_back({onCircle, constructions::PointAtDeg(c, angle), 0});
    if (angle != 0.0)
        a.angles.push_back({centre, zero, angle, c.Radius * kAngleMarkRadius, DegreesText(angle)});
    a.reference = circular ? pic.text->angleFromAxis : pic.text->angleFromEllipseAxis;
}

// Mode 2: the tangents run in the direction of the angle plus the drawing's
// base angle, both counted from the x axis.
void AnnotateDirection(const Picture& pic, const Curve& c, Annotations& a) {
    // A base angle that was not read has no direction to show (the run answers hq).
    const double given = pic.selection.BaseAngle;
    const double base = std::isfinite(given) ? std::fmod(given, 360.0) : 0.0;
    const double angle = std::fmod(pic.command.angle, 360.0);
    const Point centre{c.CenterX, c.CenterY};
    const double reach = c.Radius * kRayReach;
    a.rays.push_back({centre, Along(centre, 0.0, reach), 0});
    if (base != 0.0) {
        a.rayLabels.push_back({a.rays.size(), pic.text->baseAngle + DegreesText(base)});
        a.rays.push_back({centre, Along(centre, base, reach), 0});
        a.angles.push_back({centre, 0.0, base, c.Radius * kBaseAngleMarkRadius, ""});
    }
    a.rays.push_back({centre, Along(centre, base + angle, reach), 0});
    if (angle != 0.0)
        a.angles.push_back({centre, base, angle, c.Radius * kAngleMarkRadius, DegreesText(angle)});
    a.reference = base != 0.0 ? pic.text->directionWithBase : pic.text->directionFromAxis;
}

// The marks of what the mode made of its input.
Annotations Annotate(const Picture& pic) {
    Annotations a;
    // Without a mode there is nothing it made of the input to show.
    if (!pic.command.mode) return a;
    const constructions::Mode& mode = *pic.command.mode;
    const auto curve = constructions::FirstCurve(pic.selection);
    // Only modes 1 and 2 count their angle from the curve or the x axis; any
    // other angle (mode 12's, from the first line) gets no marks: the line
    // itself is in the picture.
    if ((mode.Number == 1 || mode.Number == 2) && curve) {
        // A curve without a finite positive radius has no angle to show.
        if (!(curve->Radius > 0.0) || !std::isfinite(curve->Radius)) return a;
        if (mode.Number == 1)
            AnnotateAngleAt(pic, *curve, a);
        else
            AnnotateDirection(pic, *curve, a);
    }
    // Modes that measure picks measure them along the first line; without a
    // line there is nothing to measure along.
    if (mode.PicksMeasured.none() || pic.selection.Lines.Empty()) return a;
    const constructions::LineFrame line(pic.selection.Lines[0]);
    for (const auto& [n, p] : pic.picks)
        if (mode.PicksMeasured.test(static_cast<std::size_t>(n)))
            if (auto foot = Foot(line, p)) a.feet.push_back({p, *foot});
    return a;
}

// The framed area: the selection, the picks, the feet of the picks and the
// point that an ellipse's angle reaches on its circle, and the nearby result
// ends, with the margin, widened to the picture's proportions so that tangents
// run to its edges. Invalid when nothing finite is there to frame.
Box Frame(const Picture& pic, const Annotations& notes) {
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
    const double extra = ((b.y1 - b.y0) * (kPictureWidth / kMaxDrawingHeight) - (b.x1 - b.x0)) / 2;
    if (extra > 0) {
        b.x0 -= extra;
        b.x1 += extra;
    }
    return b;
}

// One entry of the legend: a sample mark and its text.
struct LegendItem {
    enum Kind { kSelection, kDeleted, kPick, kUnreadPick, kFoot, kReference, kNewLine, kNote } kind;
    std::string color;
    std::string text;
};

// What the legend names: only the marks that the picture shows.
std::vector<LegendItem> Legend(const Picture& pic, const Annotations& notes) {
    const Texts& text = *pic.text;
    std::vector<LegendItem> items;
    if (pic.deleted)
        items.push_back({LegendItem::kDeleted, "", text.deleted});
    else
        items.push_back({LegendItem::kSelection, "", text.selection});
    const auto read = [&](const auto& pick) { return ReadsPick(pic.command, pick.first); };
    if (std::any_of(pic.picks.begin(), pic.picks.end(), read))
        items.push_back({LegendItem::kPick, "", text.pick});
    if (!std::all_of(pic.picks.begin(), pic.picks.end(), read))
        items.push_back({LegendItem::kUnreadPick, "",
                         text.unreadPickBefore + std::to_string(pic.command.mode->Number) +
                             text.unreadPickAfter});
    if (!notes.feet.empty()) items.push_back({LegendItem::kFoot, "", text.foot});
    if (!notes.reference.empty()) items.push_back({LegendItem::kReference, "", notes.reference});
    std::vector<int> colors;
    for (const auto& s : pic.results)
        if (std::find(colors.begin(), colors.end(), s.color) == colors.end())
            colors.push_back(s.color);
    for (int c : colors)
        items.push_back({LegendItem::kNewLine, PenColor(c),
                         text.newLineBefore + std::to_string(c) + text.newLineAfter});
    if (pic.hasResult && pic.results.empty() && !pic.deleted)
        items.push_back({LegendItem::kNote, "", text.noNewLine});
    return items;
}

class SvgWriter {
  public:
    // The box has the picture's proportions or is wider: its width fills the picture.
    SvgWriter(Box box, const std::string& title, std::vector<LegendItem> legend,
              const std::string& language)
        : box_(box), title_(title), legend_(std::move(legend)), language_(language) {
        scale_ = kPictureWidth / (box.x1 - box.x0);
        top_ = title.empty() ? 0.0 : kTitleBand;
        drawingHeight_ = (box.y1 - box.y0) * scale_;
        LayOutLegend();
    }

    std::string Render(const Picture& pic, const Annotations& notes) {
        Header();
        // A deleted selection goes under the new lines: where a line was
        // redrawn, the redrawn part shows whole and the rest dashed.
        Selection(pic);
        Results(pic);
        Reference(notes);
        Feet(notes);
        Picks(pic);
        LegendRows();
        out_ << "</svg>\n";
        return out_.str();
    }

  private:
    // Picture coordinates of drawing units.
    double X(double x) const { return (x - box_.x0) * scale_; }
    double Y(double y) const { return top_ + (box_.y1 - y) * scale_; }

    // Places each legend entry, wrapping onto a new row when the row is full.
    void LayOutLegend() {
        double x = 8;
        int row = 0;
        for (const auto& item : legend_) {
            const double w = 34 + TextWidth(item.text) + 18;
            if (x > 8 && x + w > kPictureWidth) {
                x = 8;
                ++row;
            }
            legendPlaces_.push_back({x, row});
            x += w;
        }
        legendRows_ = legend_.empty() ? 0 : row + 1;
    }

    // The rough width of a legend text: an ASCII character is a narrow one,
    // any other character (a UTF-8 lead byte and its continuation bytes) a
    // wide one.
    static double TextWidth(const std::string& text) {
        int narrow = 0, wide = 0;
        for (const char ch : text) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte < 0x80)
                ++narrow;
            else if ((byte & 0xC0) != 0x80)
                ++wide;
        }
        return kCharWidth * narrow + kWideCharWidth * wide;
    }

    // The picture's frame, its title and the border of the drawing area.
    void Header() {
        const double height = top_ + drawingHeight_ + legendRows_ * kLegendRow + 6;
        Printf(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
            "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\"",
            kPictureWidth, std::ceil(height), kPictureWidth, std::ceil(height));
        if (!language_.empty()) out_ << " xml:lang=\"" << XmlText(language_) << "\"";
        out_ << ">\n";
        out_ << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        if (!title_.empty())
            out_ << "<text x=\"8\" y=\"19\" font-size=\"15\" font-weight=\"bold\">"
                 << XmlText(title_) << "</text>\n";
        Printf(
            "<rect x=\"0.5\" y=\"%.2f\" width=\"%.0f\" height=\"%.2f\" fill=\"none\" "
            "stroke=\"#d8d8d8\"/>\n",
            top_ + 0.5, kPictureWidth - 1, drawingHeight_ - 1);
    }

    // The host's selection: lines, curves and points.
    void Selection(const Picture& pic) {
        out_ << "<g stroke-width=\"1.5\" fill=\"none\" " << SelectionStyle(pic.deleted) << ">\n";
        for (const auto& l : pic.lines)
            if (auto c = Clip(l, box_)) Line(*c);
        for (const auto& c : pic.curves) CurveShape(c);
        out_ << "</g>\n<g fill=\"" << (pic.deleted ? "#a0a0a0" : "#404040") << "\">\n";
        for (const auto& p : pic.points)
            if (box_.Near(p, 0))
                Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.5\"/>\n", X(p.X), Y(p.Y));
        out_ << "</g>\n";
    }

    // Stroke of the selection: plain, or faded and dashed once deleted.
    static const char* SelectionStyle(bool deleted) {
        return deleted ? "stroke=\"#a0a0a0\" stroke-dasharray=\"6 4\"" : "stroke=\"#404040\"";
    }

    // The new segments, each in its pen's colour.
    void Results(const Picture& pic) {
        for (const auto& s : pic.results) {
            if (auto c = Clip(s, box_)) {
                out_ << "<g stroke=\"" << PenColor(s.color) << "\" stroke-width=\"2.5\">";
                Line(*c);
                out_ << "</g>\n";
            }
        }
    }

    // The rays and angles of modes 1 and 2, thin, in a colour of their own.
    void Reference(const Annotations& notes) {
        if (notes.rays.empty()) return;
        out_ << "<g class=\"reference\" stroke=\"" << kReferenceColor
             << "\" stroke-width=\"1\" fill=\"none\">\n";
        for (const auto& r : notes.rays)
            if (auto c = Clip(r, box_)) Line(*c);
        for (const auto& r : notes.construction) {
            if (auto c = Clip(r, box_)) {
                out_ << "<g stroke-dasharray=\"2 3\">";
                Line(*c);
                out_ << "</g>\n";
            }
        }
        for (const auto& m : notes.angles) Angle(m);
        for (const auto& [ray, text] : notes.rayLabels)
            if (auto c = Clip(notes.rays[ray], box_)) RayLabel(*c, text);
        out_ << "</g>\n";
    }

    // One angle: its arc about the centre, and its label beyond the arc's middle.
    void Angle(const AngleMark& m) {
        const double radius = m.radius * scale_;
        const double cx = X(m.centre.X), cy = Y(m.centre.Y);
        // The label and the arc need finite picture coordinates.
        if (!std::isfinite(radius) || !std::isfinite(cx) || !std::isfinite(cy)) return;
        const auto at = [&](double deg, double r) {
            const double rad = deg * std::numbers::pi / 180.0;
            return Point{cx + r * std::cos(rad), cy - r * std::sin(rad)};
        };
        const Point a = at(m.from, radius), b = at(m.from + m.sweep, radius);
        Printf("<path d=\"M%.2f %.2f A%.2f %.2f 0 %d %d %.2f %.2f\"/>\n", a.X, a.Y, radius, radius,
               std::fabs(m.sweep) > 180.0 ? 1 : 0, m.sweep > 0.0 ? 0 : 1, b.X, b.Y);
        if (m.label.empty()) return;
        const Point label = at(m.from + m.sweep / 2, radius + kAngleLabelGap);
        ReferenceText(label, "middle", m.label);
    }

    // A label just past the far end of a ray, on the side the ray points to.
    void RayLabel(const Segment& ray, const std::string& text) {
        const double dx = X(ray.b.X) - X(ray.a.X), dy = Y(ray.b.Y) - Y(ray.a.Y);
        const double length = std::hypot(dx, dy);
        // A ray clipped to nothing has no end to label.
        if (!(length > 0.0)) return;
        const double ux = dx / length, uy = dy / length;
        const char* anchor = ux > kLabelSideShare    ? "start"
                             : ux < -kLabelSideShare ? "end"
                                                     : "middle";
        ReferenceText({X(ray.b.X) + kRayLabelGap * ux, Y(ray.b.Y) + kRayLabelGap * uy}, anchor,
                      text);
    }

    // A text in the reference colour, centred on its point in height.
    void ReferenceText(Point at, const char* anchor, const std::string& text) {
        Printf(
            "<text x=\"%.2f\" y=\"%.2f\" fill=\"%s\" stroke=\"none\" font-size=\"12\" "
            "text-anchor=\"%s\" dominant-baseline=\"middle\">",
            at.X, at.Y, kReferenceColor, anchor);
        out_ << XmlText(text) << "</text>\n";
    }

    // Each measured pick joined to its foot on the line, the foot a small ring.
    void Feet(const Annotations& notes) {
        if (notes.feet.empty()) return;
        out_ << "<g class=\"feet\" stroke=\"" << kPickColor
             << "\" stroke-width=\"1\" fill=\"white\">\n";
        for (const auto& [pick, foot] : notes.feet) {
            if (auto c = Clip({pick, foot, 0}, box_)) {
                out_ << "<g stroke-dasharray=\"2 2\">";
                Line(*c);
                out_ << "</g>\n";
            }
            if (box_.Near(foot, 0)) Ring(X(foot.X), Y(foot.Y));
        }
        out_ << "</g>\n";
    }

    // The pick points, on top of everything, with their numbers; those that the
    // mode does not read faded.
    void Picks(const Picture& pic) {
        for (const bool read : {true, false}) {
            std::string marks;
            for (const auto& [n, p] : pic.picks) {
                if (ReadsPick(pic.command, n) != read || !box_.Near(p, 0)) continue;
                char buf[256];
                std::snprintf(buf, sizeof buf,
                              "%s<text x=\"%.2f\" y=\"%.2f\" stroke=\"none\">%d</text>\n",
                              CrossPath(X(p.X), Y(p.Y)).c_str(), X(p.X) + 7, Y(p.Y) - 7, n);
                marks += buf;
            }
            if (marks.empty()) continue;
            out_ << "<g class=\"" << (read ? "picks" : "unread-picks") << "\" stroke=\""
                 << kPickColor << "\" stroke-width=\"1.5\" fill=\"" << kPickColor
                 << "\" font-size=\"13\"" << (read ? "" : " opacity=\"0.35\"") << ">\n"
                 << marks << "</g>\n";
        }
    }

    // The legend under the drawing, each entry with its sample mark.
    void LegendRows() {
        const double base = top_ + drawingHeight_;
        out_ << "<g font-size=\"12\" fill=\"#202020\">\n";
        for (std::size_t i = 0; i < legend_.size(); ++i) {
            const auto& item = legend_[i];
            const double x = legendPlaces_[i].first;
            const double y = base + kLegendRow * (legendPlaces_[i].second + 0.5) + 3;
            LegendMark(item, x, y);
            Printf("<text x=\"%.2f\" y=\"%.2f\" dominant-baseline=\"middle\">", x + 34, y);
            out_ << XmlText(item.text) << "</text>\n";
        }
        out_ << "</g>\n";
    }

    // The sample mark of one legend entry, left of its text.
    void LegendMark(const LegendItem& item, double x, double y) {
        switch (item.kind) {
            case LegendItem::kSelection:
            case LegendItem::kDeleted:
                Printf("<path d=\"M%.2f %.2f H%.2f\" stroke-width=\"1.5\" %s/>\n", x, y, x + 28,
                       SelectionStyle(item.kind == LegendItem::kDeleted));
                break;
            case LegendItem::kPick:
            case LegendItem::kUnreadPick:
                out_ << "<g stroke=\"" << kPickColor << "\" stroke-width=\"1.5\""
                     << (item.kind == LegendItem::kUnreadPick ? " opacity=\"0.35\"" : "") << ">"
                     << CrossPath(x + 14, y) << "</g>\n";
                break;
            case LegendItem::kFoot:
                Printf(
                    "<g stroke=\"%s\" stroke-width=\"1\" fill=\"white\"><path d=\"M%.2f %.2f "
                    "V%.2f\" stroke-dasharray=\"2 2\"/>",
                    kPickColor, x + 14, y - 9, y);
                Ring(x + 14, y);
                out_ << "</g>\n";
                break;
            case LegendItem::kReference:
                Printf("<path d=\"M%.2f %.2f H%.2f\" stroke-width=\"1\" stroke=\"%s\"/>\n", x, y,
                       x + 28, kReferenceColor);
                break;
            case LegendItem::kNewLine:
                Printf("<path d=\"M%.2f %.2f H%.2f\" stroke-width=\"2.5\" stroke=\"%s\"/>\n", x, y,
                       x + 28, item.color.c_str());
                break;
            case LegendItem::kNote:
                break;
        }
    }

    // One straight segment, in the style of the group around it.
    void Line(const Segment& s) {
        Printf("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", X(s.a.X), Y(s.a.Y),
               X(s.b.X), Y(s.b.Y));
    }

    // A curve with a true outline: SVG's own circle, ellipse and elliptical arc,
    // or a chain of chords where the curve is degenerate.
    void CurveShape(const Outline& outline) {
        const Curve& c = outline.Shape;
        if (!(c.Radius > 0.0) || !(c.Flatness > 0.0)) return Chords(outline);
        const double rx = c.Radius * scale_, ry = c.Radius * c.Flatness * scale_;
        // An outline beyond the range of reals has no place in the picture.
        if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(X(c.CenterX)) ||
            !std::isfinite(Y(c.CenterY)))
            return;
        // The drawing's y runs up and SVG's down: counter-clockwise turns become
        // negative rotations (+ 0.0 keeps "-0" out of the text) and a
        // counter-clockwise sweep SVG's sweep flag 0.
        const double rotation = -c.Tilt + 0.0;
        if (outline.Part.Whole && c.Flatness == 1.0)
            return Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"/>\n", X(c.CenterX),
                          Y(c.CenterY), rx);
        if (outline.Part.Whole)
            return Printf(
                "<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" "
                "transform=\"rotate(%.4f %.2f %.2f)\"/>\n",
                X(c.CenterX), Y(c.CenterY), rx, ry, rotation, X(c.CenterX), Y(c.CenterY));
        // An SVG arc is fixed by its two ends, and ends that coincide draw
        // nothing: a part of more than a half turn, up to all but a hair of a
        // whole one, goes as two halves, each of which SVG draws the short way.
        const Stretch s = StretchOf(outline);
        const int pieces = std::fabs(s.sweep) > 180.0 ? 2 : 1;
        const Point a = constructions::PointAtDeg(c, s.start);
        std::string d;
        char buf[160];
        std::snprintf(buf, sizeof buf, "M%.2f %.2f", X(a.X), Y(a.Y));
        d += buf;
        for (int i = 1; i <= pieces; ++i) {
            const Point b = constructions::PointAtDeg(c, s.start + s.sweep * i / pieces);
            std::snprintf(buf, sizeof buf, " A%.2f %.2f %.4f 0 %d %.2f %.2f", rx, ry, rotation,
                          s.sweep > 0.0 ? 0 : 1, X(b.X), Y(b.Y));
            d += buf;
        }
        out_ << "<path d=\"" << d << "\"/>\n";
    }

    // A chain of chords along the curve; points beyond the range of reals break it.
    void Chords(const Outline& outline) {
        std::string d;
        char moveOrLine = 'M';
        for (int i = 0; i <= kFrameSamples; ++i) {
            const Point p = Sample(outline, i);
            const double x = X(p.X), y = Y(p.Y);
            if (!std::isfinite(x) || !std::isfinite(y)) {
                moveOrLine = 'M';
                continue;
            }
            char buf[64];
            std::snprintf(buf, sizeof buf, "%c%.2f %.2f ", moveOrLine, x, y);
            d += buf;
            moveOrLine = 'L';
        }
        if (!d.empty()) out_ << "<path d=\"" << d << "\"/>\n";
    }

    // The mark of a pick point: a diagonal cross centred on it.
    static std::string CrossPath(double x, double y) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "<path d=\"M%.2f %.2f L%.2f %.2f M%.2f %.2f L%.2f %.2f\"/>",
                      x - 5, y - 5, x + 5, y + 5, x - 5, y + 5, x + 5, y - 5);
        return buf;
    }

    // The mark of a foot: a small ring.
    void Ring(double x, double y) { Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3.5\"/>\n", x, y); }

    // Appends formatted text to the picture.
    template <typename... Args>
    void Printf(const char* format, Args... args) {
        char buf[512];
        std::snprintf(buf, sizeof buf, format, args...);
        out_ << buf;
    }

    Box box_;
    std::string title_;
    std::vector<LegendItem> legend_;
    std::string language_;
    std::vector<std::pair<double, int>> legendPlaces_;
    int legendRows_ = 0;
    double scale_ = 1.0;
    double top_ = 0.0;
    double drawingHeight_ = 0.0;
    std::ostringstream out_;
};

constexpr const char* kUsage =
    "usage: kesto-view INPUT [RESULT] [-m MODE [-a ANGLE]] [-o OUT.svg] [-t TITLE] [-l en|ja]";

int Fail(const std::string& message) {
    std::fprintf(stderr, "kesto-view: %s\n", message.c_str());
    return 1;
}

// The whole text as a number of type T, or nothing.
template <typename T>
std::optional<T> Number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::optional<std::string> outPath, title, modeText, angleText, languageText;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::optional<std::string>* value = a == "-o"   ? &outPath
                                            : a == "-t" ? &title
                                            : a == "-m" ? &modeText
                                            : a == "-a" ? &angleText
                                            : a == "-l" ? &languageText
                                                        : nullptr;
        if (value && i + 1 < argc) {
            *value = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Fail("unknown option " + a + "\n" + kUsage);
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || files.size() > 2) return Fail(kUsage);

    Command command;
    if (modeText) {
        const auto number = Number<int>(*modeText);
        // Only the modes that construct something have anything to show.
        if (number) command.mode = constructions::FindMode(*number);
        if (!command.mode) return Fail("-m takes the number of a mode that works on the drawing");
    }
    if (angleText) {
        const auto angle = Number<double>(*angleText);
        if (!command.mode || command.mode->DrawsAt == constructions::Angle::None)
            return Fail("-a goes with -m and a mode that takes an angle");
        if (!angle || !std::isfinite(*angle)) return Fail("-a takes a finite number of degrees");
        command.angle = *angle;
    }

    const Texts* text = &kEnglish;
    if (languageText) {
        if (*languageText == "ja")
            text = &kJapanese;
        else if (*languageText != "en")
            return Fail("-l takes en or ja");
    }

    auto pic = ReadSelection(files[0]);
    if (!pic) return Fail("cannot read " + files[0]);
    pic->command = command;
    pic->text = text;
    if (files.size() == 2 && !ReadResult(files[1], *pic)) return Fail("cannot read " + files[1]);
    const Annotations notes = Annotate(*pic);
    const Box box = Frame(*pic, notes);
    if (!box.Valid()) return Fail(files[0] + " holds nothing that can be drawn");
    if (!box.Finite()) return Fail(files[0] + " spans more than a picture can hold");

    const std::string svg =
        SvgWriter(box, title.value_or(""), Legend(*pic, notes), text->language).Render(*pic, notes);
    if (!outPath) {
        std::fwrite(svg.data(), 1, svg.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the picture");
    }
    if (!files::ReplaceFile(*outPath, svg)) return Fail("cannot write " + *outPath);
    return 0;
}
