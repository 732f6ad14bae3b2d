// Every common tangent of two curves with an ellipse: B's tangent line is
// followed around the whole curve and every place where it touches A is
// bracketed and bisected. The offset of B's tangent line from A's centre, in
// the frame where A is the unit circle, is +1 or -1 exactly where it touches
// A; each sign is a branch whose roots are the tangents on that side.

#include <algorithm>
#include <cmath>
#include <optional>

#include "CommonTangentSearches.h"

namespace constructions {

namespace {

using geometry::DegToRad;
using geometry::kPi;

// Samples of B's parameter for bracketing: a tangent pair closer than two
// samples still shows as an extremum of the offset, which is searched.
constexpr int kScanSamples = 1440;

// Bisection stops when the bracket no longer shrinks; this bounds it anyway.
constexpr int kMaxBisections = 200;

// Golden-section steps for an extremum between three samples: enough to bring
// the bracket below 1e-12 of a sample interval.
constexpr int kExtremumSteps = 60;

// The frame in which curve A is the unit circle, centred on A.
struct UnitFrame {
    double Cos, Sin, A, B;

    explicit UnitFrame(const Curve& c)
        : Cos(geometry::Cos(DegToRad(c.Tilt))),
          Sin(geometry::Sin(DegToRad(c.Tilt))),
          A(c.Radius),
          B(c.Radius * c.Flatness) {}

    // A vector of the drawing (from A's centre, for a point) in this frame.
    void MapVector(double dx, double dy, double& u, double& v) const {
        u = (Cos * dx + Sin * dy) / A;
        v = (-Sin * dx + Cos * dy) / B;
    }

    // How far A reaches from its centre towards the unit normal (nx, ny): the
    // distance of its tangent line across that normal, which this frame turns
    // into 1.
    double Support(double nx, double ny) const {
        const double along = Cos * nx + Sin * ny;
        const double across = -Sin * nx + Cos * ny;
        return std::hypot(A * along, B * across);
    }
};

// Point of curve B at h radians, relative to A's centre, and its tangent
// vector (increasing parameter).
struct CurvePoint {
    double X, Y, Dx, Dy;
};

// B walked round, measured from A's centre: the centres are subtracted once,
// exactly when they lie close, so that curves far from the origin keep every
// digit of their offset from each other.
struct CurveWalk {
    double Ox, Oy, Cos, Sin, A, B;

    CurveWalk(const Curve& c, const Curve& origin)
        : Ox(c.CenterX - origin.CenterX),
          Oy(c.CenterY - origin.CenterY),
          Cos(geometry::Cos(DegToRad(c.Tilt))),
          Sin(geometry::Sin(DegToRad(c.Tilt))),
          A(c.Radius),
          B(c.Radius * c.Flatness) {}

    CurvePoint At(double h) const {
        const double ch = std::cos(h), sh = std::sin(h);
        const double u = A * ch, v = B * sh, du = -A * sh, dv = B * ch;
        return {Ox + (Cos * u - Sin * v), Oy + (Sin * u + Cos * v), Cos * du - Sin * dv,
                Sin * du + Cos * dv};
    }
};

// B's point q and tangent vector v at a parameter, in A's unit frame.
struct MappedTangent {
    double Qx = 0, Qy = 0, Vx = 0, Vy = 0;

    MappedTangent(const UnitFrame& fa, const CurvePoint& p) {
        fa.MapVector(p.X, p.Y, Qx, Qy);
        fa.MapVector(p.Dx, p.Dy, Vx, Vy);
    }

    // Signed distance of the tangent line from A's centre: (q x v) / |v|.
    double Offset() const { return (Qx * Vy - Qy * Vx) / std::hypot(Vx, Vy); }
};

// Signed distance of B's tangent line at h from A's centre, in A's unit frame:
// +1 or -1 exactly where that line touches A (A on one side of B's tangent or
// the other).
double TangentOffset(const UnitFrame& fa, const CurveWalk& wb, double h) {
    return MappedTangent(fa, wb.At(h)).Offset();
}

// The offset's derivative in h. With q and v B's point and tangent vector in
// A's unit frame, q' = v and v' = w, the mapped second derivative, which on
// an ellipse points back to B's centre: offset = (q x v) / |v| gives
// offset' = (q x w) / |v| - offset (v . w) / |v|^2.
double OffsetSlope(const UnitFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    const MappedTangent m(fa, p);
    double wx = 0, wy = 0;
    fa.MapVector(wb.Ox - p.X, wb.Oy - p.Y, wx, wy);
    const double length = std::hypot(m.Vx, m.Vy);
    return (m.Qx * wy - m.Qy * wx) / length -
           m.Offset() * (m.Vx * wx + m.Vy * wy) / (length * length);
}

// What one unit of the offset at h is in the drawing: A's reach towards the
// normal of B's tangent line there. An offset that misses +-1 by e leaves
// B's tangent e times this from touching A.
double OffsetScale(const UnitFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    const double length = std::hypot(p.Dx, p.Dy);
    return fa.Support(-p.Dy / length, p.Dx / length);
}

// Root of f between lo and hi, where f(lo) = flo and f(hi) has the other sign.
template <class F>
double Bisect(const F& f, double lo, double hi, double flo) {
    for (int i = 0; i < kMaxBisections; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        const double fm = f(mid);
        if (fm == 0) return mid;
        if ((fm < 0) == (flo < 0)) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// The point between lo and hi where sign * f is least (golden section).
template <class F>
double ExtremumBetween(const F& f, double lo, double hi, double sign) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = sign * f(x1), f2 = sign * f(x2);
    for (int i = 0; i < kExtremumSteps; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = sign * f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = sign * f(x2);
        }
    }
    return f1 < f2 ? x1 : x2;
}

// Where the offset is extreme near m, found between lo and hi or, widened
// step by step, within reach of them: the root of its slope. The extreme
// value itself is flat, so its place, which a search on the value finds only
// to the square root of rounding and at the mercy of the last bits of sine
// and cosine, is fixed to the last bits by the slope's sign change. Near a
// double root rounding can make the offset cross where it does not, so the
// crossings need not bracket the extreme. m when no sign change lies within
// reach.
template <class S>
double ExtremeOfOffset(const S& slope, double lo, double hi, double reach, double m) {
    const double from = lo;
    double widen = hi - lo;
    for (;;) {
        const double slo = slope(lo), shi = slope(hi);
        if (slo == 0) return lo;
        if (shi == 0) return hi;
        if ((slo < 0) != (shi < 0)) return Bisect(slope, lo, hi, slo);
        if (!(from - lo < reach) || !(widen > 0)) return m;
        lo -= widen;
        hi += widen;
        widen *= 2;
    }
}

// Brings a parameter into [0, 2 pi).
double WrapParam(double h) {
    h = std::fmod(h, 2 * kPi);
    if (h < 0) h += 2 * kPi;
    return h >= 2 * kPi ? 0.0 : h;
}

// A place on B where its tangent line touches A: a simple root of the
// offset's branch, or where the curves touch each other, a double root at the
// least gap.
struct BranchRoot {
    double ParamRad;
    bool Touching;
};

// Parameters on B (radians) where f crosses zero, f sampled at h[i] = i * step
// as fs[i] all round the curve, and the extrema between samples that reach
// zero or come within the drawing's precision of it (touches).
template <class F, class S, class T>
std::vector<BranchRoot> CrossingsOfBranch(const F& f, const S& slope, const std::vector<double>& fs,
                                          double step, const T& touches) {
    const int n = static_cast<int>(fs.size());
    std::vector<BranchRoot> roots;
    for (int i = 0; i < n; ++i) {
        const double lo = i * step, hi = (i + 1) * step;
        const double f0 = fs[i], f1 = fs[(i + 1) % n];
        if (f0 == 0) {
            roots.push_back({lo, false});
        } else if (f1 != 0 && (f0 < 0) != (f1 < 0)) {
            roots.push_back({Bisect(f, lo, hi, f0), false});
        }
        // Two crossings between neighbouring samples leave an extremum of f at
        // sample i that the samples do not show crossing.
        const double fp = fs[(i + n - 1) % n];
        const bool sameSide = fp != 0 && f1 != 0 && (fp < 0) == (f0 < 0) && (f1 < 0) == (f0 < 0);
        if (f0 == 0 || !sameSide || !(std::fabs(f0) < std::fabs(fp)) ||
            !(std::fabs(f0) <= std::fabs(f1)))
            continue;
        const double sign = f0 < 0 ? -1.0 : 1.0;
        const double m = ExtremumBetween(f, lo - step, hi, sign);
        const double fm = f(m);
        if ((fm < 0) != (f0 < 0) && fm != 0) {
            roots.push_back({Bisect(f, lo - step, m, fp), false});
            roots.push_back({Bisect(f, m, hi, fm), false});
        } else if (touches(m, fm)) {
            roots.push_back({ExtremeOfOffset(slope, lo - step, hi, step, m), true});
        }
    }
    for (BranchRoot& r : roots) r.ParamRad = WrapParam(r.ParamRad);
    std::sort(roots.begin(), roots.end(),
              [](const BranchRoot& x, const BranchRoot& y) { return x.ParamRad < y.ParamRad; });
    return roots;
}

// The roots with each neighbouring pair (also across 0) that bounds no more
// than a gap within the drawing's precision merged into one touching root at
// the least gap: curves that touch, which rounding made cross twice.
template <class F, class S, class T>
std::vector<BranchRoot> MergeTouchingRoots(const F& f, const S& slope,
                                           const std::vector<BranchRoot>& roots, double step,
                                           const T& touches) {
    const std::size_t n = roots.size();
    if (n < 2) return roots;
    std::vector<bool> merged(n, false);
    std::vector<BranchRoot> out;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (merged[i] || merged[j]) continue;
        const double lo = roots[i].ParamRad;
        const double hi = roots[j].ParamRad + (j == 0 ? 2 * kPi : 0);
        if (!(hi > lo)) continue;
        // The farthest point of f from zero between the two roots, where it
        // keeps one sign.
        const double sign = f(lo + (hi - lo) / 2) < 0 ? 1.0 : -1.0;
        const double m = ExtremumBetween(f, lo, hi, sign);
        if (!touches(m, f(m))) continue;
        merged[i] = merged[j] = true;
        out.push_back({WrapParam(ExtremeOfOffset(slope, lo, hi, step, m)), true});
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!merged[i]) out.push_back(roots[i]);
    std::sort(out.begin(), out.end(),
              [](const BranchRoot& x, const BranchRoot& y) { return x.ParamRad < y.ParamRad; });
    return out;
}

// The line of B's tangent at h, centred on its contact with A: the foot of the
// perpendicular from A's centre in A's unit frame names the contact parameter.
// The direction is B's own: on a small flat A the tangent turns fast along the
// curve, and the contact's rounding would tilt the line.
DrawnTangent LineTouchingA(const Curve& a, const UnitFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    const MappedTangent m(fa, p);
    const double along = (m.Qx * m.Vx + m.Qy * m.Vy) / (m.Vx * m.Vx + m.Vy * m.Vy);
    const double t = std::atan2(m.Qy - along * m.Vy, m.Qx - along * m.Vx);
    const geometry::Point contact = PointAt(a, t);
    DrawnTangent line{contact.X, contact.Y, geometry::Direction(p.Dx, p.Dy), p.X, p.Y};
    if (line.Dir >= kPi) line.Dir -= kPi;
    return line;
}

}  // namespace

std::optional<std::vector<TracedTangent>> TraceCommonTangents(const Curve& a, const Curve& b,
                                                              double precision) {
    // Without extent there is no tangent to follow or to touch.
    if (!HasExtent(a) || !HasExtent(b)) return std::vector<TracedTangent>{};
    const UnitFrame fa(a);
    const CurveWalk wb(b, a);
    const double step = 2 * kPi / kScanSamples;
    std::vector<double> offsets(kScanSamples);
    for (int i = 0; i < kScanSamples; ++i) offsets[i] = TangentOffset(fa, wb, i * step);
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
        for (const BranchRoot& r : MergeTouchingRoots(
                 f, slope, CrossingsOfBranch(f, slope, fs, step, touches), step, touches))
            roots.push_back({r.ParamRad, LineTouchingA(a, fa, wb, r.ParamRad), r.Touching});
    }
    std::sort(roots.begin(), roots.end(), [](const TracedTangent& x, const TracedTangent& y) {
        return x.ParamRad < y.ParamRad;
    });
    return roots;
}

}  // namespace constructions
