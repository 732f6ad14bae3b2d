#include "CommandLine.h"

#include <cmath>
#include <string_view>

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
    line.ModeNumber = numbers::ParseInt(numbers::TrimBlanks(params[0]));
    const bool dialog = line.ModeNumber <= 0 || line.ModeNumber == kDialogMode;
    line.Mode = dialog ? RunMode::PenDialog : RunMode::Batch;
    line.StartMinimized = line.ModeNumber != kDialogMode;
    const std::string_view angle =
        params.size() >= 2 ? numbers::TrimBlanks(params[1]) : std::string_view();
    // A blank angle is no angle, as a missing one is.
    if (angle.empty()) return line;
    const double degrees = numbers::ParseRealOrNaN(angle);
    line.AngleDeg = std::isfinite(degrees) ? std::optional(degrees) : std::nullopt;
    return line;
}

}  // namespace app
