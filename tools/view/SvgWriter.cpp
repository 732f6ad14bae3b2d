#include "SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "primitives/Geometry.h"

namespace view {

namespace {

// Gaps in pixels between an angle mark and its label, and between the end of
// a ray and its label.
constexpr double kAngleLabelGap = 14.0;
constexpr double kRayLabelGap = 6.0;
// Side in pixels of the square that marks a right angle, and the gap between
// a segment and the label of its length.
constexpr double kRightAngleSide = 8.0;
constexpr double kLengthLabelGap = 4.0;
// A text of the picture turned past this many degrees from the horizontal
// would read upside down: it turns the other way round instead.
constexpr double kUprightLimit = 90.0;
// A ray whose direction leans this far to the right (as the cosine of its
// angle) takes its label on the right, as far to the left on the left, and in
// between a label centred on its end.
constexpr double kLabelSideShare = 0.3;
// Bands above and below the drawing for the title and the legend rows.
constexpr double kTitleBand = 28.0;
constexpr double kLegendRow = 22.0;
// Rough width of one legend character at its font size, to lay out the row:
// a Latin one, and one of the wide (Japanese) characters, which fill a square.
constexpr double kCharWidth = 6.8;
constexpr double kWideCharWidth = 12.0;

// The faces of every text: Latin ones first, so that digits and signs keep
// their narrow Latin forms among Japanese words (a Japanese face sets the
// degree sign a full square wide, which leaves a gap after "30°"), then the
// generic face, which the picture's language steers to Japanese glyphs.
constexpr const char* kFontFamily = "Arial, Helvetica, 'DejaVu Sans', sans-serif";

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
    // The segment enters the box only after it has left it: it misses.
    if (t0 > t1) return std::nullopt;
    Segment c = s;
    c.a = {s.a.X + t0 * dx, s.a.Y + t0 * dy};
    c.b = {s.a.X + t1 * dx, s.a.Y + t1 * dy};
    return c;
}

// Lays the picture out as SVG, in pixels.
class SvgWriter {
  public:
    // The box has the picture's proportions or is wider: its width fills the picture.
    SvgWriter(const Box& box, const std::string& title, std::vector<LegendItem> legend,
              const std::string& language)
        : box_(box), title_(title), legend_(std::move(legend)), language_(language) {
        scale_ = kPictureWidth / (box.x1 - box.x0);
        top_ = title.empty() ? 0.0 : kTitleBand;
        drawingHeight_ = (box.y1 - box.y0) * scale_;
        LayOutLegend();
    }

    // The whole picture, from its frame and title through the legend.
    std::string Render(const Picture& pic, const Annotations& notes) {
        Header();
        // A deleted selection goes under the new lines: where a line was
        // redrawn, the redrawn part shows whole and the rest dashed.
        Selection(pic);
        Results(pic);
        Reference(notes);
        Normals(notes);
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
            "viewBox=\"0 0 %.0f %.0f\" font-family=\"%s\"",
            kPictureWidth, std::ceil(height), kPictureWidth, std::ceil(height), kFontFamily);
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

    // The rays and angles of the angle the mode draws at, thin, in a colour of
    // their own.
    void Reference(const Annotations& notes) {
        // A mode without an angle to show leaves out the whole group.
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
            const double rad = geometry::DegToRad(deg);
            return Point{cx + r * geometry::Cos(rad), cy - r * geometry::Sin(rad)};
        };
        const Point a = at(m.from, radius), b = at(m.from + m.sweep, radius);
        Printf("<path d=\"M%.2f %.2f A%.2f %.2f 0 %d %d %.2f %.2f\"/>\n", a.X, a.Y, radius, radius,
               std::fabs(m.sweep) > 180.0 ? 1 : 0, m.sweep > 0.0 ? 0 : 1, b.X, b.Y);
        // The base angle's arc goes unlabelled: its ray carries the label.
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

    // The right angles at which new lines meet their curves, each a small
    // square in the corner, and the lengths of the clearances, in the
    // reference colour.
    void Normals(const Annotations& notes) {
        // A mode that draws no normals leaves out the whole group.
        if (notes.rightAngles.empty() && notes.lengths.empty()) return;
        out_ << "<g class=\"normals\" stroke=\"" << kReferenceColor
             << "\" stroke-width=\"1\" fill=\"none\">\n";
        for (const auto& r : notes.rightAngles)
            if (box_.Near(r.at, 0)) Square(X(r.at.X), Y(r.at.Y), r.lineDir, r.curveDir);
        for (const auto& m : notes.lengths) LengthLabel(m);
        out_ << "</g>\n";
    }

    // The corner of a right angle at picture point (x, y): a side along the
    // line, one along the curve, on the side to the left of the line.
    void Square(double x, double y, double lineDir, double curveDir) {
        const Point u{geometry::Cos(lineDir), -geometry::Sin(lineDir)};
        Point t{geometry::Cos(curveDir), -geometry::Sin(curveDir)};
        // The picture's y runs down: the left of u is where u x t is negative.
        if (u.X * t.Y - u.Y * t.X > 0) t = {-t.X, -t.Y};
        const double d = kRightAngleSide;
        Printf("<path d=\"M%.2f %.2f L%.2f %.2f L%.2f %.2f\"/>\n", x + d * u.X, y + d * u.Y,
               x + d * (u.X + t.X), y + d * (u.Y + t.Y), x + d * t.X, y + d * t.Y);
    }

    // A segment's length, as a dimension is written: along the segment, over
    // its middle, upright.
    void LengthLabel(const LengthMark& m) {
        const Segment& s = m.line;
        const double dx = X(s.b.X) - X(s.a.X), dy = Y(s.b.Y) - Y(s.a.Y);
        // A segment of no length in the picture has no direction to write along.
        if (!(std::hypot(dx, dy) > 0.0)) return;
        double turn = geometry::RadToDeg(std::atan2(dy, dx));
        if (turn > kUprightLimit) turn -= 180.0;
        if (turn <= -kUprightLimit) turn += 180.0;
        const double rad = geometry::DegToRad(turn);
        // Over the text is the way of -90 degrees from its baseline.
        const double x = (X(s.a.X) + X(s.b.X)) / 2 + kLengthLabelGap * geometry::Sin(rad);
        const double y = (Y(s.a.Y) + Y(s.b.Y)) / 2 - kLengthLabelGap * geometry::Cos(rad);
        Printf(
            "<text x=\"%.2f\" y=\"%.2f\" fill=\"%s\" stroke=\"none\" font-size=\"12\" "
            "text-anchor=\"middle\" transform=\"rotate(%.2f %.2f %.2f)\">",
            x, y, kReferenceColor, turn + 0.0, x, y);
        out_ << XmlText(m.label) << "</text>\n";
    }

    // Each measured pick joined to its foot on the line, the foot a small ring.
    void Feet(const Annotations& notes) {
        // No pick measured, no group.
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
            case LegendItem::kRightAngle:
                out_ << "<g stroke=\"" << kReferenceColor << "\" stroke-width=\"1\" fill=\"none\">";
                Printf("<path d=\"M%.2f %.2f H%.2f M%.2f %.2f V%.2f\"/>", x, y + 5, x + 28, x + 14,
                       y + 5, y - 9);
                Square(x + 14, y + 5, geometry::kPi / 2, 0.0);
                out_ << "</g>\n";
                break;
            case LegendItem::kLength:
                Printf(
                    "<text x=\"%.2f\" y=\"%.2f\" fill=\"%s\" font-size=\"10\" "
                    "text-anchor=\"middle\">12.3</text>\n",
                    x + 14, y + 3, kReferenceColor);
                break;
            case LegendItem::kNewLine:
                Printf("<path d=\"M%.2f %.2f H%.2f\" stroke-width=\"2.5\" stroke=\"%s\"/>\n", x, y,
                       x + 28, PenColor(item.pen).c_str());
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
        // SVG has no outline for a curve without extent: its points go as chords.
        if (!curves::HasExtent(c)) return Chords(outline);
        const double rx = c.Radius * scale_, ry = c.Radius * c.Flatness * scale_;
        // An outline beyond the range of reals has no place in the picture.
        if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(X(c.CenterX)) ||
            !std::isfinite(Y(c.CenterY)))
            return;
        // The drawing's y runs up and SVG's down: counter-clockwise turns become
        // negative rotations, written within (-180, 180] (+ 0.0 keeps "-0" out
        // of the text), and a counter-clockwise sweep SVG's sweep flag 0.
        const double turned = -c.Tilt + 0.0;
        const double rotation = turned <= -180 ? turned + 360 : turned;
        if (outline.Part.Whole && curves::IsCircular(c))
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
        const double sweep = outline.Part.SweepDeg;
        const int pieces = std::fabs(sweep) > 180.0 ? 2 : 1;
        const Point a = Along(outline, 0, pieces);
        std::string d;
        char buf[160];
        std::snprintf(buf, sizeof buf, "M%.2f %.2f", X(a.X), Y(a.Y));
        d += buf;
        for (int i = 1; i <= pieces; ++i) {
            const Point b = Along(outline, i, pieces);
            std::snprintf(buf, sizeof buf, " A%.2f %.2f %.4f 0 %d %.2f %.2f", rx, ry, rotation,
                          sweep > 0.0 ? 0 : 1, X(b.X), Y(b.Y));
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

}  // namespace

std::string WriteSvg(const Picture& pic, const Annotations& notes, const Box& frame,
                     const std::vector<LegendItem>& legend, const std::string& title) {
    return SvgWriter(frame, title, legend, pic.text->language).Render(pic, notes);
}

}  // namespace view
