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
const std::array<Mode, 8>& ModeTable() {
    static const std::array<Mode, 8> table{{
        {1, Needs::Curve, {}, {}, true, DrawTangentAtAngle},
        {2, Needs::Curve, {}, {}, true, DrawTangentsInDirection},
        {3, Needs::Curve, Picks({kThroughPick}), {}, false, DrawTangentsThroughPoint},
        {4, Needs::TwoCurves, {}, {}, false, DrawCommonTangents},
        {5, Needs::LineToDelete, {}, {}, false, DeleteSelection},
        {6, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), false, EraseBetweenPicks},
        {7, Needs::Line, Picks({kStretchPickLow, kStretchPickHigh}),
         Picks({kStretchPickLow, kStretchPickHigh}), false, KeepBetweenPicks},
        {8, Needs::Line, Picks({kSidePick, kTargetPick}), Picks({kTargetPick}), false,
         StretchToPick},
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
    }
    return false;
}

bool NumbersRead(const Mode& mode, const interchange::Document& doc) {
    const auto finite = [](double v) { return std::isfinite(v); };
    for (int slot = 0; slot < interchange::kPickPointSlots; ++slot) {
        if (!mode.PicksRead.test(static_cast<std::size_t>(slot))) continue;
        const auto pick = doc.PickAt(slot);
        if (pick && !(finite(pick->X) && finite(pick->Y))) return false;
    }
    switch (mode.Selection) {
        case Needs::Curve: {
            const auto curve = FirstCurve(doc);
            return curve && IsFinite(*curve);
        }
        case Needs::TwoCurves: {
            const auto curves = FirstTwoCurves(doc);
            return curves && IsFinite(curves->first) && IsFinite(curves->second);
        }
        case Needs::Line: {
            if (doc.Lines.Empty()) return false;
            const interchange::Line& l = doc.Lines[0];
            return finite(l.X1) && finite(l.Y1) && finite(l.X2) && finite(l.Y2);
        }
        case Needs::LineToDelete:
            return true;
    }
    return false;
}

}  // namespace constructions
