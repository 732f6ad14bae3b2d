#include "Precision.h"

#include <cmath>

namespace geometry {

double Tolerance(double size, std::initializer_list<double> values) {
    double written = 0;
    for (const double v : values) written += std::fabs(v);
    return kRelativePrecision * std::fabs(size) + kWrittenRounding * written;
}

bool SamePoint(Point a, Point b, double size) {
    return Distance(a, b) <= Tolerance(size, {a.X, a.Y, b.X, b.Y});
}

}  // namespace geometry
