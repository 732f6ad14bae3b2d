// Program entry of the Windows program: a GUI program without a console, so
// that the host can start it without a window flashing up in a batch run.

#include <windows.h>
// After <windows.h>, which they build on.
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../files/WideText.h"
#include "../ui/Backend_win.h"
#include "../ui/Controls.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "PenDialog.h"
#include "Platform.h"
#include "Settings.h"
#include "Texts.h"

namespace {

// The parameters after the program name, as Shift-JIS bytes like every text
// of the program. The C runtime has split the command line before the entry
// (no wildcard expansion); taking its split rather than the shell's keeps a
// batch run from loading any window DLL.
std::vector<std::string> CommandLineParameters() {
    std::vector<std::string> params;
    for (int i = 1; i < __argc; ++i)
        params.push_back(files::BytesFromUtf16(__wargv[i], files::kShiftJis));
    return params;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const app::CommandLine line = app::ParseCommandLine(CommandLineParameters());
    const std::string programPath = platform::ProgramPath();
    // A batch run shows no window at all.
    if (line.Mode != app::RunMode::PenDialog) {
        app::RunBatch(line, programPath);
        return 0;
    }
    // The manifest asks for Common Controls 6; registering their classes here
    // makes the dialog's buttons, boxes and list those themed ones.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    ui::Application application(ui::MakeWin32Backend());
    application.Title = texts::kAppTitle;
    app::PenDialog dialog(app::SettingsPath(programPath), app::PenListPath(programPath),
                          line.StartMinimized);
    application.Run(dialog);
    return 0;
}
