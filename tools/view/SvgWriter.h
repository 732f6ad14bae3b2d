// kesto-view's SVG output: the picture's colours, its texts escaped for XML,
// the segments clipped to the frame, and the picture laid out as SVG.
//
// The selection is drawn in dark grey, the pick points as numbered crosses,
// the result's new segments in the colour of their pen; when the result asks
// the host to delete the selection ("hd"), the selection is drawn faded and
// dashed, under the new segments. The long tangent segments are clipped to
// the frame; a legend under the drawing names what each mark stands for.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"

namespace view {

// Picture size in pixels: the width is fixed, the drawing is no taller than this.
inline constexpr double kPictureWidth = 640.0;
inline constexpr double kMaxDrawingHeight = 480.0;

// The picture as an SVG document: the drawing within the frame (a box of the
// picture's proportions or wider, whose width fills the picture), the title
// above it (none when empty) and the legend below it.
std::string WriteSvg(const Picture& pic, const Annotations& notes, const Box& frame,
                     const std::vector<LegendItem>& legend, const std::string& title);

}  // namespace view
