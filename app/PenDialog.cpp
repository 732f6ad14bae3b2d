#include "PenDialog.h"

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

// Appends prefix followed by each number from 1 to last.
void AddNumbered(ui::Strings& items, const char* prefix, int last) {
    for (int n = 1; n <= last; ++n) items.Add(prefix + std::to_string(n));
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
    PenList.Items.Add(
        FormatPenEntry({ColorBox.ItemIndex(), LineTypeBox.ItemIndex(), WidthBox.Text()}));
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
    const PenEntry pen = ParsePenEntry(PenList.Items[selected]);
    ColorBox.SetItemIndex(pen.ColorIndex);
    LineTypeBox.SetItemIndex(pen.LineTypeIndex);
    WidthBox.SetText(pen.WidthText);
}

}  // namespace app
