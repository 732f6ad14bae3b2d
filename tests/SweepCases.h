// The seeded sweeps' cases and checks: curves at sizes from 0.001 to 1e5 and
// 1 to 1e7 sizes from the origin, their drawn parts, picks, lines and
// partners, put into a selection for the mode table; and what a segment that
// a mode wrote must show against the reference (reference/CurveReference.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Selection.h"
#include "constructions/Constructions.h"
#include "interchange/Document.h"
#include "reference/CurveReference.h"

namespace sweep {

using namespace reference;

// The sweeps' drawings give no paper size: a line drawn whole is 2 * kHalf long.
inline constexpr Real kHalf = kHalfWithoutPaper;

// A point this close (degrees of the curve's parameter) to an end of an arc
// may fall on either side by rounding, or by the end's own precision (1e-10
// of the size plus the written rounding of coordinates up to 1e7 sizes out,
// under 3e-4 degrees on the flattest ellipse here); such cases are skipped.
inline constexpr Real kEndMarginDeg = 1e-3L;

// Where the reference's stretch of a segment lies within this share of the
// stub length of it (plus the written rounding of its ends), either drawing
// is right: the program measures the stretch between points of its own, in
// doubles.
inline constexpr Real kStubBand = 1e-2L;

// How a segment of the reference's from one point to another may be drawn:
// whole (a stub, or too short for the host) or trimmed; both are right
// within the stub band.
struct Drawing {
    bool MayBeWhole, MayBeTrimmed;
};
inline Drawing WaysToDraw(Pt from, Pt to, Real stubSize) {
    const Real stretch = Dist(from, to);
    const Real across = std::max(std::fabs(to.X - from.X), std::fabs(to.Y - from.Y));
    const Real stub = kStubShare * stubSize;
    const Real written =
        2 * kWrittenDigits *
        std::max({std::fabs(from.X), std::fabs(from.Y), std::fabs(to.X), std::fabs(to.Y)});
    const Real band = kStubBand * stub + written;
    return {stretch <= stub + band || across <= kHostResolution + written,
            stretch >= stub - band && across >= kHostResolution - written};
}

// A selection of the curves, in their order: as arcs, or, when every one is
// a whole circle of tilt 0, as circle entities (which keep the order the
// modes of two curves take them in).
inline interchange::Document DocumentOf(const std::vector<Curve>& curves) {
    bool circles = true;
    for (const Curve& c : curves) circles = circles && c.F == 1 && c.TiltDeg == 0 && Whole(c);
    interchange::Document doc;
    for (const Curve& c : curves) {
        const auto d = [](Real v) { return static_cast<double>(v); };
        if (circles) {
            testing_support::AddCircle(doc, d(c.Cx), d(c.Cy), d(c.R));
        } else {
            testing_support::AddArc(doc, d(c.Cx), d(c.Cy), d(c.R), d(c.F), d(c.TiltDeg), d(c.Start),
                                    d(c.Sweep));
        }
    }
    return doc;
}

// Pick point 2: the one modes 3, 13 and 15 draw from and mode 11 measures from.
static_assert(constructions::kNearestPick == constructions::kFromPick &&
              constructions::kThroughPick == constructions::kFromPick &&
              constructions::kFootPick == constructions::kFromPick);
inline void SetPick(interchange::Document& doc, Pt p) {
    testing_support::SetPick(doc, constructions::kFromPick, static_cast<double>(p.X),
                             static_cast<double>(p.Y));
}

// The curve as the host's file would hold it ("ci cx cy r start sweep flatness tilt").
inline std::string Show(const Curve& c) {
    std::ostringstream out;
    out.precision(17);
    out << "ci " << static_cast<double>(c.Cx) << ' ' << static_cast<double>(c.Cy) << ' '
        << static_cast<double>(c.R) << ' ' << static_cast<double>(c.Start) << ' '
        << static_cast<double>(c.Sweep) << ' ' << static_cast<double>(c.F) << ' '
        << static_cast<double>(c.TiltDeg);
    return out.str();
}

// A point, with every digit of its doubles.
inline std::string Show(Pt p) {
    std::ostringstream out;
    out.precision(17);
    out << static_cast<double>(p.X) << ' ' << static_cast<double>(p.Y);
    return out.str();
}

// The segment's line touches the curve.
inline void ExpectTouches(const Seg& s, const Curve& c) {
    EXPECT_LE(TouchError(s, c), TouchAllowance(s, c))
        << "does not touch the curve " << Show(c) << " (segment " << Show(First(s)) << ' '
        << Show(Second(s)) << ")";
}

// The point lies on the curve, as OnCurve tells.
inline void ExpectOnCurve(const Curve& c, Pt p, Real res) {
    EXPECT_TRUE(OnCurve(c, p, res)) << "point " << Show(p) << " is off the curve " << Show(c);
}

// Seeded curves over the promised range of sizes (kSmallestSize to
// kLargestSize), 1 to kFarthest sizes from the origin in any direction:
// circles (flatness 1; half of them at tilt 0, the others at any tilt, which
// turns an arc's part) or ellipses of random flatness and tilt, each value as
// a double stores it.
class Cases {
  public:
    explicit Cases(unsigned seed) : rng_(seed) {}

    // A number drawn evenly from [lo, hi).
    Real Uniform(Real lo, Real hi) { return std::uniform_real_distribution<Real>(lo, hi)(rng_); }

    // A whole curve; an ellipse takes a flatness from flatLo to flatHi.
    Curve Shape(bool ellipse, Real flatLo = 0.05L, Real flatHi = 3) {
        const Real size =
            std::pow(Real{10}, Uniform(std::log10(kSmallestSize), std::log10(kLargestSize)));
        const Real dist = size * std::pow(Real{10}, Uniform(0, std::log10(kFarthest)));
        const Real where = Uniform(0, 2 * kPi);
        const Real f = ellipse ? Stored(Uniform(flatLo, flatHi)) : 1;
        const Real tilt = Stored(Uniform(-360, 360));
        return {Stored(dist * std::cos(where)), Stored(dist * std::sin(where)),
                Stored(size / std::max<Real>(f, 1)), f, ellipse || Uniform(0, 1) < 0.5L ? tilt : 0};
    }

    // A random drawn part: any start, a sweep of at least minSweep degrees
    // either way (through 0 and 360 as it falls), now and then one that draws
    // the whole curve.
    void Part(Curve& c, Real minSweep = 0) {
        c.Start = Stored(Uniform(-720, 720));
        const Real wholes[] = {0, 360, -360, 500};
        const Real sweep = Uniform(minSweep, 359.9L);
        c.Sweep = Uniform(0, 1) < 0.1L ? wholes[static_cast<int>(Uniform(0, 4))]
                                       : Stored(Uniform(0, 1) < 0.5L ? sweep : -sweep);
    }

    // A point at rho times the curve's distance from its centre along a random
    // parameter: outside above 1, inside below.
    Pt Around(const Curve& c, Real rho) {
        const Pt on = PointAt(c, Uniform(0, 2 * kPi));
        return {Stored(c.Cx + rho * (on.X - c.Cx)), Stored(c.Cy + rho * (on.Y - c.Cy))};
    }

    // A line near the curve in any direction, its ends as doubles hold them.
    std::array<Pt, 2> LineNear(const Curve& c) {
        const Pt through = Around(c, Uniform(0, 3));
        const Real dir = Uniform(0, 2 * kPi), reach = LargeAxis(c) * Uniform(0.5L, 3);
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

    // A second curve for a pair with c of similar size: apart from it (layout
    // 0 and 1), with its centre within c's size of c's (2), or inside it,
    // about the same centre (3).
    Curve Partner(const Curve& c, bool ellipse, int layout) {
        Curve b = Shape(ellipse);
        const Real size = LargeAxis(c);
        b.R = Stored(b.R * Uniform(0.2L, 2.5L) * size / LargeAxis(b));
        if (layout == 3) b.R = Stored(b.R * SmallAxis(c) / LargeAxis(b) * Uniform(0.2L, 0.9L));
        const Real away = layout <= 1   ? (size + LargeAxis(b)) * Uniform(1.1L, 6)
                          : layout == 2 ? size * Uniform(0, 1)
                                        : 0;
        const Real towards = Uniform(0, 2 * kPi);
        b.Cx = Stored(c.Cx + away * std::cos(towards));
        b.Cy = Stored(c.Cy + away * std::sin(towards));
        return b;
    }

    // Makes the arc start or end, either at random, at the point p of its
    // curve, with a sweep of 10 to 300 degrees either way.
    void EndAt(Curve& c, Pt p) {
        const Real t = ParamDeg(c, p) + 360 * std::floor(Uniform(-1, 2));
        c.Sweep = Stored(Uniform(0, 1) < 0.5L ? Uniform(10, 300) : -Uniform(10, 300));
        c.Start = Stored(Uniform(0, 1) < 0.5L ? t : t - c.Sweep);
    }

  private:
    std::mt19937_64 rng_;
};

// The segments of a mode that draws between two curves, run again on the
// two swapped: as many, each one reversed. With apart 0, exactly as written;
// else along the same line, its ends within apart of it (a contact where the
// line all but runs along a flat curve moves far along the curve for a
// small turn of the line). A line drawn whole (a stub, or a segment too
// short for the host) comes back as a line along the same normal, about a
// point within the stub's length.
inline void ExpectSwapped(const std::vector<Seg>& segs, const std::vector<Seg>& swapped,
                          const Curve& a, const Curve& b, Real apart) {
    ASSERT_EQ(swapped.size(), segs.size()) << "swapping the curves changed what is drawn";
    const Real size = std::min(LargeAxis(a), LargeAxis(b));
    for (const Seg& s : segs) {
        const bool found = std::any_of(swapped.begin(), swapped.end(), [&](const Seg& w) {
            const Real res = Resolution(s) + Resolution(w);
            if (IsLong(s, kHalf))
                return IsLong(w, kHalf) &&
                       Dist(Mid(w), Mid(s)) <=
                           2 * (kStubShare * size + 2 * kHostResolution) + kPromise * size + res &&
                       PointLineDistance(s, Mid(w)) <= kPromise * size + res;
            if (apart == 0) return w.X1 == s.X2 && w.Y1 == s.Y2 && w.X2 == s.X1 && w.Y2 == s.Y1;
            const bool reversed = (w.X2 - w.X1) * (s.X2 - s.X1) + (w.Y2 - w.Y1) * (s.Y2 - s.Y1) < 0;
            return !IsLong(w, kHalf) && reversed && PointLineDistance(s, First(w)) <= apart + res &&
                   PointLineDistance(s, Second(w)) <= apart + res;
        });
        EXPECT_TRUE(found) << "no reversed segment for " << Show(First(s)) << " "
                           << Show(Second(s));
    }
}

// Two curves that touch at one point, exactly in long double before their
// centres are written with 15 digits (their radii, flatness and tilt are
// written first, so those digits are the ones the touching is built on).
struct TouchingPair {
    Curve A, B;
    Pt At;
    // Direction (radians) of the shared tangent.
    Real Along;
};

// The second curve touches the first at a random point, from outside, or from
// inside: then one holds the other, and the inner one's least curvature
// exceeds the outer one's greatest, so that they meet nowhere else.
inline TouchingPair Touching(Cases& cases, bool firstEllipse, bool secondEllipse, bool outside) {
    const Curve drawn = cases.Shape(firstEllipse, 0.4L, 2.5L);
    const Curve a(Written(drawn.Cx), Written(drawn.Cy), Written(drawn.R), Written(drawn.F),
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
    Curve b(0, 0, Written(large / std::max<Real>(f, 1)), f, Written(cases.Uniform(-360, 360)));
    const Pt at = PointAt(a, t);
    const Pt offset = FromCentre(b, ParamForNormal(b, outside ? normal + kPi : normal));
    b.Cx = Written(at.X - offset.X);
    b.Cy = Written(at.Y - offset.Y);
    return {a, b, at, normal + kPi / 2};
}

}  // namespace sweep
