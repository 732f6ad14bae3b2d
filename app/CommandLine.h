// What the host asks for on the command line: a mode number and an angle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

enum class RunMode {
    PenDialog,             // no mode, 0 or less, or 9
    TangentAtAngle,        // 1
    TangentsInDirection,   // 2
    TangentsThroughPoint,  // 3
    CommonTangents,        // 4
    DeleteSelection,       // 5
    EraseBetweenPicks,     // 6
    KeepBetweenPicks,      // 7
    StretchToPick,         // 8
    NoConstruction,        // 10 and above: the host reads "hq"
};

struct CommandLine {
    RunMode Mode = RunMode::PenDialog;
    double AngleDeg = 0;  // the second parameter, for modes 1 and 2
    // The dialog opens minimised when parameters were given, unless the mode is 9.
    bool StartMinimized = false;
};

// The parameters after the program name, as bytes; numbers read as the file's
// numbers are (malformed text reads as 0).
CommandLine ParseCommandLine(const std::vector<std::string>& params);

}  // namespace app
