// Modes 11 to 14 on arcs, on touching pairs and where a trimmed tangent would
// be a stub: seeded sweeps over sizes from 0.001 to 1e5 and positions from 1
// to 1e7 sizes from the origin, driven in-process through the mode table. What
// a mode writes is read back from its text and checked in long double against
// a reference of this file's own: the curve's unit frame, its support
// function, and dense sampling with refinement.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Selection.h"
#include "constructions/Constructions.h"
#include "interchange/Document.h"

using interchange::Document;

namespace {

using Real = long double;

constexpr Real kPi = std::numbers::pi_v<Real>;

// Relative error of a line that touches or a point that lies on a curve: far
// below anything drawn, far above the rounding of a construction in doubles.
constexpr Real kRelativeTouch = 1e-9L;

// What a number written with 15 significant digits can be off by, relative to it.
constexpr Real kWrittenDigits = 1e-14L;

// Half the length of a tangent drawn whole, in a drawing without a paper
// size: the two default sizes, 1189 and 841, added.
constexpr Real kHalf = 2030;

// A trimmed tangent shorter than this share of the smaller curve's size is a
// stub, drawn whole instead.
constexpr Real kStubShare = 1e-6L;

// The host drops a segment shorter than this in both coordinates, whatever
// the drawing's scale: a trimmed tangent that short is drawn whole instead.
constexpr Real kHostResolution = 1e-8L;

// Where the reference's stretch lies within this share of the stub length of
// it (plus the written rounding of its ends), either drawing is right: the
// constructions measure the stretch between contacts of their own, in doubles.
constexpr Real kStubBand = 1e-2L;

// A contact this close (degrees of the curve's parameter) to an end of an arc
// may fall on either side by rounding, or by the end's own precision (1e-10
// of the size plus the written rounding of coordinates up to 1e7 sizes out,
// under 1e-4 degrees on the flattest ellipse here); such cases are skipped.
constexpr Real kEndMarginDeg = 1e-3L;

// A gap function that comes this close (a share of the size) to zero without
// the samples showing it cross marks curves that all but touch, whose roots
// lie too close for sampling to tell apart; the case is skipped.
constexpr Real kDoubleRootShare = 1e-6L;

// A line within this share of the size of the touching point, and at an angle
// to the shared tangent whose sine is below it, would be a second copy of it:
// far wider than any rounding, far narrower than the gap to another tangent.
constexpr Real kNearShare = 1e-3L;

// Only a sample of the gap function within this share of the size can hide
// two roots between its neighbours: samples lie 0.003 radians apart, and the
// gap bends by no more than a few sizes per radian squared.
constexpr Real kDipShare = 1e-3L;

// Two things agree within this share of their size plus kWrittenRounding of
// every value that fixes them: the drawing's precision, by which a pick lies
// on a curve and a copy is the curve itself.
constexpr Real kAgreeShare = 1e-10L;
constexpr Real kWrittenRounding = 5e-15L;

// Only a distance this many times clear of the drawing's precision decides
// whether a pick lies off the curve or a copy is another curve.
constexpr Real kClearOfPrecision = 10;

// Samples of the reference searches: enough that no two feet of a normal or
// roots of the gap function share an interval on the curves here.
constexpr int kSamples = 2048;

struct Pt {
    Real X, Y;
};

// Distance between two points.
Real Dist(Pt a, Pt b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Degrees to radians, and back.
Real Rad(Real deg) {
    return deg * kPi / 180;
}

Real Deg(Real rad) {
    return rad * 180 / kPi;
}

// A circle or an ellipse as the document stores it, and the part of it that an
// arc draws: from Start through Sweep degrees of its own parameter; a sweep of
// 0 or of a whole turn or more draws it whole.
struct Arc {
    Arc(Real cx, Real cy, Real r, Real f, Real tiltDeg)
        : Cx(cx),
          Cy(cy),
          R(r),
          F(f),
          TiltDeg(tiltDeg),
          Co(std::cos(Rad(tiltDeg))),
          Sn(std::sin(Rad(tiltDeg))) {}
    Real Cx, Cy, R, F, TiltDeg;
    Real Start = 0, Sweep = 0;
    // The tilt's cosine and sine, worked out once: the reference searches
    // evaluate thousands of points of each curve.
    Real Co, Sn;
};

// True when the arc draws its whole curve.
bool Whole(const Arc& a) {
    return a.Sweep == 0 || std::fabs(a.Sweep) >= 360;
}

// The larger semi-axis, the curve's size; and the smaller one.
Real LargeAxis(const Arc& a) {
    return a.R * std::max<Real>(a.F, 1);
}

Real SmallAxis(const Arc& a) {
    return a.R * std::min<Real>(a.F, 1);
}

// A point of the drawing in the curve's unit frame, where the curve is the
// unit circle about the origin.
Pt ToUnit(const Arc& a, Pt p) {
    const Real dx = p.X - a.Cx, dy = p.Y - a.Cy;
    return {(a.Co * dx + a.Sn * dy) / a.R, (-a.Sn * dx + a.Co * dy) / (a.R * a.F)};
}

// The point of the curve at parameter t (radians), less its centre.
Pt FromCentre(const Arc& a, Real t) {
    const Real u = a.R * std::cos(t), v = a.R * a.F * std::sin(t);
    return {a.Co * u - a.Sn * v, a.Sn * u + a.Co * v};
}

// The point of the curve at parameter t (radians).
Pt PointAt(const Arc& a, Real t) {
    const Pt v = FromCentre(a, t);
    return {a.Cx + v.X, a.Cy + v.Y};
}

// The curve's own parameter of a point (degrees): its direction in the unit frame.
Real ParamDeg(const Arc& a, Pt p) {
    const Pt u = ToUnit(a, p);
    return Deg(std::atan2(u.Y, u.X));
}

// The support function less the centre's share: how far from the centre the
// tangent whose outward normal is (c, s) runs.
Real Reach(const Arc& a, Real c, Real s) {
    return std::hypot(a.R * (a.Co * c + a.Sn * s), a.R * a.F * (a.Co * s - a.Sn * c));
}

// The parameter (radians) of the point where the curve's outward normal
// points along phi: there (F cos t, sin t) runs along the normal in its frame.
Real ParamForNormal(const Arc& a, Real phi) {
    const Real psi = phi - Rad(a.TiltDeg);
    return std::atan2(a.F * std::sin(psi), std::cos(psi));
}

// Direction (radians) of the curve's outward normal at parameter t.
Real NormalAt(const Arc& a, Real t) {
    return std::atan2(std::sin(t), a.F * std::cos(t)) + Rad(a.TiltDeg);
}

// The point where the curve's outward normal points along phi (radians).
Pt ContactForNormal(const Arc& a, Real phi) {
    return PointAt(a, ParamForNormal(a, phi));
}

// The start and the end of the drawn part.
std::array<Pt, 2> Ends(const Arc& a) {
    return {PointAt(a, Rad(a.Start)), PointAt(a, Rad(a.Start + a.Sweep))};
}

enum class Place { On, Off, NearEnd };

// Where the point of parameter tDeg lies: on the drawn part, in its gap, or
// too near an end to tell.
Place PlaceOf(const Arc& a, Real tDeg) {
    if (Whole(a)) return Place::On;
    Real along = std::fmod(a.Sweep > 0 ? tDeg - a.Start : a.Start - tDeg, Real{360});
    if (along < 0) along += 360;
    const Real span = std::fabs(a.Sweep);
    if (along < kEndMarginDeg || along > 360 - kEndMarginDeg ||
        std::fabs(along - span) < kEndMarginDeg)
        return Place::NearEnd;
    return along < span ? Place::On : Place::Off;
}

// The least of f on [lo, hi] around a local least inside: golden-section search.
template <class F>
Real GoldenLeast(const F& f, Real lo, Real hi) {
    const Real g = (std::sqrt(Real{5}) - 1) / 2;
    Real a = hi - g * (hi - lo), b = lo + g * (hi - lo), fa = f(a), fb = f(b);
    for (int i = 0; i < 120; ++i) {
        if (fa < fb) {
            hi = b, b = a, fb = fa, a = hi - g * (hi - lo), fa = f(a);
        } else {
            lo = a, a = b, fa = fb, b = lo + g * (hi - lo), fb = f(b);
        }
    }
    return std::min(fa, fb);
}

// The least distance from p to the drawn part: dense samples over the part,
// each local least refined by golden section, and the part's ends.
Real NearestOnPart(const Arc& a, Pt p) {
    const bool whole = Whole(a);
    const Real from = whole ? 0 : Rad(std::min(a.Start, a.Start + a.Sweep));
    const Real span = whole ? 2 * kPi : Rad(std::fabs(a.Sweep));
    const Real step = span / kSamples;
    const auto distance = [&](Real t) { return Dist(PointAt(a, t), p); };
    std::vector<Real> d(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) d[i] = distance(from + i * step);
    Real least = std::min(d[0], d[kSamples]);
    // On a whole curve the ends are one more place a least can hide.
    if (whole) least = std::min(least, GoldenLeast(distance, from - step, from + step));
    for (int i = 1; i < kSamples; ++i)
        if (d[i] <= d[i - 1] && d[i] <= d[i + 1])
            least = std::min(least,
                             GoldenLeast(distance, from + (i - 1) * step, from + (i + 1) * step));
    return least;
}

// ---- Segments as the host reads them ----

struct Seg {
    Real X1, Y1, X2, Y2;
};

// The segments a mode writes for the selection, read back from their text.
std::vector<Seg> SegmentsOf(const Document& doc, int mode, double angleDeg = 0) {
    std::vector<Seg> segs;
    for (const auto& s : testing_support::RunMode(doc, mode, angleDeg).Segs)
        segs.push_back({s.X1, s.Y1, s.X2, s.Y2});
    return segs;
}

// The segment's first end, second end and middle.
Pt First(const Seg& s) {
    return {s.X1, s.Y1};
}
Pt Second(const Seg& s) {
    return {s.X2, s.Y2};
}
Pt Mid(const Seg& s) {
    return {(s.X1 + s.X2) / 2, (s.Y1 + s.Y2) / 2};
}

// Length of the segment.
Real Length(const Seg& s) {
    return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
}

// What 15 written digits of the segment's ends leave uncertain about its points.
Real Resolution(const Seg& s) {
    return kWrittenDigits *
           std::max({std::fabs(s.X1), std::fabs(s.Y1), std::fabs(s.X2), std::fabs(s.Y2)});
}

// True when the segment is a tangent drawn whole, 2 * kHalf long.
bool IsLong(const Seg& s) {
    return std::fabs(Length(s) - 2 * kHalf) <= kRelativeTouch * kHalf + 2 * Resolution(s);
}

// How far the line is from touching, in units of the curve's unit frame: a
// touching line lies at distance 1 from its centre there.
Real TouchError(const Seg& s, const Arc& a) {
    const Pt u = ToUnit(a, First(s));
    const Pt v = ToUnit(a, Second(s));
    const Real dx = v.X - u.X, dy = v.Y - u.Y;
    return std::fabs(std::fabs(u.X * dy - u.Y * dx) / std::hypot(dx, dy) - 1);
}

// The written ends pin the line down to their resolution at the segment and,
// through its direction, to that resolution times the lever out to the curve.
Real TouchAllowance(const Seg& s, const Arc& a) {
    const Real reach = Dist(Mid(s), {a.Cx, a.Cy}) + LargeAxis(a);
    return kRelativeTouch + Resolution(s) * (1 + 2 * reach / Length(s)) / SmallAxis(a);
}

// The segment's line touches the curve.
void ExpectTouches(const Seg& s, const Arc& a) {
    EXPECT_LE(TouchError(s, a), TouchAllowance(s, a))
        << "does not touch the curve at (" << static_cast<double>(a.Cx) << ", "
        << static_cast<double>(a.Cy) << ")";
}

// True when the point lies on the curve within 1e-9 of its size plus what
// the written digits (resolution res) leave open: in the unit frame, within
// that much of the small axis from the unit circle.
bool OnCurve(const Arc& a, Pt p, Real res) {
    const Pt u = ToUnit(a, p);
    return std::fabs(std::hypot(u.X, u.Y) - 1) <=
           (kRelativeTouch * LargeAxis(a) + res) / SmallAxis(a);
}

// The point lies on the curve, as OnCurve tells.
void ExpectOnCurve(const Arc& a, Pt p, Real res) {
    EXPECT_TRUE(OnCurve(a, p, res)) << "point (" << static_cast<double>(p.X) << ", "
                                    << static_cast<double>(p.Y) << ") is off the curve";
}

// Distance of a point from the segment's line.
Real PointLineDistance(const Seg& s, Pt p) {
    return std::fabs((s.X2 - s.X1) * (p.Y - s.Y1) - (s.Y2 - s.Y1) * (p.X - s.X1)) / Length(s);
}

// How far off the line a point it passes through may seem: a share of the
// size, and the written ends' resolution times the lever out to the point.
Real PointAllowance(const Seg& s, Pt p, Real share, Real size) {
    return share * size + Resolution(s) * (1 + 2 * Dist(Mid(s), p) / Length(s));
}

// ---- The tangents the reference expects ----

// A tangent from From to To: from the selected line (mode 12) or the pick
// (mode 13) to its contact, or from its contact with the first curve to its
// contact with the second (mode 14).
struct Expected {
    Pt From, To;
};

// True when the segment draws the expected tangent: trimmed to its two ends,
// or, where the trimmed one would be a stub or too short for the host to
// draw, whole and through both ends. Where a whole one is centred is left to
// ExpectTangents: a contact on a line that only grazes the curve is pinned
// down far less well than the line, so it is only seen to lie on the curve.
bool Draws(const Seg& s, const Expected& e, Real stubSize) {
    const Real stretch = Dist(e.From, e.To);
    const Real across = std::max(std::fabs(e.To.X - e.From.X), std::fabs(e.To.Y - e.From.Y));
    const Real stub = kStubShare * stubSize;
    const Real written =
        2 * kWrittenDigits *
        std::max({std::fabs(e.From.X), std::fabs(e.From.Y), std::fabs(e.To.X), std::fabs(e.To.Y)});
    const Real band = kStubBand * stub + written;
    // The ends as far off as touching lines, relative to the size and the
    // segment's length, and what their written digits leave open.
    const Real near = kRelativeTouch * (stubSize + Length(s)) + Resolution(s);
    if (IsLong(s))
        return (stretch <= stub + band || across <= kHostResolution + written) &&
               PointLineDistance(s, e.From) <= near && PointLineDistance(s, e.To) <= near;
    return stretch >= stub - band && across >= kHostResolution - written &&
           Dist(First(s), e.From) <= near && Dist(Second(s), e.To) <= near;
}

// The segments draw the expected tangents, each exactly once; every one
// touches the curve of its To end (and of its From end, in mode 14); a
// trimmed one has its ends on them and is no stub, a whole one is centred on
// one of them.
void ExpectTangents(const std::vector<Seg>& segs, const std::vector<Expected>& want, Real stubSize,
                    const Arc& toCurve, const Arc* fromCurve = nullptr) {
    ASSERT_EQ(segs.size(), want.size());
    std::vector<bool> used(segs.size(), false);
    for (const Expected& e : want) {
        bool found = false;
        for (std::size_t i = 0; i < segs.size() && !found; ++i) {
            if (used[i] || !Draws(segs[i], e, stubSize)) continue;
            used[i] = found = true;
        }
        EXPECT_TRUE(found) << "no segment draws the tangent from (" << static_cast<double>(e.From.X)
                           << ", " << static_cast<double>(e.From.Y) << ") to ("
                           << static_cast<double>(e.To.X) << ", " << static_cast<double>(e.To.Y)
                           << ")";
    }
    for (const Seg& s : segs) {
        ExpectTouches(s, toCurve);
        if (fromCurve) ExpectTouches(s, *fromCurve);
        if (IsLong(s)) {
            EXPECT_TRUE(OnCurve(toCurve, Mid(s), Resolution(s)) ||
                        (fromCurve && OnCurve(*fromCurve, Mid(s), Resolution(s))))
                << "not centred on a contact";
            continue;
        }
        EXPECT_GE(Length(s) + 2 * Resolution(s), kStubShare * stubSize) << "a stub";
        ExpectOnCurve(toCurve, Second(s), Resolution(s));
        if (fromCurve) ExpectOnCurve(*fromCurve, First(s), Resolution(s));
    }
}

// The common tangents of two whole curves: the roots, in the normal angle phi,
// of h_A(phi) - h_B(phi) (both curves on one side of the line) and of
// h_A(phi) + h_B(phi + pi) (one on either side), h being the support function;
// found by sampling and bisection. None when two roots lie too close to tell.
std::optional<std::vector<Expected>> CommonTangents(const Arc& a, const Arc& b) {
    const Real dx = b.Cx - a.Cx, dy = b.Cy - a.Cy;
    const Real size = std::min(LargeAxis(a), LargeAxis(b));
    std::vector<Expected> tangents;
    for (const bool across : {false, true}) {
        const auto gap = [&](Real phi) {
            const Real c = std::cos(phi), s = std::sin(phi), centres = dx * c + dy * s;
            return across ? Reach(a, c, s) + Reach(b, -c, -s) - centres
                          : Reach(a, c, s) - Reach(b, c, s) - centres;
        };
        const Real step = 2 * kPi / kSamples;
        std::vector<Real> g(kSamples + 2);
        for (int i = 0; i < kSamples + 2; ++i) g[i] = gap(i * step);
        for (int i = 1; i <= kSamples; ++i) {
            if ((g[i] > 0) != (g[i + 1] > 0)) {
                Real lo = i * step, hi = lo + step;
                for (int k = 0; k < 100; ++k) {
                    const Real mid = (lo + hi) / 2;
                    ((gap(mid) > 0) == (g[i] > 0) ? lo : hi) = mid;
                }
                const Real phi = (lo + hi) / 2;
                tangents.push_back(
                    {ContactForNormal(a, phi), ContactForNormal(b, across ? phi + kPi : phi)});
                continue;
            }
            const bool dip = std::fabs(g[i]) < kDipShare * size &&
                             std::fabs(g[i]) < std::fabs(g[i - 1]) &&
                             std::fabs(g[i]) <= std::fabs(g[i + 1]) && (g[i - 1] > 0) == (g[i] > 0);
            const auto gapSize = [&](Real phi) { return std::fabs(gap(phi)); };
            if (dip &&
                GoldenLeast(gapSize, (i - 1) * step, (i + 1) * step) < kDoubleRootShare * size)
                return std::nullopt;
        }
    }
    return tangents;
}

// ---- Cases ----

// A value as a double holds it, and as the host writes it: 15 significant digits.
Real Stored(Real v) {
    return static_cast<double>(v);
}
Real Written(Real v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(v));
    return std::strtod(text, nullptr);
}

// The precision within which things of the given size, fixed by the given
// values, agree.
Real Precision(Real size, std::initializer_list<Real> values) {
    Real written = 0;
    for (const Real v : values) written += std::fabs(v);
    return kAgreeShare * size + kWrittenRounding * written;
}

// A selection of the arcs, in their order.
Document DocumentOf(const std::vector<Arc>& arcs) {
    Document doc;
    for (const Arc& a : arcs)
        testing_support::AddArc(doc, static_cast<double>(a.Cx), static_cast<double>(a.Cy),
                                static_cast<double>(a.R), static_cast<double>(a.F),
                                static_cast<double>(a.TiltDeg), static_cast<double>(a.Start),
                                static_cast<double>(a.Sweep));
    return doc;
}

// Pick point 2: the one mode 11 measures from and mode 13 draws from.
static_assert(constructions::kNearestPick == constructions::kFromPick);
void SetPick(Document& doc, Pt p) {
    testing_support::SetPick(doc, constructions::kNearestPick, static_cast<double>(p.X),
                             static_cast<double>(p.Y));
}

// The arc as the host's file would hold it ("ci cx cy r start sweep flatness tilt").
std::string Show(const Arc& a) {
    std::ostringstream out;
    out.precision(17);
    out << "ci " << static_cast<double>(a.Cx) << ' ' << static_cast<double>(a.Cy) << ' '
        << static_cast<double>(a.R) << ' ' << static_cast<double>(a.Start) << ' '
        << static_cast<double>(a.Sweep) << ' ' << static_cast<double>(a.F) << ' '
        << static_cast<double>(a.TiltDeg);
    return out.str();
}

// A point, with every digit of its doubles.
std::string Show(Pt p) {
    std::ostringstream out;
    out.precision(17);
    out << static_cast<double>(p.X) << ' ' << static_cast<double>(p.Y);
    return out.str();
}

// Seeded curves at sizes from 0.001 to 1e5, 1 to 1e7 sizes from the origin in
// any direction: circles (flatness 1, any tilt, which turns an arc's part) or
// ellipses of random flatness and tilt, each value as a double stores it.
class Cases {
  public:
    explicit Cases(unsigned seed) : rng_(seed) {}

    // A number drawn evenly from [lo, hi).
    Real Uniform(Real lo, Real hi) { return std::uniform_real_distribution<Real>(lo, hi)(rng_); }

    // A whole curve; an ellipse takes a flatness from flatLo to flatHi.
    Arc Curve(bool ellipse, Real flatLo = 0.15L, Real flatHi = 3) {
        const Real size = std::pow(Real{10}, Uniform(-3, 5));
        const Real dist = size * std::pow(Real{10}, Uniform(0, 7)), where = Uniform(0, 2 * kPi);
        const Real f = ellipse ? Stored(Uniform(flatLo, flatHi)) : 1;
        return {Stored(dist * std::cos(where)), Stored(dist * std::sin(where)),
                Stored(size / std::max<Real>(f, 1)), f, Stored(Uniform(-360, 360))};
    }

    // A random drawn part: any start, a sweep of at least minSweep degrees
    // either way (through 0 and 360 as it falls), now and then one that draws
    // the whole curve.
    void Part(Arc& a, Real minSweep = 0) {
        a.Start = Stored(Uniform(-720, 720));
        const Real wholes[] = {0, 360, -360, 500};
        const Real sweep = Uniform(minSweep, 359.9L);
        a.Sweep = Uniform(0, 1) < 0.1L ? wholes[static_cast<int>(Uniform(0, 4))]
                                       : Stored(Uniform(0, 1) < 0.5L ? sweep : -sweep);
    }

    // A point at rho times the curve's distance from its centre along a random
    // parameter: outside above 1, inside below.
    Pt Around(const Arc& a, Real rho) {
        const Pt on = PointAt(a, Uniform(0, 2 * kPi));
        return {Stored(a.Cx + rho * (on.X - a.Cx)), Stored(a.Cy + rho * (on.Y - a.Cy))};
    }

    // A line near the curve in any direction, its ends as doubles hold them.
    std::array<Pt, 2> LineNear(const Arc& a) {
        const Pt through = Around(a, Uniform(0, 3));
        const Real dir = Uniform(0, 2 * kPi), reach = LargeAxis(a) * Uniform(0.5L, 3);
        const Pt d{reach * std::cos(dir), reach * std::sin(dir)};
        return {Pt{Stored(through.X - d.X), Stored(through.Y - d.Y)},
                Pt{Stored(through.X + d.X), Stored(through.Y + d.Y)}};
    }

    // An angle (degrees, as a double holds it) whose sine is at least
    // minSine: tangents at it meet the line at a fair angle.
    Real AngleOffLine(Real minSine) {
        Real angle = 0;
        do angle = Stored(Uniform(-540, 540));
        while (std::fabs(std::sin(Rad(angle))) < minSine);
        return angle;
    }

    // A second curve for a pair with a of similar size: apart from it (layout
    // 0 and 1), with its centre within a's size of a's (2), or inside it,
    // about the same centre (3).
    Arc Partner(const Arc& a, bool ellipse, int layout) {
        Arc b = Curve(ellipse);
        const Real size = LargeAxis(a);
        b.R = Stored(b.R * Uniform(0.2L, 2.5L) * size / LargeAxis(b));
        if (layout == 3) b.R = Stored(b.R * SmallAxis(a) / LargeAxis(b) * Uniform(0.2L, 0.9L));
        const Real away = layout <= 1   ? (size + LargeAxis(b)) * Uniform(1.1L, 6)
                          : layout == 2 ? size * Uniform(0, 1)
                                        : 0;
        const Real towards = Uniform(0, 2 * kPi);
        b.Cx = Stored(a.Cx + away * std::cos(towards));
        b.Cy = Stored(a.Cy + away * std::sin(towards));
        return b;
    }

    // Makes the arc start or end, either at random, at the point p of its
    // curve, with a sweep of 10 to 300 degrees either way.
    void EndAt(Arc& a, Pt p) {
        const Real t = ParamDeg(a, p) + 360 * std::floor(Uniform(-1, 2));
        a.Sweep = Stored(Uniform(0, 1) < 0.5L ? Uniform(10, 300) : -Uniform(10, 300));
        a.Start = Stored(Uniform(0, 1) < 0.5L ? t : t - a.Sweep);
    }

  private:
    std::mt19937_64 rng_;
};

// ---- Mode 11 ----

// The tangent at the point of the drawn part nearest the pick, for picks
// outside, inside and on the curve: drawn whole about a contact on the drawn
// part, touching there, no farther from the pick than any point of the part,
// and on the pick's normal unless the contact is an end.
TEST(ContactSweep, NearestPointOfTheDrawnPart) {
    Cases cases(1111);
    for (int i = 0; i < 400; ++i) {
        Arc a = cases.Curve(i % 2 == 1);
        cases.Part(a);
        const int kind = i % 3;
        Pt pick = cases.Around(a, kind == 0   ? cases.Uniform(1.02L, 5)
                                  : kind == 1 ? cases.Uniform(0.1L, 0.95L)
                                              : 1);
        if (kind == 2) pick = {Written(pick.X), Written(pick.Y)};
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + ", pick " + Show(pick));
        Document doc = DocumentOf({a});
        SetPick(doc, pick);
        const auto segs = SegmentsOf(doc, 11);
        ASSERT_EQ(segs.size(), 1u);
        const Seg& s = segs[0];
        const Pt contact = Mid(s);
        const Real slack = kRelativeTouch * LargeAxis(a) + Resolution(s);
        EXPECT_TRUE(IsLong(s));
        ExpectTouches(s, a);
        ExpectOnCurve(a, contact, Resolution(s));
        const Place place = PlaceOf(a, ParamDeg(a, contact));
        const auto ends = Ends(a);
        EXPECT_TRUE(place != Place::Off ||
                    std::min(Dist(contact, ends[0]), Dist(contact, ends[1])) <= slack)
            << "the contact lies in the gap";
        EXPECT_LE(Dist(contact, pick), NearestOnPart(a, pick) + slack);
        if (place == Place::On) {
            const Real along =
                ((pick.X - contact.X) * (s.X2 - s.X1) + (pick.Y - contact.Y) * (s.Y2 - s.Y1)) /
                Length(s);
            EXPECT_LE(std::fabs(along), PointAllowance(s, pick, kRelativeTouch, LargeAxis(a)))
                << "the pick is off the contact's normal";
        }
    }
}

// ---- Modes 12 to 14 on arcs ----

// The two tangents of the whole curve from the pick, each from the pick: in
// the unit frame they touch at beta +- arccos(1 / rho) about its direction.
std::vector<Expected> TangentsFromPick(const Arc& a, Pt pick) {
    const Pt u = ToUnit(a, pick);
    const Real beta = std::atan2(u.Y, u.X), spread = std::acos(1 / std::hypot(u.X, u.Y));
    return {{pick, PointAt(a, beta - spread)}, {pick, PointAt(a, beta + spread)}};
}

// The point where the line through p along direction d meets the line through
// q along e.
Pt Meeting(Pt p, Pt d, Pt q, Pt e) {
    const Real w = ((q.X - p.X) * e.Y - (q.Y - p.Y) * e.X) / (d.X * e.Y - d.Y * e.X);
    return {p.X + w * d.X, p.Y + w * d.Y};
}

// The two tangents of the whole curve at angleDeg counter-clockwise from the
// line from l1 to l2, each from where it meets that line.
std::vector<Expected> TangentsAtAngle(const Arc& a, Pt l1, Pt l2, Real angleDeg) {
    const Pt along{l2.X - l1.X, l2.Y - l1.Y};
    const Real theta = std::atan2(along.Y, along.X) + Rad(angleDeg);
    std::vector<Expected> tangents;
    for (const Real normal : {theta - kPi / 2, theta + kPi / 2}) {
        const Pt contact = ContactForNormal(a, normal);
        tangents.push_back(
            {Meeting(contact, {std::cos(theta), std::sin(theta)}, l1, along), contact});
    }
    return tangents;
}

// Of the tangents of the whole curves, those whose contacts lie on the drawn
// parts: To on toCurve, and From on fromCurve when given (mode 14). None when
// a contact lies too near an end to tell, but for the tangent atEnd, whose
// contacts the arcs were made to end at: a contact at an end counts as drawn.
std::optional<std::vector<Expected>> OnDrawnParts(const std::vector<Expected>& all,
                                                  const Arc& toCurve,
                                                  const Arc* fromCurve = nullptr,
                                                  std::optional<std::size_t> atEnd = {}) {
    std::vector<Expected> drawn;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Place to = PlaceOf(toCurve, ParamDeg(toCurve, all[i].To));
        Place from = fromCurve ? PlaceOf(*fromCurve, ParamDeg(*fromCurve, all[i].From)) : Place::On;
        if (atEnd == i) {
            if (to == Place::NearEnd) to = Place::On;
            if (from == Place::NearEnd) from = Place::On;
        }
        if (to == Place::NearEnd || from == Place::NearEnd) return std::nullopt;
        if (to == Place::On && from == Place::On) drawn.push_back(all[i]);
    }
    return drawn;
}

// The selected line and the angle of mode 12.
std::string ShowLine(Pt l1, Pt l2, Real angleDeg) {
    return "line " + Show(l1) + ' ' + Show(l2) + ", angle " +
           std::to_string(static_cast<double>(angleDeg));
}

// Adds the line from l1 to l2 to the selection.
void AddLine(Document& doc, Pt l1, Pt l2) {
    testing_support::AddLine(doc, static_cast<double>(l1.X), static_cast<double>(l1.Y),
                             static_cast<double>(l2.X), static_cast<double>(l2.Y));
}

// Mode 12's tangents, and each trimmed one starting on the selected line.
void ExpectTangentsAtAngle(const std::vector<Seg>& segs, const std::vector<Expected>& want,
                           const Arc& a, Pt l1, Pt l2) {
    ExpectTangents(segs, want, LargeAxis(a), a);
    const Seg line{l1.X, l1.Y, l2.X, l2.Y};
    for (const Seg& s : segs) {
        if (IsLong(s)) continue;
        EXPECT_LE(PointLineDistance(line, First(s)),
                  PointAllowance(s, First(s), kRelativeTouch, LargeAxis(a)))
            << "does not start on the line";
    }
}

// Mode 13 from picks outside: the tangents of the whole curve whose contacts
// lie on the drawn part, each from the pick to its contact.
TEST(ContactSweep, TangentsFromThePickTouchOnlyTheDrawnPart) {
    Cases cases(1313);
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        Arc a = cases.Curve(i % 2 == 1);
        cases.Part(a);
        const Pt pick = cases.Around(a, cases.Uniform(1.05L, 20));
        const auto want = OnDrawnParts(TangentsFromPick(a, pick), a);
        if (!want) continue;
        ++checked;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + ", pick " + Show(pick));
        Document doc = DocumentOf({a});
        SetPick(doc, pick);
        ExpectTangents(SegmentsOf(doc, 13), *want, LargeAxis(a), a);
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 390);
}

// Mode 12 from random lines near the curve at angles off the line's
// direction: the tangents at the angle whose contacts lie on the drawn part,
// each from where it meets the line to its contact.
TEST(ContactSweep, TangentsAtAnAngleToALineTouchOnlyTheDrawnPart) {
    Cases cases(1212);
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        Arc a = cases.Curve(i % 2 == 1);
        cases.Part(a);
        const auto [l1, l2] = cases.LineNear(a);
        const Real angle = cases.AngleOffLine(0.05L);
        const auto want = OnDrawnParts(TangentsAtAngle(a, l1, l2, angle), a);
        if (!want) continue;
        ++checked;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + ", " + ShowLine(l1, l2, angle));
        Document doc = DocumentOf({a});
        AddLine(doc, l1, l2);
        ExpectTangentsAtAngle(SegmentsOf(doc, 12, static_cast<double>(angle)), *want, a, l1, l2);
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 390);
}

// Two arcs apart, overlapping, or one inside the other: exactly the common
// tangents of the whole curves whose contacts lie on both drawn parts, each
// from its contact with the first curve to its contact with the second.
TEST(ContactSweep, CommonTangentsTouchBothDrawnParts) {
    Cases cases(1414);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        Arc a = cases.Curve(i % 4 >= 2);
        Arc b = cases.Partner(a, i % 2 == 1, i % 4);
        cases.Part(a, 90);
        cases.Part(b, 90);
        const auto common = CommonTangents(a, b);
        const auto want = common ? OnDrawnParts(*common, b, &a) : std::nullopt;
        if (!want) continue;
        ++checked;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + " / " + Show(b));
        ExpectTangents(SegmentsOf(DocumentOf({a, b}), 14), *want,
                       std::min(LargeAxis(a), LargeAxis(b)), b, &a);
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 280);
}

// Arcs made to start or end at the contact of one tangent (the parameter
// written as a double misses it by rounding, to either side): that tangent
// counts as drawn in modes 12, 13 and 14, the others as their contacts lie.
TEST(ContactSweep, AContactAtAnEndOfTheArcCountsAsDrawn) {
    Cases cases(1515);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        const int mode = 12 + i % 3;
        Arc a = cases.Curve(i % 2 == 1);
        Arc b = cases.Partner(a, i % 4 >= 2, 0);
        const Pt pick = cases.Around(a, cases.Uniform(1.05L, 20));
        const auto [l1, l2] = cases.LineNear(a);
        const Real angle = mode == 12 ? cases.AngleOffLine(0.05L) : 0;
        const auto all = mode == 12   ? TangentsAtAngle(a, l1, l2, angle)
                         : mode == 13 ? TangentsFromPick(a, pick)
                                      : CommonTangents(a, b);
        if (!all || all->empty()) continue;
        const std::size_t k =
            std::min(static_cast<std::size_t>(cases.Uniform(0, all->size())), all->size() - 1);
        cases.EndAt(mode == 14 ? b : a, (*all)[k].To);
        if (mode == 14) cases.EndAt(a, (*all)[k].From);
        const auto want = OnDrawnParts(*all, mode == 14 ? b : a, mode == 14 ? &a : nullptr, k);
        if (!want) continue;
        ++checked;
        SCOPED_TRACE("case " + std::to_string(i) + ", mode " + std::to_string(mode) + ": " +
                     Show(a) + " / " + Show(b) + ", pick " + Show(pick) + ", " +
                     ShowLine(l1, l2, angle));
        Document doc = DocumentOf(mode == 14 ? std::vector<Arc>{a, b} : std::vector<Arc>{a});
        SetPick(doc, pick);
        AddLine(doc, l1, l2);
        const auto segs = SegmentsOf(doc, mode, static_cast<double>(angle));
        if (mode == 12) {
            ExpectTangentsAtAngle(segs, *want, a, l1, l2);
        } else if (mode == 13) {
            ExpectTangents(segs, *want, LargeAxis(a), a);
        } else {
            ExpectTangents(segs, *want, std::min(LargeAxis(a), LargeAxis(b)), b, &a);
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 280);
}

// ---- Touching pairs ----

// Two curves that touch at one point, exactly in long double before their
// centres are written with 15 digits (their radii, flatness and tilt are
// written first, so those digits are the ones the touching is built on).
struct TouchingPair {
    Arc A, B;
    Pt At;
    // Direction (radians) of the shared tangent.
    Real Along;
};

// Curvature at the ends of the larger and of the smaller axis: the least and
// the greatest of the curve.
Real LeastCurvature(const Arc& a) {
    return SmallAxis(a) / (LargeAxis(a) * LargeAxis(a));
}
Real GreatestCurvature(const Arc& a) {
    return LargeAxis(a) / (SmallAxis(a) * SmallAxis(a));
}

// The second curve touches the first at a random point, from outside, or from
// inside: then one holds the other, and the inner one's least curvature
// exceeds the outer one's greatest, so that they meet nowhere else.
TouchingPair Touching(Cases& cases, bool firstEllipse, bool secondEllipse, bool outside) {
    const Arc drawn = cases.Curve(firstEllipse, 0.4L, 2.5L);
    const Arc a(Written(drawn.Cx), Written(drawn.Cy), Written(drawn.R), Written(drawn.F),
                Written(drawn.TiltDeg));
    const Real t = cases.Uniform(0, 2 * kPi), normal = NormalAt(a, t);
    const Real f = secondEllipse ? Written(cases.Uniform(0.4L, 2.5L)) : 1;
    const Real share = std::min(f, 1 / f), margin = cases.Uniform(1.2L, 2);
    Real large = LargeAxis(a) * cases.Uniform(0.3L, 3);
    if (!outside) {
        const bool inner = cases.Uniform(0, 1) < 0.5L;
        large = inner ? share / (margin * GreatestCurvature(a))
                      : margin / (share * share * LeastCurvature(a));
    }
    Arc b(0, 0, Written(large / std::max<Real>(f, 1)), f, Written(cases.Uniform(-360, 360)));
    const Pt at = PointAt(a, t);
    const Pt offset = FromCentre(b, ParamForNormal(b, outside ? normal + kPi : normal));
    b.Cx = Written(at.X - offset.X);
    b.Cy = Written(at.Y - offset.Y);
    return {a, b, at, normal + kPi / 2};
}

// Sine of the angle between the segment and the direction.
Real SineTo(const Seg& s, Real direction) {
    return std::fabs((s.X2 - s.X1) * std::sin(direction) - (s.Y2 - s.Y1) * std::cos(direction)) /
           Length(s);
}

// Every kind of pair touching from outside and from inside, far from the
// origin as near it: mode 4 draws the shared tangent through the touching
// point once (twice for two circles) and no second line near it, every line
// touching both; mode 14 draws the shared tangent as mode 4 does, but once,
// and every other one from contact to contact.
TEST(ContactSweep, TouchingPairsShareOneTangentThroughTheTouchingPoint) {
    Cases cases(4444);
    for (int i = 0; i < 240; ++i) {
        const bool firstEllipse = i % 4 >= 2, secondEllipse = i % 2 == 1, outside = i % 8 < 4;
        const TouchingPair pair = Touching(cases, firstEllipse, secondEllipse, outside);
        const Arc &a = pair.A, &b = pair.B;
        const Real size = std::min(LargeAxis(a), LargeAxis(b));
        SCOPED_TRACE("case " + std::to_string(i) + (outside ? " outside: " : " inside: ") +
                     Show(a) + " / " + Show(b) + ", touching at " + Show(pair.At));
        const bool twoCircles = !firstEllipse && !secondEllipse;
        const auto isShared = [&](const Seg& s) {
            return PointLineDistance(s, pair.At) <= kNearShare * size &&
                   SineTo(s, pair.Along) <= kNearShare;
        };
        const Document doc = DocumentOf({a, b});
        for (const int mode : {4, 14}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            const std::size_t shared = twoCircles && mode == 4 ? 2 : 1;
            const auto segs = SegmentsOf(doc, mode);
            ASSERT_EQ(segs.size(), shared + (outside ? 2 : 0));
            std::size_t found = 0;
            for (const Seg& s : segs) {
                ExpectTouches(s, a);
                ExpectTouches(s, b);
                if (isShared(s)) {
                    ++found;
                    EXPECT_LE(PointLineDistance(s, pair.At),
                              PointAllowance(s, pair.At, kRelativeTouch, size));
                    EXPECT_TRUE(IsLong(s));
                } else if (mode == 14) {
                    ExpectOnCurve(a, First(s), Resolution(s));
                    ExpectOnCurve(b, Second(s), Resolution(s));
                }
            }
            EXPECT_EQ(found, shared);
        }
        if (HasFailure()) return;
    }
}

// ---- Stubs ----

// Where a trimmed tangent would be a stub: a copy moved by a tiny amount
// (mode 14, whose two tangents run along the move, from one contact to the
// other the move apart), a pick just outside the curve (mode 13), a line
// through a point just beside a contact (mode 12). Every trimmed segment is
// at least 1e-6 of the size, every segment touches, and each is drawn
// trimmed or whole as the reference's stretch says.
TEST(ContactSweep, NoTrimmedTangentIsAStub) {
    Cases cases(6666);
    for (int i = 0; i < 300; ++i) {
        const Arc a = cases.Curve(i % 2 == 1);
        const Real size = LargeAxis(a);
        const Real tiny = size * std::pow(Real{10}, cases.Uniform(-9, -3.5L));
        const Real dir = cases.Uniform(0, 2 * kPi);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + ", by " +
                     std::to_string(static_cast<double>(tiny / size)) + " of its size");
        if (i % 3 == 0) {
            Arc b = a;
            b.Cx = Stored(a.Cx + tiny * std::cos(dir));
            b.Cy = Stored(a.Cy + tiny * std::sin(dir));
            const Real moved = Dist({a.Cx, a.Cy}, {b.Cx, b.Cy});
            SCOPED_TRACE("mode 14 with " + Show(b));
            const auto segs = SegmentsOf(DocumentOf({a, b}), 14);
            if (moved > kClearOfPrecision * Precision(size, {a.Cx, a.Cy, a.R, b.Cx, b.Cy, b.R})) {
                const Real along = std::atan2(b.Cy - a.Cy, b.Cx - a.Cx);
                std::vector<Expected> want;
                for (const Real normal : {along - kPi / 2, along + kPi / 2})
                    want.push_back({ContactForNormal(a, normal), ContactForNormal(b, normal)});
                ExpectTangents(segs, want, size, b, &a);
            } else {
                for (const Seg& s : segs) {
                    ExpectTouches(s, a);
                    EXPECT_TRUE(IsLong(s) || Length(s) + 2 * Resolution(s) >= kStubShare * size);
                }
            }
        } else if (i % 3 == 1) {
            Pt pick = cases.Around(a, 1 + tiny / size);
            const Pt u = ToUnit(a, pick);
            const Real out = std::hypot(u.X, u.Y) - 1;
            const Real precision = Precision(size, {a.Cx, a.Cy, a.R, pick.X, pick.Y});
            SCOPED_TRACE("mode 13 from " + Show(pick));
            Document doc = DocumentOf({a});
            SetPick(doc, pick);
            const auto segs = SegmentsOf(doc, 13);
            if (out * SmallAxis(a) > kClearOfPrecision * precision) {
                EXPECT_EQ(segs.size(), 2u);
            } else if (out * LargeAxis(a) < precision / kClearOfPrecision) {
                EXPECT_EQ(segs.size(), 0u);
            }
            for (const Seg& s : segs) {
                ExpectTouches(s, a);
                if (IsLong(s)) continue;
                EXPECT_GE(Length(s) + 2 * Resolution(s), kStubShare * size) << "a stub";
                EXPECT_LE(Dist(First(s), pick), Resolution(s));
                ExpectOnCurve(a, Second(s), Resolution(s));
            }
        } else {
            const Real angle = cases.AngleOffLine(0.2L);
            const Pt contact = ContactForNormal(a, dir - kPi / 2);
            const Pt beside{contact.X + tiny * std::cos(dir), contact.Y + tiny * std::sin(dir)};
            const Real line = dir - Rad(angle), reach = size * cases.Uniform(0.5L, 3);
            const Pt l1{Stored(beside.X - reach * std::cos(line)),
                        Stored(beside.Y - reach * std::sin(line))};
            const Pt l2{Stored(beside.X + reach * std::cos(line)),
                        Stored(beside.Y + reach * std::sin(line))};
            SCOPED_TRACE("mode 12 from line " + Show(l1) + ' ' + Show(l2) + ", angle " +
                         std::to_string(static_cast<double>(angle)));
            Document doc = DocumentOf({a});
            AddLine(doc, l1, l2);
            ExpectTangentsAtAngle(SegmentsOf(doc, 12, static_cast<double>(angle)),
                                  TangentsAtAngle(a, l1, l2, angle), a, l1, l2);
        }
        if (HasFailure()) return;
    }
}

}  // namespace
