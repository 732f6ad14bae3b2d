// The two files beside the program that keep the user's choices between runs:
// the settings file ("<program>.dat": the dialog's position and the pen, one
// decimal number per line) and the pen list file ("<program>.lst": a count,
// then that many pen list entries, PenEntry). Both are rewritten whole, so a
// failed write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// A pen list entry: the dialog's colour and line type as positions in its
// lists, and the text of its width box, as "C=<colour> L=<line type>
// W=<width text>".
struct PenEntry {
    std::int32_t ColorIndex = 0;
    std::int32_t LineTypeIndex = 0;
    std::string WidthText;
    bool operator==(const PenEntry&) const = default;
};

// The text of an entry, as the dialog adds it to the pen list.
std::string FormatPenEntry(const PenEntry& pen);
// The entry that a text gives, as the dialog puts it into its boxes: each
// part runs up to the next tag. An entry written by hand may lack a tag, and
// a number that is no integer reads as 0 (so "C=5 W=9" gives colour 0, line
// type 5 and width "9").
PenEntry ParsePenEntry(std::string_view entry);

}  // namespace app
