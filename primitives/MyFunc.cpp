// Geometry: not written yet.
#include "MyFunc.h"

namespace MyFunc {
void SwapReals(double&, double&) {}
double PointDistance(double, double, double, double) { return 0; }
double VectorAngle(double, double) { return 0; }
double NormalizeDegrees(double) { return 0; }
void RotatePoint(double, double, double, double, double, double&, double&) {}
void RotatePointDeg(double, double, double, double, double, double&, double&) {}
void EllipsePoint(double, double, double, double, double, double, double&, double&) {}
void EllipsePointDeg(double, double, double, double, double, double, double&, double&) {}
int CircleCircleIntersect(double, double, double, double, double, double, double&, double&,
                          double&, double&) {
    return 0;
}
}  // namespace MyFunc
