// The two files beside the program that keep the user's choices between runs:
// the settings file ("<program>.dat": the dialog's position and the pen, one
// decimal number per line) and the pen list file ("<program>.lst": a count,
// then that many pen list entries). Both are rewritten whole, so a failed
// write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../files/FileIO.h"
#include "../interchange/PenCodes.h"

namespace app {

struct Settings {
    // Outer top left corner of the dialog, in screen pixels.
    std::int32_t Left = 100;
    std::int32_t Top = 100;
    pens::DialogPen Pen;
};

// Settings as far as they could be read; Complete is false when the file
// exists but could not be read to its end. A missing file gives the defaults
// and counts as complete; a short file gives 0 for each missing line.
struct LoadedSettings {
    Settings Values;
    bool Complete = true;
};

// The file beside the program with the program's name and the extension ext.
std::string SiblingWithExtension(const std::string& programPath, const std::string& ext);
std::string SettingsPath(const std::string& programPath);
std::string PenListPath(const std::string& programPath);

LoadedSettings LoadSettings(const std::string& path);
// Each replaces its file in one step, unless the user made the file
// read-only: that file stays as it is, and the result is false.
bool SaveSettings(const std::string& path, const Settings& settings,
                  files::WriteBudget* budget = nullptr);

// The entries of the pen list file; none when it is missing or unreadable.
std::vector<std::string> LoadPenList(const std::string& path);
bool SavePenList(const std::string& path, const std::vector<std::string>& entries,
                 files::WriteBudget* budget = nullptr);

}  // namespace app
