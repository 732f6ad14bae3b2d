// The run modes that construct something: the number the host passes, what
// the selection must hold, the picks the mode reads, the angle it draws at,
// how it takes an arc, the normals it draws, and its construction.
// The batch run, the tests and the picture tool all look modes up here.
#pragma once

#include <bitset>
#include <optional>
#include <span>

#include "../interchange/Document.h"
#include "Constructions.h"

namespace constructions {

// What the selection must hold before a mode's construction runs; without it
// the run changes nothing and the host reads "hq".
enum class Needs {
    Curve,         // a circle or an arc
    TwoCurves,     // two of them
    Line,          // a line, whose coordinates the mode uses
    LineToDelete,  // a line, of which the mode uses nothing but its presence
    CurveAndLine,  // a circle or an arc, and a line
};

// The angle a mode draws at.
enum class Angle {
    None,           // none
    Given,          // the command line's
    GivenPlusBase,  // the command line's plus the drawing's base angle ("hk")
};

// How a mode takes an arc.
enum class ArcsAs {
    WholeCurve,  // as its whole circle or ellipse
    DrawnPart,   // as the part it draws: its start and sweep are numbers the mode uses
};

// The normals a mode draws: lines square to its curves where they meet them,
// whose right angles the picture of its answer (kesto-view) marks.
enum class DrawnNormals {
    NotDrawn,       // its lines are no normals
    FromPick,       // the normals from a pick, each square to the first curve at its foot
    BetweenCurves,  // the shortest segments between the first two curves, square to both
};

using Construction = void (*)(const interchange::Document& doc, const Request& request,
                              interchange::CommandList& commands);

// The pick slots a mode reads, as bits by slot number.
using PickSet = std::bitset<interchange::kPickPointSlots>;

struct Mode {
    int Number;
    Needs Selection;
    PickSet PicksRead;
    // Picks measured by their place along the line (their foot on it).
    PickSet PicksMeasured;
    Angle DrawsAt;
    ArcsAs Arcs;
    DrawnNormals Normals;
    Construction Construct;
};

// Every mode, ascending by number.
std::span<const Mode> AllModes();

// The mode of a command-line number; none for a number that names no mode.
std::optional<Mode> FindMode(int number);

// True when the selection holds what a mode needs.
bool SelectionSuits(Needs needs, const interchange::Document& doc);

// True when every number that the mode uses was read as a finite number: the
// values of its curves (with the start and sweep of its arcs where it takes
// their drawn part) or the coordinates of its line, the angle it draws at
// (angleDeg, the command line's, none when that was no number), the base
// angle it adds, and the picks it reads that the host passed (a pick not
// passed at all is each construction's own matter). Nothing is drawn, edited
// or deleted from a number that was not read.
bool NumbersRead(const Mode& mode, const interchange::Document& doc,
                 std::optional<double> angleDeg);

}  // namespace constructions
