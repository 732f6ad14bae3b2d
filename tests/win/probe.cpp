// A probe that the test driver hooks into the thread of Kesto.exe's dialog
// (SetWindowsHookEx with this DLL), so that it runs inside that process: there
// it sees what no other process can, the font that each control really uses.
//
// The driver sends the form a message registered as kMeasureMessage; the probe
// then writes probe.txt beside itself:
//   control <id> <font height asked for> <font cell height got> <text width>
//           <text height> <ink right> <ink bottom> <client width> <client height>
//           <module that runs it>:<its file version> <themed 0/1>
// (text width and height: as DrawText lays the text out; ink: the last column
// and row, plus one, that drawing it at the top left corner colours)
// (one control line per label and button, text measured in the control's own
// font as the control draws it). kRescaleMessage with a DPI in wParam acts out
// what Windows does when the dialog is dragged onto a monitor of that DPI, and
// writes
//   suggested <left> <top> <right> <bottom>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t* const kMeasureMessage = L"Kesto.Probe.Measure";
const wchar_t* const kRescaleMessage = L"Kesto.Probe.Rescale";
// How far the imitated move goes: the dialog's top left corner lands there,
// as when the user drags it onto the other monitor.
constexpr int kMoveX = 40;
constexpr int kMoveY = 30;

// The module of this code, for the file beside it.
HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

std::wstring ResultPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
    std::wstring result(path, n);
    return result.substr(0, result.find_last_of(L"\\/") + 1) + L"probe.txt";
}

template <typename Function>
Function LookUp(const wchar_t* module, const char* name) {
    HMODULE m = GetModuleHandleW(module);
    if (!m) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(m, name)));
}

// The module whose window procedure runs the control, with its file version:
// Common Controls 6 when the program's manifest took effect, user32's own
// classes otherwise. As "<file name>:<major>.<minor>".
std::string Runner(HWND control) {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(control, GWLP_WNDPROC)), &module);
    wchar_t path[MAX_PATH] = {};
    if (!module || !GetModuleFileNameW(module, path, MAX_PATH)) return "unknown:0.0";
    std::wstring name(path);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    std::string narrow;
    for (wchar_t c : name) narrow += static_cast<char>(c < 128 ? std::tolower(c) : '?');
    DWORD ignored = 0;
    std::vector<BYTE> info(GetFileVersionInfoSizeW(path, &ignored));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (info.empty() ||
        !GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()) ||
        !VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size))
        return narrow + ":0.0";
    return narrow + ":" + std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS));
}

// Whether the control has a visual-style theme open.
bool Themed(HWND control) {
    using GetTheme = HANDLE(WINAPI*)(HWND);
    const auto get = LookUp<GetTheme>(L"uxtheme.dll", "GetWindowTheme");
    return get && get(control) != nullptr;
}

// Where drawing the text at (0, 0) puts ink: the right and bottom edges of
// what it colours, in a bitmap large enough that nothing is cut off.
SIZE InkExtent(HDC screen, HFONT font, const wchar_t* text, int length, SIZE laidOut) {
    const int width = laidOut.cx * 2 + 64;
    const int height = laidOut.cy * 2 + 64;
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text, length, &all, DT_SINGLELINE | DT_NOCLIP);
    SIZE ink{0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                ink.cx = std::max<LONG>(ink.cx, x + 1);
                ink.cy = std::max<LONG>(ink.cy, y + 1);
            }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

BOOL CALLBACK MeasureControl(HWND control, LPARAM data) {
    auto* out = reinterpret_cast<std::FILE*>(data);
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    const bool label = CompareStringOrdinal(className, -1, L"Static", -1, TRUE) == CSTR_EQUAL;
    const bool button = CompareStringOrdinal(className, -1, L"Button", -1, TRUE) == CSTR_EQUAL;
    if (!label && !button) return TRUE;

    wchar_t text[256] = {};
    const int length = GetWindowTextW(control, text, 256);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW asked{};
    if (font) GetObjectW(font, sizeof asked, &asked);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // As labels and buttons draw their text: one line, "&" marking the accelerator.
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text, length, &extent, DT_CALCRECT | DT_SINGLELINE);
    const SIZE laidOut{extent.right - extent.left, extent.bottom - extent.top};
    const SIZE ink = InkExtent(dc, font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)),
                               text, length, laidOut);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    RECT client{};
    GetClientRect(control, &client);
    std::fprintf(out, "control %d %ld %ld %ld %ld %ld %ld %ld %ld %s %d\n", GetDlgCtrlID(control),
                 asked.lfHeight, metrics.tmHeight, laidOut.cx, laidOut.cy, ink.cx, ink.cy,
                 client.right - client.left, client.bottom - client.top, Runner(control).c_str(),
                 Themed(control) ? 1 : 0);
    return TRUE;
}

void Measure(HWND form) {
    std::FILE* out = _wfopen(ResultPath().c_str(), L"w");
    if (!out) return;
    EnumChildWindows(form, MeasureControl, reinterpret_cast<LPARAM>(out));
    std::fclose(out);
}

// What Windows does when a per-monitor aware window is dragged onto a monitor
// of another DPI: it asks the window for its size there, then tells it the
// new DPI with the suggested rectangle.
void Rescale(HWND form, int dpi) {
    SIZE size{};
    if (!SendMessageW(form, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi),
                      reinterpret_cast<LPARAM>(&size))) {
        size = SIZE{0, 0};
    }
    RECT now{};
    GetWindowRect(form, &now);
    RECT suggested{now.left + kMoveX, now.top + kMoveY, now.left + kMoveX + size.cx,
                   now.top + kMoveY + size.cy};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    std::FILE* out = _wfopen(ResultPath().c_str(), L"w");
    if (!out) return;
    std::fprintf(out, "suggested %ld %ld %ld %ld\n", suggested.left, suggested.top, suggested.right,
                 suggested.bottom);
    std::fclose(out);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (call->message == RegisterWindowMessageW(kMeasureMessage)) Measure(call->hwnd);
        if (call->message == RegisterWindowMessageW(kRescaleMessage))
            Rescale(call->hwnd, static_cast<int>(call->wParam));
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
