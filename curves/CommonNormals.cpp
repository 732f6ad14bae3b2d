// The lines normal to two curves at once. Every normal of a circle passes
// through its centre, so with a circle they come in closed form: the line of
// two centres, or the normals of an ellipse through the circle's centre. Two
// ellipses are traced by the direction of the normal: for each direction the
// point of A whose outward normal it is and the two points of B whose normal
// runs along it are known in closed form (the support points), and the line
// through A's point is normal to B where it also passes through B's point.

#include <algorithm>
#include <cmath>

#include "CommonNormals.h"

#include "AxesFrame.h"
#include "Curve.h"
#include "NormalFeet.h"
#include "RootFinding.h"

namespace curves {

namespace {

using geometry::kPi;
using geometry::Point;

// Two circles: the line through both centres is the only normal of both, and
// meets each circle twice.
std::optional<std::vector<CommonNormal>> CircleNormals(const Curve& a, const Curve& b) {
    const auto u =
        UnitTowards({a.CenterX, a.CenterY}, {b.CenterX, b.CenterY}, PrecisionOfPair(a, b));
    // One centre: every line through it is normal to both.
    if (!u) return std::nullopt;
    const double ux = u->X, uy = u->Y;
    const double dir = geometry::Direction(ux, uy);
    std::vector<CommonNormal> normals;
    for (const double sa : {1.0, -1.0})
        for (const double sb : {1.0, -1.0})
            normals.push_back({{a.CenterX + sa * a.Radius * ux, a.CenterY + sa * a.Radius * uy},
                               {b.CenterX + sb * b.Radius * ux, b.CenterY + sb * b.Radius * uy},
                               dir});
    return normals;
}

// A circle and an ellipse: each normal of the ellipse through the circle's
// centre meets the circle on both sides of the centre.
std::vector<CommonNormal> CircleEllipseNormals(const Curve& circle, const Curve& ellipse,
                                               bool circleFirst) {
    const Point c{circle.CenterX, circle.CenterY};
    std::vector<CommonNormal> normals;
    // An ellipse has no centre of which every point is a foot.
    for (const CurvePlace& foot : FeetOfNormals(ellipse, c).value_or(std::vector<CurvePlace>{})) {
        const double dir = NormalDirection(ellipse, foot);
        const double dx = foot.At.X - c.X;
        const double dy = foot.At.Y - c.Y;
        const double d = std::hypot(dx, dy);
        // The centre on the ellipse, at the drawing's precision: the line has
        // no direction from it, and the circle crosses the ellipse there.
        if (!(d > PrecisionOfPoint(ellipse, c))) continue;
        for (const double side : {1.0, -1.0}) {
            const Point p{c.X + side * circle.Radius * (dx / d),
                          c.Y + side * circle.Radius * (dy / d)};
            normals.push_back(circleFirst ? CommonNormal{p, foot.At, dir}
                                          : CommonNormal{foot.At, p, dir});
        }
    }
    return normals;
}

// The point of a curve whose outward normal is given, from its own centre,
// and its radius of curvature there.
struct SupportPoint {
    double X, Y, Bend;
};

// A curve's support points, in units of 2^-exponent of the drawing's
// (AxesFrame), its centre given from A's.
struct SupportWalk {
    double Ox, Oy;
    AxesFrame Axes;

    SupportWalk(const Curve& c, const Curve& origin, int exponent)
        : Ox(std::ldexp(c.CenterX - origin.CenterX, -exponent)),
          Oy(std::ldexp(c.CenterY - origin.CenterY, -exponent)),
          Axes(c, exponent) {}

    // In the curve's own frame the support point of the unit normal n is
    // (A^2 n_x, B^2 n_y) / h with h = |(A n_x, B n_y)|, its distance across
    // the tangent line; the radius of curvature there is A^2 B^2 / h^3.
    SupportPoint At(double nx, double ny) const {
        const double A = Axes.A, B = Axes.B;
        const geometry::Point n = Axes.ToAxes(nx, ny);
        const double h = std::hypot(A * n.X, B * n.Y);
        const double u = A * (A * n.X / h);
        const double v = B * (B * n.Y / h);
        const double k = (A / h) * (B / h);
        const geometry::Point p = Axes.FromAxes(u, v);
        return {p.X, p.Y, k * k * h};
    }
};

// The normal of direction psi through A's support point, against B's point
// whose outward normal is side times it: how far B's point lies across the
// line (zero where the line is normal to both), and that distance's slope in
// psi. A support point moves along its tangent at the radius of curvature as
// psi turns: d/dpsi S = bend * (-sin psi, cos psi).
struct NormalTrace {
    SupportWalk WalkA, WalkB;

    double Across(double psi, double side) const {
        const double c = std::cos(psi), s = std::sin(psi);
        const SupportPoint pa = WalkA.At(c, s), pb = WalkB.At(c, s);
        return -s * (WalkB.Ox + side * pb.X - pa.X) + c * (WalkB.Oy + side * pb.Y - pa.Y);
    }

    double Slope(double psi, double side) const {
        const double c = std::cos(psi), s = std::sin(psi);
        const SupportPoint pa = WalkA.At(c, s), pb = WalkB.At(c, s);
        const double dx = WalkB.Ox + side * pb.X - pa.X, dy = WalkB.Oy + side * pb.Y - pa.Y;
        return -(c * dx + s * dy) + side * pb.Bend - pa.Bend;
    }
};

// The exponent of the pair's larger size, by which the trace scales.
int ScaleExponent(const Curve& a, const Curve& b) {
    int exponent = 0;
    std::frexp(std::max(SizeOf(a), SizeOf(b)), &exponent);
    return exponent;
}

// Two ellipses: the roots of the trace on both of B's sides.
std::optional<std::vector<CommonNormal>> TraceCommonNormals(const Curve& a, const Curve& b) {
    const int exponent = ScaleExponent(a, b);
    const NormalTrace trace{SupportWalk(a, a, exponent), SupportWalk(b, a, exponent)};
    const double precision = std::ldexp(PrecisionOfPair(a, b), -exponent);
    const double step = 2 * kPi / roots::kTurnSamples;
    std::vector<double> same(roots::kTurnSamples), opposite(roots::kTurnSamples);
    double worst = 0;
    for (int i = 0; i < roots::kTurnSamples; ++i) {
        same[i] = trace.Across(i * step, 1);
        opposite[i] = trace.Across(i * step, -1);
        worst = std::max(worst, std::fabs(same[i]));
    }
    // The same curve twice: every normal of one is normal to the other.
    if (!(worst > precision)) return std::nullopt;
    // A line that misses B's point by no more than the precision is normal to both.
    const auto touches = [&](double, double across) { return std::fabs(across) <= precision; };
    std::vector<CommonNormal> normals;
    for (const double side : {1.0, -1.0}) {
        const auto f = [&](double psi) { return trace.Across(psi, side); };
        const auto slope = [&](double psi) { return trace.Slope(psi, side); };
        for (const roots::BranchRoot& r :
             roots::RootsRoundTheTurn(f, slope, side > 0 ? same : opposite, step, touches)) {
            const double c = std::cos(r.ParamRad), s = std::sin(r.ParamRad);
            const SupportPoint pa = trace.WalkA.At(c, s), pb = trace.WalkB.At(c, s);
            const auto back = [&](double centre, double v) {
                return centre + std::ldexp(v, exponent);
            };
            normals.push_back({{back(a.CenterX, pa.X), back(a.CenterY, pa.Y)},
                               {back(a.CenterX, trace.WalkB.Ox + side * pb.X),
                                back(a.CenterY, trace.WalkB.Oy + side * pb.Y)},
                               r.ParamRad});
        }
    }
    return normals;
}

}  // namespace

std::optional<std::vector<CommonNormal>> CommonNormals(const Curve& a, const Curve& b) {
    // Without extent a curve has no normal.
    if (!HasExtent(a) || !HasExtent(b)) return std::vector<CommonNormal>{};
    const bool circleA = IsCircular(a), circleB = IsCircular(b);
    if (circleA && circleB) return CircleNormals(a, b);
    if (circleA) return CircleEllipseNormals(a, b, true);
    if (circleB) return CircleEllipseNormals(b, a, false);
    return TraceCommonNormals(a, b);
}

}  // namespace curves
