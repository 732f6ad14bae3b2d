// The pen dialog of a run without a mode: the user picks the colour, line type
// and width that the constructions draw with, and keeps a list of favourite
// pens. Nothing reaches a file before OK or Cancel.

#include <string>
#include <string_view>

#include "../primitives/MyFunc.h"
#include "Texts.h"
#include "Unit1.h"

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

// 1-based position of the first sub in s; 0 when absent.
int Pos(std::string_view sub, std::string_view s) {
    const auto at = s.find(sub);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// count characters of s from the 1-based position start: a start below 1
// counts as 1, a count of 0 or less gives empty text, and a range running
// past the end stops there.
std::string Copy(std::string_view s, int start, int count) {
    if (start < 1) start = 1;
    if (count <= 0 || start > static_cast<int>(s.size())) return {};
    return std::string(
        s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

// s from the 1-based position start to its end.
std::string CopyToEnd(std::string_view s, int start) {
    return Copy(s, start, static_cast<int>(s.size()));
}

}  // namespace

void TForm1::LayOutDialog() {
    Left = kDesignLeft;
    Top = kDesignTop;
    ClientWidth = kClientWidth;
    ClientHeight = kClientHeight;
    Resizable = false;
    MinimizeBox = true;
    MaximizeBox = false;
    Color = kWhite;
    Font = ui::FontSpec{Texts::kDialogFont, kFontHeight, kShiftJisCharset};

    Label1.SetBounds(8, 8, 26, 13);
    Label1.Caption = Texts::kColorLabel;
    Label2.SetBounds(8, 32, 26, 13);
    Label2.Caption = Texts::kLineTypeLabel;
    Label3.SetBounds(8, 56, 26, 13);
    Label3.Caption = Texts::kWidthLabel;

    int tab = 0;
    for (ui::ComboBox* box : {&ComboBox1, &ComboBox2, &ComboBox3}) {
        box->ImeOff = true;
        box->ItemHeight = kItemHeight;
        box->TabOrder = tab++;
    }
    ComboBox1.SetBounds(48, 8, 129, 21);
    ComboBox2.SetBounds(48, 32, 129, 21);
    ComboBox3.SetBounds(48, 56, 129, 21);
    ComboBox3.Style = ui::ComboStyle::DropDown;
    for (const char* item : kWidthItems) ComboBox3.Items.Add(item);

    Button1.SetBounds(48, 88, 75, 25);
    Button1.Caption = Texts::kOkButton;
    Button1.Default = true;
    Button1.TabOrder = tab++;
    Button1.OnClick = [this] { Button1Click(); };
    Button2.SetBounds(136, 88, 121, 25);
    Button2.Caption = Texts::kCancelButton;
    Button2.Cancel = true;
    Button2.TabOrder = tab++;
    Button2.OnClick = [this] { Button2Click(); };
    Button3.SetBounds(184, 8, 73, 25);
    Button3.Caption = Texts::kRegisterButton;
    Button3.TabOrder = tab++;
    Button3.OnClick = [this] { Button3Click(); };
    ListBox1.SetBounds(272, 8, 129, 105);
    ListBox1.ItemHeight = kItemHeight;
    ListBox1.TabOrder = tab++;
    ListBox1.OnClick = [this] { ListBox1Click(); };
    Button4.SetBounds(184, 56, 73, 25);
    Button4.Caption = Texts::kDeleteButton;
    Button4.TabOrder = tab++;
    Button4.OnClick = [this] { Button4Click(); };
}

void TForm1::FillDialog() {
    Left = FormLeft;
    Top = FormTop;

    ComboBox1.Items.Clear();
    ComboBox1.Items.Add(Texts::kCurrentColor);
    AddNumbered(ComboBox1.Items, Texts::kColorPrefix, 9);
    AddNumbered(ComboBox1.Items, Texts::kSxfPrefix, 256);

    ComboBox2.Items.Clear();
    ComboBox2.Items.Add(Texts::kCurrentLineType);
    AddNumbered(ComboBox2.Items, Texts::kLineTypePrefix, 9);
    AddNumbered(ComboBox2.Items, Texts::kRandomLinePrefix, 5);
    AddNumbered(ComboBox2.Items, Texts::kDoubleLinePrefix, 4);
    AddNumbered(ComboBox2.Items, Texts::kSxfPrefix, 32);

    ComboBox3.SetText("");
    ComboBox1.SetItemIndex(ColorIndex);
    ComboBox2.SetItemIndex(LineTypeIndex);
    // A blank width (-1) leaves the box empty: the host's own width is used.
    if (LineWidth >= 0) ComboBox3.SetText(std::to_string(LineWidth));

    LoadPenList();
}

void TForm1::Button1Click() {
    FormLeft = Left;
    FormTop = Top;
    ColorIndex = ComboBox1.ItemIndex();
    LineTypeIndex = ComboBox2.ItemIndex();
    const std::string width = ComboBox3.Text();
    LineWidth = width.empty() ? -1 : MyFunc::StrToIntSafe(width);
    SaveSettings();
    SavePenList();
    Close();
}

void TForm1::Button2Click() {
    SavePenList();
    Close();
}

void TForm1::Button3Click() {
    std::string entry(kColorTag);
    entry += std::to_string(ComboBox1.ItemIndex());
    entry += kLineTypeTag;
    entry += std::to_string(ComboBox2.ItemIndex());
    entry += kWidthTag;
    entry += ComboBox3.Text();
    ListBox1.Items.Add(std::move(entry));
}

void TForm1::Button4Click() {
    const int selected = ListBox1.ItemIndex();
    // Nothing selected: nothing to delete.
    if (ListBox1.Items.Count() == 0 || selected < 0) return;
    ListBox1.Items.Delete(selected);
}

void TForm1::ListBox1Click() {
    const int selected = ListBox1.ItemIndex();
    // A click beside the entries selects nothing.
    if (ListBox1.Items.Count() == 0 || selected < 0) return;
    const std::string s = ListBox1.Items[selected];

    const int p = Pos(kLineTypeTag, s);
    const int tagSize = static_cast<int>(kColorTag.size());
    ComboBox1.SetItemIndex(MyFunc::StrToIntSafe(Copy(s, tagSize + 1, p - tagSize - 1)));
    const std::string r = CopyToEnd(s, p + static_cast<int>(kLineTypeTag.size()));
    const int q = Pos(kWidthTag, r);
    ComboBox2.SetItemIndex(MyFunc::StrToIntSafe(Copy(r, 1, q - 1)));
    ComboBox3.SetText(CopyToEnd(r, q + static_cast<int>(kWidthTag.size())));
}
