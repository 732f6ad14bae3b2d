#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "curves/EllipseFeet.h"
#include "curves/NormalFeet.h"
#include "primitives/Geometry.h"
#include "primitives/Precision.h"

using namespace geometry;
using curves::NormalFootParams;

namespace {

// What the routine promises, relative to the larger semi-axis: its points lie
// on the curve, the pick lies on their normal, and no point of the curve is
// nearer, each to within this.
constexpr double kPromise = 1e-9;

// A tilted ellipse anywhere, evaluated in long double by this test's own
// formulas: the reference the routine's answers are checked against.
struct Ellipse {
    long double cx, cy, r, flatness, tilt;

    long double Size() const { return std::max(std::fabs(r), std::fabs(r * flatness)); }

    // Point and unit tangent of parameter t.
    void At(long double t, long double& x, long double& y) const {
        const long double ox = r * std::cos(t);
        const long double oy = r * flatness * std::sin(t);
        x = cx + std::cos(tilt) * ox - std::sin(tilt) * oy;
        y = cy + std::sin(tilt) * ox + std::cos(tilt) * oy;
    }
    void Tangent(long double t, long double& tx, long double& ty) const {
        const long double ox = -r * std::sin(t);
        const long double oy = r * flatness * std::cos(t);
        const long double n = std::hypot(ox, oy);
        tx = (std::cos(tilt) * ox - std::sin(tilt) * oy) / n;
        ty = (std::sin(tilt) * ox + std::cos(tilt) * oy) / n;
    }

    // Distance of (x, y) from the curve to first order, by its implicit
    // equation in its own frame: |F| / |grad F|.
    long double Off(long double x, long double y) const {
        const long double dx = x - cx;
        const long double dy = y - cy;
        const long double u = std::cos(tilt) * dx + std::sin(tilt) * dy;
        const long double v = -std::sin(tilt) * dx + std::cos(tilt) * dy;
        const long double a = r;
        const long double b = r * flatness;
        const long double f = u * u / (a * a) + v * v / (b * b) - 1;
        const long double gx = 2 * u / (a * a);
        const long double gy = 2 * v / (b * b);
        return std::fabs(f) / std::hypot(gx, gy);
    }

    long double Dist(long double t, long double px, long double py) const {
        long double x, y;
        At(t, x, y);
        return std::hypot(x - px, y - py);
    }
};

struct LocalMin {
    long double t, d;
};

// Local minima of the distance from (px, py), by dense sampling and a golden
// section search between the neighbours of each sampled minimum.
std::vector<LocalMin> ReferenceMinima(const Ellipse& e, long double px, long double py) {
    constexpr int kSamples = 1440;
    const long double step = 2 * std::acos(-1.0L) / kSamples;
    std::vector<long double> d(kSamples);
    for (int i = 0; i < kSamples; ++i) d[i] = e.Dist(i * step, px, py);
    std::vector<LocalMin> minima;
    const long double g = (std::sqrt(5.0L) - 1) / 2;
    for (int i = 0; i < kSamples; ++i) {
        const long double prev = d[(i + kSamples - 1) % kSamples];
        const long double next = d[(i + 1) % kSamples];
        if (!(d[i] <= prev && d[i] < next)) continue;
        long double lo = (i - 1) * step;
        long double hi = (i + 1) * step;
        for (int k = 0; k < 200 && hi - lo > 1e-18L; ++k) {
            const long double m1 = hi - g * (hi - lo);
            const long double m2 = lo + g * (hi - lo);
            if (e.Dist(m1, px, py) < e.Dist(m2, px, py)) {
                hi = m2;
            } else {
                lo = m1;
            }
        }
        const long double t = (lo + hi) / 2;
        minima.push_back({t, e.Dist(t, px, py)});
    }
    return minima;
}

struct Check {
    size_t count;             // how many points the routine gave
    long double worstNormal;  // largest offset of the pick from a point's normal, per size
    bool unique;              // the reference's nearest point stands clear of every other
};

// Checks every answer against the reference: on the curve, the pick on its
// normal, no nearer point of the curve, and (tilted frame) the same points as
// EllipsePoint gives. Returns what the caller checks further.
Check CheckAnswer(const Ellipse& e, Point pick, const std::vector<double>& params,
                  double normalTolerance) {
    const long double size = e.Size();
    const std::vector<LocalMin> minima = ReferenceMinima(e, pick.X, pick.Y);
    EXPECT_FALSE(minima.empty());
    LocalMin best = minima.front();
    for (const auto& m : minima) {
        if (m.d < best.d) best = m;
    }
    bool unique = true;
    for (const auto& m : minima) {
        long double bx, by, mx, my;
        e.At(best.t, bx, by);
        e.At(m.t, mx, my);
        const bool samePoint = std::hypot(bx - mx, by - my) < 1e-6L * size;
        if (!samePoint && m.d - best.d < 1e-6L * size) unique = false;
    }

    // Two answers are two points, not one found twice.
    for (size_t i = 1; i < params.size(); ++i) {
        long double x0, y0, x1, y1;
        e.At(params[i - 1], x0, y0);
        e.At(params[i], x1, y1);
        EXPECT_GT(std::hypot(x1 - x0, y1 - y0), kPromise * size);
    }

    long double worstNormal = 0;
    for (double t : params) {
        const Point p = EllipsePoint({static_cast<double>(e.cx), static_cast<double>(e.cy)},
                                     static_cast<double>(e.r), static_cast<double>(e.flatness),
                                     static_cast<double>(e.tilt), t);
        EXPECT_LE(e.Off(p.X, p.Y), kPromise * size) << "t " << t;
        const long double dx = static_cast<long double>(pick.X) - p.X;
        const long double dy = static_cast<long double>(pick.Y) - p.Y;
        const long double dist = std::hypot(dx, dy);
        EXPECT_LE(dist, best.d + kPromise * size) << "t " << t << " reference " << best.t;
        long double tx, ty;
        e.Tangent(t, tx, ty);
        const long double normal = std::fabs(dx * tx + dy * ty) / std::max(size, dist);
        EXPECT_LE(normal, normalTolerance) << "t " << t;
        worstNormal = std::max(worstNormal, normal);
    }
    return {params.size(), worstNormal, unique};
}

Ellipse OwnFrame(double a, double b) {
    return {0, 0, a, b / a, 0};
}

struct Case {
    const char* what;
    double a, b, px, py;
    size_t count;
    std::vector<double> expected;  // closed forms where the geometry gives one
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    std::string name = param.param.what;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// The parameters of the nearest points of the whole curve (on a circle their
// directions from the centre), ascending in [-pi, pi].
std::vector<double> NearestParams(const curves::Curve& c, Point pick) {
    std::vector<double> params;
    for (const curves::CurvePlace& p : curves::NearestOfPart({c, curves::DrawnPart{}}, pick))
        params.push_back(std::remainder(p.T, 2 * kPi));
    std::sort(params.begin(), params.end());
    return params;
}

// The same for the ellipse of semi-axes a along x and b along y about the origin.
std::vector<double> OwnFrameNearest(double a, double b, double px, double py) {
    return NearestParams({0, 0, a, b / a, 0}, {px, py});
}

class NearestOwnFrame : public ::testing::TestWithParam<Case> {};

TEST_P(NearestOwnFrame, PointsAreTheNearest) {
    const Case& c = GetParam();
    const std::vector<double> params = OwnFrameNearest(c.a, c.b, c.px, c.py);
    ASSERT_EQ(params.size(), c.count);
    if (c.count == 0) return;
    // The count is the table's own: two feet just inside a cusp lie closer
    // together than the reference's samples.
    CheckAnswer(OwnFrame(c.a, c.b), {c.px, c.py}, params, kPromise);
    if (c.expected.empty()) return;
    ASSERT_EQ(params.size(), c.expected.size());
    for (size_t i = 0; i < params.size(); ++i) EXPECT_NEAR(params[i], c.expected[i], 1e-12);
}

const double kA = std::acos(0.6);  // foot of (1, 0) on 3 x 2: cos t = a x / (a^2 - b^2)
const double kCusp = 5.0 / 3;      // the evolute's cusp on the major axis of 3 x 2
const double kHalfPi = kPi / 2;

INSTANTIATE_TEST_SUITE_P(
    Table, NearestOwnFrame,
    ::testing::Values(
        Case{"on the curve", 3, 2, 3 * std::cos(0.7), 2 * std::sin(0.7), 1, {0.7}},
        Case{"on the curve, third quadrant",
             3,
             2,
             3 * std::cos(-2.5),
             2 * std::sin(-2.5),
             1,
             {-2.5}},
        Case{"at a vertex", 3, 2, 3, 0, 1, {0}}, Case{"outside", 3, 2, 4, 3, 1, {}},
        Case{"far outside", 3, 2, 1e6, -2e6, 1, {}}, Case{"inside", 3, 2, 0.5, 0.4, 1, {}},
        Case{"inside, second quadrant", 3, 2, -0.5, 0.4, 1, {}},
        Case{"centre", 3, 2, 0, 0, 2, {-kHalfPi, kHalfPi}},
        Case{"centre, major axis along y", 2, 3, 0, 0, 2, {0, kPi}},
        Case{"near the centre, off the axes", 3, 2, 1e-6, 1e-6, 1, {}},
        Case{"minor axis inside", 3, 2, 0, 1, 1, {kHalfPi}},
        Case{"minor axis inside, below", 3, 2, 0, -1, 1, {-kHalfPi}},
        Case{"minor axis outside", 3, 2, 0, 5, 1, {kHalfPi}},
        Case{"minor axis, major along y", 2, 3, 1, 0, 1, {0}},
        Case{"major axis inside the evolute", 3, 2, 1, 0, 2, {-kA, kA}},
        Case{"major axis inside the evolute, left", 3, 2, -1, 0, 2, {-(kPi - kA), kPi - kA}},
        Case{"major axis along y, inside the evolute",
             2,
             3,
             0,
             1,
             2,
             {std::asin(0.6), kPi - std::asin(0.6)}},
        Case{"major axis along y, below",
             2,
             3,
             0,
             -1,
             2,
             {-(kPi - std::asin(0.6)), -std::asin(0.6)}},
        Case{"major axis between cusp and vertex", 3, 2, 2, 0, 1, {0}},
        Case{"major axis between cusp and vertex, left", 3, 2, -2, 0, 1, {kPi}},
        Case{"major axis outside", 3, 2, 5, 0, 1, {0}},
        Case{"within the axis tolerance of the major axis", 3, 2, 1, 1e-12, 2, {-kA, kA}},
        // The vertex lies farther than the pair by a share of 1e-12, within
        // the precision: all three tie.
        Case{"on the axis just inside the cusp", 3, 2, kCusp - 1e-6, 0, 3, {}},
        Case{"on the axis just outside the cusp", 3, 2, kCusp + 1e-6, 0, 1, {0}},
        Case{"near the cusp, off the axis", 3, 2, kCusp, 1e-4, 1, {}},
        Case{"inside the evolute near the axis, off it", 3, 2, kCusp - 1e-3, 1e-7, 1, {}},
        Case{"circle", 2, 2, 1, 1, 1, {kPi / 4}},
        Case{"flat ellipse, off the axis", 1, 1e-6, 0.5, 1e-7, 1, {}},
        Case{"flat ellipse, on the axis", 1, 1e-6, 0.5, 0, 2, {}}),
    CaseName);

TEST(Nearest, NoFiniteAnswer) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Degenerate {
        double a, b, px, py;
    };
    const Degenerate cases[] = {
        {2, 2, 0, 0},           // circle's centre
        {2, 2, 1e-12, -1e-12},  // within the tolerance of it
        {2, 2 + 1e-12, 0, 0},   // a flatness that rounds to 1
        {0, 2, 1, 1},           // no extent along x
        {2, 0, 1, 1},           // nor along y
        {2, 1, nan, 0},
        {2, 1, 0, inf},
        {inf, 1, 1, 1},
        {2, nan, 1, 1},
        {1e-300, 1e-300, 1e300, 1},  // a pick beyond any coordinate in the ellipse's units
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(OwnFrameNearest(c.a, c.b, c.px, c.py).empty())
            << c.a << " " << c.b << " " << c.px << " " << c.py;
    }
    EXPECT_TRUE(NearestParams({5, 5, 2, 1, 17}, {5, 5}).empty());
}

// Tilted ellipses far from the origin: the turn into the ellipse's frame
// leaves rounding on a pick made on an axis, whose two mirrored points then
// tie at the drawing's precision.
TEST(Nearest, TiltedAndFarAway) {
    struct Tilted {
        double r, flatness, tilt;
        double along1, along2;  // pick in the ellipse's own frame
        size_t count;
    };
    const Point centre{123456.789, -98765.4321};
    const Tilted cases[] = {
        {2, 1.5, 0.6, 0, 0, 2},      // centre: ends of the first (minor) axis
        {2, 1.5, 0.6, 0, 1, 2},      // on the major (second) axis inside the evolute
        {2, 1.5, 0.6, 0.7, 0, 1},    // on the minor axis
        {2, 1.5, 0.6, 0.7, 0.9, 1},  // inside, off the axes
        {2, 1.5, 0.6, 4, -3, 1},     // outside
        {3, 0.5, -2.2, 1, 0, 2},     // first axis major, pick on it inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << " " << c.flatness << " " << c.tilt << " "
                                          << c.along1 << " " << c.along2);
        const Point pick{centre.X + std::cos(c.tilt) * c.along1 - std::sin(c.tilt) * c.along2,
                         centre.Y + std::sin(c.tilt) * c.along1 + std::cos(c.tilt) * c.along2};
        const double tiltDeg = RadToDeg(c.tilt);
        const std::vector<double> params =
            NearestParams({centre.X, centre.Y, c.r, c.flatness, tiltDeg}, pick);
        ASSERT_EQ(params.size(), c.count);
        const Ellipse e{centre.X, centre.Y, c.r, c.flatness, DegToRad(tiltDeg)};
        // Rounding of the far centre moves the pick by some 1e-11: normal to that.
        CheckAnswer(e, pick, params, kPromise);
    }
}

// Random ellipses and picks against the reference. Picks lie around the
// curve, near its centre, near its axes (outside their tolerance) and on it.
TEST(Nearest, SeededSweep) {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(rng)); };
    long double worstNormal = 0;
    int uniqueCases = 0;
    for (int i = 0; i < 600; ++i) {
        const double r = logUniform(1e-3, 1e3);
        const double flatness = logUniform(0.05, 20);
        const double tilt = (unit(rng) - 0.5) * 4 * kPi;
        const Point centre{(unit(rng) - 0.5) * 2e3, (unit(rng) - 0.5) * 2e3};
        const double size = std::max(r, r * flatness);
        double u = 0;
        double v = 0;
        switch (i % 4) {
            case 0:  // around the curve
                u = (unit(rng) - 0.5) * 6 * size;
                v = (unit(rng) - 0.5) * 6 * size;
                break;
            case 1:  // near the centre
                u = (unit(rng) - 0.5) * 1e-4 * size;
                v = (unit(rng) - 0.5) * 1e-4 * size;
                break;
            case 2:  // near the first axis, well outside its tolerance
                u = (unit(rng) - 0.5) * 3 * size;
                v = (unit(rng) < 0.5 ? -1 : 1) * logUniform(1e-7, 1e-3) * size;
                break;
            default: {  // on the curve
                const double t = (unit(rng) - 0.5) * 2 * kPi;
                u = r * std::cos(t);
                v = r * flatness * std::sin(t);
            }
        }
        const Point pick{centre.X + std::cos(tilt) * u - std::sin(tilt) * v,
                         centre.Y + std::sin(tilt) * u + std::cos(tilt) * v};
        SCOPED_TRACE(::testing::Message() << "case " << i << ": r " << r << " flatness " << flatness
                                          << " tilt " << tilt << " pick " << u << ", " << v);
        const double tiltDeg = RadToDeg(tilt);
        const std::vector<double> params =
            NearestParams({centre.X, centre.Y, r, flatness, tiltDeg}, pick);
        ASSERT_FALSE(params.empty());
        // Picks off the axes are solved to the last bits; what is left is the
        // rounding of the pick's offset from a centre far from it.
        const double normalTolerance =
            std::min(kPromise, 1e-13 * (1 + std::hypot(centre.X, centre.Y) / size));
        const Check check = CheckAnswer({centre.X, centre.Y, r, flatness, DegToRad(tiltDeg)}, pick,
                                        params, normalTolerance);
        worstNormal = std::max(worstNormal, check.worstNormal);
        if (check.unique) {
            ++uniqueCases;
            EXPECT_EQ(check.count, 1u);
        }
    }
    // Most random picks have one nearest point by a wide margin; the count
    // check above must have had cases to bite on.
    EXPECT_GT(uniqueCases, 400);
    std::cout << "worst offset of a pick from the normal, per size: "
              << static_cast<double>(worstNormal) << "\n";
}

}  // namespace

namespace {

// The feet of the normals from (px, py) to the ellipse of semi-axes a and b
// at the origin, in long double: roots of the distance's derivative in t,
// bracketed by dense sampling and bisected. extremumGap is the least |g|
// among the sampled extrema of g that do not cross: small where two feet are
// about to appear or vanish, where the count is not well defined.
std::vector<long double> ReferenceFeet(long double a, long double b, long double px, long double py,
                                       long double& extremumGap) {
    const auto g = [&](long double t) {
        return (a * a - b * b) * std::sin(t) * std::cos(t) - a * px * std::sin(t) +
               b * py * std::cos(t);
    };
    constexpr int kSamples = 4000;
    const long double pi = std::acos(-1.0L), step = 2 * pi / kSamples;
    std::vector<long double> feet;
    extremumGap = std::numeric_limits<long double>::infinity();
    for (int i = 0; i < kSamples; ++i) {
        long double lo = -pi + i * step, hi = lo + step;
        const long double glo = g(lo), ghi = g(hi), gmid = g(lo - step);
        if ((gmid < glo) == (ghi < glo) && (glo < 0) == (ghi < 0) && (glo < 0) == (gmid < 0))
            extremumGap = std::min(extremumGap, std::fabs(glo));
        if ((glo < 0) == (ghi < 0)) continue;
        for (int k = 0; k < 100; ++k) {
            const long double mid = (lo + hi) / 2;
            if ((g(mid) < 0) == (glo < 0)) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        feet.push_back((lo + hi) / 2);
    }
    return feet;
}

}  // namespace

// Every foot of a normal from random picks (around the curve, near its
// centre, inside the evolute near an axis, on the curve) is found once, and
// nothing else, against the reference's roots.
TEST(NormalFeet, AreEveryFootAndNoOther) {
    std::mt19937_64 rng(1618);
    std::uniform_real_distribution<double> unit(0, 1);
    int fourFeet = 0, compared = 0;
    for (int i = 0; i < 1000; ++i) {
        const double a = 1, b = std::pow(10.0, -2 * unit(rng));
        const bool exchanged = i % 2 == 1;
        const double ea = exchanged ? b : a, eb = exchanged ? a : b;
        double px = 0, py = 0;
        switch (i % 8 / 2) {
            case 0:
                px = (unit(rng) - 0.5) * 4, py = (unit(rng) - 0.5) * 4;
                break;
            case 1:
                px = (unit(rng) - 0.5) * 0.2, py = (unit(rng) - 0.5) * 0.2;
                break;
            case 2:  // inside the evolute, near the major axis
                px = (unit(rng) - 0.5) * 2 * (ea * ea - eb * eb) / ea;
                py = (unit(rng) - 0.5) * 1e-3;
                if (exchanged) std::swap(px, py);
                break;
            default: {
                const double t = (unit(rng) - 0.5) * 2 * kPi;
                px = ea * std::cos(t), py = eb * std::sin(t);
            }
        }
        long double gap = 0;
        const std::vector<long double> ref = ReferenceFeet(ea, eb, px, py, gap);
        // A pick on the evolute, or so near an axis that it counts as on it.
        if (gap < 1e-9L || std::fabs(px) < 1e-9 || std::fabs(py) < 1e-9) continue;
        ++compared;
        const std::vector<double> feet = NormalFootParams(ea, eb, px, py, 1e-10);
        SCOPED_TRACE(::testing::Message()
                     << "a " << ea << " b " << eb << " pick " << px << ", " << py);
        ASSERT_EQ(feet.size(), ref.size());
        if (feet.size() == 4) ++fourFeet;
        for (std::size_t k = 0; k < feet.size(); ++k)
            EXPECT_NEAR(feet[k], static_cast<double>(ref[k]), 1e-9);
    }
    EXPECT_GT(compared, 750);
    EXPECT_GT(fourFeet, 100);
}

// Picks on an axis, at the centre, and degenerate input.
TEST(NormalFeet, OnTheAxesAtTheCentreAndWithoutAnAnswer) {
    struct Case {
        const char* what;
        double a, b, px, py;
        std::vector<double> feet;
    };
    const double c = std::acos(0.6);  // (1, 0) on 3 x 2: cos t = a x / (a^2 - b^2)
    const double s = std::asin(0.4);  // (0, 1) on 3 x 2: sin t = -b y / (a^2 - b^2)
    const Case cases[] = {
        {"major axis inside the evolute", 3, 2, 1, 0, {-c, 0, c, kPi}},
        {"major axis beyond the cusp", 3, 2, 2, 0, {0, kPi}},
        // The evolute reaches (a^2 - b^2) / b = 2.5 up the minor axis.
        {"minor axis inside the evolute", 3, 2, 0, 1, {-kPi + s, -kPi / 2, -s, kPi / 2}},
        {"minor axis beyond the cusp", 3, 2, 0, 3, {-kPi / 2, kPi / 2}},
        {"centre", 3, 2, 0, 0, {-kPi / 2, 0, kPi / 2, kPi}},
        {"circle", 2, 2, 1, 1, {-3 * kPi / 4, kPi / 4}},
        {"circle's centre", 2, 2, 0, 0, {}},
        {"no extent", 0, 2, 1, 1, {}},
        {"no number", 2, 1, std::nan(""), 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<double> feet = NormalFootParams(k.a, k.b, k.px, k.py, 1e-10);
        ASSERT_EQ(feet.size(), k.feet.size());
        for (std::size_t i = 0; i < feet.size(); ++i) EXPECT_NEAR(feet[i], k.feet[i], 1e-12);
    }
}
