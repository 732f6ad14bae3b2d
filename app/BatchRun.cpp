#include "BatchRun.h"

#include "../constructions/Constructions.h"
#include "../interchange/CommandList.h"
#include "../interchange/Reader.h"
#include "Settings.h"

namespace app {

namespace {

// True when the selection holds what the mode works on.
bool SelectionSuits(RunMode mode, const interchange::Document& doc) {
    switch (mode) {
        case RunMode::TangentAtAngle:
        case RunMode::TangentsInDirection:
        case RunMode::TangentsThroughPoint:
            return doc.CurveCount() >= 1;
        case RunMode::CommonTangents:
            return doc.CurveCount() >= 2;
        case RunMode::DeleteSelection:
        case RunMode::EraseBetweenPicks:
        case RunMode::KeepBetweenPicks:
        case RunMode::StretchToPick:
            return !doc.Lines.Empty();
        case RunMode::PenDialog:
        case RunMode::NoConstruction:
            return true;
    }
    return true;
}

// The construction of the mode, into the run's command list.
void Construct(const CommandLine& line, const interchange::Document& doc,
               const pens::DialogPen& pen, interchange::CommandList& commands) {
    using namespace constructions;
    switch (line.Mode) {
        case RunMode::TangentAtAngle:
            return DrawTangentAtAngle(doc, pen, line.AngleDeg, commands);
        case RunMode::TangentsInDirection:
            return DrawTangentsInDirection(doc, pen, line.AngleDeg, commands);
        case RunMode::TangentsThroughPoint:
            return DrawTangentsThroughPoint(doc, pen, commands);
        case RunMode::CommonTangents:
            return DrawCommonTangents(doc, pen, commands);
        case RunMode::DeleteSelection:
            return DeleteSelection(commands);
        case RunMode::EraseBetweenPicks:
            return EraseBetweenPicks(doc, commands);
        case RunMode::KeepBetweenPicks:
            return KeepBetweenPicks(doc, commands);
        case RunMode::StretchToPick:
            return StretchToPick(doc, commands);
        case RunMode::PenDialog:
        case RunMode::NoConstruction:
            return;
    }
}

}  // namespace

void RunBatch(const CommandLine& line, const std::string& programPath, const RunProbes& probes) {
    // The dialog keeps its files itself, and never writes the host's.
    if (line.Mode == RunMode::PenDialog) return;
    const std::string interchangePath = files::DirectoryOf(programPath) + kInterchangeFile;
    const interchange::Document doc = interchange::ReadDocument(interchangePath);
    const std::string settingsPath = SettingsPath(programPath);
    const LoadedSettings settings = LoadSettings(settingsPath);

    interchange::CommandList commands(doc.FirstPen);
    commands.Watch(probes.Watcher);
    // A selection without what the mode needs changes nothing, not even the settings.
    if (SelectionSuits(line.Mode, doc)) {
        Construct(line, doc, settings.Values.Pen, commands);
        // Rewriting a settings file that could not be read would replace the
        // user's pen with whatever was read before the failure.
        if (settings.Complete) SaveSettings(settingsPath, settings.Values, probes.WriteBudget);
    }
    commands.WriteTo(interchangePath, probes.WriteBudget);
}

}  // namespace app
