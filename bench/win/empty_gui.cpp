// The least a Windows GUI program can be: its entry returns at once. Built
// exactly as Kesto.exe is built, it shows under Wine what starting any such
// program costs, so that bench/wine_start_bench.sh can tell Kesto's own share.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return 0;
}
