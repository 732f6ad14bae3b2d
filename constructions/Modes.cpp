/*
 * Holds the table that ties each mode number to its requirements and its construction, and the
 * checks to make before that construction runs. FindMode and AllModes both read the one table. A
 * caller takes a row from it, passes the row's selection need to SelectionSuits and the row itself
 * to NumbersRead, and calls its Construct once both agree. The two checks only read the document,
 * and they look at the same stored curves that the constructions go on to use.
 */
#include "Modes.h"

#include "../curves/Curve.h"
#include "SelectedCurves.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace constructions {

using curves::DrawnCurve;

namespace {

// The set of the given pick slots.
PickSet Picks(std::initializer_list<int> slots) {
    PickSet set;
    // A slot listed twice sets the same bit again. A slot outside the bitset, negative ones
    // included since the cast makes them huge, throws std::out_of_range.
    for (int slot : slots) set.set(static_cast<std::size_t>(slot));
    return set;
}

// Every mode, by number; the compiler counts the rows.
std::span<const Mode> ModeTable() {
    // Built on the first call and kept until the program ends, so the spans handed out stay valid.
    static const auto table = [] {
        using enum Needs;
        using enum Angle;
        using enum ArcsAs;
        using enum DrawnNormals;
        // The picks that the modes read and measure.
        const PickSet none;
        const PickSet through = Picks({kThroughPick});
        const PickSet stretch = Picks({kStretchPickLow, kStretchPickHigh});
        const PickSet sideAndTarget = Picks({kSidePick, kTargetPick});
        // Mode 8 reads two picks but lists only this one as measured: the side pick merely chooses
        // which end moves, while the target's position becomes the new end.
        const PickSet target = Picks({kTargetPick});
        const PickSet nearest = Picks({kNearestPick});
        const PickSet from = Picks({kFromPick});
        const PickSet foot = Picks({kFootPick});
        // Number, selection, picks read, picks measured, angle, arcs, normals, construction.
        // clang-format off
        return std::to_array<Mode>({
            { 1, Curve,        none,          none,    Given,         WholeCurve, NotDrawn,      DrawTangentAtAngle},
            { 2, Curve,        none,          none,    GivenPlusBase, WholeCurve, NotDrawn,      DrawTangentsInDirection},
            { 3, Curve,        through,       none,    None,          WholeCurve, NotDrawn,      DrawTangentsThroughPoint},
            { 4, TwoCurves,    none,          none,    None,          WholeCurve, NotDrawn,      DrawCommonTangents},
            { 5, LineToDelete, none,          none,    None,          WholeCurve, NotDrawn,      DeleteSelection},
            { 6, Line,         stretch,       stretch, None,          WholeCurve, NotDrawn,      EraseBetweenPicks},
            { 7, Line,         stretch,       stretch, None,          WholeCurve, NotDrawn,      KeepBetweenPicks},
            { 8, Line,         sideAndTarget, target,  None,          WholeCurve, NotDrawn,      StretchToPick},
            {11, Curve,        nearest,       none,    None,          DrawnPart,  NotDrawn,      DrawTangentAtNearestPoint},
            {12, CurveAndLine, none,          none,    Given,         DrawnPart,  NotDrawn,      DrawTangentsAtAngleToLine},
            {13, Curve,        from,          none,    None,          DrawnPart,  NotDrawn,      DrawTangentsFromPickToContacts},
            {14, TwoCurves,    none,          none,    None,          DrawnPart,  NotDrawn,      DrawCommonTangentsBetweenContacts},
            {15, Curve,        foot,          none,    None,          DrawnPart,  FromPick,      DrawNormalsFromPick},
            {16, TwoCurves,    none,          none,    None,          DrawnPart,  BetweenCurves, DrawClearance},
        });
        // clang-format on
    }();
    return table;
}

}  // namespace

std::span<const Mode> AllModes() {
    return ModeTable();
}

std::optional<Mode> FindMode(int number) {
    // Searched by number because numbers are not row indices: 9 and 10 have no row, so mode 11
    // sits at index 8.
    for (const Mode& mode : ModeTable())
        if (mode.Number == number) return mode;
    return std::nullopt;
}

// Looks at counts alone; whether the values are usable is left to NumbersRead.
bool SelectionSuits(Needs needs, const interchange::Document& doc) {
    switch (needs) {
        case Needs::Curve:
            return doc.CurveCount() >= 1;
        case Needs::TwoCurves:
            return doc.CurveCount() >= 2;
        case Needs::Line:
        case Needs::LineToDelete:
            return !doc.Lines.Empty();
        case Needs::CurveAndLine:
            return doc.CurveCount() >= 1 && !doc.Lines.Empty();
    }
    // Reached only by a value outside the enumerators, which no selection suits.
    return false;
}

namespace {

// True when the first line's four coordinates were read as finite numbers.
bool FirstLineRead(const interchange::Document& doc) {
    if (doc.Lines.Empty()) return false;
    const interchange::Line& l = doc.Lines[0];
    // Each coordinate is tested alone, so ends at -1e308 and 1e308 pass although their difference
    // overflows.
    return std::isfinite(l.X1) && std::isfinite(l.Y1) && std::isfinite(l.X2) && std::isfinite(l.Y2);
}

// True when the curve's values were read as finite numbers, and the start
// and sweep of its drawn part where the mode takes it.
bool CurveRead(const DrawnCurve& curve, ArcsAs arcs) {
    // An arc whose start is no number passes for mode 1 but not for mode 11, where PartOf would
    // otherwise have it treated as wholly drawn.
    return IsFinite(curve.Shape) && (arcs == ArcsAs::WholeCurve || IsFinite(curve.Part));
}

// The same for the first curve.
bool FirstCurveRead(const interchange::Document& doc, ArcsAs arcs) {
    // The curve is taken as stored, so a radius of 0 counts as read here and FirstDrawnCurve turns
    // it down later.
    const auto curve = FirstStoredCurve(doc);
    return curve && CurveRead(*curve, arcs);
}

}  // namespace

bool NumbersRead(const Mode& mode, const interchange::Document& doc,
                 std::optional<double> angleDeg) {
    const auto finite = [](double v) { return std::isfinite(v); };
    // A mode that draws at no angle passes even when angleDeg is empty.
    if (mode.DrawsAt != Angle::None && !(angleDeg && finite(*angleDeg))) return false;
    for (int slot = 0; slot < interchange::kPickPointSlots; ++slot) {
        // An unreadable pick in a slot the mode ignores must not stop the run.
        if (!mode.PicksRead.test(static_cast<std::size_t>(slot))) continue;
        const auto pick = doc.PickAt(slot);
        if (pick && !(finite(pick->X) && finite(pick->Y))) return false;
    }
    // Mode 12 also takes an angle but adds no base angle, so a bad one does not block it.
    if (mode.DrawsAt == Angle::GivenPlusBase && !finite(doc.BaseAngle)) return false;
    switch (mode.Selection) {
        case Needs::Curve:
            return FirstCurveRead(doc, mode.Arcs);
        case Needs::TwoCurves: {
            const auto curves = FirstTwoStoredCurves(doc);
            // The pair is empty with fewer than two curves, so it is tested before either curve is
            // reached.
            return curves && CurveRead(curves->first, mode.Arcs) &&
                   CurveRead(curves->second, mode.Arcs);
        }
        case Needs::Line:
            return FirstLineRead(doc);
        case Needs::CurveAndLine:
            return FirstCurveRead(doc, mode.Arcs) && FirstLineRead(doc);
        // Mode 5 uses no coordinates, so a line whose coordinates are not finite can still be
        // deleted.
        case Needs::LineToDelete:
            return true;
    }
    return false;
}

}  // namespace constructions
