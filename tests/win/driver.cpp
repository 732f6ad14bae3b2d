// Drives the real Kesto.exe through window messages, as a user would, and
// checks its windows and the files it leaves behind.
//
//   kesto_driver [DPI]      runs every scenario; Kesto.exe and kesto_probe.dll lie
//                           beside the driver; DPI: the display scale that the
//                           system must report (the stage sets it in the prefix)
//   kesto_driver show       opens the dialog with a few pen list entries, prints
//                           its window rectangle and leaves it open
//   kesto_driver close      closes that dialog by its close box and waits for it
//
// The dialog is designed at 96 DPI; at any other scale every position and size
// must be the design's times the scale, to within one pixel of rounding.
//
// Prints one line per scenario ("ok - name" or "not ok - name: why") and ends
// with the failure count as exit code.

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const wchar_t* const kCaption = L"接線の作図";
const wchar_t* const kTitle = L"Kesto－接線の作図";

// Control ids: 100 plus the control's place in the form's declaration order.
enum ControlId {
    kColorLabel = 100,
    kLineTypeLabel,
    kWidthLabel,
    kColorBox,
    kLineTypeBox,
    kWidthBox,
    kOkButton,
    kCancelButton,
    kRegisterButton,
    kPenList,
    kDeleteButton,
};

// The scale that the dialog is designed at.
constexpr int kDesignDpi = 96;
// A scaled length may lie less than this far from the design's length times
// the scale: rounding to whole pixels moves it by half a pixel at most, and
// at 96 DPI it leaves only the design's own length.
constexpr double kRoundingTolerancePx = 1.0;

// Long enough for a cold Wine start on a busy machine.
constexpr DWORD kStartTimeoutMs = 20000;
constexpr DWORD kExitTimeoutMs = 10000;
constexpr DWORD kMessageTimeoutMs = 5000;
constexpr DWORD kPollMs = 20;
// Time for a move of the pointer to reach the program.
constexpr DWORD kSettleMs = 100;

std::string Narrow(const std::wstring& s) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// The display's DPI, as every program started now sees it.
int DisplayDpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int d = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return d;
    }();
    return dpi;
}

// Failures of the running scenario.
std::vector<std::string> g_failures;

void Check(bool ok, const std::string& what) {
    if (!ok) g_failures.push_back(what);
}

template <typename T>
void CheckEq(const T& got, const T& want, const std::string& what) {
    if (got == want) return;
    std::ostringstream s;
    s << what << ": got " << got << ", want " << want;
    g_failures.push_back(s.str());
}

// A length of the design as a display of dpi must show it.
void CheckScaled(long got, int design, const std::string& what, int dpi = DisplayDpi()) {
    const double want = static_cast<double>(design) * dpi / kDesignDpi;
    if (std::fabs(static_cast<double>(got) - want) < kRoundingTolerancePx) return;
    std::ostringstream s;
    s << what << ": got " << got << ", want " << want << " (" << design << " at " << dpi << " DPI)";
    g_failures.push_back(s.str());
}

void CheckText(const std::wstring& got, const std::wstring& want, const std::string& what) {
    if (got != want)
        g_failures.push_back(what + ": got \"" + Narrow(got) + "\", want \"" + Narrow(want) + "\"");
}

// ---- files beside the program ----

fs::path ProgramFolder() {
    std::vector<wchar_t> buffer(32768);
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return fs::path(std::wstring(buffer.data(), n)).parent_path();
}

const fs::path& Folder() {
    static const fs::path folder = ProgramFolder();
    return folder;
}

fs::path SettingsFile() {
    return Folder() / L"Kesto.dat";
}
fs::path PenListFile() {
    return Folder() / L"Kesto.lst";
}
fs::path InterchangeFile() {
    return Folder() / L"JWC_TEMP.TXT";
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts bytes into a file, or removes it for std::nullopt.
void SetFile(const fs::path& p, const std::optional<std::string>& bytes) {
    std::error_code ignored;
    fs::remove(p, ignored);
    if (bytes) std::ofstream(p, std::ios::binary) << *bytes;
}

std::string Show(const std::optional<std::string>& bytes) {
    if (!bytes) return "(no file)";
    std::string out;
    for (char c : *bytes)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

void CheckFile(const fs::path& p, const std::optional<std::string>& want, const std::string& what) {
    const auto got = ReadFile(p);
    if (got != want) g_failures.push_back(what + ": got " + Show(got) + ", want " + Show(want));
}

// The files as a scenario starts: settings, pen list, and an interchange file
// that no dialog run may touch.
const std::string kInterchange = "hq\r\n";

void PrepareFiles(const std::optional<std::string>& settings,
                  const std::optional<std::string>& penList) {
    SetFile(SettingsFile(), settings);
    SetFile(PenListFile(), penList);
    SetFile(InterchangeFile(), kInterchange);
}

// ---- window helpers ----

std::wstring WindowText(HWND w) {
    wchar_t buffer[1024];
    DWORD_PTR n = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                        kMessageTimeoutMs, &n);
    return std::wstring(buffer, n);
}

std::wstring ClassName(HWND w) {
    wchar_t buffer[256];
    const int n = GetClassNameW(w, buffer, 256);
    return std::wstring(buffer, n > 0 ? n : 0);
}

LRESULT Send(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(w, msg, wp, lp, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// The texts of a combo box's or list box's items, through that control's
// count, text-length and text messages.
struct ItemMessages {
    UINT count, textLength, text;
};
constexpr ItemMessages kComboItems{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT};
constexpr ItemMessages kListItems{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT};

std::vector<std::wstring> Items(HWND control, const ItemMessages& m) {
    std::vector<std::wstring> items;
    const auto count = Send(control, m.count);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(Send(control, m.textLength, i)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            Send(control, m.text, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

void CheckItems(const std::vector<std::wstring>& got, const std::vector<std::wstring>& want,
                const std::string& what) {
    if (got.size() != want.size()) {
        CheckEq(got.size(), want.size(), what + " count");
        return;
    }
    for (std::size_t i = 0; i < got.size(); ++i)
        CheckText(got[i], want[i], what + " item " + std::to_string(i));
}

// ---- one run of Kesto.exe ----

class Kesto {
  public:
    Kesto() = default;
    Kesto(const Kesto&) = delete;
    Kesto& operator=(const Kesto&) = delete;
    ~Kesto() {
        if (!process_.hProcess) return;
        // A run that a failed check left open must not stay behind.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }

    // Starts the program from another current folder, so that it must find
    // its files beside itself.
    bool Start(const std::wstring& args) {
        const fs::path exe = Folder() / L"Kesto.exe";
        std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
        if (!args.empty()) commandLine += L" " + args;
        const std::wstring cwd = Folder().parent_path().wstring();
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            cwd.c_str(), &si, &process_)) {
            Check(false, "CreateProcess failed");
            return false;
        }
        return true;
    }

    // Waits until the dialog is up and its message loop answers: visible, or
    // (minimised) hidden under an iconic application window.
    bool WaitForDialog(bool minimised) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kStartTimeoutMs) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) break;
            HWND w = FindWindowW(nullptr, kCaption);
            DWORD pid = 0;
            if (w) GetWindowThreadProcessId(w, &pid);
            if (w && pid == process_.dwProcessId) {
                HWND owner = GetWindow(w, GW_OWNER);
                const bool ready =
                    minimised ? owner && IsIconic(owner) : IsWindowVisible(w) != FALSE;
                DWORD_PTR ignored = 0;
                if (ready && SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                                 kMessageTimeoutMs, &ignored)) {
                    form = w;
                    application = owner;
                    return true;
                }
            }
            Sleep(kPollMs);
        }
        Check(false, "the dialog did not appear");
        return false;
    }

    // Waits for the process to end; its exit code must be 0.
    bool WaitExit() {
        if (WaitForSingleObject(process_.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0) {
            Check(false, "Kesto.exe did not end");
            return false;
        }
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        CheckEq(code, DWORD{0}, "exit code");
        return code == 0;
    }

    // Lets the program run on after the driver has gone.
    void Detach() {
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        process_ = PROCESS_INFORMATION{};
    }

    bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD ProcessId() const { return process_.dwProcessId; }
    DWORD ThreadId() const { return process_.dwThreadId; }

    HWND Item(int id) const { return GetDlgItem(form, id); }

    // What a user does.
    void Select(int comboId, int index) {
        HWND combo = Item(comboId);
        Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index));
        Send(form, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
    void Type(int comboId, const std::wstring& text) {
        HWND combo = Item(comboId);
        Send(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        Send(form, WM_COMMAND, MAKEWPARAM(comboId, CBN_EDITCHANGE),
             reinterpret_cast<LPARAM>(combo));
    }
    void Click(int buttonId) { Send(Item(buttonId), BM_CLICK); }
    void ClickEntry(int index) {
        HWND list = Item(kPenList);
        Send(list, LB_SETCURSEL, static_cast<WPARAM>(index));
        Send(form, WM_COMMAND, MAKEWPARAM(kPenList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    // Keys go to the control that has the focus, through the program's own queue.
    void Key(UINT vk) {
        HWND target = Focus();
        PostMessageW(target, WM_KEYDOWN, vk, 1);
        PostMessageW(target, WM_KEYUP, vk, (1u << 31) | (1u << 30) | 1u);
    }
    void AltKey(wchar_t letter) {
        constexpr LPARAM kAltDown = 1 << 29;
        PostMessageW(Focus(), WM_SYSCHAR, letter, kAltDown | 1);
    }
    void CloseBox() { Send(form, WM_SYSCOMMAND, SC_CLOSE); }

    int Selection(int comboId) const { return static_cast<int>(Send(Item(comboId), CB_GETCURSEL)); }
    std::wstring Text(int id) const { return WindowText(Item(id)); }
    std::vector<std::wstring> Entries() const { return Items(Item(kPenList), kListItems); }

    HWND form = nullptr;
    HWND application = nullptr;

  private:
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(process_.dwThreadId, &info) && info.hwndFocus) return info.hwndFocus;
        return form;
    }

    PROCESS_INFORMATION process_{};
};

// ---- what the dialog must show ----

std::vector<std::wstring> Numbered(const std::wstring& prefix, int last) {
    std::vector<std::wstring> items;
    for (int n = 1; n <= last; ++n) items.push_back(prefix + std::to_wstring(n));
    return items;
}

std::vector<std::wstring> Join(std::initializer_list<std::vector<std::wstring>> parts) {
    std::vector<std::wstring> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<std::wstring> ColourItems() {
    return Join({{L"現在線色"}, Numbered(L"線色", 9), Numbered(L"SXF-", 256)});
}

std::vector<std::wstring> LineTypeItems() {
    return Join({{L"現在線種"},
                 Numbered(L"線種", 9),
                 Numbered(L"ランダム線", 5),
                 Numbered(L"倍長線種", 4),
                 Numbered(L"SXF-", 32)});
}

const std::vector<std::wstring> kWidthItems = {L"",   L"10", L"15", L"20", L"25", L"30",
                                               L"35", L"40", L"45", L"50", L"80", L"100"};

struct Layout {
    int id;
    const wchar_t* windowClass;
    int left, top, width, height;
    const wchar_t* text;  // nullptr: not checked
};

const Layout kLayout[] = {
    {kColorLabel, L"Static", 8, 8, 26, 13, L"線色"},
    {kLineTypeLabel, L"Static", 8, 32, 26, 13, L"線種"},
    {kWidthLabel, L"Static", 8, 56, 26, 13, L"線幅"},
    {kColorBox, L"ComboBox", 48, 8, 129, 21, nullptr},
    {kLineTypeBox, L"ComboBox", 48, 32, 129, 21, nullptr},
    {kWidthBox, L"ComboBox", 48, 56, 129, 21, nullptr},
    {kOkButton, L"Button", 48, 88, 75, 25, L"OK(&Y)"},
    {kCancelButton, L"Button", 136, 88, 121, 25, L"キャンセル(&N)"},
    {kRegisterButton, L"Button", 184, 8, 73, 25, L"→登録→"},
    {kPenList, L"ListBox", 272, 8, 129, 105, nullptr},
    {kDeleteButton, L"Button", 184, 56, 73, 25, L"削除←"},
};

const int kTabOrder[] = {kColorBox,     kLineTypeBox,    kWidthBox, kOkButton,
                         kCancelButton, kRegisterButton, kPenList,  kDeleteButton};

bool SameClass(const std::wstring& a, const wchar_t* b) {
    return CompareStringOrdinal(a.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

void CheckForm(const Kesto& k, int left, int top, int dpi = DisplayDpi()) {
    CheckText(WindowText(k.form), kCaption, "caption");
    Check(k.application != nullptr, "the form has an owning application window");
    if (k.application) {
        CheckText(WindowText(k.application), kTitle, "application title");
        Check(GetWindow(k.application, GW_OWNER) == nullptr,
              "the application window is unowned (task-bar button)");
    }
    RECT client{};
    GetClientRect(k.form, &client);
    CheckScaled(client.right - client.left, 412, "client width", dpi);
    CheckScaled(client.bottom - client.top, 123, "client height", dpi);
    RECT window{};
    GetWindowRect(k.form, &window);
    CheckEq(window.left, LONG{left}, "window left");
    CheckEq(window.top, LONG{top}, "window top");

    const LONG style = GetWindowLongW(k.form, GWL_STYLE);
    Check((style & WS_CAPTION) == WS_CAPTION, "title bar");
    Check(style & WS_SYSMENU, "system menu");
    Check(style & WS_MINIMIZEBOX, "minimise box");
    Check(!(style & WS_MAXIMIZEBOX), "no maximise box");
    Check(!(style & WS_THICKFRAME), "fixed border");
}

void CheckControls(const Kesto& k, int dpi = DisplayDpi()) {
    for (const Layout& c : kLayout) {
        const std::string name = "control " + std::to_string(c.id);
        HWND w = k.Item(c.id);
        if (!w) {
            Check(false, name + " missing");
            continue;
        }
        Check(SameClass(ClassName(w), c.windowClass), name + " class " + Narrow(ClassName(w)));
        RECT r{};
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, k.form, reinterpret_cast<POINT*>(&r), 2);
        CheckScaled(r.left, c.left, name + " left", dpi);
        CheckScaled(r.top, c.top, name + " top", dpi);
        CheckScaled(r.right - r.left, c.width, name + " width", dpi);
        CheckScaled(r.bottom - r.top, c.height, name + " height", dpi);
        if (c.text) CheckText(WindowText(w), c.text, name + " text");
    }
    const auto comboStyle = [&](int id) { return GetWindowLongW(k.Item(id), GWL_STYLE) & 3; };
    CheckEq(comboStyle(kColorBox), LONG{CBS_DROPDOWNLIST}, "colour box is pick-only");
    CheckEq(comboStyle(kLineTypeBox), LONG{CBS_DROPDOWNLIST}, "line-type box is pick-only");
    CheckEq(comboStyle(kWidthBox), LONG{CBS_DROPDOWN}, "width box is editable");
    Check(!(GetWindowLongW(k.Item(kPenList), GWL_STYLE) & LBS_SORT), "pen list is unsorted");
    CheckEq(GetWindowLongW(k.Item(kOkButton), GWL_STYLE) & 0xF, LONG{BS_DEFPUSHBUTTON},
            "OK is the default button");

    HWND item = nullptr;
    for (int id : kTabOrder) {
        item = GetNextDlgTabItem(k.form, item, FALSE);
        CheckEq(item ? GetDlgCtrlID(item) : 0, id, "tab order");
    }
}

void CheckLists(const Kesto& k) {
    CheckItems(Items(k.Item(kColorBox), kComboItems), ColourItems(), "colour list");
    CheckItems(Items(k.Item(kLineTypeBox), kComboItems), LineTypeItems(), "line-type list");
    CheckItems(Items(k.Item(kWidthBox), kComboItems), kWidthItems, "width list");
}

void CheckPen(const Kesto& k, int colour, int lineType, const std::wstring& width) {
    CheckEq(k.Selection(kColorBox), colour, "colour selection");
    CheckEq(k.Selection(kLineTypeBox), lineType, "line-type selection");
    CheckText(k.Text(kWidthBox), width, "width text");
}

// ---- the probe inside Kesto.exe ----

// kesto_probe.dll hooked into the dialog's thread: it measures there what
// another process cannot see (see probe.cpp) and writes probe.txt beside itself.
class Probe {
  public:
    explicit Probe(const Kesto& k) : form_(k.form) {
        module_ = LoadLibraryW((Folder() / L"kesto_probe.dll").c_str());
        const auto hook = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void (*)()>(GetProcAddress(module_, "ProbeHook")));
        if (hook) hook_ = SetWindowsHookExW(WH_CALLWNDPROC, hook, module_, k.ThreadId());
        Check(hook_ != nullptr, "the probe hooks into the dialog's thread");
    }
    ~Probe() {
        if (hook_) UnhookWindowsHookEx(hook_);
        if (module_) FreeLibrary(module_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // The probe's lines after the form has handled the message.
    std::vector<std::string> Ask(const wchar_t* message, WPARAM wp = 0) {
        const fs::path result = Folder() / L"probe.txt";
        SetFile(result, std::nullopt);
        if (!hook_) return {};
        Send(form_, RegisterWindowMessageW(message), wp);
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(result).value_or(""));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        Check(!lines.empty(), "the probe answered");
        return lines;
    }

  private:
    HWND form_;
    HMODULE module_ = nullptr;
    HHOOK hook_ = nullptr;
};

// What the probe measured of a label or a button.
struct Measured {
    int id = 0;
    long fontAsked = 0, fontGot = 0, textWidth = 0, textHeight = 0, inkRight = 0, inkBottom = 0,
         width = 0, height = 0;
    std::string runner;  // module:version
    int themed = 0;
};

std::vector<Measured> MeasureControls(Probe& probe) {
    std::vector<Measured> controls;
    for (const std::string& line : probe.Ask(L"Kesto.Probe.Measure")) {
        std::istringstream in(line);
        std::string kind;
        Measured m;
        in >> kind >> m.id >> m.fontAsked >> m.fontGot >> m.textWidth >> m.textHeight >>
            m.inkRight >> m.inkBottom >> m.width >> m.height >> m.runner >> m.themed;
        if (kind == "control") controls.push_back(m);
    }
    return controls;
}

// The frame that a push button keeps clear around its text at 96 DPI.
constexpr int kButtonFramePx = 2;

// Every label's and button's text fits inside its control, measured inside
// Kesto.exe in the font that the control really uses; the font is asked for
// at the design's height times the scale. A label draws its text from its top
// left corner and cuts off what lies beyond its edges: the laid-out width and
// every coloured pixel must lie inside it. A button centres its text inside
// its frame: the laid-out text must fit there.
void CheckTextsFit(Probe& probe, int dpi = DisplayDpi()) {
    const std::vector<Measured> controls = MeasureControls(probe);
    for (const Measured& m : controls) {
        const std::string name = "control " + std::to_string(m.id);
        CheckScaled(m.fontAsked, 13, name + " font height", dpi);
        const bool button = m.id >= kOkButton && m.id != kPenList;
        const long frame = button ? 2L * kButtonFramePx * dpi / kDesignDpi : 0L;
        const bool fits =
            button ? m.textWidth <= m.width - frame && m.textHeight <= m.height - frame
                   : m.textWidth <= m.width && m.inkRight <= m.width && m.inkBottom <= m.height;
        if (!fits) {
            std::ostringstream s;
            s << name << " text " << m.textWidth << " x " << m.textHeight << " (ink to "
              << m.inkRight << ", " << m.inkBottom << "; font cell " << m.fontGot
              << ") does not fit in " << m.width << " x " << m.height
              << (button ? " less the button's frame" : "");
            g_failures.push_back(s.str());
        }
    }
    CheckEq(controls.size(), std::size_t{7}, "labels and buttons measured");
}

// ---- scenarios ----

const std::string kStored = "300\r\n200\r\n12\r\n20\r\n35\r\n";

// Opens normally at the stored place with the stored pen; the close box saves nothing.
void OpensAsStored() {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    Check(!IsIconic(k.form) && !IsIconic(k.application), "normal window state");
    CheckForm(k, 300, 200);
    CheckControls(k);
    CheckLists(k);
    CheckPen(k, 12, 20, L"35");
    CheckItems(k.Entries(), {}, "pen list");
    k.CloseBox();
    k.WaitExit();
    CheckFile(SettingsFile(), kStored, "settings file");
    CheckFile(PenListFile(), std::nullopt, "pen list file");
    CheckFile(InterchangeFile(), kInterchange, "JWC_TEMP.TXT");
}

// A first parameter of 9 is the dialog, normal; with no settings file the defaults show.
void NineOpensNormallyWithDefaults() {
    PrepareFiles(std::nullopt, std::nullopt);
    Kesto k;
    if (!k.Start(L"9") || !k.WaitForDialog(false)) return;
    Check(!IsIconic(k.application), "normal window state");
    CheckForm(k, 100, 100);
    CheckPen(k, 0, 0, L"");
    k.Key(VK_ESCAPE);  // Cancel: the pen list is saved, the settings are not
    k.WaitExit();
    CheckFile(SettingsFile(), std::nullopt, "settings file");
    CheckFile(PenListFile(), std::string("0\r\n"), "pen list file");
    CheckFile(InterchangeFile(), kInterchange, "JWC_TEMP.TXT");
}

// Any other first parameter that is no batch mode opens the dialog minimised.
void OpensMinimised(const std::wstring& param) {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(param) || !k.WaitForDialog(true)) return;
    Check(!IsWindowVisible(k.form), "the form is hidden while minimised");
    CheckText(WindowText(k.application), kTitle, "application title");
    CheckForm(k, 300, 200);
    k.CloseBox();
    k.WaitExit();
    CheckFile(SettingsFile(), kStored, "settings file");
    CheckFile(PenListFile(), std::nullopt, "pen list file");
    CheckFile(InterchangeFile(), kInterchange, "JWC_TEMP.TXT");
}

// Restored from the task bar, the minimised dialog works as usual.
void RestoresFromMinimised() {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(L"0") || !k.WaitForDialog(true)) return;
    Send(k.application, WM_SYSCOMMAND, SC_RESTORE);
    Check(IsWindowVisible(k.form) && !IsIconic(k.application), "restored");
    CheckPen(k, 12, 20, L"35");
    k.Click(kOkButton);
    k.WaitExit();
    CheckFile(SettingsFile(), kStored, "settings file");
    CheckFile(PenListFile(), std::string("0\r\n"), "pen list file");
}

// The minimise box hides the form under the iconic application window, from
// either window; restored, it stands where it stood and OK stores that place.
void MinimiseAndRestore() {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    for (HWND minimiseFrom : {k.form, k.application}) {
        Send(minimiseFrom, WM_SYSCOMMAND, SC_MINIMIZE);
        Check(IsIconic(k.application) && !IsWindowVisible(k.form), "minimised");
        Send(k.application, WM_SYSCOMMAND, SC_RESTORE);
        Check(!IsIconic(k.application) && IsWindowVisible(k.form), "restored");
    }
    CheckForm(k, 300, 200);
    k.Click(kOkButton);
    k.WaitExit();
    CheckFile(SettingsFile(), kStored, "settings file");
}

// Select, type, Register, OK: the choices and the new entry are stored.
void RegisterAndOk() {
    PrepareFiles(std::nullopt, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    k.Select(kColorBox, 3);
    k.Select(kLineTypeBox, 0);
    k.Type(kWidthBox, L"20");
    k.Click(kRegisterButton);
    CheckItems(k.Entries(), {L"C=3 L=0 W=20"}, "pen list after Register");
    k.Select(kLineTypeBox, 50);
    k.Type(kWidthBox, L"abc");
    k.Click(kOkButton);
    k.WaitExit();
    CheckFile(SettingsFile(), std::string("100\r\n100\r\n3\r\n50\r\n0\r\n"), "settings file");
    CheckFile(PenListFile(), std::string("1\r\nC=3 L=0 W=20\r\n"), "pen list file");
    CheckFile(InterchangeFile(), kInterchange, "JWC_TEMP.TXT");
}

// Clicking entries sets the boxes; Delete removes the selected entry only; Enter is OK.
void ClickDeleteAndEnter() {
    PrepareFiles(kStored, std::string("2\r\nC=12 L=20 W=\r\nC=3 L=0 W=20\r\n"));
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    CheckItems(k.Entries(), {L"C=12 L=20 W=", L"C=3 L=0 W=20"}, "pen list");
    k.ClickEntry(0);
    CheckPen(k, 12, 20, L"");
    k.ClickEntry(1);
    CheckPen(k, 3, 0, L"20");
    k.Click(kDeleteButton);
    CheckItems(k.Entries(), {L"C=12 L=20 W="}, "after Delete");
    k.Click(kDeleteButton);  // nothing selected now
    CheckItems(k.Entries(), {L"C=12 L=20 W="}, "after a second Delete");
    k.Key(VK_RETURN);
    k.WaitExit();
    CheckFile(SettingsFile(), std::string("300\r\n200\r\n3\r\n0\r\n20\r\n"), "settings file");
    CheckFile(PenListFile(), std::string("1\r\nC=12 L=20 W=\r\n"), "pen list file");
}

// Register, then Cancel: the entry is kept, the choices are not.
void RegisterAndCancel() {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    k.Select(kColorBox, 1);
    k.Click(kRegisterButton);
    k.Click(kCancelButton);
    k.WaitExit();
    CheckFile(SettingsFile(), kStored, "settings file");
    CheckFile(PenListFile(), std::string("1\r\nC=1 L=20 W=35\r\n"), "pen list file");
}

// Register, then the close box: nothing is saved.
void RegisterAndCloseBox() {
    const std::string penList = "1\r\nC=1 L=1 W=\r\n";
    PrepareFiles(kStored, penList);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    k.Click(kRegisterButton);
    k.CloseBox();
    k.WaitExit();
    CheckFile(SettingsFile(), kStored, "settings file");
    CheckFile(PenListFile(), penList, "pen list file");
}

// Alt+Y is OK and Alt+N is Cancel.
void AltKeys(wchar_t letter) {
    PrepareFiles(std::nullopt, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    k.Select(kColorBox, 7);
    k.AltKey(letter);
    k.WaitExit();
    const bool ok = letter == L'y';
    CheckFile(SettingsFile(),
              ok ? std::optional<std::string>("100\r\n100\r\n7\r\n0\r\n-1\r\n") : std::nullopt,
              "settings file");
    CheckFile(PenListFile(), std::string("0\r\n"), "pen list file");
}

// A stored colour outside the list shows no selection, and OK stores -1;
// an empty width box stores -1.
void NoSelectionStoresMinusOne() {
    PrepareFiles(std::string("10\r\n20\r\n999\r\n4\r\n-1\r\n"), std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    CheckPen(k, -1, 4, L"");
    k.Click(kOkButton);
    k.WaitExit();
    CheckFile(SettingsFile(), std::string("10\r\n20\r\n-1\r\n4\r\n-1\r\n"), "settings file");
}

// A short settings file gives width 0; a pen list whose count exceeds its
// lines loads only the entries it holds, and Cancel writes back only those.
void ShortFiles() {
    PrepareFiles(std::string("300\r\n200\r\n"), std::string("3\r\nC=1 L=1 W=\r\nC=2 L=2 W=10\r\n"));
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    CheckPen(k, 0, 0, L"0");
    CheckItems(k.Entries(), {L"C=1 L=1 W=", L"C=2 L=2 W=10"}, "pen list");
    k.Click(kCancelButton);
    k.WaitExit();
    CheckFile(PenListFile(), std::string("2\r\nC=1 L=1 W=\r\nC=2 L=2 W=10\r\n"), "pen list file");

    PrepareFiles(std::nullopt, std::string("abc\r\nC=1 L=1 W=\r\n"));
    Kesto again;
    if (!again.Start(L"") || !again.WaitForDialog(false)) return;
    CheckItems(again.Entries(), {}, "pen list with no count");
    again.CloseBox();
    again.WaitExit();
}

// A stored position off every screen opens on the nearest work area; OK stores where it opened.
void OffScreenPositionComesBack() {
    PrepareFiles(std::string("5000\r\n5000\r\n0\r\n0\r\n-1\r\n"), std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    RECT window{};
    GetWindowRect(k.form, &window);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(k.form, MONITOR_DEFAULTTONEAREST), &info);
    CheckEq(window.right, info.rcWork.right, "right edge on the work area");
    CheckEq(window.bottom, info.rcWork.bottom, "bottom edge on the work area");
    k.Click(kOkButton);
    k.WaitExit();
    CheckFile(
        SettingsFile(),
        std::to_string(window.left) + "\r\n" + std::to_string(window.top) + "\r\n0\r\n0\r\n-1\r\n",
        "settings file");
}

// The program carries a 16 x 16, 16-colour icon and the project's version.
void ResourcesOfTheProgram() {
    const fs::path exe = Folder() / L"Kesto.exe";
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        Check(false, "Kesto.exe cannot be opened for its resources");
        return;
    }
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    Check(group != nullptr, "icon resource 1");
    if (group) {
        // A group icon resource: reserved, type, count, then one entry per image.
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
        const WORD count = static_cast<WORD>(bytes[4] | (bytes[5] << 8));
        CheckEq(count, WORD{1}, "icon images");
        CheckEq(int{bytes[6]}, 16, "icon width");
        CheckEq(int{bytes[7]}, 16, "icon height");
        CheckEq(int{bytes[8]}, 16, "icon colours");
    }
    FreeLibrary(module);

    DWORD ignored = 0;
    std::vector<BYTE> info(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (info.empty() ||
        !GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()) ||
        !VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size)) {
        Check(false, "version resource");
        return;
    }
    const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    CheckEq(version, std::string(KESTO_VERSION), "file version");
}

BOOL CALLBACK CountWindowsOf(HWND w, LPARAM data) {
    auto* probe = reinterpret_cast<std::pair<DWORD, int>*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == probe->first) ++probe->second;
    return TRUE;
}

// A batch run shows nothing: no window of the process ever exists.
void BatchRunMakesNoWindow() {
    PrepareFiles(std::nullopt, std::nullopt);
    Kesto k;
    if (!k.Start(L"99")) return;
    int seen = 0;
    while (k.Running()) {
        std::pair<DWORD, int> probe{k.ProcessId(), 0};
        EnumWindows(CountWindowsOf, reinterpret_cast<LPARAM>(&probe));
        seen += probe.second;
        Sleep(1);
    }
    CheckEq(seen, 0, "windows seen during a batch run");
    k.WaitExit();
    CheckFile(InterchangeFile(), std::string("hq\r\n"), "JWC_TEMP.TXT");
    CheckFile(SettingsFile(), std::string("100\r\n100\r\n0\r\n0\r\n-1\r\n"), "settings file");
}

// Inside the process: the labels and buttons are the classes of Common
// Controls 6 (the manifest's dependency) and the buttons are drawn by the
// visual style; every text fits its control.
void TextsFitAndControlsAreCurrent() {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    Probe probe(k);
    CheckTextsFit(probe);
    for (const Measured& m : MeasureControls(probe)) {
        const std::string name = "control " + std::to_string(m.id);
        // Wine's Common Controls tell the version 5.81 in either role.
        const std::string module = m.runner.substr(0, m.runner.find(':'));
        CheckText(std::wstring(module.begin(), module.end()), L"comctl32.dll", name + " is run by");
        if (m.id >= kOkButton) CheckEq(m.themed, 1, name + " drawn by the visual style");
    }
    k.CloseBox();
    k.WaitExit();
}

// The dropped-down list of the dialog's window, if one is open.
HWND DroppedList(const Kesto& k) {
    struct Search {
        DWORD pid;
        HWND found;
    } search{k.ProcessId(), nullptr};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid != s->pid || !IsWindowVisible(w) || !SameClass(ClassName(w), L"ComboLBox"))
                return TRUE;
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A click of the left mouse button where the pointer is.
void ClickAt(POINT p) {
    SetCursorPos(p.x, p.y);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

// The drop-down lists open under their boxes with rows of the design's item
// height at the scale, and a click on a row picks it; OK stores the picks.
void DropDownsOpenAndPick() {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    // The row clicked, counted from the list's first visible row.
    constexpr int kRow = 3;
    int picked[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        const int id = i == 0 ? kColorBox : kLineTypeBox;
        const std::string name = i == 0 ? "colour list" : "line-type list";
        Send(k.Item(id), CB_SHOWDROPDOWN, TRUE);
        HWND list = DroppedList(k);
        Check(Send(k.Item(id), CB_GETDROPPEDSTATE) != 0 && list, name + " opens");
        if (!list) return;
        RECT box{}, listRect{};
        GetWindowRect(k.Item(id), &box);
        GetWindowRect(list, &listRect);
        CheckEq(listRect.top, box.bottom, name + " top at the box's bottom");
        CheckEq(listRect.left, box.left, name + " left at the box's left");
        const auto rowHeight = static_cast<long>(Send(list, LB_GETITEMHEIGHT, 0));
        CheckScaled(rowHeight, 13, name + " row height");
        RECT rows{};
        GetClientRect(list, &rows);
        CheckEq(rowHeight > 0 ? rows.bottom / rowHeight : 0L, 8L, name + " rows shown");
        POINT row{(listRect.right - listRect.left) / 3, kRow * rowHeight + rowHeight / 2};
        // The row under the resting pointer is the one the click must pick.
        SetCursorPos(0, 0);
        POINT screen = row;
        ClientToScreen(list, &screen);
        SetCursorPos(screen.x, screen.y);
        Sleep(kSettleMs);
        const auto under = Send(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(row.x, row.y));
        Check(HIWORD(under) == 0, name + ": the pointer rests on a row");
        picked[i] = LOWORD(under);
        ClickAt(screen);
        const DWORD start = GetTickCount();
        while (Send(k.Item(id), CB_GETDROPPEDSTATE) && GetTickCount() - start < kMessageTimeoutMs)
            Sleep(kPollMs);
        Check(!Send(k.Item(id), CB_GETDROPPEDSTATE), name + " closes on the click");
        CheckEq(k.Selection(id), picked[i], name + " selection after the click");
    }
    k.Click(kOkButton);
    k.WaitExit();
    CheckFile(SettingsFile(),
              "300\r\n200\r\n" + std::to_string(picked[0]) + "\r\n" + std::to_string(picked[1]) +
                  "\r\n35\r\n",
              "settings file");
}

// Dragged onto a monitor of another DPI (acted out inside the process, as
// Windows does it: WM_GETDPISCALEDSIZE, then WM_DPICHANGED with the suggested
// rectangle), the dialog goes to the suggested place and lays itself out and
// its font anew at the new DPI; back on the first monitor it is exactly as it
// was. OK then stores where it stands, in screen pixels.
void MovesToAMonitorOfAnotherDpi() {
    PrepareFiles(kStored, std::nullopt);
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return;
    Probe probe(k);
    const int home = DisplayDpi();
    const int other = home == 144 ? 96 : 144;
    long left = 0, top = 0;
    for (int dpi : {other, home}) {
        const std::string at = " at " + std::to_string(dpi) + " DPI";
        for (const std::string& line : probe.Ask(L"Kesto.Probe.Rescale", dpi)) {
            std::istringstream in(line);
            std::string kind;
            in >> kind >> left >> top;
        }
        RECT window{};
        GetWindowRect(k.form, &window);
        CheckEq(window.left, left, "left at the suggested place" + at);
        CheckEq(window.top, top, "top at the suggested place" + at);
        const size_t before = g_failures.size();
        CheckForm(k, left, top, dpi);
        CheckControls(k, dpi);
        CheckTextsFit(probe, dpi);
        for (size_t i = before; i < g_failures.size(); ++i) g_failures[i] += at;
    }
    CheckPen(k, 12, 20, L"35");
    k.Click(kOkButton);
    k.WaitExit();
    CheckFile(SettingsFile(),
              std::to_string(left) + "\r\n" + std::to_string(top) + "\r\n12\r\n20\r\n35\r\n",
              "settings file");
}

// ---- screenshot helpers ----

int ShowForScreenshot() {
    PrepareFiles(std::string("300\r\n200\r\n12\r\n3\r\n35\r\n"),
                 std::string("3\r\nC=12 L=3 W=35\r\nC=9 L=0 W=\r\nC=1 L=11 W=50\r\n"));
    Kesto k;
    if (!k.Start(L"") || !k.WaitForDialog(false)) return 1;
    k.ClickEntry(0);
    RECT r{};
    GetWindowRect(k.form, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    // The dialog stays open for the screenshot; "close" ends it.
    k.Detach();
    return 0;
}

int CloseAfterScreenshot() {
    HWND w = FindWindowW(nullptr, kCaption);
    if (!w) return 1;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    PostMessageW(w, WM_CLOSE, 0, 0);
    const bool ended = process && WaitForSingleObject(process, kExitTimeoutMs) == WAIT_OBJECT_0;
    if (process) CloseHandle(process);
    return ended ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"show") return ShowForScreenshot();
    if (command == L"close") return CloseAfterScreenshot();
    // Without the scale it was asked for, every figure below would be checked
    // at another scale than intended.
    const int wanted = command.empty() ? kDesignDpi : std::stoi(command);
    if (DisplayDpi() != wanted) {
        std::printf("not ok - the display reports %d DPI, not %d\n", DisplayDpi(), wanted);
        return 1;
    }

    const std::vector<std::pair<std::string, std::function<void()>>> scenarios = {
        {"opens normally at the stored position, close box saves nothing", OpensAsStored},
        {"parameter 9 opens normally with defaults, Esc cancels", NineOpensNormallyWithDefaults},
        {"parameter 0 opens minimised", [] { OpensMinimised(L"0"); }},
        {"parameter -1 opens minimised", [] { OpensMinimised(L"-1"); }},
        {"parameter abc opens minimised", [] { OpensMinimised(L"abc"); }},
        {"minimised dialog restores and works", RestoresFromMinimised},
        {"minimise box and restore keep the position", MinimiseAndRestore},
        {"select, type, Register, OK", RegisterAndOk},
        {"click entries, Delete, Enter", ClickDeleteAndEnter},
        {"Register then Cancel keeps the entry only", RegisterAndCancel},
        {"Register then close box saves nothing", RegisterAndCloseBox},
        {"Alt+Y is OK", [] { AltKeys(L'y'); }},
        {"Alt+N is Cancel", [] { AltKeys(L'n'); }},
        {"no selection stores -1", NoSelectionStoresMinusOne},
        {"short settings and pen list files", ShortFiles},
        {"position off every screen comes back", OffScreenPositionComesBack},
        {"batch run makes no window", BatchRunMakesNoWindow},
        {"icon and version resources", ResourcesOfTheProgram},
        {"Common Controls 6, themed buttons, every text fits its control",
         TextsFitAndControlsAreCurrent},
        {"drop-down lists open and pick by a click", DropDownsOpenAndPick},
        {"a monitor of another DPI: suggested place, new layout and font",
         MovesToAMonitorOfAnotherDpi},
    };
    int failed = 0;
    for (const auto& [name, run] : scenarios) {
        g_failures.clear();
        run();
        if (g_failures.empty()) {
            std::printf("ok - %s\n", name.c_str());
        } else {
            ++failed;
            std::printf("not ok - %s\n", name.c_str());
            for (const auto& f : g_failures) std::printf("    %s\n", f.c_str());
        }
        std::fflush(stdout);
    }
    return failed;
}
