#include "Drawing.h"

#include <cmath>

namespace constructions {

using geometry::kPi;

double HalfLength(const interchange::Document& doc) {
    return doc.PaperSize[0] + doc.PaperSize[1];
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

void AddCentredSegment(interchange::CommandList& commands, geometry::Point p, double dir,
                       double half) {
    commands.AddSegment(p.X + half * std::cos(dir), p.Y + half * std::sin(dir),
                        p.X + half * std::cos(dir + kPi), p.Y + half * std::sin(dir + kPi));
}

void AddCircleTangent(interchange::CommandList& commands, const Curve& circle, double angle,
                      double half) {
    const double tx = circle.CenterX + circle.Radius * std::cos(angle);
    const double ty = circle.CenterY + circle.Radius * std::sin(angle);
    commands.AddSegment(
        tx + half * std::cos(angle + kPi / 2), ty + half * std::sin(angle + kPi / 2),
        tx + half * std::cos(angle - kPi / 2), ty + half * std::sin(angle - kPi / 2));
}

}  // namespace constructions
