/*
 * Both point comparisons measure against one allowance that grows with size and coordinates, while
 * roundness takes a fixed bound.
 */
#include "Precision.h"

#include <cmath>

namespace geometry {

double Tolerance(double size, std::initializer_list<double> values) {
    double written = 0;
    // Magnitudes are summed so that opposite signs cannot cancel.
    for (const double v : values) written += std::fabs(v);
    return kRelativePrecision * std::fabs(size) + kWrittenRounding * written;
}

bool SamePoint(Point a, Point b, double size) {
    return Distance(a, b) <= Tolerance(size, {a.X, a.Y, b.X, b.Y});
}

bool AsNear(double distance, double least, Point p, Point from, double size) {
    // The difference is signed, so a distance below least passes too.
    return distance - least <= Tolerance(size, {p.X, p.Y, from.X, from.Y});
}

bool IsRound(double flatness) {
    return std::fabs(flatness - 1.0) <= kCircleFlatnessTolerance;
}

}  // namespace geometry
