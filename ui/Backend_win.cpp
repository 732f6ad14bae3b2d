// Win32 windows for the portable form and controls. The form's window is a
// dialog (DefDlgProc, IsDialogMessage), so Tab, Enter, Esc and the Alt
// accelerators behave as users know them. Like the task-bar button of the
// classic desktop toolkits, the application has a window of its own that
// carries the title and owns the form: minimising the form minimises it.
//
// Texts cross this boundary as Shift-JIS bytes and UTF-16 (code page 932).
//
// The form is designed at 96 DPI; the windows show it at the DPI of the
// monitor that the form is on, and lay it out anew when it moves to a monitor
// of another scale (WM_DPICHANGED). Its position stays in screen pixels.

#include <windows.h>
// After <windows.h>, which they build on.
#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../files/WideText.h"
#include "Backend_win.h"

namespace ui {

namespace {

constexpr wchar_t kApplicationClass[] = L"KestoApplication";
constexpr wchar_t kFormClass[] = L"KestoForm";
// The program's icon, as the resource script numbers it.
constexpr int kProgramIconId = 1;
// Control ids are 100 plus the control's place in the form's list, above the
// dialog manager's own (IDOK, IDCANCEL ...); tools find controls by them.
constexpr int kFirstControlId = 100;
// Rows that a dropped-down list shows before it scrolls.
constexpr int kDropDownRows = 8;
// Corrections of a combo box's field height: one where the system reports its
// field height as it takes it, two where it reports it with its padding.
constexpr int kFieldHeightAttempts = 3;
// Corrections of the form's window size for its client area: the frame is
// measured after each, and one is enough unless the system changes the frame.
constexpr int kClientFitAttempts = 2;
// The border lines above and below a dropped-down list, one pixel each at any scale.
constexpr int kDropDownBorders = 2;

std::wstring Wide(const std::string& text) {
    return files::Utf16FromBytes(text, files::kShiftJis);
}

std::string Bytes(const std::wstring& text) {
    return files::BytesFromUtf16(text, files::kShiftJis);
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

COLORREF ColorRef(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Rect FromRECT(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

// The messages that work a list window's items and selection: a combo box's
// CB_ ones or a list box's LB_ ones, which mirror each other.
struct ListMessages {
    UINT reset, add, remove, setSelection, getSelection, textLength, text, setItemHeight;
    // A combo box shows a text field of its own; a list box's text is its selected item.
    bool field;
};
constexpr ListMessages kComboMessages{CB_RESETCONTENT, CB_ADDSTRING,     CB_DELETESTRING,
                                      CB_SETCURSEL,    CB_GETCURSEL,     CB_GETLBTEXTLEN,
                                      CB_GETLBTEXT,    CB_SETITEMHEIGHT, true};
constexpr ListMessages kListBoxMessages{LB_RESETCONTENT, LB_ADDSTRING,     LB_DELETESTRING,
                                        LB_SETCURSEL,    LB_GETCURSEL,     LB_GETTEXTLEN,
                                        LB_GETTEXT,      LB_SETITEMHEIGHT, false};

const ListMessages& MessagesOf(const ListControl& list) {
    return list.As<ComboBox>() ? kComboMessages : kListBoxMessages;
}

// A combo box or list box window, worked through its control's messages.
class ListWindowPeer final : public ListPeer {
  public:
    ListWindowPeer(HWND window, const ListMessages& messages)
        : window_(window), messages_(messages) {}
    void ItemsCleared() override { SendMessageW(window_, messages_.reset, 0, 0); }
    void ItemAdded(const std::string& item) override {
        const std::wstring text = Wide(item);
        SendMessageW(window_, messages_.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void ItemDeleted(int index) override { SendMessageW(window_, messages_.remove, index, 0); }
    void SetItemIndex(int index) override {
        SendMessageW(window_, messages_.setSelection, index, 0);
    }
    int ItemIndex() const override {
        return static_cast<int>(SendMessageW(window_, messages_.getSelection, 0, 0));
    }
    void SetText(const std::string& text) override {
        // A list box has no text of its own to set.
        if (!messages_.field) return;
        SetWindowTextW(window_, Wide(text).c_str());
    }
    std::string Text() const override {
        if (messages_.field) return Bytes(WindowText(window_));
        const int index = ItemIndex();
        // Nothing selected: no text.
        if (index < 0) return {};
        std::wstring text(
            static_cast<std::size_t>(SendMessageW(window_, messages_.textLength, index, 0)) + 1,
            L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(window_, messages_.text, index, reinterpret_cast<LPARAM>(text.data()))));
        return Bytes(text);
    }

  private:
    HWND window_;
    const ListMessages& messages_;
};

// What a control's window is made of.
struct WindowParts {
    const wchar_t* windowClass;
    std::wstring text;
    DWORD style;
    DWORD exStyle = 0;
};

WindowParts PartsOf(const Control& control) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (control.TabOrder >= 0) style |= WS_TABSTOP;
    if (const Label* label = control.As<Label>()) {
        // A label is one line; what does not fit is cut off, never wrapped.
        return {L"STATIC", Wide(label->Caption), style | SS_LEFTNOWORDWRAP};
    }
    if (const Button* button = control.As<Button>())
        return {L"BUTTON", Wide(button->Caption),
                style | (button->Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)};
    if (const ComboBox* combo = control.As<ComboBox>())
        return {L"COMBOBOX",
                {},
                style | WS_VSCROLL |
                    (combo->Style == ComboStyle::DropDownList ? CBS_DROPDOWNLIST
                                                              : CBS_DROPDOWN | CBS_AUTOHSCROLL)};
    // The one kind left: a list box.
    return {
        L"LISTBOX", {}, style | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
}

// Keeps the input method closed in a combo box and in its edit field.
void CloseInputMethod(HWND combo) {
    ImmAssociateContext(combo, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(combo, &info) && info.hwndItem) ImmAssociateContext(info.hwndItem, nullptr);
}

// The default procedures of the two window classes. The system's own are
// bound on their first call, so their addresses are no constants: these are.
LRESULT CALLBACK PlainDefault(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(window, msg, wp, lp);
}

LRESULT CALLBACK DialogDefault(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    return DefDlgProcW(window, msg, wp, lp);
}

DWORD FormStyle(const Form& form) {
    DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (form.Resizable) style |= WS_THICKFRAME;
    if (form.MinimizeBox) style |= WS_MINIMIZEBOX;
    if (form.MaximizeBox) style |= WS_MAXIMIZEBOX;
    return style;
}

constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(data)->push_back(
            Monitor{FromRECT(info.rcMonitor), FromRECT(info.rcWork)});
    }
    return TRUE;
}

// A function of user32.dll or shcore.dll that older systems lack, or nullptr.
template <typename Function>
Function LookUp(HMODULE module, const char* name) {
    if (!module) return nullptr;
    // Through the generic function pointer type, which casts to any other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The DPI of monitors and windows, through what the running system offers: the
// per-window DPI from Windows 10 (1607) on, the per-monitor DPI from Windows
// 8.1 on, the system DPI before. Looked up at run time, so that the program
// still starts on Windows 7.
class DpiLookup {
  public:
    DpiLookup()
        : shcore_(LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
          forWindow_(LookUp<ForWindow>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")),
          adjustForDpi_(
              LookUp<AdjustForDpi>(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")),
          forMonitor_(LookUp<ForMonitor>(shcore_, "GetDpiForMonitor")) {}
    ~DpiLookup() {
        if (shcore_) FreeLibrary(shcore_);
    }
    DpiLookup(const DpiLookup&) = delete;
    DpiLookup& operator=(const DpiLookup&) = delete;

    // The DPI of the monitor that the window is on.
    int OfWindow(HWND window) const {
        if (forWindow_) {
            const UINT dpi = forWindow_(window);
            if (dpi > 0) return static_cast<int>(dpi);
        }
        return OfMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    }

    // The DPI of the monitor that a window at r would be on.
    int OfRect(const RECT& r) const {
        return OfMonitor(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
    }

    // The outer size of a window whose client area has the given size, with
    // its frame as the system draws it at dpi.
    SIZE WindowSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) const {
        RECT r{0, 0, clientWidth, clientHeight};
        if (!adjustForDpi_ || !adjustForDpi_(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
            AdjustWindowRectEx(&r, style, FALSE, exStyle);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }

  private:
    using ForWindow = UINT(WINAPI*)(HWND);
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    // GetDpiForMonitor's second parameter: 0 asks for the effective DPI, the one to lay out by.
    using ForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static constexpr int kEffectiveDpi = 0;

    int OfMonitor(HMONITOR monitor) const {
        UINT x = 0;
        UINT y = 0;
        if (forMonitor_ && monitor && SUCCEEDED(forMonitor_(monitor, kEffectiveDpi, &x, &y)) &&
            y > 0)
            return static_cast<int>(y);
        return System();
    }

    static int System() {
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen) ReleaseDC(nullptr, screen);
        return dpi > 0 ? dpi : kDesignDpi;
    }

    HMODULE shcore_;
    ForWindow forWindow_;
    AdjustForDpi adjustForDpi_;
    ForMonitor forMonitor_;
};

class Win32Backend final : public Backend {
  public:
    std::vector<Monitor> Monitors() const override {
        std::vector<Monitor> monitors;
        EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
        return monitors;
    }

    // The window at the form's position, at the scale of the monitor there.
    Rect WindowRect(const Form& form) const override {
        const RECT design{form.Left, form.Top, form.Left + form.ClientWidth,
                          form.Top + form.ClientHeight};
        const SIZE size = OuterSize(form, lookup_.OfRect(design));
        return Rect{form.Left, form.Top, form.Left + size.cx, form.Top + size.cy};
    }

    void Run(Application& app, Form& form) override;
    void FormClosed(Form& form) override;

  private:
    struct Child {
        Control* control;
        HWND window;
    };

    using Handler = LRESULT (Win32Backend::*)(HWND, UINT, WPARAM, LPARAM);
    // The window procedure of both classes: the backend passed to
    // CreateWindowExW handles the window's messages from WM_NCCREATE on; those
    // before it go to the class's default procedure.
    template <Handler handle, WNDPROC byDefault>
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnApplicationMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnFormMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);

    void RegisterClasses();
    // False when the form's window cannot be made (no desktop to show it on).
    bool CreateWindows(const Application& app);
    void CreateControl(Control& control, int id);
    int ControlId(const Control& control) const;
    // Fills a list's window from the control and makes the window its peer.
    void AttachList(ListControl& list, HWND window);
    // The form's outer window size at dpi.
    SIZE OuterSize(const Form& form, int dpi) const;
    // Sizes the form's window so that its client area is the design's at dpi_.
    void FitClientArea();
    // The form's font at dpi_.
    HFONT MakeFont() const;
    // The control's window rectangle at dpi_ (a combo box's with its list).
    Rect WindowBounds(const Control& control) const;
    // Puts a control where the design puts it at dpi_, in the form's font.
    void PlaceControl(const Child& child);
    void SetFieldHeight(HWND combo, int height);
    // The form's window has moved to a monitor of another DPI.
    void Rescale(int dpi, const RECT& suggested);
    void ShowNormal();
    void Minimize();
    void OnCommand(int id, int code);
    void MessageLoop();
    void DestroyWindows();

    Form* form_ = nullptr;
    DpiLookup lookup_;
    // The DPI that the windows are laid out for.
    int dpi_ = kDesignDpi;
    HINSTANCE instance_ = GetModuleHandleW(nullptr);
    HWND application_ = nullptr;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH background_ = nullptr;
    std::vector<Child> children_;
    std::vector<std::unique_ptr<ListPeer>> peers_;
    bool running_ = false;
    bool minimized_ = false;
};

void Win32Backend::Run(Application& app, Form& form) {
    form_ = &form;
    RegisterClasses();
    // Without a window nobody could ever close the form: it closes at once,
    // as by its close box.
    if (!CreateWindows(app)) {
        form.Close();
        DestroyWindows();
        return;
    }
    if (form.State == WindowState::Minimized) {
        ShowWindow(application_, SW_SHOWMINNOACTIVE);
        minimized_ = true;
    } else {
        ShowWindow(application_, SW_SHOWNOACTIVATE);
        ShowNormal();
    }
    MessageLoop();
    DestroyWindows();
}

void Win32Backend::FormClosed(Form&) {
    // The close event has run; the windows go when the loop has ended, not
    // inside the handler that asked for the close.
    if (!running_) return;
    ShowWindow(window_, SW_HIDE);
    ShowWindow(application_, SW_HIDE);
    PostQuitMessage(0);
}

void Win32Backend::RegisterClasses() {
    const HICON icon = LoadIconW(instance_, MAKEINTRESOURCEW(kProgramIconId));
    const HICON smallIcon = static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));

    // The two classes differ only in their procedure and the dialog manager's room.
    const auto registerClass = [&](const wchar_t* name, WNDPROC procedure, int extraBytes) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.cbWndExtra = extraBytes;
        windowClass.hInstance = instance_;
        windowClass.hIcon = icon;
        windowClass.hIconSm = smallIcon;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        RegisterClassExW(&windowClass);
    };
    registerClass(kApplicationClass, WindowProc<&Win32Backend::OnApplicationMessage, PlainDefault>,
                  0);
    registerClass(kFormClass, WindowProc<&Win32Backend::OnFormMessage, DialogDefault>,
                  DLGWINDOWEXTRA);
}

bool Win32Backend::CreateWindows(const Application& app) {
    // The application window has no area of its own: it only carries the
    // title and the task-bar button.
    application_ =
        CreateWindowExW(0, kApplicationClass, Wide(app.Title).c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, instance_, this);

    background_ = CreateSolidBrush(ColorRef(form_->Color));
    const Rect outer = WindowRect(*form_);
    window_ = CreateWindowExW(kFormExStyle, kFormClass, Wide(form_->Caption).c_str(),
                              FormStyle(*form_), outer.Left, outer.Top, outer.Width(),
                              outer.Height(), application_, nullptr, instance_, this);
    if (!window_) return false;
    // The system may have put the window on another monitor than the one at
    // its position; its own DPI is what counts.
    dpi_ = lookup_.OfWindow(window_);
    FitClientArea();
    font_ = MakeFont();

    // Windows made in tab order make the dialog manager's tab order; controls
    // that take no focus come first.
    std::vector<Control*> order = form_->Controls();
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->TabOrder < b->TabOrder; });
    for (Control* control : order) CreateControl(*control, ControlId(*control));
    // The dialog manager gives Enter to this button whenever the focus is on no other.
    if (Button* button = form_->EnterButton())
        SendMessageW(window_, DM_SETDEFID, ControlId(*button), 0);
    return true;
}

int Win32Backend::ControlId(const Control& control) const {
    const auto& declared = form_->Controls();
    return kFirstControlId +
           static_cast<int>(std::find(declared.begin(), declared.end(), &control) -
                            declared.begin());
}

SIZE Win32Backend::OuterSize(const Form& form, int dpi) const {
    return lookup_.WindowSize(ScaleToDpi(form.ClientWidth, dpi), ScaleToDpi(form.ClientHeight, dpi),
                              FormStyle(form), kFormExStyle, dpi);
}

void Win32Backend::FitClientArea() {
    // The frame is measured rather than computed: only the system knows it for sure.
    const int width = ScaleToDpi(form_->ClientWidth, dpi_);
    const int height = ScaleToDpi(form_->ClientHeight, dpi_);
    for (int attempt = 0; attempt < kClientFitAttempts; ++attempt) {
        RECT client{};
        RECT outer{};
        GetClientRect(window_, &client);
        GetWindowRect(window_, &outer);
        const int dx = width - (client.right - client.left);
        const int dy = height - (client.bottom - client.top);
        if (dx == 0 && dy == 0) return;
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + dx,
                     outer.bottom - outer.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HFONT Win32Backend::MakeFont() const {
    return CreateFontW(form_->FontHeightAt(dpi_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       static_cast<BYTE>(form_->Font.Charset), OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Wide(form_->Font.Name).c_str());
}

Rect Win32Backend::WindowBounds(const Control& control) const {
    Rect bounds = control.BoundsAt(dpi_);
    const ComboBox* combo = control.As<ComboBox>();
    // Only a combo box's window reaches beyond its bounds: it holds its dropped-down list.
    if (!combo) return bounds;
    const int itemHeight = ScaleToDpi(combo->ItemHeight, dpi_);
    bounds.Bottom +=
        kDropDownRows * std::max(itemHeight, form_->FontHeightAt(dpi_)) + kDropDownBorders;
    return bounds;
}

void Win32Backend::PlaceControl(const Child& child) {
    const Control& control = *child.control;
    SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    const Rect window = WindowBounds(control);
    SetWindowPos(child.window, nullptr, window.Left, window.Top, window.Width(), window.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const ListControl* list = control.As<ListControl>();
    // Labels and buttons have nothing more to size.
    if (!list) return;
    const int itemHeight = ScaleToDpi(list->ItemHeight, dpi_);
    if (itemHeight > 0) SendMessageW(child.window, MessagesOf(*list).setItemHeight, 0, itemHeight);
    // A list box is sized by its window alone.
    if (!list->As<ComboBox>()) return;
    SetFieldHeight(child.window, control.BoundsAt(dpi_).Height());
    // Common Controls 6 size the list by a count of rows of their own (30)
    // rather than by the window's height.
    SendMessageW(child.window, CB_SETMINVISIBLE, kDropDownRows, 0);
}

void Win32Backend::Rescale(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientArea();
    // The controls let go of the old font before it goes.
    HFONT old = font_;
    font_ = MakeFont();
    for (const Child& child : children_) PlaceControl(child);
    DeleteObject(old);
    InvalidateRect(window_, nullptr, TRUE);
}

void Win32Backend::CreateControl(Control& control, int id) {
    const WindowParts parts = PartsOf(control);
    const Rect bounds = WindowBounds(control);
    HWND window =
        CreateWindowExW(parts.exStyle, parts.windowClass, parts.text.c_str(), parts.style,
                        bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    children_.push_back(Child{&control, window});
    PlaceControl(children_.back());
    if (ListControl* list = control.As<ListControl>()) AttachList(*list, window);
}

void Win32Backend::AttachList(ListControl& list, HWND window) {
    const ComboBox* combo = list.As<ComboBox>();
    if (combo && combo->ImeOff) CloseInputMethod(window);
    // Filling the window selects an item, which replaces what was typed into
    // an editable box: that text is put back afterwards.
    const std::string typed = combo ? combo->Text() : std::string();
    const int selected = list.ItemIndex();
    auto peer = std::make_unique<ListWindowPeer>(window, MessagesOf(list));
    for (const std::string& item : list.Items.All()) peer->ItemAdded(item);
    peer->SetItemIndex(selected);
    list.AttachPeer(peer.get());
    peers_.push_back(std::move(peer));
    if (combo && combo->Style == ComboStyle::DropDown) SetWindowTextW(window, Wide(typed).c_str());
}

void Win32Backend::SetFieldHeight(HWND combo, int height) {
    // The window's height is the selection field's plus a frame whose size
    // only the system knows, and systems disagree on what CB_GETITEMHEIGHT
    // reports: steer by the measured window height instead.
    int field = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int attempt = 0; attempt < kFieldHeightAttempts; ++attempt) {
        RECT r{};
        GetWindowRect(combo, &r);
        const int correction = height - (r.bottom - r.top);
        if (correction == 0 || field + correction <= 0) return;
        field += correction;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
}

void Win32Backend::ShowNormal() {
    minimized_ = false;
    form_->State = WindowState::Normal;
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (!children_.empty()) {
        HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
        if (first) SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    }
}

void Win32Backend::Minimize() {
    minimized_ = true;
    form_->State = WindowState::Minimized;
    ShowWindow(window_, SW_HIDE);
    ShowWindow(application_, SW_MINIMIZE);
}

void Win32Backend::OnCommand(int id, int code) {
    if (id == IDOK) {
        if (Button* b = form_->EnterButton()) b->Click();
        return;
    }
    if (id == IDCANCEL) {
        if (Button* b = form_->EscapeButton()) b->Click();
        return;
    }
    for (const Child& child : children_) {
        if (GetDlgCtrlID(child.window) != id) continue;
        if (Button* button = child.control->As<Button>(); button && code == BN_CLICKED)
            button->Click();
        if (ListBox* list = child.control->As<ListBox>(); list && code == LBN_SELCHANGE)
            list->Click();
        return;
    }
}

void Win32Backend::MessageLoop() {
    running_ = true;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    running_ = false;
}

void Win32Backend::DestroyWindows() {
    // The controls keep what their windows showed last.
    for (const Child& child : children_) {
        ListControl* list = child.control->As<ListControl>();
        // Labels and buttons keep nothing in their windows.
        if (!list) continue;
        ComboBox* combo = list->As<ComboBox>();
        const int selected = list->ItemIndex();
        const std::string text = combo ? combo->Text() : std::string();
        list->AttachPeer(nullptr);
        list->SetItemIndex(selected);
        if (combo) combo->SetText(text);
    }
    DestroyWindow(window_);
    DestroyWindow(application_);
    DeleteObject(font_);
    DeleteObject(background_);
    children_.clear();
    peers_.clear();
}

template <Win32Backend::Handler handle, WNDPROC byDefault>
LRESULT CALLBACK Win32Backend::WindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Before WM_NCCREATE the window belongs to no backend yet.
    if (!self) return byDefault(window, msg, wp, lp);
    return (self->*handle)(window, msg, wp, lp);
}

LRESULT Win32Backend::OnApplicationMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            // Minimised or restored from the task bar: the form goes and comes back with it.
            if (!running_) return 0;
            if (wp == SIZE_MINIMIZED && !minimized_) Minimize();
            if (wp == SIZE_RESTORED && minimized_) ShowNormal();
            return 0;
        case WM_SETFOCUS:
            if (window_ && IsWindowVisible(window_)) SetFocus(window_);
            return 0;
        case WM_CLOSE:
            // Closing from the task bar closes the form like its close box.
            if (running_) form_->Close();
            return 0;
        default:
            return DefWindowProcW(window, msg, wp, lp);
    }
}

LRESULT Win32Backend::OnFormMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (running_) OnCommand(LOWORD(wp), HIWORD(wp));
            return 0;
        case WM_CLOSE:
            // The close box and the system menu: the form closes, no button's handler runs.
            if (running_) form_->Close();
            return 0;
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == SC_MINIMIZE) {
                Minimize();
                return 0;
            }
            break;
        case WM_WINDOWPOSCHANGED:
            // The form's position follows the window while it is on the screen.
            if (IsWindowVisible(window) && !IsIconic(window)) {
                RECT r{};
                GetWindowRect(window, &r);
                form_->Left = r.left;
                form_->Top = r.top;
            }
            break;
        case WM_GETDPISCALEDSIZE: {
            // Asked before a move to a monitor of another DPI: the size that
            // keeps the client area the design's at that DPI.
            *reinterpret_cast<SIZE*>(lp) = OuterSize(*form_, LOWORD(wp));
            return TRUE;
        }
        case WM_DPICHANGED:
            // On a monitor of another DPI: the suggested place, then everything
            // laid out anew at the new DPI.
            Rescale(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
            return 0;
        case WM_CTLCOLORDLG:
            return reinterpret_cast<LRESULT>(background_);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wp);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, ColorRef(form_->Color));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(background_);
        }
        default:
            break;
    }
    return DefDlgProcW(window, msg, wp, lp);
}

}  // namespace

std::unique_ptr<Backend> MakeWin32Backend() {
    return std::make_unique<Win32Backend>();
}

}  // namespace ui
