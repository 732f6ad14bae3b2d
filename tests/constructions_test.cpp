// The constructions of modes 1-4 and 6-8, driven in-process: a document is
// filled, the construction called with a fresh command list, and the list
// inspected. Worked examples as tables; the seeded sweep of modes 1 to 4 over
// size and position is precision_test.cpp's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Selection.h"
#include "constructions/Drawing.h"
#include "constructions/Modes.h"
#include "curves/CommonTangents.h"
#include "curves/DrawnPart.h"
#include "interchange/CommandList.h"
#include "interchange/Document.h"
#include "interchange/PenCodes.h"
#include "primitives/Precision.h"
#include "reference/CurveReference.h"

using interchange::CommandList;
using interchange::Document;
using namespace testing_support;

namespace {

constexpr double kPi = std::numbers::pi;
// The drawings here give no paper size, but for the test of paper sizes.
constexpr double kHalf = reference::kHalfWithoutPaper;
// A pick half the line-end tolerance from an end: at the end.
constexpr double kWithinEnd = geometry::kLineEndTolerance / 2;

// A construction as the batch run calls it, with the dialog's pen at its
// defaults (the host's own colour, line type and width).
using Construction = void (*)(const Document& doc, double angleDeg, CommandList& commands);

// The construction of a mode from the mode table.
template <int Number>
void ModeConstruction(const Document& doc, double angleDeg, CommandList& commands) {
    constructions::FindMode(Number)->Construct(doc, {pens::DialogPen{}, angleDeg}, commands);
}

constexpr Construction kTangentAtAngle = ModeConstruction<1>;
constexpr Construction kTangentsInDirection = ModeConstruction<2>;
constexpr Construction kTangentsThroughPoint = ModeConstruction<3>;
constexpr Construction kCommonTangents = ModeConstruction<4>;
constexpr Construction kEraseBetweenPicks = ModeConstruction<6>;
constexpr Construction kKeepBetweenPicks = ModeConstruction<7>;
constexpr Construction kStretchToPick = ModeConstruction<8>;

struct Ellipse {
    double Cx, Cy, R, F, TiltDeg;
};

class ConstructionRun : public ::testing::Test {
  public:
    void Circle(double cx, double cy, double r) { AddCircle(doc, cx, cy, r); }
    void Arc(double cx, double cy, double r, double flatness, double tilt) {
        AddArc(doc, cx, cy, r, flatness, tilt);
    }
    // Stores the curve as an arc of its own flatness and tilt, or as a full circle.
    void AddCurve(const Ellipse& e, bool asArc) {
        if (asArc) {
            Arc(e.Cx, e.Cy, e.R, e.F, e.TiltDeg);
        } else {
            Circle(e.Cx, e.Cy, e.R);
        }
    }
    void Pick(int slot, double x, double y) { SetPick(doc, slot, x, y); }
    interchange::Line& Line(double x1, double y1, double x2, double y2) {
        return AddLine(doc, x1, y1, x2, y2);
    }

    // Runs one construction the way the batch run does, into a fresh command list.
    Output Run(Construction construction, double angleDeg = 0) const {
        CommandList commands(doc.FirstPen);
        construction(doc, angleDeg, commands);
        return OutputOf(commands);
    }

    Document doc;
};

const std::vector<std::string> kDialogPen = {"lg0", "ly0", "lc1", "lt1", "lw0"};

// Segments compared end by end, to a tolerance that is far below anything
// visible yet far above the rounding of 15 printed digits.
void ExpectSegments(const std::vector<Seg>& got, const std::vector<Seg>& want, double tol = 1e-9) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        EXPECT_NEAR(got[i].X1, want[i].X1, tol);
        EXPECT_NEAR(got[i].Y1, want[i].Y1, tol);
        EXPECT_NEAR(got[i].X2, want[i].X2, tol);
        EXPECT_NEAR(got[i].Y2, want[i].Y2, tol);
    }
}

// The segment 2L long centred on (x, y) along dir (radians), forward end first.
Seg Centred(double x, double y, double dir) {
    return {x + kHalf * std::cos(dir), y + kHalf * std::sin(dir), x - kHalf * std::cos(dir),
            y - kHalf * std::sin(dir)};
}

double Deg(double d) {
    return d * kPi / 180;
}

// ---- Geometry of a drawn segment ----

// Direction of the segment's line in degrees, in [0, 180).
double LineDirectionDeg(const Seg& s) {
    double d = std::atan2(s.Y2 - s.Y1, s.X2 - s.X1) * 180 / kPi;
    while (d < 0) d += 180;
    while (d >= 180) d -= 180;
    return d;
}

// Difference of two line directions in degrees, across the wrap at 180.
double DirectionGapDeg(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 180 - d);
}

// Midpoint on the curve, length 2L, line touching the curve.
void ExpectTouchingAtMidpoint(const Seg& s, const Ellipse& e) {
    const reference::Curve curve(e.Cx, e.Cy, e.R, e.F, e.TiltDeg);
    const reference::Seg line = reference::SegOf(s);
    EXPECT_NEAR(static_cast<double>(reference::UnitRadius(curve, reference::Mid(line))), 1,
                static_cast<double>(reference::kPromise));
    EXPECT_NEAR(static_cast<double>(reference::UnitFrameDistance(line, curve)), 1,
                static_cast<double>(reference::kPromise));
    EXPECT_TRUE(reference::IsLong(line, kHalf));
}

// ---- Mode 1 ----

struct AngleCase {
    const char* Name;
    Ellipse Curve;
    bool AsArc;
    double Param;
    Seg Want;
};

TEST_F(ConstructionRun, TangentAtAngleWorkedExamples) {
    const double a30 = Deg(30);
    const AngleCase cases[] = {
        {"circle at 0", {0, 0, 10, 1, 0}, false, 0, {10, kHalf, 10, -kHalf}},
        {"circle at 90", {0, 0, 10, 1, 0}, false, 90, {-kHalf, 10, kHalf, 10}},
        {"ellipse at 90", {0, 0, 10, 0.5, 0}, true, 90, {kHalf, 5, -kHalf, 5}},
        {"tilted ellipse at 90", {0, 0, 10, 0.5, 90}, true, 90, {-5, kHalf, -5, -kHalf}},
        // A circular arc ignores its tilt: the contact is at (cx + r, cy).
        {"circular arc with tilt", {3, 4, 10, 1, 30}, true, 0, {13, 2034, 13, -2026}},
        {"circle at 30",
         {1, 2, 10, 1, 0},
         false,
         30,
         {1 + 10 * std::cos(a30) - kHalf * std::sin(a30),
          2 + 10 * std::sin(a30) + kHalf * std::cos(a30),
          1 + 10 * std::cos(a30) + kHalf * std::sin(a30),
          2 + 10 * std::sin(a30) - kHalf * std::cos(a30)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        AddCurve(c.Curve, c.AsArc);
        const Output out = Run(kTangentAtAngle, c.Param);
        EXPECT_EQ(out.Commands, kDialogPen);
        ExpectSegments(out.Segs, {c.Want});
    }
}

TEST_F(ConstructionRun, TangentAtAngleTakesFirstCircleEchoesBzAndDropsZeroLength) {
    doc.EchoBz = true;
    Arc(100, 100, 7, 0.5, 0);
    Circle(0, 0, 10);
    Circle(50, 50, 20);
    Output out = Run(kTangentAtAngle, 0);
    EXPECT_EQ(out.Lines.front(), "bz");
    ExpectSegments(out.Segs, {{10, kHalf, 10, -kHalf}});
}

TEST_F(ConstructionRun, APaperSizeThatIsNoSheetCountsAsMissing) {
    // Not positive and finite, or a sum that overflows: the half-length of a
    // file without "hzs" (1189 + 841). A true sheet gives its own.
    const std::vector<std::pair<std::array<double, 2>, double>> cases = {
        {{0, 0}, kHalf},   {{-420, 297}, kHalf},        {{420, -297}, kHalf},
        {{0, 297}, kHalf}, {{1.7e308, 1.7e308}, kHalf}, {{std::nan(""), 297}, kHalf},
        {{420, 297}, 717}, {{1e-3, 1e-3}, 2e-3},
    };
    for (const auto& [paper, half] : cases) {
        SCOPED_TRACE(std::to_string(paper[0]) + " x " + std::to_string(paper[1]));
        doc = Document();
        doc.PaperSize = paper;
        Circle(0, 0, 10);
        ExpectSegments(Run(kTangentAtAngle, 0).Segs, {{10, half, 10, -half}});
    }
}

TEST_F(ConstructionRun, HugeAnglesStillTouch) {
    // Radians of such an angle keep no digit of its direction; the angle is
    // reduced by whole turns first, which is exact.
    const double angles[] = {1e13, -1e15, 1e16, 1e18, 1e19, -1e300, 1.7976931348623157e308};
    const Ellipse curves[] = {{0, 0, 10, 1, 0}, {30, -20, 10, 0.5, 30}};
    for (const Ellipse& e : curves) {
        for (double a : angles) {
            SCOPED_TRACE(std::to_string(a) + " on flatness " + std::to_string(e.F));
            doc = Document();
            Arc(e.Cx, e.Cy, e.R, e.F, e.TiltDeg);
            const Output one = Run(kTangentAtAngle, a);
            ASSERT_EQ(one.Segs.size(), 1u);
            ExpectTouchingAtMidpoint(one.Segs[0], e);
            // The same direction as the reduced angle gives.
            ExpectSegments(one.Segs, Run(kTangentAtAngle, std::fmod(a, 360)).Segs);

            doc.BaseAngle = a;
            const Output two = Run(kTangentsInDirection, a);
            ASSERT_EQ(two.Segs.size(), 2u);
            double want = std::fmod(2 * std::fmod(a, 360), 180.0);
            if (want < 0) want += 180;
            for (const Seg& s : two.Segs) {
                ExpectTouchingAtMidpoint(s, e);
                EXPECT_LT(DirectionGapDeg(LineDirectionDeg(s), want), 1e-9);
            }
        }
    }
}

// Every angle that the modes take from the command line and the file is
// reduced to its direction in [0, 360) before any step uses it: an angle of
// the same direction draws the very bytes that its plain direction draws, in
// every mode that takes it, on a circle and on arcs and ellipses. Whole turns
// either way, and angles of so many turns that their radians keep no digit of
// the direction (a half turn added to them is none).
TEST(AnglesOfOneDirection, DrawTheBytesOfThePlainAngle) {
    enum class Given { CommandLine, BaseAngle, Tilt, ArcStart };
    struct Angles {
        double CommandLine = 60, BaseAngle = 15, Tilt = 30, ArcStart = 60;
        double& operator[](Given g) {
            return g == Given::CommandLine ? CommandLine
                   : g == Given::BaseAngle ? BaseAngle
                   : g == Given::Tilt      ? Tilt
                                           : ArcStart;
        }
    };
    struct Curve {
        const char* Name;
        bool AsCircle;  // a circle record, which has no tilt and no drawn part
        double Flatness, Sweep;
    };
    const Curve curves[] = {{"circle", true, 1, 360},
                            {"circular arc", false, 1, 250},
                            {"elliptical arc", false, 0.5, 250},
                            {"ellipse", false, 0.5, 360}};
    // Each angle is the plain one with whole turns added, or one of many turns.
    const double turns[] = {360, -360, -720, 360 * 1e6};
    const double manyTurns[] = {1e13, -1e15, 12005555555550004.0, 1e19, -1e300};
    // The direction of an angle in [0, 360): the remainder after whole turns,
    // which fmod takes exactly, one turn added to a negative one.
    const auto plainOf = [](double angle) {
        const double r = std::fmod(angle, 360);
        return r < 0 ? r + 360 : r;
    };
    std::set<std::pair<int, Given>> compared;
    for (const constructions::Mode& mode : constructions::AllModes()) {
        const auto needs = mode.Selection;
        if (needs != constructions::Needs::Curve && needs != constructions::Needs::TwoCurves &&
            needs != constructions::Needs::CurveAndLine)
            continue;
        for (const Curve& curve : curves) {
            const auto selection = [&](const Angles& a) {
                Document doc;
                doc.BaseAngle = a.BaseAngle;
                if (needs == constructions::Needs::TwoCurves) AddCircle(doc, 60, 10, 5);
                if (curve.AsCircle) {
                    AddCircle(doc, -5, 3, 10);
                } else {
                    AddArc(doc, -5, 3, 10, curve.Flatness, a.Tilt, a.ArcStart, curve.Sweep);
                }
                if (needs == constructions::Needs::CurveAndLine) AddLine(doc, -40, -30, 40, -25);
                SetPick(doc, 2, 30, 12);
                return doc;
            };
            const auto run = [&](const Angles& a) {
                return RunMode(selection(a), mode.Number, a.CommandLine);
            };
            for (const Given given :
                 {Given::CommandLine, Given::BaseAngle, Given::Tilt, Given::ArcStart}) {
                if (given == Given::CommandLine && mode.DrawsAt == constructions::Angle::None)
                    continue;
                if (given == Given::BaseAngle &&
                    mode.DrawsAt != constructions::Angle::GivenPlusBase)
                    continue;
                if ((given == Given::Tilt || given == Given::ArcStart) && curve.AsCircle) continue;
                if (given == Given::ArcStart &&
                    (mode.Arcs != constructions::ArcsAs::DrawnPart || curve.Sweep == 360))
                    continue;
                std::vector<double> angles;
                for (const double turn : turns) angles.push_back(Angles{}[given] + turn);
                angles.insert(angles.end(), std::begin(manyTurns), std::end(manyTurns));
                for (const double angle : angles) {
                    SCOPED_TRACE(::testing::Message() << "mode " << mode.Number << " on "
                                                      << curve.Name << ", angle " << angle);
                    Angles a, plain;
                    a[given] = angle;
                    plain[given] = plainOf(angle);
                    const Output want = run(plain);
                    ASSERT_FALSE(want.Segs.empty());
                    EXPECT_EQ(run(a).Lines, want.Lines);
                }
                compared.insert({mode.Number, given});
            }
        }
    }
    // Modes 1, 2 and 12 at the command line's angle, mode 2 at the base
    // angle, the modes of whole curves and of drawn parts at a tilt and a start.
    const std::pair<int, Given> wanted[] = {
        {1, Given::CommandLine}, {2, Given::CommandLine}, {12, Given::CommandLine},
        {2, Given::BaseAngle},   {1, Given::Tilt},        {4, Given::Tilt},
        {14, Given::Tilt},       {11, Given::ArcStart},   {14, Given::ArcStart},
        {15, Given::ArcStart},   {16, Given::Tilt}};
    for (const auto& w : wanted) EXPECT_TRUE(compared.contains(w)) << "mode " << w.first;
}

// ---- Mode 2 ----

struct DirectionCase {
    const char* Name;
    Ellipse Curve;
    bool AsArc;
    double Param;
    double BaseAngle;
    double T1x, T1y, T2x, T2y;  // contacts; lines run along Param + BaseAngle
};

TEST_F(ConstructionRun, TangentsInDirectionWorkedExamples) {
    const double r5 = std::sqrt(5.0), r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);
    const DirectionCase cases[] = {
        {"circle along 0", {0, 0, 10, 1, 0}, false, 0, 0, 0, -10, 0, 10},
        {"circle along 30 on base 15",
         {0, 0, 10, 1, 0},
         false,
         30,
         15,
         5 * r2,
         -5 * r2,
         -5 * r2,
         5 * r2},
        {"ellipse along 0", {0, 0, 10, 0.5, 0}, true, 0, 0, 0, -5, 0, 5},
        {"ellipse along 90", {0, 0, 10, 0.5, 0}, true, 90, 0, 10, 0, -10, 0},
        {"ellipse along 180", {0, 0, 10, 0.5, 0}, true, 180, 0, 0, 5, 0, -5},
        {"ellipse along 270", {0, 0, 10, 0.5, 0}, true, 270, 0, 10, 0, -10, 0},
        {"ellipse along 45", {0, 0, 10, 0.5, 0}, true, 45, 0, 4 * r5, -r5, -4 * r5, r5},
        {"tilted ellipse along its axis",
         {0, 0, 10, 0.5, 30},
         true,
         30,
         0,
         2.5,
         -2.5 * r3,
         -2.5,
         2.5 * r3},
        {"ellipse along -10 on base 10", {0, 0, 10, 0.5, 0}, true, -10, 10, 0, -5, 0, 5},
        // Within 1e-8 degrees of an axis the exact contact is taken.
        {"ellipse just off 90", {0, 0, 10, 0.5, 0}, true, 90 + 5e-9, 0, 10, 0, -10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        doc.BaseAngle = c.BaseAngle;
        AddCurve(c.Curve, c.AsArc);
        const Output out = Run(kTangentsInDirection, c.Param);
        EXPECT_EQ(out.Commands, kDialogPen);
        const double dir = Deg(c.Param + c.BaseAngle);
        ExpectSegments(out.Segs, {Centred(c.T1x, c.T1y, dir), Centred(c.T2x, c.T2y, dir)});
    }
}

// ---- Mode 3 ----

struct PointCase {
    const char* Name;
    Ellipse Curve;
    bool AsArc;
    double Px, Py;
    double T1x, T1y, T2x, T2y;
};

TEST_F(ConstructionRun, TangentsThroughPointWorkedExamples) {
    const double r3 = std::sqrt(3.0);
    const PointCase cases[] = {
        {"circle, point right", {0, 0, 5, 1, 0}, false, 10, 0, 2.5, -2.5 * r3, 2.5, 2.5 * r3},
        {"circle, point above", {0, 0, 5, 1, 0}, false, 0, 10, 2.5 * r3, 2.5, -2.5 * r3, 2.5},
        {"ellipse, point right", {0, 0, 10, 0.5, 0}, true, 20, 0, 5, -2.5 * r3, 5, 2.5 * r3},
        {"ellipse, point above", {0, 0, 10, 0.5, 0}, true, 0, 10, 5 * r3, 2.5, -5 * r3, 2.5},
        {"ellipse, point below", {0, 0, 10, 0.5, 0}, true, 0, -10, 5 * r3, -2.5, -5 * r3, -2.5},
        {"ellipse, point left", {0, 0, 10, 0.5, 0}, true, -20, 0, -5, 2.5 * r3, -5, -2.5 * r3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        AddCurve(c.Curve, c.AsArc);
        Pick(2, c.Px, c.Py);
        const Output out = Run(kTangentsThroughPoint);
        EXPECT_EQ(out.Commands, kDialogPen);
        // Circle lines run along the radius turned by +90 degrees; ellipse
        // lines run from the point through the contact.
        auto dir = [&](double tx, double ty) {
            return c.AsArc ? std::atan2(ty - c.Py, tx - c.Px)
                           : std::atan2(ty - c.Curve.Cy, tx - c.Curve.Cx) + kPi / 2;
        };
        ExpectSegments(out.Segs, {Centred(c.T1x, c.T1y, dir(c.T1x, c.T1y)),
                                  Centred(c.T2x, c.T2y, dir(c.T2x, c.T2y))});
    }
}

TEST_F(ConstructionRun, TangentsThroughPointOnOrInsideDrawNothing) {
    struct Case {
        const char* Name;
        Ellipse Curve;
        bool AsArc;
        double Px, Py;
    };
    const double t = Deg(37);
    const Case cases[] = {
        {"inside circle", {0, 0, 5, 1, 0}, false, 3, 0},
        {"on circle", {0, 0, 5, 1, 0}, false, 5, 0},
        {"inside ellipse", {0, 0, 10, 0.5, 0}, true, 3, 0},
        {"ellipse centre", {0, 0, 10, 0.5, 0}, true, 0, 0},
        {"on ellipse, vertex", {0, 0, 10, 0.5, 0}, true, 10, 0},
        {"on ellipse, minor vertex", {0, 0, 10, 0.5, 0}, true, 0, -5},
        {"on tilted ellipse",
         {7, -3, 10, 0.4, 25},
         true,
         7 + 10 * std::cos(t) * std::cos(Deg(25)) - 4 * std::sin(t) * std::sin(Deg(25)),
         -3 + 10 * std::cos(t) * std::sin(Deg(25)) + 4 * std::sin(t) * std::cos(Deg(25))},
        {"ellipse of radius 0", {0, 0, 0, 0.5, 0}, true, 20, 0},
        {"ellipse of flatness 0", {0, 0, 10, 0, 0}, true, 20, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        doc.EchoBz = true;
        AddCurve(c.Curve, c.AsArc);
        Pick(2, c.Px, c.Py);
        // Nothing drawn, nothing written, not even the echo: the host reads "hq".
        EXPECT_TRUE(Run(kTangentsThroughPoint).Lines.empty());
    }
}

// ---- Mode 4 ----

// The four common tangents of circles (0, 0) r 30 and (100, 0) r 10: contacts
// on the larger circle at the angles +-acos(20/100) (outer) and
// +-acos(40/100) (inner); segments run first along the angle + 90 degrees.
Seg CircleTangentAt(double r, double h) {
    return Centred(r * std::cos(h), r * std::sin(h), h + kPi / 2);
}

TEST_F(ConstructionRun, CommonTangentsOfCirclesWorkedExamples) {
    const double outer = std::acos(0.2), inner = std::acos(0.4);
    struct Case {
        const char* Name;
        double Bx, Rb;
        std::vector<Seg> Want;
    };
    const Case cases[] = {
        {"apart",
         100,
         10,
         {CircleTangentAt(30, outer), CircleTangentAt(30, -outer), CircleTangentAt(30, inner),
          CircleTangentAt(30, -inner)}},
        // Touching from outside: the shared tangent comes twice.
        {"touching outside",
         40,
         10,
         {CircleTangentAt(30, std::acos(0.5)), CircleTangentAt(30, -std::acos(0.5)),
          CircleTangentAt(30, 0), CircleTangentAt(30, 0)}},
        {"touching inside", 20, 10, {CircleTangentAt(30, 0), CircleTangentAt(30, 0)}},
        {"nested", 5, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        Circle(0, 0, 30);
        Circle(c.Bx, 0, c.Rb);
        const Output out = Run(kCommonTangents);
        // No pen command without a segment.
        EXPECT_EQ(out.Commands, c.Want.empty() ? std::vector<std::string>{} : kDialogPen);
        ExpectSegments(out.Segs, c.Want);
    }
}

TEST_F(ConstructionRun, CommonTangentsPairTheCurvesByTheirLists) {
    // Equal radii: the circle listed second supplies the contacts.
    Circle(0, 0, 10);
    Circle(100, 0, 10);
    Output out = Run(kCommonTangents);
    ASSERT_EQ(out.Segs.size(), 4u);
    EXPECT_NEAR((out.Segs[0].X1 + out.Segs[0].X2) / 2, 100, 1e-9);

    // A circle and an arc: the first circle and the first arc, whatever else.
    doc = Document();
    Arc(0, 0, 30, 1, 45);
    Circle(100, 0, 10);
    Circle(-500, 0, 1);
    Arc(900, 0, 1, 1, 0);
    out = Run(kCommonTangents);
    const double outer = std::acos(0.2);
    ASSERT_EQ(out.Segs.size(), 4u);
    ExpectSegments({out.Segs[0]}, {CircleTangentAt(30, outer)});
}

// The four common tangents of circle (0, 0) r 10 and ellipse (50, 0) r 20,
// flatness 0.5, tilt 30, computed independently (tools/e2e_expected.py, exact
// arithmetic): contact on the circle and line direction in degrees. The
// coarse search finds the first three; the fourth is the one it misses.
struct KnownTangent {
    double X, Y, DirDeg;
};

TEST_F(ConstructionRun, CommonTangentsOfCircleAndEllipseFindsAllFour) {
    Circle(0, 0, 10);
    Arc(50, 0, 20, 0.5, 30);
    const Output out = Run(kCommonTangents);
    EXPECT_EQ(out.Commands, kDialogPen);
    const KnownTangent want[] = {
#include "fixtures/constructions/circle_ellipse_tangents.inc"
    };
    ASSERT_EQ(out.Segs.size(), std::size(want));
    std::vector<Seg> segs;
    for (const auto& w : want) segs.push_back(Centred(w.X, w.Y, Deg(w.DirDeg)));
    ExpectSegments(out.Segs, segs);

    // The coarse search alone stops at three: its two samples for tangent 1
    // climb to the same line, and the fourth is never sampled closely.
    const auto searched = curves::SearchedCommonTangents({0, 0, 10, 1, 0}, {50, 0, 20, 0.5, 30});
    ASSERT_EQ(searched.size(), 3u);
    for (std::size_t i = 0; i < searched.size(); ++i) {
        EXPECT_NEAR(searched[i].OnFirst.X, want[i].X, 1e-6);
        EXPECT_NEAR(searched[i].OnFirst.Y, want[i].Y, 1e-6);
        // Ends kHalf from the contact: 1e-7 degrees of direction moves them by 3.5e-6.
        const interchange::Segment d = constructions::DrawnWhole(searched[i].Drawn, kHalf);
        ExpectSegments({{d.X1, d.Y1, d.X2, d.Y2}}, {segs[i]}, 1e-5);
    }
}

TEST_F(ConstructionRun, CommonTangentsOfCurvesWithoutExtentOrNestedDrawNone) {
    struct Case {
        const char* Name;
        Ellipse A, B;
    };
    const Case cases[] = {
        {"nested ellipses", {0, 0, 50, 0.5, 10}, {3, 2, 10, 0.3, 70}},
        {"A of radius 0", {0, 0, 0, 0.5, 0}, {100, 0, 10, 0.5, 0}},
        {"A of flatness 0", {0, 0, 10, 0, 0}, {100, 0, 10, 0.5, 0}},
        {"the same ellipse twice", {5, 5, 20, 0.5, 30}, {5, 5, 20, 0.5, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        doc.EchoBz = true;
        Arc(c.A.Cx, c.A.Cy, c.A.R, c.A.F, c.A.TiltDeg);
        Arc(c.B.Cx, c.B.Cy, c.B.R, c.B.F, c.B.TiltDeg);
        const Output out = Run(kCommonTangents);
        EXPECT_TRUE(out.Commands.empty());
        EXPECT_TRUE(out.Segs.empty());
    }
}

// ---- Non-finite input never reaches the host ----

TEST_F(ConstructionRun, NoConstructionWritesANonFiniteCoordinate) {
    // Every mode of the table, on curves, lines and picks whose results lie
    // beyond the largest double.
    for (const constructions::Mode& mode : constructions::AllModes()) {
        SCOPED_TRACE("mode " + std::to_string(mode.Number));
        doc = Document();
        Circle(1.7e308, 1.7e308, 1e308);
        Arc(-1.7e308, 0, 1e308, 0.5, 0);
        Line(-1.7e308, 1e308, 1.7e308, -1e308);
        for (int slot = 1; slot <= 3; ++slot) Pick(slot, -1.7e308, -1.7e308);
        const Output out = RunMode(doc, mode.Number, 30);
        for (const Seg& s : out.Segs)
            EXPECT_TRUE(std::isfinite(s.X1) && std::isfinite(s.Y1) && std::isfinite(s.X2) &&
                        std::isfinite(s.Y2));
        // No pen command without a segment; a deletion alone is no pen.
        const std::vector<std::string> deletion = {"hd"};
        EXPECT_TRUE(!out.Segs.empty() || out.Commands.empty() || out.Commands == deletion);
    }
}

// Each construction checks itself for what it needs: called directly, without
// the batch run's check of the selection, on a document without entities (with
// every pick a mode reads or none, and with the "bz" echo), it writes nothing.
TEST(ModeTable, EveryConstructionWithoutEntitiesWritesNothing) {
    Document empty;
    Document picksOnly;
    for (int slot = 1; slot <= 3; ++slot) SetPick(picksOnly, slot, 10.0 * slot, 5);
    picksOnly.EchoBz = true;
    for (const constructions::Mode& mode : constructions::AllModes()) {
        for (const Document* doc : {&empty, &picksOnly}) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << mode.Number << (doc == &empty ? ", no picks" : ", picks"));
            CommandList commands(doc->FirstPen);
            mode.Construct(*doc, {pens::DialogPen{}, 30}, commands);
            EXPECT_TRUE(commands.Entries().empty());
        }
    }
}

TEST_F(ConstructionRun, WholeQuarterTurnsDrawExactlyAxisParallelLines) {
    // The angle as the mode uses it (after the base angle and whole turns)
    // is a multiple of 90 degrees: every segment keeps one coordinate exactly.
    struct Case {
        const char* Name;
        Construction Draw;
        double AngleDeg, BaseAngle, Flatness, Tilt;
    };
    const Case cases[] = {
        {"mode 1 circle at 90", kTangentAtAngle, 90, 0, 1, 0},
        {"mode 1 circle at 180", kTangentAtAngle, 180, 0, 1, 0},
        {"mode 1 circle at -270", kTangentAtAngle, -270, 0, 1, 0},
        {"mode 1 circle at 3690", kTangentAtAngle, 3690, 0, 1, 0},
        {"mode 1 ellipse at 90", kTangentAtAngle, 90, 0, 0.5, 0},
        {"mode 1 ellipse tilted 90 at 0", kTangentAtAngle, 0, 0, 0.5, 90},
        {"mode 2 circle at 0", kTangentsInDirection, 0, 0, 1, 0},
        {"mode 2 circle at 90", kTangentsInDirection, 90, 0, 1, 0},
        {"mode 2 circle at 60 with base 30", kTangentsInDirection, 60, 30, 1, 0},
        {"mode 2 circle at 90 plus 1e13 turns", kTangentsInDirection, 3600000000000090, 0, 1, 0},
        {"mode 2 ellipse at 0", kTangentsInDirection, 0, 0, 0.5, 0},
        {"mode 2 ellipse tilted 90 at 180", kTangentsInDirection, 180, 0, 0.5, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        doc.BaseAngle = c.BaseAngle;
        Arc(3, -7, 10, c.Flatness, c.Tilt);
        const Output out = Run(c.Draw, c.AngleDeg);
        ASSERT_FALSE(out.Segs.empty());
        for (const Seg& s : out.Segs) EXPECT_TRUE(s.X1 == s.X2 || s.Y1 == s.Y2);
    }
    // Lines along the axes, drawn either way, keep their axis coordinate
    // through modes 6 to 8.
    const std::vector<std::pair<const char*, Seg>> lines = {
        {"leftwards", {100, 3, 0, 3}},
        {"rightwards", {0, 3, 100, 3}},
        {"upwards", {3, 0, 3, 100}},
        {"downwards", {3, 100, 3, 0}},
    };
    for (const auto& [name, l] : lines) {
        for (Construction draw : {kEraseBetweenPicks, kKeepBetweenPicks, kStretchToPick}) {
            SCOPED_TRACE(name);
            doc = Document();
            Line(l.X1, l.Y1, l.X2, l.Y2);
            Pick(1, 91, 91);
            Pick(2, 30, 30);
            Pick(3, 60, 60);
            const Output out = Run(draw);
            ASSERT_FALSE(out.Segs.empty());
            for (const Seg& s : out.Segs) {
                const bool horizontal = l.Y1 == l.Y2;
                EXPECT_TRUE(horizontal ? s.Y1 == l.Y1 && s.Y2 == l.Y1
                                       : s.X1 == l.X1 && s.X2 == l.X1);
            }
        }
    }
}

// ---- Modes 6 to 8 ----

struct TrimCase {
    const char* Name;
    Construction Draw;
    std::vector<std::pair<int, std::pair<double, double>>> Picks;
    std::vector<Seg> Want;
};

TEST_F(ConstructionRun, LineTrimmingWorkedExamples) {
    auto P = [](int slot, double x, double y) {
        return std::make_pair(slot, std::make_pair(x, y));
    };
    const TrimCase cases[] = {
        {"erase",
         kEraseBetweenPicks,
         {P(2, 30, 5), P(3, 60, -5)},
         {{0, 0, 30, 0}, {60, 0, 100, 0}}},
        {"erase, picks exchanged",
         kEraseBetweenPicks,
         {P(2, 60, -5), P(3, 30, 5)},
         {{0, 0, 30, 0}, {60, 0, 100, 0}}},
        {"keep", kKeepBetweenPicks, {P(2, 30, 5), P(3, 60, -5)}, {{30, 0, 60, 0}}},
        {"erase all", kEraseBetweenPicks, {P(2, -10, 0), P(3, 150, 0)}, {}},
        {"keep all", kKeepBetweenPicks, {P(2, -10, 0), P(3, 150, 0)}, {{0, 0, 100, 0}}},
        {"erase before the start",
         kEraseBetweenPicks,
         {P(2, -50, 0), P(3, -20, 0)},
         {{-20, 0, 100, 0}}},
        {"erase to beyond the end",
         kEraseBetweenPicks,
         {P(2, 40, 0), P(3, 120, 0)},
         {{0, 0, 40, 0}}},
        {"keep from before the start",
         kKeepBetweenPicks,
         {P(2, -5, 0), P(3, 40, 0)},
         {{0, 0, 40, 0}}},
        {"keep to beyond the end",
         kKeepBetweenPicks,
         {P(2, 40, 0), P(3, 120, 0)},
         {{40, 0, 100, 0}}},
        // Within kLineEndTolerance of an end counts as beyond it.
        {"erase at the ends within tolerance",
         kEraseBetweenPicks,
         {P(2, kWithinEnd, 0), P(3, 100 - kWithinEnd, 0)},
         {}},
        {"stretch the end", kStretchToPick, {P(1, 80, 3), P(2, 130, 0)}, {{0, 0, 130, 0}}},
        {"move the start", kStretchToPick, {P(1, 20, 3), P(2, 40, 0)}, {{40, 0, 100, 0}}},
        {"side pick at the midpoint moves the end",
         kStretchToPick,
         {P(1, 50, 0), P(2, 70, 0)},
         {{0, 0, 70, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        Line(0, 0, 100, 0);
        for (const auto& [slot, xy] : c.Picks) Pick(slot, xy.first, xy.second);
        const Output out = Run(c.Draw);
        // A deletion sends no pen: there is no segment for it to draw.
        const std::vector<std::string> deletion = {"hd"};
        const std::vector<std::string> replacement = {"hd", "lg0", "ly0", "lc1", "lt1", "lw0"};
        EXPECT_EQ(out.Commands, c.Want.empty() ? deletion : replacement);
        ExpectSegments(out.Segs, c.Want);
    }
}

TEST_F(ConstructionRun, AnEditNeverDeletesWithoutAReplacement) {
    // Whenever what would remain has no length (shorter than the writer's
    // minimum piece), the host reads "hq" and the line stays. Neighbours
    // that leave a piece just long enough are drawn.
    struct Case {
        const char* Name;
        Construction Draw;
        Seg Line;
        std::vector<std::pair<int, std::pair<double, double>>> Picks;
        std::vector<Seg> Want;  // empty: nothing written
    };
    auto P = [](int slot, double x, double y) {
        return std::make_pair(slot, std::make_pair(x, y));
    };
    const Seg line{0, 0, 100, 0};
    const Case cases[] = {
        {"keep, picks on one foot", kKeepBetweenPicks, line, {P(2, 50, 5), P(3, 50, -5)}, {}},
        {"keep, picks 5e-9 apart", kKeepBetweenPicks, line, {P(2, 50, 0), P(3, 50 + 5e-9, 0)}, {}},
        {"keep, picks 2e-8 apart",
         kKeepBetweenPicks,
         line,
         {P(2, 50, 0), P(3, 50 + 2e-8, 0)},
         {{50, 0, 50 + 2e-8, 0}}},
        {"stretch the end onto the start", kStretchToPick, line, {P(1, 90, 3), P(2, 0, 9)}, {}},
        {"stretch the start onto the end", kStretchToPick, line, {P(1, 10, 3), P(2, 100, 9)}, {}},
        {"stretch the end to 2e-8 from the start",
         kStretchToPick,
         line,
         {P(1, 90, 3), P(2, 2e-8, 9)},
         {{0, 0, 2e-8, 0}}},
        {"erase a point-like line",
         kEraseBetweenPicks,
         {5, 5, 5, 5},
         {P(2, 0, 0), P(3, 20, 0)},
         {}},
        {"erase around a point-like line",
         kEraseBetweenPicks,
         {5, 5, 5, 5},
         {P(2, 0, 0), P(3, 4, 0)},
         {}},
        {"keep a point-like line", kKeepBetweenPicks, {5, 5, 5, 5}, {P(2, 0, 0), P(3, 20, 0)}, {}},
        {"stretch a point-like line", kStretchToPick, {5, 5, 5, 5}, {P(1, 5, 5), P(2, 20, 5)}, {}},
        {"stretch a line 5e-9 long",
         kStretchToPick,
         {5, 5, 5 + 5e-9, 5},
         {P(1, 6, 5), P(2, 20, 5)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        doc.EchoBz = true;
        Line(c.Line.X1, c.Line.Y1, c.Line.X2, c.Line.Y2);
        for (const auto& [slot, xy] : c.Picks) Pick(slot, xy.first, xy.second);
        const Output out = Run(c.Draw);
        if (c.Want.empty()) {
            EXPECT_TRUE(out.Lines.empty());
        } else {
            EXPECT_EQ(out.Commands.front(), "hd");
            ExpectSegments(out.Segs, c.Want, 1e-12);
        }
    }
}

TEST_F(ConstructionRun, LineTrimmingKeepsTheLinesOwnPenAndRedrawsOnlyTheFirst) {
    doc.EchoBz = true;
    interchange::Line& l = Line(10, 10, 10, 110);  // vertical: positions run along +y
    l.Attr = doc.AddAttributes({0, 3, 10, 5, 2, 25, 0x1B});
    Line(500, 500, 600, 600);
    Pick(2, -7, 40);
    Pick(3, 99, 70);
    const Output out = Run(kKeepBetweenPicks);
    EXPECT_EQ(out.Commands, (std::vector<std::string>{"hd", "bz", "lg3", "lyA", "lc5", "lt2",
                                                      "lw25", "z1", "z2", "z5"}));
    ExpectSegments(out.Segs, {{10, 40, 10, 70}});
}

TEST_F(ConstructionRun, LineTrimmingWithAnUnusedPickSlotChangesNothing) {
    struct Case {
        const char* Name;
        Construction Draw;
        std::vector<int> Used;
    };
    const Case cases[] = {
        {"erase without pick 3", kEraseBetweenPicks, {1, 2}},
        {"erase without pick 2", kEraseBetweenPicks, {1, 3}},
        {"keep without pick 3", kKeepBetweenPicks, {2}},
        {"keep without picks", kKeepBetweenPicks, {}},
        {"stretch without pick 1", kStretchToPick, {2, 3}},
        {"stretch without pick 2", kStretchToPick, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        doc.EchoBz = true;
        Line(0, 0, 100, 0);
        for (int slot : c.Used) Pick(slot, 40, 0);
        EXPECT_TRUE(Run(c.Draw).Lines.empty());
    }
}

TEST_F(ConstructionRun, LineTrimmingThatCannotWriteAPieceLeavesTheLine) {
    // The line or a piece of it overflows on the way: deleting the line would
    // lose it, since the host would get nothing to draw in its place.
    struct Case {
        const char* Name;
        Construction Draw;
        Seg Line;
    };
    const Case cases[] = {
        {"erase", kEraseBetweenPicks, {1e308, 10, 100, 10}},
        {"keep", kKeepBetweenPicks, {1e308, 10, 100, 10}},
        {"stretch", kStretchToPick, {1e308, 10, 100, 10}},
        {"keep across the whole range", kKeepBetweenPicks, {-1e308, 0, 1e308, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        doc = Document();
        doc.EchoBz = true;
        Line(c.Line.X1, c.Line.Y1, c.Line.X2, c.Line.Y2);
        Pick(1, 80, 0);
        Pick(2, 30, 0);
        Pick(3, 60, 0);
        EXPECT_TRUE(Run(c.Draw).Lines.empty());
    }
    // A huge line whose pieces can all be written is cut as any other.
    doc = Document();
    Line(-1e300, 0, 1e300, 0);
    Pick(2, -1e299, 0);
    Pick(3, 1e299, 0);
    ExpectSegments(Run(kEraseBetweenPicks).Segs, {{-1e300, 0, -1e299, 0}, {1e299, 0, 1e300, 0}},
                   1e286);
}

}  // namespace
