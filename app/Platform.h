// What the program needs to know about its own process.
#pragma once

#include <string>

namespace platform {

// Full path of the running program file.
std::string ProgramPath();

}  // namespace platform
