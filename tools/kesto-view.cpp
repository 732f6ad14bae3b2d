// kesto-view: renders an interchange file as the host wrote it, and optionally
// the file that Kesto wrote back, as one SVG picture.
//
//   kesto-view INPUT [RESULT] [-o OUT.svg] [-t TITLE]
//
// The selection (lines, circles, arcs, ellipses, elliptical arcs, points) is
// drawn in dark grey, the pick points as numbered crosses, the result's new
// segments in the colour of their pen; when the result asks the host to delete
// the selection ("hd"), the selection is drawn faded and dashed. An arc's two
// arc numbers are its start angle and its sweep, in degrees of the ellipse's
// own parameter (counter-clockwise for a positive sweep). The view frames the
// selection and the pick points with a margin and clips the long tangent
// segments to it; a legend under the drawing names what each mark stands for.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "files/LineReader.h"
#include "interchange/Reader.h"
#include "primitives/Geometry.h"

namespace {

using namespace interchange;

struct Pt {
    double x, y;
};

struct Curve {
    double cx, cy, r, flatness, tilt, start, sweep;
    bool closed;
};

struct Segment {
    Pt a, b;
    int color;
};

struct Picture {
    std::vector<Segment> lines;
    std::vector<Curve> curves;
    std::vector<Pt> points;
    std::vector<std::pair<int, Pt>> picks;
    std::vector<Segment> results;
    bool hasResult = false;  // a RESULT file was given
    bool deleted = false;    // the result holds "hd"
};

// Area of the drawing, in drawing units.
struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(Pt p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool Valid() const { return x0 <= x1 && y0 <= y1; }
    bool Finite() const { return std::isfinite(x1 - x0) && std::isfinite(y1 - y0); }
    double Size() const { return std::max(x1 - x0, y1 - y0); }
    bool Near(Pt p, double reach) const {
        return p.x >= x0 - reach && p.x <= x1 + reach && p.y >= y0 - reach && p.y <= y1 + reach;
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
// Sweeps this close to a full turn are drawn closed: an SVG arc whose two ends
// coincide would draw nothing.
constexpr double kFullTurnDeg = 360.0 - 1e-9;
// Picture size in pixels: the width is fixed, the drawing is no taller than this.
constexpr double kPictureWidth = 640.0;
constexpr double kMaxDrawingHeight = 480.0;
// Bands above and below the drawing for the title and the legend rows.
constexpr double kTitleBand = 28.0;
constexpr double kLegendRow = 22.0;
// Rough width of one legend character at its font size, to lay out the row.
constexpr double kCharWidth = 6.8;

// Point of an ellipse at parameter t (degrees).
Pt CurvePoint(const Curve& c, double tDeg) {
    const geometry::Point p =
        geometry::EllipsePointDeg({c.cx, c.cy}, c.r, c.flatness, c.tilt, tDeg);
    return {p.X, p.Y};
}

// An arc's extent: a sweep of zero, of a full turn or more, or no number at all
// leaves the whole curve.
Curve ArcCurve(const Arc& a) {
    const double sweep = a.ArcSweep;
    const bool closed = !std::isfinite(sweep) || !std::isfinite(a.ArcStart) || sweep == 0.0 ||
                        std::fabs(sweep) >= kFullTurnDeg;
    return {a.CenterX,
            a.CenterY,
            a.Radius,
            a.Flatness,
            a.Tilt,
            closed ? 0.0 : a.ArcStart,
            closed ? 360.0 : sweep,
            closed};
}

// Reads the selection and the pick points of the host's file.
std::optional<Picture> ReadSelection(const std::string& path) {
    Reader reader;
    if (!reader.ReadFile(path)) return std::nullopt;
    const Document& doc = reader.Doc();
    Picture pic;
    doc.Lines.ForEach([&](const Line& l) {
        pic.lines.push_back({{l.X1, l.Y1}, {l.X2, l.Y2}, doc.AttributesOf(l).Color});
    });
    doc.Circles.ForEach([&](const Circle& c) {
        pic.curves.push_back({c.CenterX, c.CenterY, c.Radius, 1.0, 0.0, 0.0, 360.0, true});
    });
    doc.Arcs.ForEach([&](const Arc& a) { pic.curves.push_back(ArcCurve(a)); });
    doc.Points.ForEach([&](const Point& p) { pic.points.push_back({p.X, p.Y}); });
    doc.ExtendedPoints.ForEach([&](const ExtendedPoint& p) { pic.points.push_back({p.X, p.Y}); });
    for (int n = 1; n < kPickPointSlots; ++n) {
        const auto& p = doc.PickPoints[static_cast<std::size_t>(n)];
        if (p.Used) pic.picks.push_back({n, {p.X, p.Y}});
    }
    return pic;
}

// Reads the commands that Kesto wrote back: the new segments with their pen
// colour, and whether the selection is to be deleted.
bool ReadResult(const std::string& path, Picture& pic) {
    files::InputFile file;
    if (!file.Open(path)) return false;
    files::LineReader lines(file);
    Reader reader;
    for (std::string_view line; lines.Next(line);) {
        if (line == "hd") pic.deleted = true;
        reader.ParseLine(line);
    }
    const Document& doc = reader.Doc();
    doc.Lines.ForEach([&](const Line& l) {
        pic.results.push_back({{l.X1, l.Y1}, {l.X2, l.Y2}, doc.AttributesOf(l).Color});
    });
    pic.hasResult = true;
    return !lines.Failed();
}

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
    if (!std::isfinite(s.a.x) || !std::isfinite(s.a.y) || !std::isfinite(s.b.x) ||
        !std::isfinite(s.b.y))
        return std::nullopt;
    double t0 = 0.0, t1 = 1.0;
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.a.x - b.x0, b.x1 - s.a.x, s.a.y - b.y0, b.y1 - s.a.y};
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
    c.a = {s.a.x + t0 * dx, s.a.y + t0 * dy};
    c.b = {s.a.x + t1 * dx, s.a.y + t1 * dy};
    return c;
}

// The framed area: the selection, the picks and the nearby result ends, with
// the margin, widened to the picture's proportions so that tangents run to its
// edges. Invalid when nothing finite is there to frame.
Box Frame(const Picture& pic) {
    Box b;
    for (const auto& l : pic.lines) {
        b.Add(l.a);
        b.Add(l.b);
    }
    for (const auto& c : pic.curves)
        for (int i = 0; i <= kFrameSamples; ++i)
            b.Add(CurvePoint(c, c.start + c.sweep * i / kFrameSamples));
    for (const auto& p : pic.points) b.Add(p);
    for (const auto& [n, p] : pic.picks) b.Add(p);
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
    enum Kind { kSelection, kDeleted, kPick, kNewLine, kNote } kind;
    std::string color;
    std::string text;
};

// What the legend names: only the marks that the picture shows.
std::vector<LegendItem> Legend(const Picture& pic) {
    std::vector<LegendItem> items;
    if (pic.deleted)
        items.push_back({LegendItem::kDeleted, "", "selection, deleted (hd)"});
    else
        items.push_back({LegendItem::kSelection, "", "selection"});
    if (!pic.picks.empty()) items.push_back({LegendItem::kPick, "", "pick point"});
    std::vector<int> colors;
    for (const auto& s : pic.results)
        if (std::find(colors.begin(), colors.end(), s.color) == colors.end())
            colors.push_back(s.color);
    for (int c : colors)
        items.push_back(
            {LegendItem::kNewLine, PenColor(c), "new line, colour " + std::to_string(c)});
    if (pic.hasResult && pic.results.empty() && !pic.deleted)
        items.push_back({LegendItem::kNote, "", "no new line: the drawing stays as it was"});
    return items;
}

class SvgWriter {
  public:
    // The box has the picture's proportions or is wider: its width fills the picture.
    SvgWriter(Box box, const std::string& title, std::vector<LegendItem> legend)
        : box_(box), title_(title), legend_(std::move(legend)) {
        scale_ = kPictureWidth / (box.x1 - box.x0);
        top_ = title.empty() ? 0.0 : kTitleBand;
        drawingHeight_ = (box.y1 - box.y0) * scale_;
        LayOutLegend();
    }

    std::string Render(const Picture& pic) {
        Header();
        // A deleted selection goes over the new lines, so that where a line was
        // redrawn its old extent still shows; otherwise the new lines go on top.
        if (pic.deleted) Results(pic);
        Selection(pic);
        if (!pic.deleted) Results(pic);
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
            const double w = 34 + kCharWidth * static_cast<double>(item.text.size()) + 18;
            if (x > 8 && x + w > kPictureWidth) {
                x = 8;
                ++row;
            }
            legendPlaces_.push_back({x, row});
            x += w;
        }
        legendRows_ = legend_.empty() ? 0 : row + 1;
    }

    // The picture's frame, its title and the border of the drawing area.
    void Header() {
        const double height = top_ + drawingHeight_ + legendRows_ * kLegendRow + 6;
        Printf(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
            "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\">\n",
            kPictureWidth, std::ceil(height), kPictureWidth, std::ceil(height));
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
                Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.5\"/>\n", X(p.x), Y(p.y));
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

    // The pick points, on top of everything, with their numbers.
    void Picks(const Picture& pic) {
        out_ << "<g stroke=\"#e05000\" stroke-width=\"1.5\" fill=\"#e05000\" font-size=\"13\">\n";
        for (const auto& [n, p] : pic.picks) {
            if (!box_.Near(p, 0)) continue;
            Cross(X(p.x), Y(p.y));
            Printf("<text x=\"%.2f\" y=\"%.2f\" stroke=\"none\">%d</text>\n", X(p.x) + 7,
                   Y(p.y) - 7, n);
        }
        out_ << "</g>\n";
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
                out_ << "<g stroke=\"#e05000\" stroke-width=\"1.5\">";
                Cross(x + 14, y);
                out_ << "</g>\n";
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
        Printf("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", X(s.a.x), Y(s.a.y),
               X(s.b.x), Y(s.b.y));
    }

    // A curve with a true outline: SVG's own circle, ellipse and elliptical arc,
    // or a chain of chords where the curve is degenerate.
    void CurveShape(const Curve& c) {
        if (!(c.r > 0.0) || !(c.flatness > 0.0)) return Chords(c);
        const double rx = c.r * scale_, ry = c.r * c.flatness * scale_;
        // An outline beyond the range of reals has no place in the picture.
        if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(X(c.cx)) ||
            !std::isfinite(Y(c.cy)))
            return;
        // The drawing's y runs up and SVG's down: counter-clockwise turns become
        // negative rotations (+ 0.0 keeps "-0" out of the text) and a
        // counter-clockwise sweep SVG's sweep flag 0.
        const double rotation = -c.tilt + 0.0;
        if (c.closed && c.flatness == 1.0)
            return Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"/>\n", X(c.cx), Y(c.cy), rx);
        if (c.closed)
            return Printf(
                "<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" "
                "transform=\"rotate(%.4f %.2f %.2f)\"/>\n",
                X(c.cx), Y(c.cy), rx, ry, rotation, X(c.cx), Y(c.cy));
        const Pt a = CurvePoint(c, c.start), b = CurvePoint(c, c.start + c.sweep);
        Printf("<path d=\"M%.2f %.2f A%.2f %.2f %.4f %d %d %.2f %.2f\"/>\n", X(a.x), Y(a.y), rx, ry,
               rotation, std::fabs(c.sweep) > 180.0 ? 1 : 0, c.sweep > 0.0 ? 0 : 1, X(b.x), Y(b.y));
    }

    // A chain of chords along the curve; points beyond the range of reals break it.
    void Chords(const Curve& c) {
        std::string d;
        char moveOrLine = 'M';
        for (int i = 0; i <= kFrameSamples; ++i) {
            const Pt p = CurvePoint(c, c.start + c.sweep * i / kFrameSamples);
            const double x = X(p.x), y = Y(p.y);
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
    void Cross(double x, double y) {
        Printf("<path d=\"M%.2f %.2f L%.2f %.2f M%.2f %.2f L%.2f %.2f\"/>", x - 5, y - 5, x + 5,
               y + 5, x - 5, y + 5, x + 5, y - 5);
    }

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
    std::vector<std::pair<double, int>> legendPlaces_;
    int legendRows_ = 0;
    double scale_ = 1.0;
    double top_ = 0.0;
    double drawingHeight_ = 0.0;
    std::ostringstream out_;
};

constexpr const char* kUsage = "usage: kesto-view INPUT [RESULT] [-o OUT.svg] [-t TITLE]";

int Fail(const std::string& message) {
    std::fprintf(stderr, "kesto-view: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string outPath, title;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "-o" || a == "-t") && i + 1 < argc) {
            (a == "-o" ? outPath : title) = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Fail("unknown option " + a + "\n" + kUsage);
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || files.size() > 2) return Fail(kUsage);

    auto pic = ReadSelection(files[0]);
    if (!pic) return Fail("cannot read " + files[0]);
    if (files.size() == 2 && !ReadResult(files[1], *pic)) return Fail("cannot read " + files[1]);
    const Box box = Frame(*pic);
    if (!box.Valid()) return Fail(files[0] + " holds nothing that can be drawn");
    if (!box.Finite()) return Fail(files[0] + " spans more than a picture can hold");

    const std::string svg = SvgWriter(box, title, Legend(*pic)).Render(*pic);
    if (outPath.empty()) {
        std::fwrite(svg.data(), 1, svg.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the picture");
    }
    if (!files::ReplaceFile(outPath, svg)) return Fail("cannot write " + outPath);
    return 0;
}
