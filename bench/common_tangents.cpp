// Completeness and accuracy of the common tangents of mode 4 on a seeded
// corpus of curve pairs, against a slow reference written apart from the
// program.
//
// The reference works with support functions in long double: for a normal
// direction psi, h(psi) is the largest n.x over a curve. A line with both
// curves on one side is a root of hA(psi) - hB(psi); a line between them is a
// root of hA(psi) + hB(psi + pi). Both functions are sampled densely, sign
// changes bracketed, extrema between samples searched for a hidden pair of
// roots, and every root bisected to the last bit.
//
// Usage: common_tangents [pairs per family] [seed]   (defaults 2500, 20240601)

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "curves/CommonTangents.h"
#include "reference/CurveReference.h"

namespace {

using curves::Curve;
using reference::Real;
using reference::Support;
const Real kPiL = reference::kPi;

// ---- Reference ----

// The curve as the reference takes it.
reference::Curve ReferenceCurve(const Curve& c) {
    return {c.CenterX, c.CenterY, c.Radius, c.Flatness, c.Tilt};
}

// A line as direction theta in [0, pi) and offset along the normal (-sin, cos).
struct RefLine {
    Real Theta, Offset;
};

constexpr int kRefSamples = 4096;

RefLine LineOfNormal(Real psi, Real offsetAlongN) {
    Real theta = std::fmod(psi + kPiL / 2, kPiL);
    if (theta < 0) theta += kPiL;
    // The normal (-sin theta, cos theta) is +n or -n.
    const Real nx = std::cos(psi), ny = std::sin(psi);
    const Real sign = (-std::sin(theta) * nx + std::cos(theta) * ny) > 0 ? 1 : -1;
    return {theta, sign * offsetAlongN};
}

std::vector<RefLine> ReferenceTangents(const Curve& drawnA, const Curve& drawnB) {
    const reference::Curve a = ReferenceCurve(drawnA), b = ReferenceCurve(drawnB);
    std::vector<RefLine> lines;
    const auto outer = [&](Real psi) { return Support(a, psi) - Support(b, psi); };
    const auto inner = [&](Real psi) { return Support(a, psi) + Support(b, psi + kPiL); };
    for (Real psi : reference::PeriodicRoots(outer, kRefSamples))
        lines.push_back(LineOfNormal(psi, Support(a, psi)));
    for (Real psi : reference::PeriodicRoots(inner, kRefSamples))
        lines.push_back(LineOfNormal(psi, Support(a, psi)));
    return lines;
}

// ---- Comparison ----

// A drawn line as the reference states lines: its direction in [0, pi), and
// its offset through its contact with the first curve.
RefLine LineOfDrawn(const curves::CommonTangentLine& d) {
    Real theta = std::fmod(static_cast<Real>(d.Drawn.FirstDir), kPiL);
    if (theta < 0) theta += kPiL;
    if (theta >= kPiL) theta -= kPiL;
    return {theta, -std::sin(theta) * d.OnFirst.X + std::cos(theta) * d.OnFirst.Y};
}

// Direction gap (degrees) of two lines, and their offset gap, across the wrap at 180.
void Gaps(const RefLine& p, const RefLine& q, Real& dirDeg, Real& offset) {
    Real d = p.Theta - q.Theta;
    Real qo = q.Offset;
    if (d > kPiL / 2) {
        d -= kPiL;
        qo = -qo;
    } else if (d < -kPiL / 2) {
        d += kPiL;
        qo = -qo;
    }
    dirDeg = std::fabs(d) * 180 / kPiL;
    offset = std::fabs(p.Offset - qo);
}

// A drawn line names a reference line when within these (the coarse search
// accepts 1e-8 degrees of residual; distinct tangents of the corpus lie far
// further apart).
constexpr Real kMatchDirDeg = 1e-5;
constexpr Real kMatchOffsetRel = 1e-6;

struct Tally {
    long Pairs = 0, Exist = 0, FoundSearch = 0, FoundKesto = 0, Duplicates = 0, Spurious = 0,
         SearchSpurious = 0;
    long FourTangentPairs = 0, FourFound = 0;
    Real WorstResidualDeg = 0, WorstSearchResidualDeg = 0;
    double SecondsKesto = 0, SecondsSearch = 0, SecondsReference = 0;
};

// Matches drawn lines to the reference; counts found, duplicates and strays.
void Score(const std::vector<RefLine>& ref, const std::vector<curves::CommonTangentLine>& drawn,
           Real scale, long& found, long& duplicates, long& spurious, Real& worst) {
    std::vector<int> hits(ref.size(), 0);
    for (const auto& d : drawn) {
        const RefLine l = LineOfDrawn(d);
        int best = -1;
        Real bestDir = 0;
        for (std::size_t i = 0; i < ref.size(); ++i) {
            Real dd = 0, oo = 0;
            Gaps(l, ref[i], dd, oo);
            if (dd <= kMatchDirDeg && oo <= kMatchOffsetRel * scale && (best < 0 || dd < bestDir)) {
                best = static_cast<int>(i);
                bestDir = dd;
            }
        }
        if (best < 0) {
            ++spurious;
            continue;
        }
        if (hits[best]++ > 0) ++duplicates;
        if (bestDir > worst) worst = bestDir;
    }
    for (int h : hits) found += h > 0;
}

// ---- Corpus ----

struct Family {
    const char* Name;
    Tally T;
};

class Corpus {
  public:
    explicit Corpus(unsigned seed) : rng_(seed) {}

    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    double LogUniform(double lo, double hi) {
        return std::exp(Uniform(std::log(lo), std::log(hi)));
    }

    // A curve at the origin: radius across three decades, flatness 0.05 to 1
    // (a fifth of them circles), any tilt.
    Curve NextCurve(bool mayBeCircle) {
        const double r = LogUniform(0.5, 500);
        const double f = mayBeCircle && Uniform(0, 1) < 0.2 ? 1.0 : Uniform(0.05, 1);
        return {0, 0, r, f, Uniform(-180, 360)};
    }

  private:
    std::mt19937_64 rng_;
};

// Least of hA(psi) + hB(psi + pi) over psi: negative exactly when the curves
// lie apart (a separating direction exists), zero when they touch.
Real Separation(const Curve& curveA, const Curve& curveB) {
    const reference::Curve a = ReferenceCurve(curveA), b = ReferenceCurve(curveB);
    const auto f = [&](Real psi) { return Support(a, psi) + Support(b, psi + kPiL); };
    const int n = 720;
    int best = 0;
    Real bestV = f(0);
    for (int i = 1; i < n; ++i) {
        const Real v = f(i * 2 * kPiL / n);
        if (v < bestV) {
            bestV = v;
            best = i;
        }
    }
    const Real step = 2 * kPiL / n;
    return reference::GoldenLeast(f, (best - 1) * step, (best + 1) * step);
}

// B moved along direction u so that the gap to A (along the separating
// normal) is `gap`: bisection on the distance of the centres.
Curve PlaceAtGap(const Curve& a, Curve b, double ux, double uy, double gap) {
    double lo = 0, hi = 5 * (a.Radius + b.Radius) + 10;
    auto at = [&](double t) {
        Curve c = b;
        c.CenterX = a.CenterX + t * ux;
        c.CenterY = a.CenterY + t * uy;
        return c;
    };
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        // Apart by more than the gap: move closer.
        if (-Separation(a, at(mid)) > gap) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return at(hi);
}

void Run(Family& fam, const Curve& a, const Curve& b) {
    Tally& t = fam.T;
    ++t.Pairs;
    const Real scale =
        1 + std::hypot(a.CenterX - b.CenterX, a.CenterY - b.CenterY) + a.Radius + b.Radius;

    auto c0 = std::chrono::steady_clock::now();
    const auto ref = ReferenceTangents(a, b);
    auto c1 = std::chrono::steady_clock::now();
    const auto searched = curves::SearchedCommonTangents(a, b);
    auto c2 = std::chrono::steady_clock::now();
    const auto kesto = curves::CommonTangentsOfCurves(a, b);
    auto c3 = std::chrono::steady_clock::now();
    t.SecondsReference += std::chrono::duration<double>(c1 - c0).count();
    t.SecondsSearch += std::chrono::duration<double>(c2 - c1).count();
    t.SecondsKesto += std::chrono::duration<double>(c3 - c2).count();

    t.Exist += static_cast<long>(ref.size());
    long unusedDup = 0;
    Score(ref, searched, scale, t.FoundSearch, unusedDup, t.SearchSpurious,
          t.WorstSearchResidualDeg);
    long found = 0;
    Score(ref, kesto, scale, found, t.Duplicates, t.Spurious, t.WorstResidualDeg);
    t.FoundKesto += found;
    if (ref.size() == 4) {
        ++t.FourTangentPairs;
        t.FourFound += found == 4;
    }
}

void Print(const Family& f) {
    const Tally& t = f.T;
    std::printf(
        "| %-26s | %6ld | %6ld | %6ld (%5.1f%%) | %6ld (%6.2f%%) | %4ld | %4ld | %9.2Le | %9.2Le | "
        "%7.1f | %7.1f |\n",
        f.Name, t.Pairs, t.Exist, t.FoundSearch, t.Exist ? 100.0 * t.FoundSearch / t.Exist : 100.0,
        t.FoundKesto, t.Exist ? 100.0 * t.FoundKesto / t.Exist : 100.0, t.Duplicates, t.Spurious,
        t.WorstSearchResidualDeg, t.WorstResidualDeg, 1e6 * t.SecondsSearch / t.Pairs,
        1e6 * t.SecondsKesto / t.Pairs);
}

}  // namespace

int main(int argc, char** argv) {
    const long perFamily = argc > 1 ? std::atol(argv[1]) : 2500;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20240601u;
    Corpus corpus(seed);
    std::vector<Family> families = {{"separate", {}},
                                    {"overlapping", {}},
                                    {"nested", {}},
                                    {"near-touching, apart", {}},
                                    {"near-touching, overlapping", {}}};
    for (long i = 0; i < perFamily; ++i) {
        for (std::size_t k = 0; k < families.size(); ++k) {
            Curve a = corpus.NextCurve(true), b = corpus.NextCurve(k == 0 || k == 1);
            // Never two circles: those take the closed form.
            if (a.Flatness == 1 && b.Flatness == 1) b.Flatness = corpus.Uniform(0.05, 0.99);
            const double at = corpus.Uniform(0, 2 * 3.141592653589793);
            const double ux = std::cos(at), uy = std::sin(at);
            a.CenterX = corpus.Uniform(-1000, 1000);
            a.CenterY = corpus.Uniform(-1000, 1000);
            switch (k) {
                case 0:  // apart by up to three times their size
                    b = PlaceAtGap(a, b, ux, uy,
                                   corpus.LogUniform(1e-3, 3) * (a.Radius + b.Radius));
                    break;
                case 1: {  // centres closer than their radii add up, neither inside the other
                    const double d = corpus.Uniform(0.05, 1) * (a.Radius + b.Radius);
                    b.CenterX = a.CenterX + d * ux;
                    b.CenterY = a.CenterY + d * uy;
                    break;
                }
                case 2: {  // B within the circle inscribed in A
                    const double inner = a.Radius * std::min(a.Flatness, 1.0);
                    b.Radius = corpus.Uniform(0.05, 0.9) * inner;
                    const double d = corpus.Uniform(0, 0.95) * (inner - b.Radius);
                    b.CenterX = a.CenterX + d * ux;
                    b.CenterY = a.CenterY + d * uy;
                    break;
                }
                case 3:  // a gap of 1e-9 to 1e-4 of their size
                    b = PlaceAtGap(a, b, ux, uy,
                                   corpus.LogUniform(1e-9, 1e-4) * (a.Radius + b.Radius));
                    break;
                default:  // overlapping by 1e-9 to 1e-4 of their size
                    b = PlaceAtGap(a, b, ux, uy,
                                   -corpus.LogUniform(1e-9, 1e-4) * (a.Radius + b.Radius));
                    break;
            }
            Run(families[k], a, b);
        }
    }
    std::printf("Common tangents, %ld pairs per family, seed %u\n\n", perFamily, seed);
    std::printf(
        "| family | pairs | exist | found by the search alone | found by Kesto | dup | stray | "
        "worst residual, search (deg) | worst residual, Kesto (deg) | search us/pair | Kesto "
        "us/pair |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    Family all{"all", {}};
    for (const auto& f : families) {
        Print(f);
        Tally& t = all.T;
        t.Pairs += f.T.Pairs;
        t.Exist += f.T.Exist;
        t.FoundSearch += f.T.FoundSearch;
        t.FoundKesto += f.T.FoundKesto;
        t.Duplicates += f.T.Duplicates;
        t.Spurious += f.T.Spurious;
        t.WorstSearchResidualDeg = std::max(t.WorstSearchResidualDeg, f.T.WorstSearchResidualDeg);
        t.WorstResidualDeg = std::max(t.WorstResidualDeg, f.T.WorstResidualDeg);
        t.SecondsSearch += f.T.SecondsSearch;
        t.SecondsKesto += f.T.SecondsKesto;
        t.SecondsReference += f.T.SecondsReference;
    }
    Print(all);
    std::printf("\nreference: %.0f us/pair\n", 1e6 * all.T.SecondsReference / all.T.Pairs);
    return 0;
}
