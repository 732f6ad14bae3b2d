// A run with a mode: the host's file in, the commands out, no window.
#pragma once

#include <string>

#include "../files/FileIO.h"
#include "../interchange/CommandList.h"
#include "CommandLine.h"

namespace app {

// The interchange file that the host and the program share, in the program's folder.
inline constexpr const char* kInterchangeFile = "JWC_TEMP.TXT";

// What tests and fuzz targets may attach to a run; the program attaches nothing.
struct RunProbes {
    // Limits what the run's writes may put on disk.
    files::WriteBudget* WriteBudget = nullptr;
    // Sees the run's command list grow.
    interchange::CommandWatcher* Watcher = nullptr;
};

// Reads JWC_TEMP.TXT and the settings beside the program at programPath, runs
// the construction of the mode when the selection holds what it needs, keeps
// the settings and replaces JWC_TEMP.TXT with the commands for the host ("hq"
// alone when there are none). A dialog run touches nothing here.
void RunBatch(const CommandLine& line, const std::string& programPath,
              const RunProbes& probes = {});

}  // namespace app
