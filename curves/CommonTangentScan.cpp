// The scan that orders mode 4's common tangents of curves with an ellipse.
// Every line it accepts is a common tangent; it can miss one whose
// neighbour took the same coarse samples, which the trace supplies.

#include <array>
#include <cmath>
#include <optional>

#include "CommonTangentSearches.h"
#include "Tangents.h"

namespace curves {

namespace {

using geometry::DegToRad;
using geometry::kPi;
using geometry::RadToDeg;

// An angle in radians brought into [0, 2 pi) through degrees, multiplying by
// pi before dividing by 180 on the way back, where every other construction
// divides first. The scan's lines reach the host as they are when no traced
// tangent matches them (a curve without extent has none), so their last
// digit depends on this order.
double WrapForSearch(double radians) {
    return geometry::NormalizeDegrees(RadToDeg(radians)) * kPi / 180;
}

// A direction folded onto the line it names, in [0, pi).
double LineDirection(double direction) {
    return direction >= kPi ? direction - kPi : direction;
}

// Direction of the line of tangent k from p to A, in [0, pi).
double LineFromPoint(const PointContacts& t, int k) {
    return LineDirection(t.Directions[static_cast<std::size_t>(k)]);
}

// Acute angle (degrees) between tangent k from B's point at h to A and B's own
// tangent there: the residual, 0 on a common tangent; empty where the point
// lies inside A.
std::optional<double> ResidualAt(bool second, double h, const Curve& a, const Curve& b) {
    double unitDistance = 0;
    const auto fromP = TangentsFromPointWrapped(a, PointAtDeg(b, h), WrapForSearch, unitDistance);
    if (!fromP) return std::nullopt;
    const double dirB = LineDirection(WrapForSearch(TangentDirection(b, DegToRad(h))));
    double residual = RadToDeg(std::fabs(LineFromPoint(*fromP, second ? 1 : 0) - dirB));
    if (residual > kWorstResidualDeg) residual = 180 - residual;
    return residual;
}

// A sample of the coarse scan, and the index that produced it.
struct Candidate {
    double Param = 0;
    double Residual = kWorstResidualDeg;
    int Index = -1;
};

// Best coarse sample of tangent k; with `exclude`, the best other than that index.
Candidate CoarseBest(bool second, const Curve& a, const Curve& b, int exclude) {
    Candidate best;
    double h = 0;
    for (int i = 0; i < kCoarseSamples; ++i) {
        const auto r = ResidualAt(second, h, a, b);
        if (r && *r < best.Residual && i != exclude) best = {h, *r, i};
        h += kCoarseStepDeg;
    }
    return best;
}

// Two refined parameters that name the same point of B.
bool SameParam(double h1, double h2) {
    const double d = std::fabs(h1 - h2);
    return d <= kSameParamDeg || std::fabs(d - 360) <= kSameParamDeg;
}

// The line of tangent k from B's point at h, when the refined residual accepts it.
std::optional<ScanHit> AcceptedLine(bool second, const Candidate& c, const Curve& a,
                                    const Curve& b) {
    double unitDistance = 0;
    const auto fromP =
        TangentsFromPointWrapped(a, PointAtDeg(b, c.Param), WrapForSearch, unitDistance);
    if (!fromP || std::fabs(c.Residual) > kAcceptedResidualDeg) return std::nullopt;
    const int k = second ? 1 : 0;
    const geometry::Point contact = fromP->Points[static_cast<std::size_t>(k)];
    const geometry::Point onB = PointAtDeg(b, c.Param);
    return ScanHit{c.Param, {contact.X, contact.Y, LineFromPoint(*fromP, k), onB.X, onB.Y}};
}

// Shrinking grid search for a common tangent near param (degrees on curve B):
// updates param and returns the residual reached there (degrees).
double RefineTangentParam(bool secondTangent, double& param, const Curve& a, const Curve& b) {
    double step = kRefineFirstStepDeg;
    double centre = param;
    double best = kWorstResidualDeg;
    double bestParam = 0;
    for (int round = 0; round < kRefineRounds; ++round) {
        best = kWorstResidualDeg;
        bestParam = 0;
        double h = centre - kRefineHalfWidth * step;
        for (int i = 0; i <= 2 * kRefineHalfWidth; ++i) {
            const auto r = ResidualAt(secondTangent, h, a, b);
            if (r && *r < best) {
                best = *r;
                bestParam = h;
            }
            h = h + step;
        }
        centre = bestParam;
        step = step * kRefineShrink;
    }
    param = bestParam;
    return best;
}

}  // namespace

std::vector<ScanHit> ScanCommonTangents(const Curve& a, const Curve& b) {
    std::array<Candidate, 2> best{}, next{};
    for (int k = 0; k < 2; ++k) best[k] = CoarseBest(k == 1, a, b, -1);
    for (int k = 0; k < 2; ++k) next[k] = CoarseBest(k == 1, a, b, best[k].Index);
    for (int k = 0; k < 2; ++k) best[k].Residual = RefineTangentParam(k == 1, best[k].Param, a, b);
    for (int k = 0; k < 2; ++k) next[k].Residual = RefineTangentParam(k == 1, next[k].Param, a, b);

    std::vector<ScanHit> hits;
    for (int k = 0; k < 2; ++k)
        if (auto hit = AcceptedLine(k == 1, best[k], a, b)) hits.push_back(*hit);
    for (int k = 0; k < 2; ++k) {
        // The second sample climbed to the same tangent as the best one.
        if (SameParam(best[k].Param, next[k].Param)) continue;
        if (auto hit = AcceptedLine(k == 1, next[k], a, b)) hits.push_back(*hit);
    }
    return hits;
}

}  // namespace curves
