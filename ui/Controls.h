// Our small desktop layer: an application, one kind of form, and the few
// controls that the program uses. The portable classes hold the state and the
// event handlers; a Backend puts them on the screen (Win32, Backend_win.h) or
// keeps them in memory (MemoryBackend.h: tests, and the native build, which
// has no windows).
//
// Texts are Shift-JIS bytes throughout; a backend that shows them converts at
// its own boundary.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// A rectangle in screen pixels; Right and Bottom lie just outside it.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const Rect&) const = default;
};

// One display: its whole area, and the part that the task bar leaves free.
struct Monitor {
    Rect Bounds;
    Rect WorkArea;
};

// The window rectangle unchanged when it overlaps some monitor; otherwise moved
// onto the work area of the nearest monitor. No monitors: unchanged.
Rect KeepOnScreen(const Rect& window, const std::vector<Monitor>& monitors);

// Layouts are designed at 96 pixels per inch, what Windows shows at 100 %.
constexpr int kDesignDpi = 96;

// A length of the 96-DPI design on a display of dpi: value * dpi / 96 rounded
// down to whole pixels. The one rule for every position, size and font
// height: no length grows beyond its exact scaled value, so controls apart in
// the design never overlap, and a text as wide as whole font heights that fits
// its control in the design fits it at every scale. At 96 every length stays
// as designed.
int ScaleToDpi(int value, int dpi);

// The accelerator letter of a caption ("OK(&Y)" gives 'Y'), upper case; 0 when none.
char AcceleratorOf(const std::string& caption);

enum class WindowState { Normal, Minimized };
enum class ControlKind { Label, ComboBox, Button, ListBox };

class Form;
class Application;

// The window that shows a list control: model changes are pushed to it, and
// what the user changed is read back from it.
class ListPeer {
  public:
    virtual ~ListPeer() = default;
    virtual void ItemsCleared() = 0;
    virtual void ItemAdded(const std::string& item) = 0;
    virtual void ItemDeleted(int index) = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
};

// A control on a form. Controls register themselves with their form in the
// order of construction, which is the order the form lists them in.
class Control {
  public:
    Control(Form& parent, ControlKind kind);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    // The control as a T (Label, Button, ComboBox, ListBox or ListControl);
    // nullptr when it is not one. T::IsKind names the kinds that T covers.
    template <typename T>
    T* As() {
        return T::IsKind(kind_) ? static_cast<T*>(this) : nullptr;
    }
    template <typename T>
    const T* As() const {
        return T::IsKind(kind_) ? static_cast<const T*>(this) : nullptr;
    }
    void SetBounds(int left, int top, int width, int height);
    // Where the control lies in its form's client area on a display of dpi:
    // left, top, width and height each scaled.
    Rect BoundsAt(int dpi) const;

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Position in the tab order; controls that take no focus keep -1.
    int TabOrder = -1;

  private:
    ControlKind kind_;
};

class Label : public Control {
  public:
    explicit Label(Form& parent) : Control(parent, ControlKind::Label) {}
    static bool IsKind(ControlKind kind) { return kind == ControlKind::Label; }
    std::string Caption;
};

class Button : public Control {
  public:
    explicit Button(Form& parent) : Control(parent, ControlKind::Button) {}
    static bool IsKind(ControlKind kind) { return kind == ControlKind::Button; }

    std::string Caption;   // "&" marks the accelerator letter
    bool Default = false;  // Enter presses it
    bool Cancel = false;   // Esc presses it
    std::function<void()> OnClick;

    // Presses the button: runs its click event.
    void Click();
};

class ListControl;

// The items of a combo box or list box, in order; changes reach the screen.
class Strings {
  public:
    explicit Strings(ListControl& owner) : owner_(owner) {}

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return items_[index]; }
    const std::vector<std::string>& All() const { return items_; }

    void Clear();
    void Add(std::string item);
    // Removes the item at index; an index outside the list does nothing.
    void Delete(int index);

  private:
    ListControl& owner_;
    std::vector<std::string> items_;
};

// What combo boxes and list boxes share: items, a selection and, while a
// window shows the control, the peer that holds the live state.
class ListControl : public Control {
  public:
    ListControl(Form& parent, ControlKind kind) : Control(parent, kind), Items(*this) {}
    static bool IsKind(ControlKind kind) {
        return kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
    }

    Strings Items;
    bool ImeOff = false;  // input method kept closed
    int ItemHeight = 0;   // 0: the font's own

    // Selected item, -1 for none.
    int ItemIndex() const;
    // Selects the item at index; an index outside the list clears the selection.
    void SetItemIndex(int index);

    void AttachPeer(ListPeer* peer) { peer_ = peer; }

  protected:
    friend class Strings;
    virtual void ItemsCleared();
    virtual void ItemAdded(const std::string& item);
    virtual void ItemDeleted(int index);
    virtual void SelectionSet(int index);

    ListPeer* peer_ = nullptr;
    int itemIndex_ = -1;
};

enum class ComboStyle {
    DropDownList,  // pick only
    DropDown,      // editable text with a drop-down list
};

class ComboBox : public ListControl {
  public:
    explicit ComboBox(Form& parent) : ListControl(parent, ControlKind::ComboBox) {}
    static bool IsKind(ControlKind kind) { return kind == ControlKind::ComboBox; }

    ComboStyle Style = ComboStyle::DropDownList;

    // The text in the box: the selected item, or what was typed into an editable box.
    std::string Text() const;
    // Sets the text of an editable box; a pick-only box ignores it.
    void SetText(const std::string& text);

  protected:
    void ItemsCleared() override;
    void SelectionSet(int index) override;

  private:
    std::string text_;
};

class ListBox : public ListControl {
  public:
    explicit ListBox(Form& parent) : ListControl(parent, ControlKind::ListBox) {}
    static bool IsKind(ControlKind kind) { return kind == ControlKind::ListBox; }

    std::function<void()> OnClick;

    // The user picked an entry: runs the click event.
    void Click();
};

struct FontSpec {
    std::string Name;  // Shift-JIS bytes
    int Height = 0;    // text height in pixels: the cell, ascent plus descent
    int Charset = 0;   // the Windows character set number
};

// What a platform provides for showing a form and running its message loop.
class Backend {
  public:
    virtual ~Backend() = default;
    // The displays a form may be placed on.
    virtual std::vector<Monitor> Monitors() const = 0;
    // Outer size of the form's window for its client size.
    virtual Rect WindowRect(const Form& form) const = 0;
    // Puts the form on the screen in its window state and returns when the
    // form has closed (or at once, when nothing is shown).
    virtual void Run(Application& app, Form& form) = 0;
    // The form has run its close event: the backend takes its windows down.
    virtual void FormClosed(Form& form) = 0;
};

class Form {
  public:
    Form() = default;
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::string Caption;  // Shift-JIS bytes
    // Position of the window's outer top left corner in screen pixels; while
    // the form is on the screen it follows the window.
    int Left = 0;
    int Top = 0;
    // The client area's size, the controls' bounds and the font's height are
    // those of the 96-DPI design; a backend scales them to the display.
    int ClientWidth = 0;
    int ClientHeight = 0;
    WindowState State = WindowState::Normal;
    bool Resizable = true;
    bool MinimizeBox = true;
    bool MaximizeBox = true;
    std::uint32_t Color = 0xF0F0F0;  // background, 0xRRGGBB
    FontSpec Font;

    // The font's height on a display of dpi, scaled like every other length.
    int FontHeightAt(int dpi) const { return ScaleToDpi(Font.Height, dpi); }

    // Show and close events; the close event runs inside Close.
    std::function<void()> OnShow;
    std::function<void()> OnClose;

    // Runs the show event once.
    void Show();
    // Runs the close event (once) and tells the backend.
    void Close();
    bool Closed() const { return closed_; }

    // Controls in the order of their construction.
    const std::vector<Control*>& Controls() const { return controls_; }
    // The button that Enter presses, and the one that Esc presses.
    Button* EnterButton() const;
    Button* EscapeButton() const;

    void AttachBackend(Backend* backend) { backend_ = backend; }

  private:
    friend class Control;
    std::vector<Control*> controls_;
    Backend* backend_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
};

class Application {
  public:
    explicit Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

    std::string Title;  // Shift-JIS bytes: the text of the task-bar button

    Backend& GetBackend() { return *backend_; }
    // Runs the show event of the main form, then keeps it on the screen until
    // it has closed. A form that closes inside its show event never appears.
    void Run(Form& mainForm);

  private:
    // Moves the form onto a monitor when its position lies off every one.
    void PlaceOnScreen(Form& form);

    std::unique_ptr<Backend> backend_;
};

}  // namespace ui
