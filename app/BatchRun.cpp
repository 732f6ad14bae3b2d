#include "BatchRun.h"

#include "../constructions/Modes.h"
#include "../interchange/CommandList.h"
#include "../interchange/Reader.h"
#include "Settings.h"

namespace app {

void RunBatch(const CommandLine& line, const std::string& programPath, const RunProbes& probes) {
    // The dialog keeps its files itself, and never writes the host's.
    if (line.Mode == RunMode::PenDialog) return;
    const std::string interchangePath = files::DirectoryOf(programPath) + kInterchangeFile;
    const interchange::Document doc = interchange::ReadDocument(interchangePath);
    const std::string settingsPath = SettingsPath(programPath);
    const LoadedSettings settings = LoadSettings(settingsPath);

    interchange::CommandList commands(doc.FirstPen);
    commands.Watch(probes.Watcher);
    const auto mode = constructions::FindMode(line.ModeNumber);
    // A selection without what the mode needs, or a number it uses that was
    // not read (in the file or on the command line), changes nothing, not
    // even the settings. A number that names no mode constructs nothing, and
    // the run ends as any finished run does.
    const bool workable = !mode || (constructions::SelectionSuits(mode->Selection, doc) &&
                                    constructions::NumbersRead(*mode, doc, line.AngleDeg));
    if (workable) {
        if (mode) mode->Construct(doc, {settings.Values.Pen, line.AngleDeg.value_or(0)}, commands);
        // Rewriting a settings file that could not be read would replace the
        // user's pen with whatever was read before the failure.
        if (settings.Complete) SaveSettings(settingsPath, settings.Values, probes.WriteBudget);
    }
    commands.WriteTo(interchangePath, probes.WriteBudget);
}

}  // namespace app
