// Program entry of the native build: batch runs only; the pen dialog needs
// the Windows program.

#include <cstdio>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "CommandLine.h"
#include "Platform.h"

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine({argv + 1, argv + argc});
    if (line.Mode == app::RunMode::PenDialog) {
        std::fputs(
            "Kesto: the pen dialog is part of the Windows program Kesto.exe; nothing was "
            "changed.\n",
            stderr);
        return 0;
    }
    app::RunBatch(line, platform::ProgramPath());
    return 0;
}
