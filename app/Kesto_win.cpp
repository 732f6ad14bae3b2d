// Program entry of the Windows program: a GUI program without a console, so
// that the host can start it without a window flashing up in a batch run.

#include <windows.h>
// After <windows.h>, which they build on.
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "../files/WideText.h"
#include "../ui/ui.h"
#include "../ui/win32.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "PenDialog.h"
#include "Platform.h"
#include "Settings.h"
#include "Texts.h"

namespace {

// The parameters after the program name, as Shift-JIS bytes like every text
// of the program.
std::vector<std::string> CommandLineParameters() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> params;
    if (!args) return params;
    for (int i = 1; i < count; ++i)
        params.push_back(files::BytesFromUtf16(args[i], files::kShiftJis));
    LocalFree(args);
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
    application.Title = Texts::kAppTitle;
    app::PenDialog dialog(app::SettingsPath(programPath), app::PenListPath(programPath),
                          line.StartMinimized);
    application.Run(dialog);
    return 0;
}
