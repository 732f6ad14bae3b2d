// empty_gui.exe bound to the window DLLs of Kesto's dialog at start: a GUI
// program that returns at once but imports USER32, GDI32, IMM32 and COMCTL32
// the ordinary way, so Wine loads them before it starts. Beside empty_gui.exe
// it shows what a batch run of Kesto.exe would pay if it did not bind them on
// first use.

#include <windows.h>

// After <windows.h>, which they need.
#include <commctrl.h>
#include <imm.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    // Never true for the benchmark's empty command line: the calls are only
    // there to make the program import the four DLLs.
    if (commandLine && commandLine[0] == L'\x7f') {
        ImmReleaseContext(nullptr, ImmGetContext(nullptr));
        MessageBoxW(nullptr, commandLine, commandLine, MB_OK);
        GetStockObject(DEFAULT_GUI_FONT);
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }
    return 0;
}
