#include "CommandLine.h"

#include "../primitives/NumberText.h"

namespace app {

namespace {

// A first parameter of 9 asks for the dialog, in the normal window state.
constexpr std::int32_t kDialogMode = 9;

RunMode ModeOf(std::int32_t number) {
    switch (number) {
        case 1:
            return RunMode::TangentAtAngle;
        case 2:
            return RunMode::TangentsInDirection;
        case 3:
            return RunMode::TangentsThroughPoint;
        case 4:
            return RunMode::CommonTangents;
        case 5:
            return RunMode::DeleteSelection;
        case 6:
            return RunMode::EraseBetweenPicks;
        case 7:
            return RunMode::KeepBetweenPicks;
        case 8:
            return RunMode::StretchToPick;
        default:
            return number <= 0 || number == kDialogMode ? RunMode::PenDialog
                                                        : RunMode::NoConstruction;
    }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& params) {
    CommandLine line;
    // No parameter: the dialog, in the normal window state.
    if (params.empty()) return line;
    const std::int32_t number = numbers::ParseInt(params[0]);
    line.Mode = ModeOf(number);
    line.StartMinimized = number != kDialogMode;
    if (params.size() >= 2) line.AngleDeg = numbers::ParseReal(params[1]);
    return line;
}

}  // namespace app
