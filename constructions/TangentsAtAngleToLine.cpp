// Mode 12: the tangents of the first curve that run at a given angle to the
// first line and touch its drawn part, each drawn from the point where it
// meets the line (extended as far as needed) to its contact. The drawing's
// base angle plays no part.

#include <cmath>

#include "../curves/Curve.h"
#include "../curves/Tangents.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

namespace {

// An angle that is a whole multiple of this many degrees makes the tangents
// parallel to the line: they never meet it.
constexpr double kHalfTurnDeg = 180;

// The point where the line through p in direction (dx, dy) meets the line
// through q in direction (ex, ey). Computed along the first line, so that the
// segment from the point to p keeps p's direction to the last bits; not
// finite when the lines are parallel to within rounding.
geometry::Point Meeting(geometry::Point p, double dx, double dy, geometry::Point q, double ex,
                        double ey) {
    const double t = ((q.X - p.X) * ey - (q.Y - p.Y) * ex) / (dx * ey - dy * ex);
    return {p.X + t * dx, p.Y + t * dy};
}

}  // namespace

void DrawTangentsAtAngleToLine(const interchange::Document& doc, const Request& request,
                               interchange::CommandList& commands) {
    const auto curve = FirstDrawnCurve(doc);
    const interchange::Line* first = doc.Lines.Find(0);
    // Without a curve with extent and a line there is nothing to touch or to
    // measure from.
    if (!curve || !first) return;
    const interchange::Line& line = *first;
    const double lx = line.X2 - line.X1;
    const double ly = line.Y2 - line.Y1;
    // A line of no length has no direction to take the angle from; nor has
    // one whose extent overflows.
    if (!interchange::SegmentHasLength({line.X1, line.Y1, line.X2, line.Y2}) ||
        !std::isfinite(lx) || !std::isfinite(ly))
        return;
    const double angleDeg = geometry::ReduceDegrees(request.AngleDeg);
    const double theta = geometry::Direction(lx, ly) + geometry::DegToRad(angleDeg);
    const double dx = geometry::Cos(theta);
    const double dy = geometry::Sin(theta);
    const bool parallel = std::fmod(angleDeg, kHalfTurnDeg) == 0;
    const double half = HalfLength(doc);
    const double size = SizeOf(curve->Shape);
    std::vector<Segment> plan;
    for (const geometry::Point& contact :
         ContactsInDirection(curve->Shape, geometry::RadToDeg(theta))) {
        // A contact in the gap of an arc touches nothing drawn.
        if (!OnDrawnPart(*curve, contact)) continue;
        if (parallel) {
            // Never meets the line: drawn as mode 2 draws it, centred on the contact.
            plan.push_back(CentredSegment(contact, theta, half));
            continue;
        }
        const geometry::Point from = Meeting(contact, dx, dy, {line.X1, line.Y1}, lx, ly);
        plan.push_back(
            TrimmedLine(from, contact, size).value_or(CentredSegment(contact, theta, half)));
    }
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
