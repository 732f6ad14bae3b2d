// Every common tangent of two curves with an ellipse: B's tangent line is
// followed around the whole curve and every place where it touches A is
// bracketed and bisected. The offset of B's tangent line from A's centre, in
// the frame where A is the unit circle, is +1 or -1 exactly where it touches
// A; each sign is a branch whose roots are the tangents on that side.

#include <algorithm>
#include <cmath>
#include <optional>

#include "AxesFrame.h"
#include "CommonTangentSearches.h"
#include "RootFinding.h"

namespace curves {

namespace {

using geometry::DegToRad;
using geometry::kPi;
using roots::BranchRoot;
using roots::RootsRoundTheTurn;

// Point of curve B at h radians, relative to A's centre, and its tangent
// vector (increasing parameter).
struct CurvePoint {
    double X, Y, Dx, Dy;
};

// B walked round, measured from A's centre. The entry moves both curves so
// that A's centre is the origin (MovedBy in CommonTangents.cpp), where curves
// far from the origin keep every digit of their offset from each other.
struct CurveWalk {
    double Ox, Oy;
    AxesFrame Axes;

    CurveWalk(const Curve& c, const Curve& origin)
        : Ox(c.CenterX - origin.CenterX), Oy(c.CenterY - origin.CenterY), Axes(c) {}

    CurvePoint At(double h) const {
        const double ch = std::cos(h), sh = std::sin(h);
        const geometry::Point p = Axes.FromAxes(Axes.A * ch, Axes.B * sh);
        const geometry::Point d = Axes.FromAxes(-Axes.A * sh, Axes.B * ch);
        return {Ox + p.X, Oy + p.Y, d.X, d.Y};
    }
};

// B's point q and tangent vector v at a parameter, in A's unit frame.
struct MappedTangent {
    double Qx = 0, Qy = 0, Vx = 0, Vy = 0;

    MappedTangent(const AxesFrame& fa, const CurvePoint& p) {
        const geometry::Point q = fa.ToUnit(p.X, p.Y), v = fa.ToUnit(p.Dx, p.Dy);
        Qx = q.X, Qy = q.Y, Vx = v.X, Vy = v.Y;
    }

    // Signed distance of the tangent line from A's centre: (q x v) / |v|.
    double Offset() const { return (Qx * Vy - Qy * Vx) / std::hypot(Vx, Vy); }
};

// Signed distance of B's tangent line at h from A's centre, in A's unit frame:
// +1 or -1 exactly where that line touches A (A on one side of B's tangent or
// the other).
double TangentOffset(const AxesFrame& fa, const CurveWalk& wb, double h) {
    return MappedTangent(fa, wb.At(h)).Offset();
}

// The offset's derivative in h. With q and v B's point and tangent vector in
// A's unit frame, q' = v and v' = w, the mapped second derivative, which on
// an ellipse points back to B's centre: offset = (q x v) / |v| gives
// offset' = (q x w) / |v| - offset (v . w) / |v|^2.
double OffsetSlope(const AxesFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    const MappedTangent m(fa, p);
    const geometry::Point w = fa.ToUnit(wb.Ox - p.X, wb.Oy - p.Y);
    const double length = std::hypot(m.Vx, m.Vy);
    return (m.Qx * w.Y - m.Qy * w.X) / length -
           m.Offset() * (m.Vx * w.X + m.Vy * w.Y) / (length * length);
}

// What one unit of the offset at h is in the drawing: A's reach towards the
// normal of B's tangent line there. An offset that misses +-1 by e leaves
// B's tangent e times this from touching A.
double OffsetScale(const AxesFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    const double length = std::hypot(p.Dx, p.Dy);
    return fa.Support(-p.Dy / length, p.Dx / length);
}

// The line of B's tangent at h, centred on its contact with A: the foot of the
// perpendicular from A's centre in A's unit frame names the contact parameter.
// The direction is B's own: on a small flat A the tangent turns fast along the
// curve, and the contact's rounding would tilt the line.
SearchLine LineTouchingA(const Curve& a, const AxesFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    const MappedTangent m(fa, p);
    const double along = (m.Qx * m.Vx + m.Qy * m.Vy) / (m.Vx * m.Vx + m.Vy * m.Vy);
    const double t = std::atan2(m.Qy - along * m.Vy, m.Qx - along * m.Vx);
    const geometry::Point contact = PointAt(a, t);
    SearchLine line{contact.X, contact.Y, geometry::Direction(p.Dx, p.Dy), p.X, p.Y};
    if (line.Dir >= kPi) line.Dir -= kPi;
    return line;
}

}  // namespace

std::optional<std::vector<TracedTangent>> TraceCommonTangents(const Curve& a, const Curve& b,
                                                              double precision) {
    // Without extent there is no tangent to follow or to touch.
    if (!HasExtent(a) || !HasExtent(b)) return std::vector<TracedTangent>{};
    const AxesFrame fa(a);
    const CurveWalk wb(b, a);
    const double step = 2 * kPi / roots::kTurnSamples;
    std::vector<double> offsets(roots::kTurnSamples);
    for (int i = 0; i < roots::kTurnSamples; ++i) offsets[i] = TangentOffset(fa, wb, i * step);
    // B's tangent at h misses touching A by no more than the precision.
    const auto touches = [&](double h, double miss) {
        return std::fabs(miss) * OffsetScale(fa, wb, h) <= precision;
    };
    const auto slope = [&](double h) { return OffsetSlope(fa, wb, h); };

    std::vector<TracedTangent> roots;
    for (const double side : {1.0, -1.0}) {
        const auto f = [&](double h) { return TangentOffset(fa, wb, h) - side; };
        std::vector<double> fs(offsets.size());
        double worst = 0;
        for (std::size_t i = 0; i < fs.size(); ++i) {
            fs[i] = offsets[i] - side;
            worst = std::max(worst, std::fabs(fs[i]));
        }
        // The same curve twice: every tangent of one touches the other. A's
        // reach is at most its size, so the gap is at most worst times that.
        if (worst * SizeOf(a) <= precision) return std::nullopt;
        for (const BranchRoot& r : RootsRoundTheTurn(f, slope, fs, step, touches))
            roots.push_back({r.ParamRad, LineTouchingA(a, fa, wb, r.ParamRad), r.Touching});
    }
    std::sort(roots.begin(), roots.end(), [](const TracedTangent& x, const TracedTangent& y) {
        return x.ParamRad < y.ParamRad;
    });
    return roots;
}

}  // namespace curves
