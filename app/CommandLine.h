// What the host asks for on the command line: a mode number and an angle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class RunMode {
    PenDialog,  // no mode, 0 or less, or 9
    Batch,      // any other number: a mode of the mode table, or none (the host reads "hq")
};

struct CommandLine {
    RunMode Mode = RunMode::PenDialog;
    std::int32_t ModeNumber = 0;  // the first parameter, for a batch run
    // The second parameter, for the modes that draw at an angle: 0 when there
    // is none, empty when it is no number (such a run draws nothing).
    std::optional<double> AngleDeg = 0.0;
    // The dialog opens minimised when parameters were given, unless the mode is 9.
    bool StartMinimized = false;
};

// The parameters after the program name, as bytes. Blanks around a parameter
// are no part of it; a mode number reads as the file's integers do (malformed
// text reads as 0), an angle as the file's reals, or not at all.
CommandLine ParseCommandLine(const std::vector<std::string>& params);

}  // namespace app
