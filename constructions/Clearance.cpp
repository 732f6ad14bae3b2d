// Mode 16: the clearance between the drawn parts of the first two curves
// (curves::Clearances), the shortest segments from the first to the second.

#include <vector>

#include "../curves/Clearance.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawClearance(const interchange::Document& doc, const Request& request,
                   interchange::CommandList& commands) {
    const auto pair = FirstTwoDrawnCurves(doc);
    // Without two curves with extent there is no clearance to measure.
    if (!pair) return;
    const auto& [first, second] = *pair;
    const double size = curves::SizeOfPair(first.Shape, second.Shape);
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    for (const curves::Span& s : curves::Clearances(first, second)) {
        const auto trimmed = TrimmedLine(s.OnFirst, s.OnSecond, size);
        plan.push_back(trimmed ? *trimmed : CentredSegment(s.OnFirst, s.Dir, half));
    }
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
