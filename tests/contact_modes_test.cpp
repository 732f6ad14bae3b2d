// Modes 11 to 14, driven in-process through the mode table: worked cases as
// tables, checked against the checkers' reference (the curve's unit frame and
// a search for the nearest point, in long double) rather than the
// construction's formulas. Seeded random curves are contact_sweep_test.cpp's.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "Selection.h"
#include "constructions/Modes.h"
#include "constructions/SelectedCurves.h"
#include "curves/Curve.h"
#include "curves/DrawnPart.h"
#include "interchange/CommandList.h"
#include "interchange/Document.h"
#include "interchange/PenCodes.h"
#include "reference/CurveReference.h"
#include "reference/NormalsReference.h"

using interchange::CommandList;
using interchange::Document;
using namespace testing_support;

namespace {

using reference::kPi;
using reference::kPromise;
using reference::Pt;
using reference::Real;
using Ellipse = reference::Curve;

// The drawings here give no paper size.
constexpr Real kHalf = reference::kHalfWithoutPaper;

class ContactModes : public ::testing::Test {
  public:
    void AddCurve(const Ellipse& e, bool asArc) {
        if (!asArc) {
            AddCircle(doc, e.Cx, e.Cy, e.R);
            return;
        }
        AddArc(doc, e.Cx, e.Cy, e.R, e.F, e.TiltDeg);
    }
    void Line(double x1, double y1, double x2, double y2) { AddLine(doc, x1, y1, x2, y2); }
    void Pick(int slot, double x, double y) { SetPick(doc, slot, x, y); }

    Output Run(int mode, double angleDeg = 0) const { return RunMode(doc, mode, angleDeg); }

    Document doc;
};

const std::vector<std::string> kDialogPen = {"lg0", "ly0", "lc1", "lt1", "lw0"};

// ---- Checks against the reference ----

// The curve's implicit equation in its unit frame: 0 on the curve.
Real Implicit(const Ellipse& e, Real x, Real y) {
    const Pt u = reference::ToUnit(e, {x, y});
    return u.X * u.X + u.Y * u.Y - 1;
}

// Contact on the curve and the segment's line touching it there.
void ExpectTangentAt(const Seg& s, Real cx, Real cy, const Ellipse& e) {
    const reference::Seg line{cx, cy, cx + s.X2 - s.X1, cy + s.Y2 - s.Y1};
    EXPECT_NEAR(static_cast<double>(Implicit(e, cx, cy)), 0, static_cast<double>(kPromise));
    EXPECT_NEAR(static_cast<double>(reference::UnitFrameDistance(line, e)), 1,
                static_cast<double>(kPromise));
}

// Mode 11's segment: centred on a contact that is the nearest point.
void ExpectNearestTangent(const Seg& s, const Ellipse& e, Real px, Real py) {
    const Real cx = (static_cast<Real>(s.X1) + s.X2) / 2, cy = (static_cast<Real>(s.Y1) + s.Y2) / 2;
    ExpectTangentAt(s, cx, cy, e);
    EXPECT_NEAR(std::hypot(s.X2 - s.X1, s.Y2 - s.Y1), 2 * kHalf, 1e-9 * kHalf);
    const Real scale = std::max<Real>(e.R, std::hypot(px - e.Cx, py - e.Cy));
    EXPECT_NEAR(static_cast<double>(std::hypot(cx - px, cy - py)),
                static_cast<double>(reference::LeastDistanceToPart(e, {px, py})),
                static_cast<double>(kPromise * scale));
    // The pick lies on the normal there: the distance is flat near the nearest
    // point, so this is what places the contact, not the distance alone.
    const Real dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
    EXPECT_NEAR(static_cast<double>(((px - cx) * dx + (py - cy) * dy) / std::hypot(dx, dy)), 0,
                static_cast<double>(kPromise * scale));
}

// ---- Mode 11 ----

struct NearestCase {
    const char* Name;
    Ellipse Curve;
    bool AsArc;
    double Px, Py;
    std::size_t Lines;
    // The slot the pick is passed in: another than mode 11's leaves it without.
    int Slot = constructions::kNearestPick;
};

// A failing case shows its name rather than its bytes.
void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << c.Name;
}

class NearestPoint : public ContactModes, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestPoint, DrawsTheTangentAtEachNearestPoint) {
    const NearestCase& c = GetParam();
    AddCurve(c.Curve, c.AsArc);
    Pick(c.Slot, c.Px, c.Py);
    doc.EchoBz = true;
    const Output out = Run(11);
    ASSERT_EQ(out.Segs.size(), c.Lines);
    if (c.Lines == 0) {
        // Nothing drawn: no echo and no pen, so the host reads "hq".
        EXPECT_TRUE(out.Commands.empty());
        return;
    }
    std::vector<std::string> want = {"bz"};
    want.insert(want.end(), kDialogPen.begin(), kDialogPen.end());
    EXPECT_EQ(out.Commands, want);
    for (const Seg& s : out.Segs) ExpectNearestTangent(s, c.Curve, c.Px, c.Py);
    if (c.Lines == 2) {
        // Two equally near points: mirrored, so at the same distance, and apart.
        const Seg& a = out.Segs[0];
        const Seg& b = out.Segs[1];
        const double da = std::hypot((a.X1 + a.X2) / 2 - c.Px, (a.Y1 + a.Y2) / 2 - c.Py);
        const double db = std::hypot((b.X1 + b.X2) / 2 - c.Px, (b.Y1 + b.Y2) / 2 - c.Py);
        EXPECT_NEAR(da, db, 1e-9 * c.Curve.R);
        EXPECT_GT(std::hypot((a.X1 + a.X2) / 2 - (b.X1 + b.X2) / 2,
                             (a.Y1 + a.Y2) / 2 - (b.Y1 + b.Y2) / 2),
                  c.Curve.R * 0.1);
    }
}

// A point on the tilted ellipse below, at parameter 40 degrees.
const Ellipse kFarEllipse = {5000, -3000, 20, 0.5, 30};
Real OnFarEllipseX() {
    return reference::PointAtDeg(kFarEllipse, 40).X;
}
Real OnFarEllipseY() {
    return reference::PointAtDeg(kFarEllipse, 40).Y;
}

// The centre plus d along the ellipse's first axis (the major one here), in doubles.
double AlongMajorX(double d) {
    return static_cast<double>(kFarEllipse.Cx) +
           d * std::cos(static_cast<double>(kFarEllipse.TiltDeg) * std::numbers::pi / 180);
}
double AlongMajorY(double d) {
    return static_cast<double>(kFarEllipse.Cy) +
           d * std::sin(static_cast<double>(kFarEllipse.TiltDeg) * std::numbers::pi / 180);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestPoint,
    ::testing::Values(
        NearestCase{"circle", {3, 4, 10, 1, 0}, false, 30, 20, 1},
        NearestCase{"circular arc, pick inside", {3, 4, 10, 1, 0}, true, 5, 3, 1},
        NearestCase{"tilted ellipse far from the origin", kFarEllipse, true, 5030, -2970, 1},
        NearestCase{"pick on the ellipse", kFarEllipse, true, static_cast<double>(OnFarEllipseX()),
                    static_cast<double>(OnFarEllipseY()), 1},
        NearestCase{"pick inside the ellipse", kFarEllipse, true, 5003, -2998, 1},
        NearestCase{"pick on the major axis inside: two points", kFarEllipse, true, AlongMajorX(7),
                    AlongMajorY(7), 2},
        NearestCase{"pick at the ellipse's centre: both ends of the minor axis", kFarEllipse, true,
                    static_cast<double>(kFarEllipse.Cx), static_cast<double>(kFarEllipse.Cy), 2},
        NearestCase{"pick on the major axis beyond the cusp: the vertex", kFarEllipse, true,
                    AlongMajorX(16), AlongMajorY(16), 1},
        NearestCase{"pick at the circle's centre: nothing", {3, 4, 10, 1, 0}, false, 3, 4, 0},
        NearestCase{"circle of no radius: nothing", {3, 4, 0, 1, 0}, false, 30, 20, 0},
        NearestCase{"pick 1 but no pick 2: nothing", {3, 4, 10, 1, 0}, false, 30, 20, 0, 1}),
    [](const auto& tp) {
        std::string n = tp.param.Name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ContactModes, NearestPointOfACircleIsDrawnAsModeOneDrawsIt) {
    AddCurve({3, 4, 10, 1, 0}, false);
    Pick(constructions::kNearestPick, 3 + 20 * std::cos(0.7), 4 + 20 * std::sin(0.7));
    const Output nearest = Run(11);
    const Output atAngle = Run(1, 0.7 * 180 / std::numbers::pi);
    ASSERT_EQ(nearest.Segs.size(), 1u);
    ASSERT_EQ(atAngle.Segs.size(), 1u);
    // Same line, same orientation: the first end where the radius turned by +90 points.
    EXPECT_NEAR(nearest.Segs[0].X1, atAngle.Segs[0].X1, 1e-9);
    EXPECT_NEAR(nearest.Segs[0].Y1, atAngle.Segs[0].Y1, 1e-9);
    EXPECT_NEAR(nearest.Segs[0].X2, atAngle.Segs[0].X2, 1e-9);
    EXPECT_NEAR(nearest.Segs[0].Y2, atAngle.Segs[0].Y2, 1e-9);
}

// ---- Mode 12 ----

// Angle between two directions in degrees, taken modulo 180 (lines, not rays).
double LineAngleDeg(double dx1, double dy1, double dx2, double dy2) {
    double d = std::remainder(std::atan2(dy2, dx2) - std::atan2(dy1, dx1), std::numbers::pi) * 180 /
               std::numbers::pi;
    return d < 0 ? d + 180 : d;
}

// Difference of two line directions in degrees, across the wrap at 180.
double DirectionGap(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 180 - d);
}

// Mode 12's segment from the line to its contact: the contact on the curve,
// the line touching it there, the first end on the selected line.
void ExpectTrimmedTangent(const Seg& s, const Ellipse& e, const Seg& line) {
    ExpectTangentAt(s, s.X2, s.Y2, e);
    const Real off = reference::PointLineDistance(reference::SegOf(line), {s.X1, s.Y1});
    EXPECT_NEAR(static_cast<double>(off), 0,
                1e-9 * std::max({1.0, std::fabs(s.X1), std::fabs(s.Y1)}));
}

enum class Drawn { Trimmed, Centred, Nothing };

struct AngleToLineCase {
    const char* Name;
    Ellipse Curve;
    bool AsArc;
    Seg Line;
    double AngleDeg;
    Drawn First, Second;
};

void PrintTo(const AngleToLineCase& c, std::ostream* os) {
    *os << c.Name;
}

class AngleToLine : public ContactModes, public ::testing::WithParamInterface<AngleToLineCase> {};

TEST_P(AngleToLine, DrawsBothTangentsFromTheLineToTheirContacts) {
    const AngleToLineCase& c = GetParam();
    AddCurve(c.Curve, c.AsArc);
    Line(c.Line.X1, c.Line.Y1, c.Line.X2, c.Line.Y2);
    doc.EchoBz = true;
    doc.BaseAngle = 25;  // plays no part
    const Output out = Run(12, c.AngleDeg);
    if (c.First == Drawn::Nothing) {
        EXPECT_TRUE(out.Commands.empty());
        EXPECT_TRUE(out.Segs.empty());
        return;
    }
    std::vector<std::string> want = {"bz"};
    want.insert(want.end(), kDialogPen.begin(), kDialogPen.end());
    EXPECT_EQ(out.Commands, want);
    ASSERT_EQ(out.Segs.size(), 2u);
    const double lx = c.Line.X2 - c.Line.X1, ly = c.Line.Y2 - c.Line.Y1;
    const double wantAngle = std::fmod(std::fmod(c.AngleDeg, 180) + 180, 180);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("tangent " + std::to_string(k));
        const Seg& s = out.Segs[k];
        const Drawn how = k == 0 ? c.First : c.Second;
        EXPECT_NEAR(DirectionGap(LineAngleDeg(lx, ly, s.X2 - s.X1, s.Y2 - s.Y1), wantAngle), 0,
                    1e-7);
        if (how == Drawn::Trimmed) {
            ExpectTrimmedTangent(s, c.Curve, c.Line);
        } else {
            // As mode 2 draws it: centred on the contact, 2 * half long.
            ExpectTangentAt(s, (static_cast<Real>(s.X1) + s.X2) / 2,
                            (static_cast<Real>(s.Y1) + s.Y2) / 2, c.Curve);
            EXPECT_NEAR(std::hypot(s.X2 - s.X1, s.Y2 - s.Y1), 2 * kHalf, 1e-9 * kHalf);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AngleToLine,
                         ::testing::Values(AngleToLineCase{"circle, perpendicular",
                                                           {0, 0, 10, 1, 0},
                                                           false,
                                                           {-100, -50, 100, -50},
                                                           90,
                                                           Drawn::Trimmed,
                                                           Drawn::Trimmed},
                                           AngleToLineCase{"tilted ellipse far from the origin",
                                                           kFarEllipse,
                                                           true,
                                                           {4900, -3100, 5100, -3050},
                                                           30,
                                                           Drawn::Trimmed,
                                                           Drawn::Trimmed},
                                           AngleToLineCase{
                                               "line through the ellipse, negative angle",
                                               kFarEllipse,
                                               true,
                                               {4990, -3010, 5010, -2995},
                                               -75,
                                               Drawn::Trimmed,
                                               Drawn::Trimmed},
                                           AngleToLineCase{"tangent all but parallel",
                                                           kFarEllipse,
                                                           true,
                                                           {4900, -3100, 5100, -3050},
                                                           0.001,
                                                           Drawn::Trimmed,
                                                           Drawn::Trimmed},
                                           AngleToLineCase{"angle 180: as mode 2",
                                                           kFarEllipse,
                                                           true,
                                                           {4900, -3100, 5100, -3050},
                                                           180,
                                                           Drawn::Centred,
                                                           Drawn::Centred},
                                           AngleToLineCase{"angle 0: as mode 2",
                                                           {0, 0, 10, 1, 0},
                                                           false,
                                                           {-100, -50, 100, -50},
                                                           0,
                                                           Drawn::Centred,
                                                           Drawn::Centred},
                                           AngleToLineCase{"angle -540: as mode 2",
                                                           kFarEllipse,
                                                           true,
                                                           {4900, -3100, 5100, -3050},
                                                           -540,
                                                           Drawn::Centred,
                                                           Drawn::Centred},
                                           AngleToLineCase{"both contacts on the line",
                                                           {0, 0, 10, 1, 0},
                                                           false,
                                                           {-100, 0, 100, 0},
                                                           90,
                                                           Drawn::Centred,
                                                           Drawn::Centred},
                                           AngleToLineCase{"one contact on the line",
                                                           {0, 0, 10, 1, 0},
                                                           false,
                                                           {10, 0, 20, 10},
                                                           45,
                                                           Drawn::Centred,
                                                           Drawn::Trimmed},
                                           AngleToLineCase{"line of no length",
                                                           {0, 0, 10, 1, 0},
                                                           false,
                                                           {5, 5, 5, 5},
                                                           30,
                                                           Drawn::Nothing,
                                                           Drawn::Nothing},
                                           AngleToLineCase{"line of no length, far out",
                                                           {1e7, 1e7, 10, 1, 0},
                                                           false,
                                                           {1e7, 1e7 + 50, 1e7, 1e7 + 50},
                                                           30,
                                                           Drawn::Nothing,
                                                           Drawn::Nothing}),
                         [](const auto& tp) {
                             std::string n = tp.param.Name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// ---- Modes 13 and 14 ----

// The curve of the two whose equation the point satisfies.
const Ellipse* CurveThrough(Real x, Real y, const Ellipse& a, const Ellipse& b) {
    for (const Ellipse* e : {&a, &b})
        if (std::fabs(Implicit(*e, x, y)) <= kPromise) return e;
    return nullptr;
}

struct PickCase {
    const char* Name;
    Ellipse E;
    bool Arc;
    bool HasPick;
    double Px, Py;
    std::size_t Count;
};

TEST_F(ContactModes, TangentsFromThePickRunFromItToTheirContacts) {
    const Ellipse far = {5000, -3000, 12, 0.4, 35};
    const PickCase cases[] = {
        {"circle", {3, 4, 10, 1, 0}, false, true, 40, -20, 2},
        {"small circle away from the origin", {10, -20, 0.005, 1, 0}, false, true, 10.01, -20, 2},
        {"tilted ellipse far from the origin", far, true, true, 5040, -2970, 2},
        {"pick on the circle: no tangent", {0, 0, 10, 1, 0}, false, true, 10, 0, 0},
        {"pick inside the ellipse: no tangent", far, true, true, 5001, -3001, 0},
        {"no pick: nothing, not the origin", {30, 40, 10, 1, 0}, false, false, 0, 0, 0},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document{};
        doc.EchoBz = true;
        AddCurve(c.E, c.Arc);
        if (c.HasPick) Pick(constructions::kFromPick, c.Px, c.Py);
        const Output out = Run(13);
        ASSERT_EQ(out.Segs.size(), c.Count);
        // Nothing drawn, nothing sent: the host reads "hq".
        EXPECT_TRUE(c.Count > 0 || out.Commands.empty());
        const Output parent = Run(3);
        for (std::size_t k = 0; k < out.Segs.size(); ++k) {
            const Seg& s = out.Segs[k];
            const double scale = std::max(std::fabs(c.Px), std::fabs(c.Py)) + c.E.R;
            EXPECT_NEAR(s.X1, c.Px, 1e-14 * scale);
            EXPECT_NEAR(s.Y1, c.Py, 1e-14 * scale);
            ExpectTangentAt(s, s.X2, s.Y2, c.E);
            // The contact of mode 3's line of the same index, which is centred on it.
            const Seg& p = parent.Segs[k];
            EXPECT_NEAR(s.X2, (p.X1 + p.X2) / 2, 1e-9 * scale);
            EXPECT_NEAR(s.Y2, (p.Y1 + p.Y2) / 2, 1e-9 * scale);
        }
    }
}

struct PairCase {
    const char* Name;
    Ellipse A, B;
    bool AArc, BArc;
    std::size_t Count;
    std::size_t Untrimmed;  // lines drawn as mode 4 draws them: contacts that coincide
};

// True when two segments are the same to the last digit.
bool SameSegment(const Seg& s, const Seg& p) {
    return s.X1 == p.X1 && s.Y1 == p.Y1 && s.X2 == p.X2 && s.Y2 == p.Y2;
}

// Every segment of mode 14 runs between contacts on the two curves and
// touches both there, or, where the contacts coincide, is mode 4's line, each
// once: mode 4 writes two touching circles' shared tangent twice.
void ExpectBetweenContacts(const Output& out, const Output& parent, const PairCase& c) {
    std::vector<Seg> lines;
    for (const Seg& p : parent.Segs)
        if (std::none_of(lines.begin(), lines.end(),
                         [&](const Seg& q) { return SameSegment(p, q); }))
            lines.push_back(p);
    ASSERT_EQ(out.Segs.size(), lines.size());
    ASSERT_EQ(out.Segs.size(), c.Count);
    std::size_t untrimmed = 0;
    for (std::size_t k = 0; k < out.Segs.size(); ++k) {
        SCOPED_TRACE("segment " + std::to_string(k));
        const Seg& s = out.Segs[k];
        if (SameSegment(s, lines[k])) {
            ++untrimmed;
            continue;
        }
        // From the first curve to the second.
        EXPECT_EQ(CurveThrough(s.X1, s.Y1, c.A, c.B), &c.A);
        EXPECT_EQ(CurveThrough(s.X2, s.Y2, c.A, c.B), &c.B);
        ExpectTangentAt(s, s.X1, s.Y1, c.A);
        ExpectTangentAt(s, s.X2, s.Y2, c.B);
    }
    EXPECT_EQ(untrimmed, c.Untrimmed);
}

TEST_F(ContactModes, CommonTangentsRunBetweenTheirContacts) {
    const PairCase cases[] = {
        {"two circles apart", {0, 0, 10, 1, 0}, {50, 20, 5, 1, 0}, false, false, 4, 0},
        {"circles touching outside: the shared one once",
         {0, 0, 1.1, 1, 0},
         {3.3, 0, 2.2, 1, 0},
         false,
         false,
         3,
         1},
        {"circles touching inside", {0, 0, 30, 1, 0}, {20, 0, 10, 1, 0}, false, false, 1, 1},
        {"nested circles: none", {0, 0, 30, 1, 0}, {5, 0, 10, 1, 0}, false, false, 0, 0},
        {"one circle twice: none", {7, 7, 3, 1, 0}, {7, 7, 3, 1, 0}, false, false, 0, 0},
        {"circle and tilted ellipse", {0, 0, 10, 1, 0}, {50, 0, 20, 0.5, 30}, false, true, 4, 0},
        {"two ellipses far out",
         {1e5, 2e5, 8, 0.3, 10},
         {1e5 + 40, 2e5 - 15, 12, 0.6, -70},
         true,
         true,
         4,
         0},
        {"crossing ellipses", {0, 0, 20, 0.3, 0}, {0, 0, 20, 0.3, 90}, true, true, 4, 0},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document{};
        AddCurve(c.A, c.AArc);
        AddCurve(c.B, c.BArc);
        ExpectBetweenContacts(Run(14), Run(4), c);
    }
}

// A selection that gives a mode what its row needs, with the curve under test
// as an arc from start over sweep degrees; a circle (the first curve) for a
// mode of two curves, a line for a mode that measures from one, and pick 2.
Document SelectionFor(const constructions::Mode& mode, const Ellipse& e, double start,
                      double sweep) {
    Document doc;
    if (mode.Selection == constructions::Needs::TwoCurves) AddCircle(doc, 90, -10, 12);
    AddArc(doc, e.Cx, e.Cy, e.R, e.F, e.TiltDeg, start, sweep);
    if (mode.Selection == constructions::Needs::CurveAndLine) AddLine(doc, -80, -60, 80, -50);
    SetPick(doc, 2, 60, 25);
    return doc;
}

// Every mode that takes an arc as it is drawn answers alike: a curve without
// extent draws nothing, and a negative radius or flatness, which describes
// the same points as its absolute value, draws what that curve draws. The
// arc below draws from 200 over 250 degrees of its positive description; the
// negative ones are written so that they draw the same points.
TEST(DrawnPartModes, CurvesWithoutExtentOrWithNegativeValuesAnswerAlike) {
    struct Kind {
        const char* Name;
        Ellipse Curve;
        double Start, Sweep;
        bool Draws;  // as the positive description; false: nothing
    };
    const Kind kinds[] = {
        {"radius 0", {0, 0, 0, 0.5, 30}, 200, 250, false},
        {"flatness 0", {0, 0, 20, 0, 30}, 200, 250, false},
        // EllipsePoint gives (r cos t, r f sin t): with f < 0 the positive point at -t.
        {"negative flatness", {0, 0, 20, -0.5, 30}, -200, -250, true},
        // With r < 0 and r f < 0, at t + 180.
        {"negative radius", {0, 0, -20, 0.5, 30}, 20, 250, true},
        // With r < 0 and r f > 0, at 180 - t.
        {"both negative", {0, 0, -20, -0.5, 30}, -20, -250, true},
    };
    int modes = 0;
    for (const constructions::Mode& mode : constructions::AllModes()) {
        if (mode.Arcs != constructions::ArcsAs::DrawnPart) continue;
        ++modes;
        SCOPED_TRACE("mode " + std::to_string(mode.Number));
        const Output positive =
            RunMode(SelectionFor(mode, {0, 0, 20, 0.5, 30}, 200, 250), mode.Number, 40);
        ASSERT_FALSE(positive.Segs.empty());
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.Name);
            const Output out =
                RunMode(SelectionFor(mode, k.Curve, k.Start, k.Sweep), mode.Number, 40);
            if (k.Draws) {
                EXPECT_EQ(out.Lines, positive.Lines);
            } else {
                EXPECT_TRUE(out.Lines.empty());
            }
        }
    }
    EXPECT_GE(modes, 6);
}

// Every mode that takes an arc as its whole curve (modes 1 to 4) takes a
// negative radius or flatness as its positive value, which describes the same
// points: it writes exactly what the positive value writes, whichever of the
// two curves carries it and whether its partner is written as a circle (three
// numbers) or as an arc (seven).
TEST(WholeCurveModes, NegativeValuesDrawWhatThePositiveOnesDraw) {
    struct Sign {
        const char* Name;
        double R, F;
    };
    const Sign signs[] = {
        {"negative radius", -1, 1}, {"negative flatness", 1, -1}, {"both", -1, -1}};
    // The curve under test, an ellipse or a circle written as an arc, and its
    // partner in a mode of two curves, clear of it.
    const Ellipse curves[] = {{0, 0, 20, 0.5, 30}, {0, 0, 20, 1, 0}};
    const Ellipse partner{70, 15, 12, 1, 0};
    int modes = 0;
    for (const constructions::Mode& mode : constructions::AllModes()) {
        if (mode.Arcs != constructions::ArcsAs::WholeCurve ||
            (mode.Selection != constructions::Needs::Curve &&
             mode.Selection != constructions::Needs::TwoCurves))
            continue;
        ++modes;
        const bool pair = mode.Selection == constructions::Needs::TwoCurves;
        for (const Ellipse& c : curves) {
            for (const bool partnerAsArc : {false, true}) {
                for (const bool curveFirst : {true, false}) {
                    if (!pair && !curveFirst) continue;
                    // The selection with the curve's radius and flatness times r and f.
                    const auto selection = [&](double r, double f) {
                        Document doc;
                        const auto addCurve = [&] {
                            AddArc(doc, c.Cx, c.Cy, r * c.R, f * c.F, c.TiltDeg);
                        };
                        const auto addPartner = [&] {
                            if (partnerAsArc) {
                                AddArc(doc, partner.Cx, partner.Cy, partner.R, 1, 0);
                            } else {
                                AddCircle(doc, partner.Cx, partner.Cy, partner.R);
                            }
                        };
                        if (pair && !curveFirst) addPartner();
                        addCurve();
                        if (pair && curveFirst) addPartner();
                        SetPick(doc, 2, -60, 45);
                        return doc;
                    };
                    const Output positive = RunMode(selection(1, 1), mode.Number, 40);
                    ASSERT_FALSE(positive.Segs.empty());
                    for (const Sign& sign : signs) {
                        SCOPED_TRACE(::testing::Message()
                                     << "mode " << mode.Number << ", " << sign.Name << ", flatness "
                                     << c.F << (partnerAsArc ? ", partner an arc" : "")
                                     << (curveFirst ? "" : ", partner first"));
                        EXPECT_EQ(RunMode(selection(sign.R, sign.F), mode.Number, 40).Lines,
                                  positive.Lines);
                    }
                }
            }
        }
    }
    EXPECT_EQ(modes, 4);
}

// A negative radius or flatness keeps its drawn part at any start: the ends
// of the part of the curve as modes 11 to 14 take it are the points that the
// stored numbers give at the start and at the end of the sweep, whatever the
// start's count of whole turns.
TEST(DrawnPartModes, ANegativeDescriptionDrawsTheSamePartAtAnyStart) {
    struct Kind {
        const char* Name;
        double R, F;
    };
    const Kind kinds[] = {{"negative radius", -20, 0.5},
                          {"negative flatness", 20, -0.5},
                          {"both negative", -20, -0.5},
                          {"positive", 20, 0.5}};
    for (const Kind& k : kinds) {
        for (const double start : {20.0, -700.0, 1e10 + 20, 1e20, -3e19}) {
            SCOPED_TRACE(::testing::Message() << k.Name << ", start " << start);
            Document doc;
            AddArc(doc, 5, -3, k.R, k.F, 30, start, 250);
            const auto drawn = constructions::FirstDrawnCurve(doc);
            ASSERT_TRUE(drawn);
            // The stored numbers as EllipsePoint takes them, in long double.
            const auto stored = [&](double deg) {
                const Pt p = reference::PointAtDeg({5, -3, k.R, k.F, 30}, deg);
                return std::pair{p.X, p.Y};
            };
            const auto [ax, ay] = stored(start);
            const auto [bx, by] = stored(std::fmod(start, 360.0) + 250);
            const auto ends = curves::EndsOf(*drawn);
            // The first end is the stored start's point, whatever the signs:
            // where they turn the sweep round, the start moves with it.
            EXPECT_NEAR(ends[0].X, static_cast<double>(ax), 1e-9);
            EXPECT_NEAR(ends[0].Y, static_cast<double>(ay), 1e-9);
            EXPECT_NEAR(ends[1].X, static_cast<double>(bx), 1e-9);
            EXPECT_NEAR(ends[1].Y, static_cast<double>(by), 1e-9);
        }
    }
}

}  // namespace
