// Where two curves cross. Curve a (the smaller) walked by its parameter s,
// mapped into the frame where b is the unit circle, lies at
// d + p cos s + q sin s; its squared distance from b's centre there, less
// one, is negative exactly inside b:
//   |d|^2 - 1 + (|p|^2 + |q|^2) / 2 + 2 d.p cos s + 2 d.q sin s
//     + (|p|^2 - |q|^2) / 2 cos 2s + p.q sin 2s,
// a trigonometric polynomial of degree two. Its sign changes are isolated by
// halving pieces of the turn until the bound on its second derivative shows
// each piece monotone (at most one root, bisected) or clear of zero.

#include <cmath>
#include <vector>

#include "Crossings.h"

#include "../primitives/Precision.h"
#include "AxesFrame.h"
#include "RootFinding.h"

namespace curves {

namespace {

using geometry::kPi;
using geometry::Point;

// Pieces of the turn the isolation starts from.
constexpr int kStartPieces = 32;

// C0 + C1 cos s + S1 sin s + C2 cos 2s + S2 sin 2s.
struct TrigQuadratic {
    double C0, C1, S1, C2, S2;

    double operator()(double s) const {
        const double c = std::cos(s), n = std::sin(s);
        return C0 + C1 * c + S1 * n + C2 * ((c - n) * (c + n)) + S2 * (2 * c * n);
    }

    double Slope(double s) const {
        const double c = std::cos(s), n = std::sin(s);
        return -C1 * n + S1 * c - 2 * C2 * (2 * c * n) + 2 * S2 * ((c - n) * (c + n));
    }

    // The largest size the second derivative takes anywhere.
    double Bend() const { return std::hypot(C1, S1) + 4 * std::hypot(C2, S2); }

    bool IsFinite() const {
        return std::isfinite(C0) && std::isfinite(C1) && std::isfinite(S1) && std::isfinite(C2) &&
               std::isfinite(S2);
    }
};

// b's inside function along a: negative where a's point lies inside b.
TrigQuadratic InsideFunction(const Curve& a, const Curve& b) {
    const AxesFrame fb(b), fa(a);
    const double ca = fa.Cos, sa = fa.Sin;
    // A vector of the drawing in the frame where b is the unit circle.
    const auto map = [&](double x, double y) { return fb.ToUnit(x, y); };
    const auto dot = [](Point u, Point v) { return u.X * v.X + u.Y * v.Y; };
    const Point d = map(a.CenterX - b.CenterX, a.CenterY - b.CenterY);
    const Point p = map(a.Radius * ca, a.Radius * sa);
    const double minor = a.Radius * a.Flatness;
    const Point q = map(-minor * sa, minor * ca);
    const double pp = dot(p, p), qq = dot(q, q);
    return {dot(d, d) - 1 + (pp + qq) / 2, 2 * dot(d, p), 2 * dot(d, q), (pp - qq) / 2, dot(p, q)};
}

// A piece of the turn and the function's values at its ends.
struct Piece {
    double Lo, Hi, FLo, FHi;
};

// The parameters where f changes sign, in no particular order.
std::vector<double> SignChanges(const TrigQuadratic& f) {
    const double bend = f.Bend();
    const double width = 2 * kPi / kStartPieces;
    std::vector<Piece> todo;
    for (int i = 0; i < kStartPieces; ++i) {
        const double lo = i * width, hi = (i + 1) * width;
        todo.push_back({lo, hi, f(lo), f(hi)});
    }
    std::vector<double> roots;
    while (!todo.empty()) {
        const Piece p = todo.back();
        todo.pop_back();
        const double h = p.Hi - p.Lo;
        const bool crosses = (p.FLo < 0) != (p.FHi < 0);
        const double slopeLo = std::fabs(f.Slope(p.Lo));
        // The slope changes by at most bend * h over the piece.
        const bool monotone = slopeLo > bend * h;
        if (monotone || h < geometry::kFinestCrossingPiece) {
            if (crosses) roots.push_back(roots::Bisect(f, p.Lo, p.Hi, p.FLo));
            continue;
        }
        if (!crosses) {
            // From either end f can reach no nearer zero than its value less
            // the slope and the bend can take it over the piece.
            const double reachLo = slopeLo * h + bend * h * h / 2;
            const double reachHi = std::fabs(f.Slope(p.Hi)) * h + bend * h * h / 2;
            if (std::fabs(p.FLo) > reachLo || std::fabs(p.FHi) > reachHi) continue;
        }
        const double mid = p.Lo + h / 2;
        const double fm = f(mid);
        todo.push_back({p.Lo, mid, p.FLo, fm});
        todo.push_back({mid, p.Hi, fm, p.FHi});
    }
    return roots;
}

}  // namespace

std::vector<Point> CrossingPoints(const Curve& a, const Curve& b) {
    // A curve without extent has no inside to cross into.
    if (!HasExtent(a) || !HasExtent(b)) return {};
    const bool aSmaller = SizeOf(a) <= SizeOf(b);
    const Curve& walked = aSmaller ? a : b;
    const TrigQuadratic f = InsideFunction(walked, aSmaller ? b : a);
    // Curves too far apart or too unequal for doubles: nothing can be told.
    if (!f.IsFinite()) return {};
    std::vector<Point> points;
    for (const double s : SignChanges(f)) points.push_back(PointAt(walked, s));
    return points;
}

}  // namespace curves
