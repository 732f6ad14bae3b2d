// empty_gui.exe with Kesto.exe's imports: a GUI program that returns at once
// but, like Kesto.exe, is linked against USER32, GDI32, IMM32, SHELL32 and
// COMCTL32, so Wine loads them before it starts. Beside empty_gui.exe it shows
// what those DLLs cost a start under Wine, apart from Kesto's own work.

#include <windows.h>

// After <windows.h>, which they need.
#include <commctrl.h>
#include <imm.h>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    // Never true for the benchmark's empty command line: the calls are only
    // there to make the program import the five DLLs.
    if (commandLine && commandLine[0] == L'\x7f') {
        int count = 0;
        LocalFree(CommandLineToArgvW(commandLine, &count));
        ImmReleaseContext(nullptr, ImmGetContext(nullptr));
        MessageBoxW(nullptr, commandLine, commandLine, MB_OK);
        GetStockObject(DEFAULT_GUI_FONT);
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }
    return 0;
}
