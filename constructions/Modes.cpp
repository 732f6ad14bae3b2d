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

// Every mode, by number.
const std::array<Mode, 12>& ModeTable() {
    static const std::array<Mode, 12> table{{
        {1, Needs::Curve, {}, {}, Angle::Given, DrawTangentAtAngle},
        {2, Needs::Curve, {}, {}, Angle::GivenPlusBase, DrawTangentsInDirection},
        {3, Needs::Curve, Picks({kThroughPick}), {}, Angle::None, DrawTangentsThroughPoint},
        {4, Needs::TwoCurves, {}, {}, Angle::None, DrawCommonTangents},
        {5, Needs::LineToDelete, {}, {}, Angle::None, DeleteSelection},
        {6, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), Angle::None, EraseBetweenPicks},
        {7, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), Angle::None, KeepBetweenPicks},
        {8, Needs::Line, Picks({kSidePick, kTargetPick}), Picks({kTargetPick}), Angle::None,
         StretchToPick},
        {11, Needs::Curve, Picks({kNearestPick}), {}, Angle::None, DrawTangentAtNearestPoint},
        {12, Needs::CurveAndLine, {}, {}, Angle::Given, DrawTangentsAtAngleToLine},
        {13, Needs::Curve, Picks({kFromPick}), {}, Angle::None, DrawTangentsFromPickToContacts},
        {14, Needs::TwoCurves, {}, {}, Angle::None, DrawCommonTangentsBetweenContacts},
    }};
    return table;
}

}  // namespace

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

// True when the first curve's values were read as finite numbers.
bool FirstCurveRead(const interchange::Document& doc) {
    const auto curve = FirstCurve(doc);
    return curve && IsFinite(*curve);
}

}  // namespace

bool NumbersRead(const Mode& mode, const interchange::Document& doc) {
    const auto finite = [](double v) { return std::isfinite(v); };
    for (int slot = 0; slot < interchange::kPickPointSlots; ++slot) {
        if (!mode.PicksRead.test(static_cast<std::size_t>(slot))) continue;
        const auto pick = doc.PickAt(slot);
        if (pick && !(finite(pick->X) && finite(pick->Y))) return false;
    }
    if (mode.DrawsAt == Angle::GivenPlusBase && !finite(doc.BaseAngle)) return false;
    switch (mode.Selection) {
        case Needs::Curve:
            return FirstCurveRead(doc);
        case Needs::TwoCurves: {
            const auto curves = FirstTwoCurves(doc);
            return curves && IsFinite(curves->first) && IsFinite(curves->second);
        }
        case Needs::Line:
            return FirstLineRead(doc);
        case Needs::CurveAndLine:
            return FirstCurveRead(doc) && FirstLineRead(doc);
        case Needs::LineToDelete:
            return true;
    }
    return false;
}

}  // namespace constructions
