// Every root of a smooth function of an angle, all round the turn: sampled
// at even steps, each sign change bracketed and bisected to the last bits,
// and the extrema between samples searched for a pair of roots that the
// samples do not show or for a double root (a touch) within the drawing's
// precision. The traces of the common tangents and of the common normals
// share it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "../primitives/Geometry.h"

namespace curves::roots {

using geometry::kPi;

// Samples round the turn of a traced function (of B's parameter for the
// common tangents, of the normal's direction for the common normals): a pair
// of roots closer than two samples still shows as an extremum between them,
// which is searched.
constexpr int kTurnSamples = 1440;

// Bisection stops when the bracket no longer shrinks; this bounds it anyway.
constexpr int kMaxBisections = 200;

// Golden-section steps for an extremum between three samples: enough to bring
// the bracket below 1e-12 of a sample interval.
constexpr int kExtremumSteps = 60;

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

// Where the function is extreme near m, found between lo and hi or, widened
// step by step, within reach of them: the root of its slope. The extreme
// value itself is flat, so its place, which a search on the value finds only
// to the square root of rounding and at the mercy of the last bits of sine
// and cosine, is fixed to the last bits by the slope's sign change. Near a
// double root rounding can make the function cross where it does not, so the
// crossings need not bracket the extreme. m when no sign change lies within
// reach.
template <class S>
double ExtremeNear(const S& slope, double lo, double hi, double reach, double m) {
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

// A root: a simple one, or a double root at the extreme of the function (a
// touch of the curves whose function it is).
struct BranchRoot {
    double ParamRad;
    bool Touching;
};

// The angles (radians) where f crosses zero, f sampled at h[i] = i * step as
// fs[i] all round the turn, and the extrema between samples that reach zero
// or come within the drawing's precision of it (touches).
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
            roots.push_back({ExtremeNear(slope, lo - step, hi, step, m), true});
        }
    }
    for (BranchRoot& r : roots) r.ParamRad = geometry::ReduceRadians(r.ParamRad);
    std::sort(roots.begin(), roots.end(),
              [](const BranchRoot& x, const BranchRoot& y) { return x.ParamRad < y.ParamRad; });
    return roots;
}

// The roots with each neighbouring pair (also across 0) that bounds no more
// than a gap within the drawing's precision merged into one touching root at
// the extreme: curves that touch, which rounding made cross twice.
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
        out.push_back({geometry::ReduceRadians(ExtremeNear(slope, lo, hi, step, m)), true});
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!merged[i]) out.push_back(roots[i]);
    std::sort(out.begin(), out.end(),
              [](const BranchRoot& x, const BranchRoot& y) { return x.ParamRad < y.ParamRad; });
    return out;
}

// Every root of f round the turn: the crossings and touches of the samples,
// with the pairs that bound a gap within the precision merged into one touch.
template <class F, class S, class T>
std::vector<BranchRoot> RootsRoundTheTurn(const F& f, const S& slope, const std::vector<double>& fs,
                                          double step, const T& touches) {
    return MergeTouchingRoots(f, slope, CrossingsOfBranch(f, slope, fs, step, touches), step,
                              touches);
}

}  // namespace curves::roots
