// What the host asks for on the command line: a mode number and an angle.
#pragma once

#include <cstdint>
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
    double AngleDeg = 0;          // the second parameter, for the modes that take an angle
    // The dialog opens minimised when parameters were given, unless the mode is 9.
    bool StartMinimized = false;
};

// The parameters after the program name, as bytes; numbers read as the file's
// numbers are (malformed text reads as 0).
CommandLine ParseCommandLine(const std::vector<std::string>& params);

}  // namespace app
