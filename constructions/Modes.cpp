#include "Modes.h"

#include "Curves.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace constructions {

namespace {

// The set of the given pick slots.
PickSet Picks(std::initializer_list<int> slots) {
    PickSet set;
    for (int slot : slots) set.set(static_cast<std::size_t>(slot));
    return set;
}

// Every mode, by number; the compiler counts the rows.
std::span<const Mode> ModeTable() {
    static const auto table = std::to_array<Mode>({
        {1, Needs::Curve, {}, {}, Angle::Given, ArcsAs::WholeCurve, DrawTangentAtAngle},
        {2,
         Needs::Curve,
         {},
         {},
         Angle::GivenPlusBase,
         ArcsAs::WholeCurve,
         DrawTangentsInDirection},
        {3,
         Needs::Curve,
         Picks({kThroughPick}),
         {},
         Angle::None,
         ArcsAs::WholeCurve,
         DrawTangentsThroughPoint},
        {4, Needs::TwoCurves, {}, {}, Angle::None, ArcsAs::WholeCurve, DrawCommonTangents},
        {5, Needs::LineToDelete, {}, {}, Angle::None, ArcsAs::WholeCurve, DeleteSelection},
        {6, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), Angle::None, ArcsAs::WholeCurve,
         EraseBetweenPicks},
        {7, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), Angle::None, ArcsAs::WholeCurve,
         KeepBetweenPicks},
        {8, Needs::Line, Picks({kSidePick, kTargetPick}), Picks({kTargetPick}), Angle::None,
         ArcsAs::WholeCurve, StretchToPick},
        {11,
         Needs::Curve,
         Picks({kNearestPick}),
         {},
         Angle::None,
         ArcsAs::DrawnPart,
         DrawTangentAtNearestPoint},
        {12,
         Needs::CurveAndLine,
         {},
         {},
         Angle::Given,
         ArcsAs::DrawnPart,
         DrawTangentsAtAngleToLine},
        {13,
         Needs::Curve,
         Picks({kFromPick}),
         {},
         Angle::None,
         ArcsAs::DrawnPart,
         DrawTangentsFromPickToContacts},
        {14,
         Needs::TwoCurves,
         {},
         {},
         Angle::None,
         ArcsAs::DrawnPart,
         DrawCommonTangentsBetweenContacts},
        {15,
         Needs::Curve,
         Picks({kFootPick}),
         {},
         Angle::None,
         ArcsAs::DrawnPart,
         DrawNormalsFromPick},
        {16, Needs::TwoCurves, {}, {}, Angle::None, ArcsAs::DrawnPart, DrawClearance},
    });
    return table;
}

}  // namespace

std::span<const Mode> AllModes() {
    return ModeTable();
}

std::optional<Mode> FindMode(int number) {
    for (const Mode& mode : ModeTable())
        if (mode.Number == number) return mode;
    return std::nullopt;
}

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
    return false;
}

namespace {

// True when the first line's four coordinates were read as finite numbers.
bool FirstLineRead(const interchange::Document& doc) {
    if (doc.Lines.Empty()) return false;
    const interchange::Line& l = doc.Lines[0];
    return std::isfinite(l.X1) && std::isfinite(l.Y1) && std::isfinite(l.X2) && std::isfinite(l.Y2);
}

// True when the curve's values were read as finite numbers, and the start
// and sweep of its drawn part where the mode takes it.
bool CurveRead(const DrawnCurve& curve, ArcsAs arcs) {
    return IsFinite(curve.Shape) && (arcs == ArcsAs::WholeCurve || IsFinite(curve.Part));
}

// The same for the first curve.
bool FirstCurveRead(const interchange::Document& doc, ArcsAs arcs) {
    const auto curve = FirstStoredCurve(doc);
    return curve && CurveRead(*curve, arcs);
}

}  // namespace

bool NumbersRead(const Mode& mode, const interchange::Document& doc,
                 std::optional<double> angleDeg) {
    const auto finite = [](double v) { return std::isfinite(v); };
    if (mode.DrawsAt != Angle::None && !(angleDeg && finite(*angleDeg))) return false;
    for (int slot = 0; slot < interchange::kPickPointSlots; ++slot) {
        if (!mode.PicksRead.test(static_cast<std::size_t>(slot))) continue;
        const auto pick = doc.PickAt(slot);
        if (pick && !(finite(pick->X) && finite(pick->Y))) return false;
    }
    if (mode.DrawsAt == Angle::GivenPlusBase && !finite(doc.BaseAngle)) return false;
    switch (mode.Selection) {
        case Needs::Curve:
            return FirstCurveRead(doc, mode.Arcs);
        case Needs::TwoCurves: {
            const auto curves = FirstTwoStoredCurves(doc);
            return curves && CurveRead(curves->first, mode.Arcs) &&
                   CurveRead(curves->second, mode.Arcs);
        }
        case Needs::Line:
            return FirstLineRead(doc);
        case Needs::CurveAndLine:
            return FirstCurveRead(doc, mode.Arcs) && FirstLineRead(doc);
        case Needs::LineToDelete:
            return true;
    }
    return false;
}

}  // namespace constructions
