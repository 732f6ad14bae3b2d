#include "CommandLine.h"

#include "../primitives/NumberText.h"

namespace app {

namespace {

// A first parameter of 9 asks for the dialog, in the normal window state.
constexpr std::int32_t kDialogMode = 9;

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& params) {
    CommandLine line;
    // No parameter: the dialog, in the normal window state.
    if (params.empty()) return line;
    line.ModeNumber = numbers::ParseInt(params[0]);
    const bool dialog = line.ModeNumber <= 0 || line.ModeNumber == kDialogMode;
    line.Mode = dialog ? RunMode::PenDialog : RunMode::Batch;
    line.StartMinimized = line.ModeNumber != kDialogMode;
    if (params.size() >= 2) line.AngleDeg = numbers::ParseReal(params[1]);
    return line;
}

}  // namespace app
