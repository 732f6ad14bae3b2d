// The reader fuzz target's checks of what the constructions answered: when a
// run must give "hq" alone (worked out apart from the program), and the
// invariants of every answer, held against the checkers' reference
// (reference/CurveReference.h).
#pragma once

#include <string>
#include <vector>

#include "CommandListChecks.h"
#include "interchange/Document.h"

namespace reader_fuzz {

// True when the selection holds what the mode works on and every number of
// it that the mode uses was read: otherwise the host must read "hq" alone.
// The modes that take an arc as the part it draws use its start and sweep as
// well.
bool Workable(int mode, const interchange::Document& d, bool angleIsNumber);

// True when a mode that takes the drawn part of its curves finds a curve
// without extent (a radius or a flatness of 0) among them, a point or a
// segment, which nothing touches or is normal to; or mode 15 no pick to draw
// from: the host must read "hq" alone. The settings are written all the same,
// as after any run whose numbers were read.
bool NothingToDraw(int mode, const interchange::Document& d);

// The invariants of a run's answer that hold for every input and mode:
// - no pen command comes without a segment after it;
// - no segment has no length;
// - "hd" comes only with a segment, except for mode 6's erase of the whole line;
// - the segments of modes 6 to 8 lie on the line they replace;
// - mode 11 draws only its long line, and no trimmed segment of modes 12 to
//   16 is a stub;
// where the guides promise exact results:
// - the segments of modes 1 to 4 and 11 to 14 touch their curve or curves,
//   and the contacts of modes 11 to 14 lie on the drawn parts of their arcs;
// - each segment of mode 15 runs from the pick to a foot on the curve's
//   drawn part, at a right angle there;
// - each segment of mode 16 runs from the first drawn part to the second, no
//   longer than any two sampled points of the parts lie apart, beyond the
//   pair's precision.
// The input is the document that the run read, fileLines and output what it
// wrote, record what its command list took in. Aborts on a broken one.
void CheckAnswer(int mode, const interchange::Document& input,
                 const std::vector<std::string>& fileLines, const ListRecord& record,
                 const std::string& output);

// Modes 14 and 16 on the selection's two curves swapped, in-process: as many
// segments, each one reversed (mode 16 exactly; mode 14 within the promise,
// where the guides promise exact results), each line drawn whole again as
// such: every decision about a pair is the pair's, whichever comes first.
// Aborts when one is not.
void CheckSwap(int mode, const interchange::Document& input, const std::string& output);

}  // namespace reader_fuzz
