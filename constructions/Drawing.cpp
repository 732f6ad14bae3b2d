#include "Drawing.h"

#include <algorithm>
#include <cmath>

#include "../primitives/Precision.h"

namespace constructions {

using geometry::kPi;

double HalfLength(const interchange::Document& doc) {
    const auto& size = doc.PaperSize;
    // A paper size that is not positive and finite, or whose sum overflows, is
    // no sheet: the tangents take the half-length of a file without one.
    if (!(size[0] > 0) || !(size[1] > 0) || !std::isfinite(size[0] + size[1]))
        return interchange::kMissingPaperSize[0] + interchange::kMissingPaperSize[1];
    return size[0] + size[1];
}

namespace {

// The segment from p + half along firstDir to p + half along secondDir, the
// opposite direction. Each caller names the opposite direction in its own
// way: dir + pi and angle - pi / 2 differ in the last bit, and 15 written
// digits can show it.
Segment SegmentAbout(geometry::Point p, double firstDir, double secondDir, double half) {
    return {p.X + half * geometry::Cos(firstDir), p.Y + half * geometry::Sin(firstDir),
            p.X + half * geometry::Cos(secondDir), p.Y + half * geometry::Sin(secondDir)};
}

// The point of a circle in the direction angle from its centre.
geometry::Point CircleContact(const Curve& circle, double angle) {
    return {circle.CenterX + circle.Radius * geometry::Cos(angle),
            circle.CenterY + circle.Radius * geometry::Sin(angle)};
}

}  // namespace

Segment CentredSegment(geometry::Point p, double dir, double half) {
    return SegmentAbout(p, dir, dir + kPi, half);
}

Segment CircleTangentSegment(const Curve& circle, double angle, double half) {
    return SegmentAbout(CircleContact(circle, angle), angle + kPi / 2, angle - kPi / 2, half);
}

geometry::Point TangentContactAt(const Curve& curve, double t) {
    return IsCircular(curve) ? CircleContact(curve, t) : PointAt(curve, t);
}

Segment TangentSegmentAt(const Curve& curve, double t, double half) {
    if (IsCircular(curve)) return CircleTangentSegment(curve, t, half);
    return CentredSegment(PointAt(curve, t), TangentDirection(curve, t), half);
}

std::optional<Segment> TrimmedLine(geometry::Point from, geometry::Point to, double size) {
    const Segment trimmed{from.X, from.Y, to.X, to.Y};
    const bool stub = !(geometry::Distance(from, to) >= geometry::kStubShare * size) ||
                      geometry::SamePoint(from, to, size);
    if (stub || !interchange::IsDrawn(trimmed)) return std::nullopt;
    return trimmed;
}

void DrawInDialogPen(const interchange::Document& doc, const pens::DialogPen& pen,
                     const std::vector<Segment>& segments, interchange::CommandList& commands) {
    if (doc.EchoBz) commands.HoldBzEcho();
    commands.UseLayerGroup(doc.FirstPen.LayerGroup);
    commands.UseLayer(doc.FirstPen.Layer);
    commands.UseDialogColor(pen.ColorIndex);
    commands.UseDialogLineType(pen.LineTypeIndex);
    commands.UseWidth(pen.Width);
    for (const Segment& s : segments) commands.AddSegment(s);
}

}  // namespace constructions
