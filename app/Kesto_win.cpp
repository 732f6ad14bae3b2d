// Program entry of the Windows program: a GUI program without a console, so
// that the host can start it without a window flashing up in a batch run.

#include <windows.h>
// After <windows.h>, which they build on.
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "../interchange/WideText.h"
#include "../ui/ui.h"
#include "../ui/win32.h"
#include "Platform.h"
#include "Texts.h"
#include "Unit1.h"

namespace {

// The parameters after the program name, as Shift-JIS bytes like every text
// of the program.
std::vector<std::string> CommandLineParameters() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> params;
    if (!args) return params;
    for (int i = 1; i < count; ++i)
        params.push_back(WideText::ToBytes(args[i], WideText::kShiftJis));
    LocalFree(args);
    return params;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The manifest asks for Common Controls 6; registering their classes here
    // makes the dialog's buttons, boxes and list those themed ones.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    ui::Application app(ui::MakeWin32Backend());
    app.Title = Texts::kAppTitle;
    TForm1 form(CommandLineParameters(), Platform::ProgramPath());
    app.Run(form);
    return 0;
}
