/*
 * Turns points, directions and curve tangents into segments and passes finished segments to the
 * command list. Whole lines all end in DrawnWhole, which steps the half-length out from one point
 * along two directions, while trimmed lines are tested first and may yield nothing. No state is
 * kept between calls, so callers supply the half-length or curve size.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>

#include "../primitives/Precision.h"

namespace constructions {

double HalfLength(const interchange::Document& doc) {
    const auto& size = doc.PaperSize;
    // A paper size that is not positive and finite, or whose sum overflows, is
    // no sheet: the tangents take the half-length of a file without one.
    if (!(size[0] > 0) || !(size[1] > 0) || !std::isfinite(size[0] + size[1]))
        return interchange::kMissingPaperSize[0] + interchange::kMissingPaperSize[1];
    // A 420 by 297 sheet gives 717, more than its diagonal, so either half reaches past the sheet
    // from any point on it.
    return size[0] + size[1];
}

Segment DrawnWhole(const curves::LineAbout& line, double half) {
    const geometry::Point p = line.Through;
    return {p.X + half * geometry::Cos(line.FirstDir), p.Y + half * geometry::Sin(line.FirstDir),
            p.X + half * geometry::Cos(line.SecondDir), p.Y + half * geometry::Sin(line.SecondDir)};
}

Segment CentredSegment(geometry::Point p, double dir, double half) {
    return DrawnWhole(curves::LineAlong(p, dir), half);
}

Segment TangentSegmentAt(const curves::Curve& curve, double t, double half) {
    return DrawnWhole(curves::TangentLineAt(curve, t), half);
}

std::optional<Segment> TrimmedLine(geometry::Point from, geometry::Point to, double size) {
    const Segment trimmed{from.X, from.Y, to.X, to.Y};
    // The negated comparison also counts a NaN distance as a stub.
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
    // The pen and echo must be set before this loop, because the first segment written brings them
    // out.
    for (const Segment& s : segments) commands.AddSegment(s);
}

}  // namespace constructions
