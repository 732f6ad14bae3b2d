#include "Controls.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace ui {

namespace {

// Squared gap between two rectangles; 0 when they touch or overlap.
long long GapSquared(const Rect& a, const Rect& b) {
    const long long dx = std::max({0, b.Left - a.Right, a.Left - b.Right});
    const long long dy = std::max({0, b.Top - a.Bottom, a.Top - b.Bottom});
    return dx * dx + dy * dy;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The start of a span of length size inside [low, high): as near to start as
// fits, and low when the span is longer than the room.
int ClampSpan(int start, int size, int low, int high) {
    if (start > high - size) start = high - size;
    if (start < low) start = low;
    return start;
}

}  // namespace

Rect KeepOnScreen(const Rect& window, const std::vector<Monitor>& monitors) {
    // With no display known there is nowhere better to go.
    if (monitors.empty()) return window;
    // Any overlap means the user can reach the window: keep it exactly.
    for (const Monitor& m : monitors)
        if (Overlaps(window, m.Bounds)) return window;

    const Monitor* nearest = &monitors.front();
    long long best = std::numeric_limits<long long>::max();
    for (const Monitor& m : monitors) {
        const long long gap = GapSquared(window, m.Bounds);
        if (gap < best) {
            best = gap;
            nearest = &m;
        }
    }
    const Rect& area = nearest->WorkArea;
    const int left = ClampSpan(window.Left, window.Width(), area.Left, area.Right);
    const int top = ClampSpan(window.Top, window.Height(), area.Top, area.Bottom);
    return Rect{left, top, left + window.Width(), top + window.Height()};
}

int ScaleToDpi(int value, int dpi) {
    const long long scaled = static_cast<long long>(value) * dpi;
    // Division truncates toward zero; below zero, down is one further.
    long long whole = scaled / kDesignDpi;
    if (scaled % kDesignDpi != 0 && scaled < 0) --whole;
    return static_cast<int>(whole);
}

char AcceleratorOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // "&&" stands for a plain ampersand.
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

// ---- controls ----

Control::Control(Form& parent, ControlKind kind) : kind_(kind) {
    parent.controls_.push_back(this);
}

void Control::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

Rect Control::BoundsAt(int dpi) const {
    const int left = ScaleToDpi(Left, dpi);
    const int top = ScaleToDpi(Top, dpi);
    return Rect{left, top, left + ScaleToDpi(Width, dpi), top + ScaleToDpi(Height, dpi)};
}

void Button::Click() {
    if (OnClick) OnClick();
}

void Strings::Clear() {
    items_.clear();
    owner_.ItemsCleared();
}

void Strings::Add(std::string item) {
    items_.push_back(std::move(item));
    owner_.ItemAdded(items_.back());
}

void Strings::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    owner_.ItemDeleted(index);
}

int ListControl::ItemIndex() const {
    return peer_ ? peer_->ItemIndex() : itemIndex_;
}

void ListControl::SetItemIndex(int index) {
    if (index < 0 || index >= Items.Count()) index = -1;
    SelectionSet(index);
}

void ListControl::ItemsCleared() {
    itemIndex_ = -1;
    if (peer_) peer_->ItemsCleared();
}

void ListControl::ItemAdded(const std::string& item) {
    if (peer_) peer_->ItemAdded(item);
}

void ListControl::ItemDeleted(int index) {
    // The selection stays on the same item; the deleted one leaves none.
    if (itemIndex_ == index) {
        itemIndex_ = -1;
    } else if (itemIndex_ > index) {
        --itemIndex_;
    }
    if (peer_) peer_->ItemDeleted(index);
}

void ListControl::SelectionSet(int index) {
    itemIndex_ = index;
    if (peer_) peer_->SetItemIndex(index);
}

std::string ComboBox::Text() const {
    if (peer_) return peer_->Text();
    if (Style == ComboStyle::DropDownList) return itemIndex_ >= 0 ? Items[itemIndex_] : "";
    return text_;
}

void ComboBox::SetText(const std::string& text) {
    if (Style != ComboStyle::DropDown) return;
    text_ = text;
    if (peer_) peer_->SetText(text);
}

void ComboBox::ItemsCleared() {
    // Emptying an editable box empties its text too.
    text_.clear();
    ListControl::ItemsCleared();
}

void ComboBox::SelectionSet(int index) {
    // Picking an item puts its text into an editable box.
    if (Style == ComboStyle::DropDown) text_ = index >= 0 ? Items[index] : "";
    ListControl::SelectionSet(index);
}

void ListBox::Click() {
    if (OnClick) OnClick();
}

// ---- form and application ----

void Form::Show() {
    if (shown_) return;
    shown_ = true;
    if (OnShow) OnShow();
}

void Form::Close() {
    if (closed_) return;
    closed_ = true;
    if (OnClose) OnClose();
    if (backend_) backend_->FormClosed(*this);
}

Button* Form::EnterButton() const {
    for (Control* c : controls_)
        if (Button* b = c->As<Button>(); b && b->Default) return b;
    return nullptr;
}

Button* Form::EscapeButton() const {
    for (Control* c : controls_)
        if (Button* b = c->As<Button>(); b && b->Cancel) return b;
    return nullptr;
}

void Application::Run(Form& mainForm) {
    mainForm.AttachBackend(backend_.get());
    mainForm.Show();
    // A form that its own show event has closed has nothing left to show.
    if (mainForm.Closed()) return;
    PlaceOnScreen(mainForm);
    backend_->Run(*this, mainForm);
}

void Application::PlaceOnScreen(Form& form) {
    const Rect placed = KeepOnScreen(backend_->WindowRect(form), backend_->Monitors());
    form.Left = placed.Left;
    form.Top = placed.Top;
}

}  // namespace ui
