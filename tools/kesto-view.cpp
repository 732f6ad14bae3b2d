// kesto-view: renders an interchange file as the host wrote it, and optionally
// the file that Kesto wrote back, as one SVG picture.
//
//   kesto-view INPUT [RESULT] [-o OUT.svg]
//
// The selection (lines, circles, arcs, ellipses, points) is drawn in grey, the
// pick points as numbered crosses, the result's new segments in the colour of
// their pen; when the result asks the host to delete the selection ("hd"), the
// selection is drawn faded and dashed. An arc's two arc numbers are read as
// its start angle and its sweep, in degrees of the ellipse's own parameter.
// The view frames the selection and the pick points with a margin and clips
// the long tangent segments to it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/FileIO.h"
#include "interchange/JwwGaibu.h"
#include "interchange/LineReader.h"
#include "primitives/MyFunc.h"

namespace {

using namespace JwwGaibu;

struct Pt {
    double x, y;
};

struct Curve {
    double cx, cy, r, flatness, tilt, start, sweep;  // sweep 360: closed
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
    bool deleted = false;
};

// Bounding box of what is framed.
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
};

// Share of the framed size added on every side, so that tangents show as lines
// that run on past the curves.
constexpr double kMargin = 0.15;
// Points along a curve: enough for a smooth outline at picture size.
constexpr int kCurveSteps = 180;
// Picture width in pixels; the height follows the framed aspect ratio.
constexpr double kPictureWidth = 640.0;

// Point of an ellipse at parameter t (degrees).
Pt CurvePoint(const Curve& c, double tDeg) {
    Pt p{};
    MyFunc::EllipsePointDeg(c.cx, c.cy, c.r, c.flatness, c.tilt, tDeg, p.x, p.y);
    return p;
}

// Reads the selection and the pick points of the host's file.
std::optional<Picture> ReadSelection(const std::string& path) {
    JwwInit();
    if (!ReadInput(path)) return std::nullopt;
    Picture pic;
    JwwDoc.Lines.ForEach([&](const TJwwLine& l) {
        pic.lines.push_back({{l.X1, l.Y1}, {l.X2, l.Y2}, l.Attr.Color});
    });
    JwwDoc.Circles.ForEach([&](const TJwwCircle& c) {
        pic.curves.push_back({c.CenterX, c.CenterY, c.Radius, 1.0, 0.0, 0.0, 360.0});
    });
    JwwDoc.Arcs.ForEach([&](const TJwwArc& a) {
        double sweep = a.ArcParam2;
        if (!(std::fabs(sweep) > 0.0) || std::fabs(sweep) >= 360.0) sweep = 360.0;
        pic.curves.push_back(
            {a.CenterX, a.CenterY, a.Radius, a.Flatness, a.Tilt, a.ArcParam1, sweep});
    });
    JwwDoc.Points.ForEach([&](const TJwwPoint& p) { pic.points.push_back({p.X, p.Y}); });
    for (int n = 1; n < kPickPointSlots; ++n) {
        const auto& p = JwwDoc.PickPoints[static_cast<std::size_t>(n)];
        if (p.Used) pic.picks.push_back({n, {p.X, p.Y}});
    }
    JwwFree();
    return pic;
}

// Reads the commands that Kesto wrote back: the new segments with their pen
// colour, and whether the selection is to be deleted.
bool ReadResult(const std::string& path, Picture& pic) {
    FileIO::InputFile file;
    if (!file.Open(path)) return false;
    LineReader reader(file);
    JwwInit();
    for (std::string_view line; reader.Next(line);) {
        if (line == "hd") pic.deleted = true;
        ParseLine(line);
    }
    JwwDoc.Lines.ForEach([&](const TJwwLine& l) {
        pic.results.push_back({{l.X1, l.Y1}, {l.X2, l.Y2}, l.Attr.Color});
    });
    JwwFree();
    return !reader.Failed();
}

// Colour of a host pen number: the nine standard pens, then a spread of hues.
std::string PenColor(int color) {
    static const char* const kPens[] = {"#0090d0", "#000000", "#00a000", "#d0a000", "#c000c0",
                                        "#0000d0", "#008080", "#e00000", "#808080"};
    if (color >= 1 && color <= 9) return kPens[color - 1];
    char buf[32];
    std::snprintf(buf, sizeof buf, "hsl(%d,70%%,40%%)", ((color * 47) % 360 + 360) % 360);
    return buf;
}

// Clips a segment to the box (Liang-Barsky); nothing when it misses.
std::optional<Segment> Clip(Segment s, const Box& b) {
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

// The framed area: the selection and the picks, with the margin.
std::optional<Box> Frame(const Picture& pic) {
    Box b;
    for (const auto& l : pic.lines) {
        b.Add(l.a);
        b.Add(l.b);
    }
    for (const auto& c : pic.curves)
        for (int i = 0; i <= kCurveSteps; ++i)
            b.Add(CurvePoint(c, c.start + c.sweep * i / kCurveSteps));
    for (const auto& p : pic.points) b.Add(p);
    for (const auto& [n, p] : pic.picks) b.Add(p);
    if (!b.Valid()) return std::nullopt;
    const double size = std::max({b.x1 - b.x0, b.y1 - b.y0, 1e-6});
    const double m = size * kMargin;
    b.x0 -= m;
    b.y0 -= m;
    b.x1 += m;
    b.y1 += m;
    if (!std::isfinite(b.x1 - b.x0) || !std::isfinite(b.y1 - b.y0)) return std::nullopt;
    return b;
}

class SvgWriter {
  public:
    explicit SvgWriter(const Box& box) : box_(box) {
        scale_ = kPictureWidth / (box.x1 - box.x0);
        height_ = (box.y1 - box.y0) * scale_;
    }

    std::string Render(const Picture& pic) {
        char head[256];
        std::snprintf(head, sizeof head,
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                      "viewBox=\"0 0 %.2f %.2f\">\n",
                      kPictureWidth, height_, kPictureWidth, height_);
        out_ << head << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        const char* selStyle = pic.deleted
                                   ? "stroke=\"#b0b0b0\" stroke-dasharray=\"6 4\" fill=\"none\""
                                   : "stroke=\"#404040\" fill=\"none\"";
        out_ << "<g stroke-width=\"1.5\" " << selStyle << ">\n";
        for (const auto& l : pic.lines)
            if (auto c = Clip(l, box_)) Line(*c);
        for (const auto& c : pic.curves) CurvePath(c);
        out_ << "</g>\n<g fill=\"#404040\">\n";
        for (const auto& p : pic.points) Dot(p);
        out_ << "</g>\n";
        for (const auto& s : pic.results) {
            if (auto c = Clip(s, box_)) {
                out_ << "<g stroke=\"" << PenColor(s.color) << "\" stroke-width=\"2\">";
                Line(*c);
                out_ << "</g>\n";
            }
        }
        out_ << "<g stroke=\"#e05000\" stroke-width=\"1.5\" fill=\"#e05000\" "
                "font-family=\"sans-serif\" font-size=\"13\">\n";
        for (const auto& [n, p] : pic.picks) Pick(n, p);
        out_ << "</g>\n</svg>\n";
        return out_.str();
    }

  private:
    double X(double x) const { return (x - box_.x0) * scale_; }
    double Y(double y) const { return (box_.y1 - y) * scale_; }

    void Line(const Segment& s) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n",
                      X(s.a.x), Y(s.a.y), X(s.b.x), Y(s.b.y));
        out_ << buf;
    }

    void CurvePath(const Curve& c) {
        out_ << "<path d=\"";
        for (int i = 0; i <= kCurveSteps; ++i) {
            const Pt p = CurvePoint(c, c.start + c.sweep * i / kCurveSteps);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%c%.2f %.2f ", i ? 'L' : 'M', X(p.x), Y(p.y));
            out_ << buf;
        }
        out_ << "\"/>\n";
    }

    void Dot(Pt p) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.5\"/>\n", X(p.x),
                      Y(p.y));
        out_ << buf;
    }

    void Pick(int n, Pt p) {
        char buf[256];
        const double x = X(p.x), y = Y(p.y);
        std::snprintf(buf, sizeof buf,
                      "<path d=\"M%.2f %.2f L%.2f %.2f M%.2f %.2f L%.2f %.2f\"/>"
                      "<text x=\"%.2f\" y=\"%.2f\" stroke=\"none\">%d</text>\n",
                      x - 5, y - 5, x + 5, y + 5, x - 5, y + 5, x + 5, y - 5, x + 7, y - 7, n);
        out_ << buf;
    }

    Box box_;
    double scale_ = 1.0;
    double height_ = 0.0;
    std::ostringstream out_;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "kesto-view: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string outPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            outPath = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            return Fail("unknown option " + a + "\nusage: kesto-view INPUT [RESULT] [-o OUT.svg]");
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || files.size() > 2)
        return Fail("usage: kesto-view INPUT [RESULT] [-o OUT.svg]");

    auto pic = ReadSelection(files[0]);
    if (!pic) return Fail("cannot read " + files[0]);
    if (files.size() == 2 && !ReadResult(files[1], *pic)) return Fail("cannot read " + files[1]);
    auto box = Frame(*pic);
    if (!box) return Fail(files[0] + " holds nothing to draw");

    const std::string svg = SvgWriter(*box).Render(*pic);
    if (outPath.empty()) {
        std::fwrite(svg.data(), 1, svg.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the picture");
    }
    if (!FileIO::ReplaceFile(outPath, svg)) return Fail("cannot write " + outPath);
    return 0;
}
