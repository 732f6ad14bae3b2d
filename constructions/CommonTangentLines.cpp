// Mode 4: the common tangent lines of the first two circles or ellipses, each
// drawn whole about its contact with one of the curves.

#include "../curves/CommonTangents.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawCommonTangents(const interchange::Document& doc, const Request& request,
                        interchange::CommandList& commands) {
    const auto pair = FirstTwoCurves(doc);
    // The mode table asks for two curves; without them there is no pair to touch.
    if (!pair) return;
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    for (const curves::CommonTangentLine& t : curves::CommonTangentLines(pair->first, pair->second))
        plan.push_back(DrawnWhole(t.Drawn, half));
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
