#include "PenDialog.h"

#include <algorithm>
#include <string_view>

#include "../interchange/PenCodes.h"
#include "../primitives/NumberText.h"
#include "Texts.h"

namespace app {

namespace {

// The form as designed: a small fixed window on a white ground.
constexpr int kDesignLeft = 196;
constexpr int kDesignTop = 104;
constexpr int kClientWidth = 412;
constexpr int kClientHeight = 123;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// The font is given by its text height in pixels, so the layout never scales
// with the screen's resolution; 128 is the Shift-JIS character set.
constexpr int kFontHeight = 13;
constexpr int kShiftJisCharset = 128;
constexpr int kItemHeight = 13;

// Width items offered under the editable width box; the first one is blank.
constexpr const char* kWidthItems[] = {"",   "10", "15", "20", "25", "30",
                                       "35", "40", "45", "50", "80", "100"};

// Parts of a pen list entry: "C=<colour> L=<line type> W=<width text>".
constexpr std::string_view kColorTag = "C=";
constexpr std::string_view kLineTypeTag = " L=";
constexpr std::string_view kWidthTag = " W=";

// Appends prefix followed by each number from 1 to last.
void AddNumbered(ui::Strings& items, const char* prefix, int last) {
    for (int n = 1; n <= last; ++n) items.Add(prefix + std::to_string(n));
}

// The text of s from `from` up to the first tag; empty when the tag is absent
// or starts before `from`.
std::string_view UpToTag(std::string_view s, std::size_t from, std::string_view tag) {
    const auto at = s.find(tag);
    if (at == std::string_view::npos || at < from) return {};
    return s.substr(from, at - from);
}

// The text of s after the first tag. Entries written by hand may lack a tag:
// the text then starts one byte short of the tag's length into s, where the
// pen list's format places the value (so "C=5 W=9" reads 5 as the line type).
std::string_view AfterTag(std::string_view s, std::string_view tag) {
    const auto at = s.find(tag);
    const std::size_t start = at == std::string_view::npos ? tag.size() - 1 : at + tag.size();
    return s.substr(std::min(start, s.size()));
}

// The colour list: the host's current colour, then the host's code ranges.
void FillColors(ui::Strings& items) {
    items.Clear();
    items.Add(texts::kCurrentColor);
    AddNumbered(items, texts::kColorPrefix, pens::kStandardColors);
    AddNumbered(items, texts::kSxfPrefix, pens::kSxfColors);
}

// The line-type list: the host's current line type, then the host's code ranges.
void FillLineTypes(ui::Strings& items) {
    items.Clear();
    items.Add(texts::kCurrentLineType);
    AddNumbered(items, texts::kLineTypePrefix, pens::kStandardLineTypes);
    AddNumbered(items, texts::kRandomLinePrefix, pens::kRandomLines);
    AddNumbered(items, texts::kDoubleLinePrefix, pens::kDoubleLengthLineTypes);
    AddNumbered(items, texts::kSxfPrefix, pens::kSxfLineTypes);
}

}  // namespace

PenDialog::PenDialog(std::string settingsPath, std::string penListPath, bool startMinimized)
    : settingsPath_(std::move(settingsPath)), penListPath_(std::move(penListPath)) {
    Caption = texts::kFormCaption;
    if (startMinimized) State = ui::WindowState::Minimized;
    LayOut();
    OnShow = [this] { OnShowing(); };
}

void PenDialog::LayOut() {
    Left = kDesignLeft;
    Top = kDesignTop;
    ClientWidth = kClientWidth;
    ClientHeight = kClientHeight;
    Resizable = false;
    MinimizeBox = true;
    MaximizeBox = false;
    Color = kWhite;
    Font = ui::FontSpec{texts::kDialogFont, kFontHeight, kShiftJisCharset};

    ColorLabel.SetBounds(8, 8, 26, 13);
    ColorLabel.Caption = texts::kColorLabel;
    LineTypeLabel.SetBounds(8, 32, 26, 13);
    LineTypeLabel.Caption = texts::kLineTypeLabel;
    WidthLabel.SetBounds(8, 56, 26, 13);
    WidthLabel.Caption = texts::kWidthLabel;

    int tab = 0;
    for (ui::ComboBox* box : {&ColorBox, &LineTypeBox, &WidthBox}) {
        box->ImeOff = true;
        box->ItemHeight = kItemHeight;
        box->TabOrder = tab++;
    }
    ColorBox.SetBounds(48, 8, 129, 21);
    LineTypeBox.SetBounds(48, 32, 129, 21);
    WidthBox.SetBounds(48, 56, 129, 21);
    WidthBox.Style = ui::ComboStyle::DropDown;
    for (const char* item : kWidthItems) WidthBox.Items.Add(item);

    OkButton.SetBounds(48, 88, 75, 25);
    OkButton.Caption = texts::kOkButton;
    OkButton.Default = true;
    OkButton.TabOrder = tab++;
    OkButton.OnClick = [this] { OnOk(); };
    CancelButton.SetBounds(136, 88, 121, 25);
    CancelButton.Caption = texts::kCancelButton;
    CancelButton.Cancel = true;
    CancelButton.TabOrder = tab++;
    CancelButton.OnClick = [this] { OnCancel(); };
    RegisterButton.SetBounds(184, 8, 73, 25);
    RegisterButton.Caption = texts::kRegisterButton;
    RegisterButton.TabOrder = tab++;
    RegisterButton.OnClick = [this] { OnRegister(); };
    PenList.SetBounds(272, 8, 129, 105);
    PenList.ItemHeight = kItemHeight;
    PenList.TabOrder = tab++;
    PenList.OnClick = [this] { OnPenListClick(); };
    DeleteButton.SetBounds(184, 56, 73, 25);
    DeleteButton.Caption = texts::kDeleteButton;
    DeleteButton.TabOrder = tab++;
    DeleteButton.OnClick = [this] { OnDelete(); };
}

void PenDialog::OnShowing() {
    const Settings settings = LoadSettings(settingsPath_).Values;
    Left = settings.Left;
    Top = settings.Top;

    FillColors(ColorBox.Items);
    FillLineTypes(LineTypeBox.Items);
    WidthBox.SetText("");
    ColorBox.SetItemIndex(settings.Pen.ColorIndex);
    LineTypeBox.SetItemIndex(settings.Pen.LineTypeIndex);
    // A blank width leaves the box empty: the host's own width is used.
    if (settings.Pen.Width >= 0) WidthBox.SetText(std::to_string(settings.Pen.Width));

    PenList.Items.Clear();
    for (std::string& entry : LoadPenList(penListPath_)) PenList.Items.Add(std::move(entry));
}

void PenDialog::OnOk() {
    Settings settings;
    settings.Left = Left;
    settings.Top = Top;
    settings.Pen.ColorIndex = ColorBox.ItemIndex();
    settings.Pen.LineTypeIndex = LineTypeBox.ItemIndex();
    const std::string width = WidthBox.Text();
    settings.Pen.Width = width.empty() ? pens::kHostWidth : numbers::ParseInt(width);
    SaveSettings(settingsPath_, settings);
    SavePenList(penListPath_, PenList.Items.All());
    Close();
}

void PenDialog::OnCancel() {
    SavePenList(penListPath_, PenList.Items.All());
    Close();
}

void PenDialog::OnRegister() {
    std::string entry(kColorTag);
    entry += std::to_string(ColorBox.ItemIndex());
    entry += kLineTypeTag;
    entry += std::to_string(LineTypeBox.ItemIndex());
    entry += kWidthTag;
    entry += WidthBox.Text();
    PenList.Items.Add(std::move(entry));
}

void PenDialog::OnDelete() {
    const int selected = PenList.ItemIndex();
    // Nothing selected: nothing to delete.
    if (PenList.Items.Count() == 0 || selected < 0) return;
    PenList.Items.Delete(selected);
}

void PenDialog::OnPenListClick() {
    const int selected = PenList.ItemIndex();
    // A click beside the entries selects nothing.
    if (PenList.Items.Count() == 0 || selected < 0) return;
    const std::string entry = PenList.Items[selected];

    ColorBox.SetItemIndex(numbers::ParseInt(UpToTag(entry, kColorTag.size(), kLineTypeTag)));
    const std::string_view rest = AfterTag(entry, kLineTypeTag);
    LineTypeBox.SetItemIndex(numbers::ParseInt(UpToTag(rest, 0, kWidthTag)));
    WidthBox.SetText(std::string(AfterTag(rest, kWidthTag)));
}

}  // namespace app
