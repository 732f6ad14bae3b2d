#include "Drawing.h"

#include <cmath>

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

void EchoBz(const interchange::Document& doc, interchange::CommandList& commands) {
    if (doc.EchoBz) commands.Add("bz");
}

void UseDialogPen(const interchange::Document& doc, const pens::DialogPen& pen,
                  interchange::CommandList& commands) {
    commands.UseLayerGroup(doc.FirstPen.LayerGroup);
    commands.UseLayer(doc.FirstPen.Layer);
    commands.UseDialogColor(pen.ColorIndex);
    commands.UseDialogLineType(pen.LineTypeIndex);
    commands.UseWidth(pen.Width);
}

void AddSegmentAbout(interchange::CommandList& commands, geometry::Point p, double firstDir,
                     double secondDir, double half) {
    commands.AddSegment(p.X + half * geometry::Cos(firstDir), p.Y + half * geometry::Sin(firstDir),
                        p.X + half * geometry::Cos(secondDir),
                        p.Y + half * geometry::Sin(secondDir));
}

void AddCentredSegment(interchange::CommandList& commands, geometry::Point p, double dir,
                       double half) {
    AddSegmentAbout(commands, p, dir, dir + kPi, half);
}

void AddCircleTangent(interchange::CommandList& commands, const Curve& circle, double angle,
                      double half) {
    const geometry::Point contact{circle.CenterX + circle.Radius * geometry::Cos(angle),
                                  circle.CenterY + circle.Radius * geometry::Sin(angle)};
    AddSegmentAbout(commands, contact, angle + kPi / 2, angle - kPi / 2, half);
}

}  // namespace constructions
