// Modes 15 and 16: seeded sweeps over sizes from 0.001 to 1e5 and positions
// from 1 to 1e7 sizes from the origin, ellipses at any tilt, arcs of any
// start and sweep, driven in-process through the mode table. What a mode
// writes is read back from its text and checked in long double against the
// checkers' reference (reference/NormalsReference.h): every foot of a
// perpendicular from a pick to the whole curve; and the shortest segments
// between two drawn parts, from the segments at a right angle to both whole
// curves, the feet of the perpendiculars from each part's ends, the ends
// themselves, and the points where the curves cross.
//
// Where a decision of the program lies too near its bound to tell from the
// reference's side (a foot or a crossing at an end of an arc, a foot at the
// pick, two lengths tied, drawn parts that all but meet), either answer
// stands and the case is skipped; each test counts the cases it checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Selection.h"
#include "SweepCases.h"
#include "constructions/Constructions.h"
#include "interchange/Document.h"
#include "reference/CurveReference.h"
#include "reference/NormalsReference.h"

using interchange::Document;
using namespace reference;
using namespace sweep;
using testing_support::SegmentsOf;

namespace {

// A length below this share of the drawing's precision lies within it
// whatever the rounding of the program's doubles (a pick written on its
// curve lies within half of it of its foot), and one above kSureBeyond of it
// lies beyond it; between, either answer stands.
constexpr Real kSureWithin = 0.6L;
constexpr Real kSureBeyond = 2;

// Two feet of a normal closer than this share of the size are one double
// foot near the evolute, or two that the program may take for one: the case
// is skipped. Far wider than the precision, far narrower than the gap
// between the feet of a pick clear of the evolute. Two segments whose ends
// lie this close are one, found twice.
constexpr Real kSameFootShare = 1e-6L;

// A shortest segment drawn is the reference's when its ends lie within this
// share of the size of the reference's: far above the rounding of a common
// normal's ends, far below the gap between two shortest segments, which are
// skipped when they lie closer than kDistinctShare of the size.
constexpr Real kMatchShare = 1e-6L;
constexpr Real kDistinctShare = 1e-3L;

// ---- What mode 15 draws: the feet of the perpendiculars from the pick ----

// A point of the curve that a mode draws a segment to: its parameter
// (degrees, [0, 360)) and the point.
using Foot = CurvePoint;

// Every foot of a perpendicular from p to the whole curve
// (PerpendicularFeet); none when two lie closer than kSameFootShare of the
// size.
std::optional<std::vector<Foot>> FeetApart(const Curve& c, Pt p) {
    const std::vector<Foot> feet = PerpendicularFeet(c, p);
    for (std::size_t i = 0; i < feet.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (Dist(feet[i].At, feet[j].At) < kSameFootShare * LargeAxis(c)) return std::nullopt;
    return feet;
}

// The precision of a point of a curve of the given size against the pick.
Real PickPrecision(Real size, Pt foot, Pt pick) {
    return Precision(size, {foot.X, foot.Y, pick.X, pick.Y});
}

// The feet that mode 15 draws a segment to: those of the whole curve on the
// drawn part (one at an end counts as drawn), but one at the pick, nearest
// first; none from a circle's centre. None when a foot lies too near an end
// or the pick to tell; atEnd names a foot that the arc was made to end at.
std::optional<std::vector<Foot>> DrawnFeet(const Curve& c, Pt pick, std::optional<Pt> atEnd = {}) {
    const Real size = LargeAxis(c);
    // From a circle's centre, at the drawing's precision, every point is a
    // foot: the mode draws nothing.
    if (c.F == 1) {
        const Pt centre{c.Cx, c.Cy};
        const Real off = Dist(pick, centre), precision = PickPrecision(size, centre, pick);
        if (off <= kSureWithin * precision) return std::vector<Foot>{};
        if (off < kSureBeyond * precision) return std::nullopt;
    }
    const auto all = FeetApart(c, pick);
    if (!all) return std::nullopt;
    std::vector<Foot> drawn;
    for (const Foot& f : *all) {
        Place place = PlaceOf(c, f.ParamDeg, kEndMarginDeg);
        if (atEnd && Dist(*atEnd, f.At) < kSameFootShare * size) place = Place::On;
        if (place == Place::NearEnd) return std::nullopt;
        const Real apart = Dist(f.At, pick), precision = PickPrecision(size, f.At, pick);
        if (apart > kSureWithin * precision && apart < kSureBeyond * precision) return std::nullopt;
        if (place == Place::On && apart >= kSureBeyond * precision) drawn.push_back(f);
    }
    std::sort(drawn.begin(), drawn.end(),
              [&](const Foot& x, const Foot& y) { return Dist(x.At, pick) < Dist(y.At, pick); });
    return drawn;
}

// ---- Checks of a segment at a right angle to a curve ----

// The segment meets the curve at p (one of its ends) at a right angle.
void ExpectRightAngle(const Curve& c, Pt p, Pt q, Real res) {
    EXPECT_LE(OffNormal(c, p, q), OffNormalAllowance(c, p, q, res))
        << "no right angle at " << Show(p) << " on " << Show(c);
}

// The line drawn whole runs along the curve's normal at its middle.
void ExpectAlongNormal(const Curve& c, const Seg& s) {
    const Pt along{Mid(s).X + (s.X2 - s.X1) / Length(s) * LargeAxis(c),
                   Mid(s).Y + (s.Y2 - s.Y1) / Length(s) * LargeAxis(c)};
    ExpectRightAngle(c, Mid(s), along, Resolution(s) * (1 + LargeAxis(c) / Length(s)));
}

// True when the point lies on the drawn part, or at an end of it within what
// its written digits and the promise leave open.
bool OnPart(const Curve& c, Pt p, Real res) {
    if (PlaceOf(c, ParamDeg(c, p), kEndMarginDeg) != Place::Off) return true;
    for (const Pt end : Ends(c))
        if (Dist(end, p) <= kPromise * LargeAxis(c) + res) return true;
    return false;
}

// ---- Mode 15 ----

// Mode 15's segments: one per expected foot, nearest first, each from the
// pick to its foot at a right angle to the curve on its drawn part (or, for
// a stub, the normal drawn whole about the foot); feet as far from the pick
// at the drawing's precision in the order of their parameter.
void ExpectFeet(const std::vector<Seg>& segs, const std::vector<Foot>& want, const Curve& c,
                Pt pick) {
    ASSERT_EQ(segs.size(), want.size());
    const Real size = LargeAxis(c);
    std::vector<const Foot*> drawnAs(segs.size(), nullptr);
    for (const Foot& f : want) {
        const Drawing how = WaysToDraw(pick, f.At, size);
        bool found = false;
        for (std::size_t i = 0; i < segs.size() && !found; ++i) {
            const Seg& s = segs[i];
            const Real near = kPromise * size + 2 * Resolution(s);
            const bool whole = IsLong(s, kHalf);
            const bool draws = whole ? how.MayBeWhole && Dist(Mid(s), f.At) <= near
                                     : how.MayBeTrimmed && Dist(First(s), pick) <= Resolution(s) &&
                                           Dist(Second(s), f.At) <= near;
            if (drawnAs[i] || !draws) continue;
            drawnAs[i] = &f;
            found = true;
        }
        EXPECT_TRUE(found) << "no segment to the foot " << Show(f.At);
    }
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const Seg& s = segs[i];
        const Pt foot = IsLong(s, kHalf) ? Mid(s) : Second(s);
        ExpectOnCurve(c, foot, Resolution(s));
        EXPECT_TRUE(OnPart(c, foot, Resolution(s))) << "a foot off the drawn part";
        if (IsLong(s, kHalf)) {
            ExpectAlongNormal(c, s);
            continue;
        }
        EXPECT_GE(Length(s) + 2 * Resolution(s), kStubShare * size) << "a stub";
        ExpectRightAngle(c, foot, pick, Resolution(s));
    }
    // Nearest first; as near at the precision, by their parameter.
    for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
        const Foot *f = drawnAs[i], *g = drawnAs[i + 1];
        if (!f || !g) continue;
        const Real df = Dist(f->At, pick), dg = Dist(g->At, pick);
        const Real precision = PickPrecision(size, f->At, pick);
        EXPECT_LE(df, dg + kSureBeyond * precision) << "not nearest first";
        const bool clearOfTurn = std::min({f->ParamDeg, g->ParamDeg, 360 - f->ParamDeg,
                                           360 - g->ParamDeg}) > kEndMarginDeg;
        if (std::fabs(df - dg) < kSureWithin * precision && clearOfTurn) {
            EXPECT_LT(f->ParamDeg, g->ParamDeg) << "tied feet out of the order of their parameter";
        }
    }
}

// A pick for mode 15 of the given kind: outside the curve, inside it (within
// the evolute of a flat ellipse, often), on it as the host writes it, just
// off it (by 1e-9 to 1e-5 of its distance from the centre: a foot that is a
// stub, or just no longer one), or on an axis of the curve (its centre
// among them), where feet come in mirrored pairs.
Pt PickOfKind(Cases& cases, const Curve& c, int kind) {
    switch (kind) {
        case 0:
            return cases.Around(c, cases.Uniform(1.02L, 5));
        case 1:
            return cases.Around(c, cases.Uniform(0.02L, 0.95L));
        case 2: {
            const Pt on = cases.Around(c, 1);
            return {Written(on.X), Written(on.Y)};
        }
        case 3: {
            const Real off = std::pow(Real{10}, cases.Uniform(-9, -5));
            return cases.Around(c, cases.Uniform(0, 1) < 0.5L ? 1 + off : 1 - off);
        }
        default: {
            const int axis = static_cast<int>(cases.Uniform(0, 3));
            const Real along = axis == 0 ? 0 : cases.Uniform(-2, 2) * (axis == 1 ? c.R : c.R * c.F);
            const Real dir = Rad(c.TiltDeg) + (axis == 2 ? kPi / 2 : 0);
            return {Written(c.Cx + along * std::cos(dir)), Written(c.Cy + along * std::sin(dir))};
        }
    }
}

// Random arcs and picks of every kind: exactly the feet of the whole curve
// on the drawn part, each drawn from the pick to the curve at a right angle,
// nearest first. Every seventh arc is made to end at one of its feet, which
// counts as drawn.
TEST(NormalsSweep, EveryFootOfANormalFromThePickOnTheDrawnPart) {
    Cases cases(1515);
    int checked = 0;
    for (int i = 0; i < 500; ++i) {
        const int kind = i % 5;
        Curve c = cases.Shape(i % 2 == 1);
        cases.Part(c);
        const Pt pick = PickOfKind(cases, c, kind);
        std::optional<Pt> atEnd;
        if (i % 7 == 6) {
            const auto all = FeetApart(c, pick);
            if (!all || all->empty()) continue;
            const auto k = static_cast<std::size_t>(cases.Uniform(0, 1) * all->size());
            atEnd = (*all)[std::min(k, all->size() - 1)].At;
            cases.EndAt(c, *atEnd);
        }
        const auto want = DrawnFeet(c, pick, atEnd);
        if (!want) continue;
        ++checked;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(c) + ", pick " + Show(pick));
        Document doc = DocumentOf({c});
        SetPick(doc, pick);
        ExpectFeet(SegmentsOf(doc, 15), *want, c, pick);
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 450);
}

// ---- What mode 16 draws: the shortest segments between two drawn parts ----

// A segment between the parts: from a point of the first to one of the
// second; an end names a point that is an end of its part, where the segment
// need not meet the curve at a right angle.
struct Between {
    Foot From, To;
    bool FromEnd = false, ToEnd = false;
};

// Length of such a segment.
Real LengthOf(const Between& b) {
    return Dist(b.From.At, b.To.At);
}

// The shortest segments between the parts, or that the parts meet.
struct Clearance {
    bool Meet = false;
    Real Length = 0;
    std::vector<Between> Shortest;
};

// The points of the other curve c that a segment from an end p of one part
// may run to: the feet of the normals from p, and the ends of c's drawn part
// (marked as ends).
std::vector<std::pair<Foot, bool>> FromEndTo(const Curve& c, Pt p) {
    std::vector<std::pair<Foot, bool>> to;
    if (const auto feet = FeetApart(c, p))
        for (const Foot& f : *feet) to.emplace_back(f, false);
    if (!Whole(c)) {
        to.emplace_back(PointOfParam(c, Rad(c.Start)), true);
        to.emplace_back(PointOfParam(c, Rad(std::fmod(c.Start, Real{360}) + c.Sweep)), true);
    }
    return to;
}

// True when the curves are circles about one centre.
bool Concentric(const Curve& a, const Curve& b) {
    return a.F == 1 && b.F == 1 && a.Cx == b.Cx && a.Cy == b.Cy;
}

// Adds the candidate to the list, or, when the list holds one with the same
// ends, marks the ends of that one that this one has at an end of its part.
void AddOnce(std::vector<Between>& list, const Between& c, Real size) {
    for (Between& d : list) {
        if (Dist(c.From.At, d.From.At) >= kSameFootShare * size ||
            Dist(c.To.At, d.To.At) >= kSameFootShare * size)
            continue;
        d.FromEnd = d.FromEnd || c.FromEnd;
        d.ToEnd = d.ToEnd || c.ToEnd;
        return;
    }
    list.push_back(c);
}

// The shortest segments from the first drawn part to the second: the least
// of the segments at a right angle to both curves (NormalToBoth) on both
// parts, the feet from each part's ends on the
// other part and the ends themselves. The parts meet when the least is
// within the pair's precision or a crossing lies on both parts; concentric
// circles meet when their parts face each other (every radial segment is as
// short). None when a decision lies too near its bound to tell.
std::optional<Clearance> ShortestBetweenParts(const Curve& a, const Curve& b) {
    const Real precision = PairPrecision(a, b);
    const Real size = std::min(LargeAxis(a), LargeAxis(b));
    std::vector<Between> on, nearEnd;
    const auto add = [&](const Between& c) {
        const Place pa = c.FromEnd ? Place::On : PlaceOf(a, c.From.ParamDeg, kEndMarginDeg);
        const Place pb = c.ToEnd ? Place::On : PlaceOf(b, c.To.ParamDeg, kEndMarginDeg);
        if (pa == Place::Off || pb == Place::Off) return;
        AddOnce(pa == Place::On && pb == Place::On ? on : nearEnd, c, size);
    };
    if (!Concentric(a, b))
        for (const Bridge& n : NormalToBoth(a, b)) add({n.From, n.To});
    if (!Whole(a))
        for (const Pt end : Ends(a))
            for (const auto& [f, atEnd] : FromEndTo(b, end))
                add({{TurnDeg(Rad(ParamDeg(a, end))), end}, f, true, atEnd});
    if (!Whole(b))
        for (const Pt end : Ends(b))
            for (const auto& [f, atEnd] : FromEndTo(a, end))
                add({f, {TurnDeg(Rad(ParamDeg(b, end))), end}, atEnd, true});
    Clearance answer;
    // Concentric circles, one of them whole: every radial segment is as short.
    if (Concentric(a, b) && (Whole(a) || Whole(b))) {
        answer.Meet = true;
        return answer;
    }
    if (on.empty()) return std::nullopt;
    Real least = LengthOf(on[0]);
    for (const Between& c : on) least = std::min(least, LengthOf(c));
    for (const Between& c : nearEnd)
        if (LengthOf(c) < least + kSureBeyond * precision) return std::nullopt;
    if (least > kSureWithin * precision && least < kSureBeyond * precision) return std::nullopt;
    answer.Length = least;
    answer.Meet = least <= kSureWithin * precision;
    for (const Pt x : PointsOnBoth(a, b)) {
        const Place pa = PlaceOf(a, ParamDeg(a, x), kEndMarginDeg);
        const Place pb = PlaceOf(b, ParamDeg(b, x), kEndMarginDeg);
        if (pa == Place::Off || pb == Place::Off) continue;
        if (pa == Place::NearEnd || pb == Place::NearEnd) return std::nullopt;
        answer.Meet = true;
    }
    // Concentric arcs whose parts face each other have a radial segment as short as any.
    if (Concentric(a, b) && least <= std::fabs(a.R - b.R) + kSureWithin * precision)
        answer.Meet = true;
    if (answer.Meet) return answer;
    for (const Between& c : on) {
        const Real over = LengthOf(c) - least;
        if (over > kSureWithin * precision && over < kSureBeyond * precision) return std::nullopt;
        if (over > kSureWithin * precision) continue;
        for (const Between& d : answer.Shortest)
            if (std::max(Dist(c.From.At, d.From.At), Dist(c.To.At, d.To.At)) <
                kDistinctShare * size)
                return std::nullopt;
        answer.Shortest.push_back(c);
    }
    return answer;
}

// ---- Mode 16 ----

// Mode 16's segments: none where the parts meet; else one per shortest
// segment of the reference, from the first part to the second, each as long
// as the shortest at the pair's precision, at a right angle to each curve
// but at an end of its part (or, for a stub, the first curve's normal drawn
// whole about its point), in the order of their points' parameters.
void ExpectClearance(const std::vector<Seg>& segs, const Clearance& want, const Curve& a,
                     const Curve& b) {
    if (want.Meet) {
        EXPECT_TRUE(segs.empty()) << "the drawn parts meet";
        return;
    }
    ASSERT_EQ(segs.size(), want.Shortest.size());
    const Real size = std::min(LargeAxis(a), LargeAxis(b));
    const Real precision = PairPrecision(a, b);
    std::vector<const Between*> drawnAs(segs.size(), nullptr);
    for (const Between& w : want.Shortest) {
        const Drawing how = WaysToDraw(w.From.At, w.To.At, size);
        const Real near = kMatchShare * size;
        bool found = false;
        for (std::size_t i = 0; i < segs.size() && !found; ++i) {
            const Seg& s = segs[i];
            const bool draws = IsLong(s, kHalf)
                                   ? how.MayBeWhole && Dist(Mid(s), w.From.At) <= near
                                   : how.MayBeTrimmed && Dist(First(s), w.From.At) <= near &&
                                         Dist(Second(s), w.To.At) <= near;
            if (drawnAs[i] || !draws) continue;
            drawnAs[i] = &w;
            found = true;
        }
        EXPECT_TRUE(found) << "no segment from " << Show(w.From.At) << " to " << Show(w.To.At);
    }
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const Seg& s = segs[i];
        const Real res = Resolution(s);
        if (IsLong(s, kHalf)) {
            ExpectOnCurve(a, Mid(s), res);
            EXPECT_TRUE(OnPart(a, Mid(s), res)) << "centred off the first drawn part";
            ExpectAlongNormal(a, s);
            continue;
        }
        ExpectOnCurve(a, First(s), res);
        ExpectOnCurve(b, Second(s), res);
        EXPECT_TRUE(OnPart(a, First(s), res)) << "from off the first drawn part";
        EXPECT_TRUE(OnPart(b, Second(s), res)) << "to off the second drawn part";
        EXPECT_LE(std::fabs(Length(s) - want.Length), precision + 2 * res)
            << "not as short as the shortest, " << static_cast<double>(want.Length);
        EXPECT_GE(Length(s) + 2 * res, kStubShare * size) << "a stub";
        if (!drawnAs[i]) continue;
        if (!drawnAs[i]->FromEnd) ExpectRightAngle(a, First(s), Second(s), res);
        if (!drawnAs[i]->ToEnd) ExpectRightAngle(b, Second(s), First(s), res);
    }
    // In the order of the first points' parameters, then the second's.
    for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
        const Between *v = drawnAs[i], *w = drawnAs[i + 1];
        if (!v || !w) continue;
        const auto clear = [](Real x, Real y) {
            return std::min({x, y, 360 - x, 360 - y}) > kEndMarginDeg &&
                   std::fabs(x - y) > kEndMarginDeg;
        };
        if (clear(v->From.ParamDeg, w->From.ParamDeg)) {
            EXPECT_LT(v->From.ParamDeg, w->From.ParamDeg) << "out of the order of the first points";
        } else if (std::fabs(v->From.ParamDeg - w->From.ParamDeg) < kEndMarginDeg &&
                   clear(v->To.ParamDeg, w->To.ParamDeg)) {
            EXPECT_LT(v->To.ParamDeg, w->To.ParamDeg) << "out of the order of the second points";
        }
    }
}

// A pair for mode 16 of the given layout: apart, with the second's centre
// within the first's size (crossing or nested), about one centre, touching
// (outside or inside), or all but touching, the second moved off the
// touching point by 1e-9 to 1e-4 of its size.
std::pair<Curve, Curve> PairOfLayout(Cases& cases, int layout, bool firstEllipse,
                                     bool secondEllipse) {
    if (layout <= 2) {
        const Curve a = cases.Shape(firstEllipse);
        return {a, cases.Partner(a, secondEllipse, layout == 0 ? 0 : layout == 1 ? 2 : 3)};
    }
    const bool outside = cases.Uniform(0, 1) < 0.5L;
    TouchingPair pair = Touching(cases, firstEllipse, secondEllipse, outside);
    if (layout == 4) {
        const Real normal = pair.Along - kPi / 2;
        const bool away = outside || LargeAxis(pair.B) > LargeAxis(pair.A);
        const Real gap =
            LargeAxis(pair.B) * std::pow(Real{10}, cases.Uniform(-9, -4)) * (away ? 1 : -1);
        pair.B.Cx = Written(pair.B.Cx + gap * std::cos(normal));
        pair.B.Cy = Written(pair.B.Cy + gap * std::sin(normal));
    }
    return {pair.A, pair.B};
}

// Random pairs of every layout, a third of them drawn whole: where the drawn
// parts meet, nothing; else exactly the shortest segments between them.
TEST(NormalsSweep, ShortestSegmentsBetweenTheDrawnParts) {
    Cases cases(1616);
    int checked = 0, meet = 0;
    for (int i = 0; i < 500; ++i) {
        auto [a, b] = PairOfLayout(cases, i % 5, (i / 5) % 2 == 1, (i / 10) % 2 == 1);
        cases.Part(a, 30);
        cases.Part(b, 30);
        if (i % 3 == 0) a.Sweep = b.Sweep = 0;
        const auto want = ShortestBetweenParts(a, b);
        if (!want) continue;
        ++checked;
        meet += want->Meet;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + " / " + Show(b));
        const std::vector<Seg> segs = SegmentsOf(DocumentOf({a, b}), 16);
        ExpectClearance(segs, *want, a, b);
        ExpectSwapped(segs, SegmentsOf(DocumentOf({b, a}), 16), a, b, 0);
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 450);
    // Both answers come up often: parts that meet, and parts apart.
    EXPECT_GT(meet, 60);
    EXPECT_LT(meet, checked - 200);
}

// A pair for mode 16 whose sizes differ 1e3 to 1e6 times, the large curve
// first or second: the small one apart from the large one by 0.3 to 1e5
// times the pair's precision (layout 0), across it by as much (1), or inside
// it as near (2). Both lie in the promised range: each within kFarthest of
// its own size from the origin.
std::pair<Curve, Curve> UnequalPair(Cases& cases, int layout, bool largeEllipse, bool smallEllipse,
                                    bool largeFirst) {
    const Real ratio = std::pow(Real{10}, cases.Uniform(3, 6));
    const Real small = std::pow(
        Real{10},
        cases.Uniform(std::log10(kSmallestSize), std::log10(kLargestSize) - std::log10(ratio)));
    const Real large = small * ratio;
    const Real dist =
        large * std::pow(Real{10}, cases.Uniform(0, std::log10(kFarthest) - std::log10(ratio)));
    const Real where = cases.Uniform(0, 2 * kPi);
    const auto shape = [&](Real size, bool ellipse) {
        const Real f = ellipse ? Stored(cases.Uniform(0.3L, 3)) : 1;
        return Curve(0, 0, Stored(size / std::max<Real>(f, 1)), f,
                     ellipse ? Stored(cases.Uniform(-360, 360)) : 0);
    };
    Curve l = shape(large, largeEllipse);
    l = Curve(Written(dist * std::cos(where)), Written(dist * std::sin(where)), l.R, l.F,
              l.TiltDeg);
    Curve s = shape(small, smallEllipse);
    // The point of the large curve that the small one comes near, its outward
    // normal, and the small curve's point that faces it.
    const Real t = cases.Uniform(0, 2 * kPi), normal = NormalAt(l, t);
    const Pt at = PointAt(l, t);
    const Pt facing = FromCentre(s, ParamForNormal(s, layout == 2 ? normal : normal + kPi));
    const Real precision = PairPrecision(l, Curve(at.X, at.Y, s.R, s.F, s.TiltDeg));
    const Real gap = precision * std::pow(Real{10}, cases.Uniform(std::log10(0.3L), 5));
    const Real out = layout == 0 ? gap : -gap;
    s = Curve(Written(at.X + out * std::cos(normal) - facing.X),
              Written(at.Y + out * std::sin(normal) - facing.Y), s.R, s.F, s.TiltDeg);
    return largeFirst ? std::pair{l, s} : std::pair{s, l};
}

// Pairs of every layout whose sizes differ 1e3 to 1e6 times, in both orders,
// a third of them arcs: the clearance at the pair's precision, which is the
// smaller curve's, and, swapped, the same segments reversed.
TEST(NormalsSweep, ClearanceOfCurvesOfUnequalSize) {
    Cases cases(1617);
    int checked = 0, meet = 0;
    for (int i = 0; i < 600; ++i) {
        auto [a, b] =
            UnequalPair(cases, i % 3, (i / 3) % 2 == 1, (i / 6) % 2 == 1, (i / 12) % 2 == 1);
        if (i % 3 != 0) {
            cases.Part(a, 30);
            cases.Part(b, 30);
        }
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + " / " + Show(b));
        const std::vector<Seg> segs = SegmentsOf(DocumentOf({a, b}), 16);
        ExpectSwapped(segs, SegmentsOf(DocumentOf({b, a}), 16), a, b, 0);
        const auto want = ShortestBetweenParts(a, b);
        if (want) {
            ++checked;
            meet += want->Meet;
            ExpectClearance(segs, *want, a, b);
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 500);
    // Gaps and crossings both come up often.
    EXPECT_GT(meet, 60);
    EXPECT_LT(meet, checked - 200);
}

}  // namespace

// An end of an arc at the centre of a circle lies as far from every point of
// the circle's drawn part: where no other point comes nearer, no one segment
// is the clearance, as between concentric circles; moved off the centre, the
// end has its two nearest points, the ends of the circle's part.
TEST(Clearance, AnArcEndAtACircleCentreIsAsFarFromEveryPoint) {
    struct Case {
        const char* Name;
        double CircleX;
        std::size_t Segments;
    };
    const Case cases[] = {{"end at the centre", 0, 0}, {"end 0.5 off the centre", 0.5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Document doc;
        // A quarter arc from (0, 0) leftwards and up, away from the circle's part.
        testing_support::AddArc(doc, 0, 20, 20, 1, 0, 270, -90);
        // The circle's part faces right, from -30 through 30 degrees.
        testing_support::AddArc(doc, c.CircleX, 0, 10, 1, 0, -30, 60);
        const auto segs = SegmentsOf(doc, 16);
        ASSERT_EQ(segs.size(), c.Segments);
        for (const auto& s : segs) {
            EXPECT_EQ(s.X1, 0);
            EXPECT_EQ(s.Y1, 0);
            EXPECT_NEAR(std::hypot(s.X2 - c.CircleX, s.Y2), 10, 1e-12);
        }
    }
}
