#include "Modes.h"

#include <array>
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
const std::array<Mode, 10>& ModeTable() {
    static const std::array<Mode, 10> table{{
        {1, Needs::Curve, {}, {}, DrawTangentAtAngle},
        {2, Needs::Curve, {}, {}, DrawTangentsInDirection},
        {3, Needs::Curve, Picks({kThroughPick}), {}, DrawTangentsThroughPoint},
        {4, Needs::TwoCurves, {}, {}, DrawCommonTangents},
        {5, Needs::Line, {}, {}, DeleteSelection},
        {6, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), EraseBetweenPicks},
        {7, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), KeepBetweenPicks},
        {8, Needs::Line, Picks({kSidePick, kTargetPick}), Picks({kTargetPick}), StretchToPick},
        {11, Needs::Curve, Picks({kNearestPick}), {}, DrawTangentAtNearestPoint},
        {12, Needs::CurveAndLine, {}, {}, DrawTangentsAtAngleToLine},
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
            return !doc.Lines.Empty();
        case Needs::CurveAndLine:
            return doc.CurveCount() >= 1 && !doc.Lines.Empty();
    }
    return false;
}

}  // namespace constructions
