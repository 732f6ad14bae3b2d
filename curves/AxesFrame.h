// A curve's own frame, shared by the traces and the crossing search: the
// cosine and sine of its tilt and its semi-axes; vectors of the drawing
// turned into the frame of its axes and back, into the frame where the curve
// is the unit circle, and how far the curve reaches towards a direction.
#pragma once

#include <cmath>

#include "../primitives/Geometry.h"
#include "Curve.h"

namespace curves {

struct AxesFrame {
    double Cos, Sin, A, B;

    // The frame of the curve's axes, its semi-axes in units of 2^exponent of
    // the drawing's: scaled by a power of two, exactly, so that their squares
    // neither overflow nor vanish.
    explicit AxesFrame(const Curve& c, int exponent = 0)
        : Cos(geometry::Cos(geometry::DegToRad(c.Tilt))),
          Sin(geometry::Sin(geometry::DegToRad(c.Tilt))),
          A(std::ldexp(c.Radius, -exponent)),
          B(std::ldexp(c.Radius * c.Flatness, -exponent)) {}

    // A vector of the drawing along the curve's axes, and back.
    geometry::Point ToAxes(double dx, double dy) const {
        return {Cos * dx + Sin * dy, -Sin * dx + Cos * dy};
    }
    geometry::Point FromAxes(double u, double v) const {
        return {Cos * u - Sin * v, Sin * u + Cos * v};
    }

    // A vector of the drawing (from the centre, for a point) in the frame
    // where the curve is the unit circle.
    geometry::Point ToUnit(double dx, double dy) const {
        return {(Cos * dx + Sin * dy) / A, (-Sin * dx + Cos * dy) / B};
    }

    // How far the curve reaches from its centre towards the unit normal
    // (nx, ny): the distance of its tangent line across that normal.
    double Support(double nx, double ny) const {
        const geometry::Point n = ToAxes(nx, ny);
        return std::hypot(A * n.X, B * n.Y);
    }
};

}  // namespace curves
