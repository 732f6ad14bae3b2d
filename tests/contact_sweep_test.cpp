// Modes 11 to 14 on arcs, on touching pairs and where a trimmed tangent would
// be a stub: seeded sweeps over sizes from 0.001 to 1e5 and positions from 1
// to 1e7 sizes from the origin, driven in-process through the mode table. What
// a mode writes is read back from its text and checked in long double against
// the checkers' reference (reference/): the curve's unit frame, its support
// function, the lines that touch two curves, and the feet of the
// perpendiculars from a point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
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

// A line within this share of the size of the touching point, and at an angle
// to the shared tangent whose sine is below it, would be a second copy of it:
// far wider than any rounding, far narrower than the gap to another tangent.
constexpr Real kNearShare = 1e-3L;

// Only a distance this many times clear of the drawing's precision decides
// whether a pick lies off the curve or a copy is another curve.
constexpr Real kClearOfPrecision = 10;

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
    const Drawing how = WaysToDraw(e.From, e.To, stubSize);
    // The ends as far off as touching lines, relative to the size and the
    // segment's length, and what their written digits leave open.
    const Real near = kPromise * (stubSize + Length(s)) + Resolution(s);
    if (IsLong(s, kHalf))
        return how.MayBeWhole && PointLineDistance(s, e.From) <= near &&
               PointLineDistance(s, e.To) <= near;
    return how.MayBeTrimmed && Dist(First(s), e.From) <= near && Dist(Second(s), e.To) <= near;
}

// The segments draw the expected tangents, each exactly once; every one
// touches the curve of its To end (and of its From end, in mode 14); a
// trimmed one has its ends on them and is no stub, a whole one is centred on
// one of them.
void ExpectTangents(const std::vector<Seg>& segs, const std::vector<Expected>& want, Real stubSize,
                    const Curve& toCurve, const Curve* fromCurve = nullptr) {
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
        if (IsLong(s, kHalf)) {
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

// The lines that touch both whole curves (LinesTouchingBoth), each from its
// contact with the first to its contact with the second; none when two lie
// too close to tell.
std::optional<std::vector<Expected>> TangentsOfBoth(const Curve& a, const Curve& b) {
    const auto lines = LinesTouchingBoth(a, b);
    if (!lines) return std::nullopt;
    std::vector<Expected> tangents;
    for (const Bridge& l : *lines) tangents.push_back({l.From.At, l.To.At});
    return tangents;
}

// ---- Mode 11 ----

// The tangent at the point of the drawn part nearest the pick, for picks
// outside, inside and on the curve: drawn whole about a contact on the drawn
// part, touching there, no farther from the pick than any point of the part,
// and on the pick's normal unless the contact is an end.
TEST(ContactSweep, NearestPointOfTheDrawnPart) {
    Cases cases(1111);
    for (int i = 0; i < 400; ++i) {
        Curve a = cases.Shape(i % 2 == 1);
        cases.Part(a);
        const int kind = i % 3;
        Pt pick = cases.Around(a, kind == 0   ? cases.Uniform(1.02L, 5)
                                  : kind == 1 ? cases.Uniform(0.02L, 0.95L)
                                              : 1);
        if (kind == 2) pick = {Written(pick.X), Written(pick.Y)};
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + ", pick " + Show(pick));
        Document doc = DocumentOf({a});
        SetPick(doc, pick);
        const auto segs = SegmentsOf(doc, 11);
        ASSERT_EQ(segs.size(), 1u);
        const Seg& s = segs[0];
        const Pt contact = Mid(s);
        const Real slack = kPromise * LargeAxis(a) + Resolution(s);
        EXPECT_TRUE(IsLong(s, kHalf));
        ExpectTouches(s, a);
        ExpectOnCurve(a, contact, Resolution(s));
        const Place place = PlaceOf(a, ParamDeg(a, contact), kEndMarginDeg);
        const auto ends = Ends(a);
        EXPECT_TRUE(place != Place::Off ||
                    std::min(Dist(contact, ends[0]), Dist(contact, ends[1])) <= slack)
            << "the contact lies in the gap";
        EXPECT_LE(Dist(contact, pick), LeastDistanceToPart(a, pick) + slack);
        if (place == Place::On) {
            const Real along =
                ((pick.X - contact.X) * (s.X2 - s.X1) + (pick.Y - contact.Y) * (s.Y2 - s.Y1)) /
                Length(s);
            EXPECT_LE(std::fabs(along), PointAllowance(s, pick, kPromise, LargeAxis(a)))
                << "the pick is off the contact's normal";
        }
    }
}

// ---- Modes 12 to 14 on arcs ----

// The two tangents of the whole curve from the pick, each from the pick: in
// the unit frame they touch at beta +- arccos(1 / rho) about its direction.
std::vector<Expected> TangentsFromPick(const Curve& a, Pt pick) {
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
std::vector<Expected> TangentsAtAngle(const Curve& a, Pt l1, Pt l2, Real angleDeg) {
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
                                                  const Curve& toCurve,
                                                  const Curve* fromCurve = nullptr,
                                                  std::optional<std::size_t> atEnd = {}) {
    std::vector<Expected> drawn;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Place to = PlaceOf(toCurve, ParamDeg(toCurve, all[i].To), kEndMarginDeg);
        Place from = fromCurve
                         ? PlaceOf(*fromCurve, ParamDeg(*fromCurve, all[i].From), kEndMarginDeg)
                         : Place::On;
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
                           const Curve& a, Pt l1, Pt l2) {
    ExpectTangents(segs, want, LargeAxis(a), a);
    const Seg line{l1.X, l1.Y, l2.X, l2.Y};
    for (const Seg& s : segs) {
        if (IsLong(s, kHalf)) continue;
        EXPECT_LE(PointLineDistance(line, First(s)),
                  PointAllowance(s, First(s), kPromise, LargeAxis(a)))
            << "does not start on the line";
    }
}

// Mode 13 from picks outside: the tangents of the whole curve whose contacts
// lie on the drawn part, each from the pick to its contact.
TEST(ContactSweep, TangentsFromThePickTouchOnlyTheDrawnPart) {
    Cases cases(1313);
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        Curve a = cases.Shape(i % 2 == 1);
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
        Curve a = cases.Shape(i % 2 == 1);
        cases.Part(a);
        const auto [l1, l2] = cases.LineNear(a);
        const Real angle = cases.AngleOffLine(0.005L);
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
// from its contact with the first curve to its contact with the second; of
// two whole curves, as many as mode 4 draws.
TEST(ContactSweep, CommonTangentsTouchBothDrawnParts) {
    Cases cases(1414);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        Curve a = cases.Shape(i % 4 >= 2);
        Curve b = cases.Partner(a, i % 2 == 1, i % 4);
        cases.Part(a, 90);
        cases.Part(b, 90);
        // Every fifth pair whole, where mode 14 draws what mode 4 draws.
        if (i % 5 == 4) a.Sweep = b.Sweep = 0;
        const auto common = TangentsOfBoth(a, b);
        const auto want = common ? OnDrawnParts(*common, b, &a) : std::nullopt;
        if (!want) continue;
        ++checked;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + " / " + Show(b));
        const Document doc = DocumentOf({a, b});
        const std::vector<Seg> segs = SegmentsOf(doc, 14);
        ExpectTangents(segs, *want, std::min(LargeAxis(a), LargeAxis(b)), b, &a);
        // Swapped, the same tangents, each from its other end: the same
        // decisions, taken at the pair's precision.
        ExpectSwapped(segs, SegmentsOf(DocumentOf({b, a}), 14), a, b,
                      kPromise * (LargeAxis(a) + LargeAxis(b)));
        // Of whole curves, mode 14 draws every line of mode 4.
        if (Whole(a) && Whole(b)) {
            EXPECT_EQ(SegmentsOf(doc, 4).size(), want->size());
        }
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
        Curve a = cases.Shape(i % 2 == 1);
        Curve b = cases.Partner(a, i % 4 >= 2, 0);
        const Pt pick = cases.Around(a, cases.Uniform(1.05L, 20));
        const auto [l1, l2] = cases.LineNear(a);
        const Real angle = mode == 12 ? cases.AngleOffLine(0.05L) : 0;
        const auto all = mode == 12   ? TangentsAtAngle(a, l1, l2, angle)
                         : mode == 13 ? TangentsFromPick(a, pick)
                                      : TangentsOfBoth(a, b);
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
        Document doc = DocumentOf(mode == 14 ? std::vector<Curve>{a, b} : std::vector<Curve>{a});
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
        const Curve &a = pair.A, &b = pair.B;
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
                              PointAllowance(s, pair.At, kPromise, size));
                    EXPECT_TRUE(IsLong(s, kHalf));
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
        const Curve a = cases.Shape(i % 2 == 1);
        const Real size = LargeAxis(a);
        const Real tiny = size * std::pow(Real{10}, cases.Uniform(-9, -3.5L));
        const Real dir = cases.Uniform(0, 2 * kPi);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a) + ", by " +
                     std::to_string(static_cast<double>(tiny / size)) + " of its size");
        if (i % 3 == 0) {
            Curve b = a;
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
                    EXPECT_TRUE(IsLong(s, kHalf) ||
                                Length(s) + 2 * Resolution(s) >= kStubShare * size);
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
                if (IsLong(s, kHalf)) continue;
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
