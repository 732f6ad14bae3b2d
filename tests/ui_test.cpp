// The desktop layer's arithmetic of display scales: the rounding rule, the
// controls' bounds and the font at a DPI, the pen dialog's labels at every
// DPI, and where a form is placed at a DPI. The Win32 backend uses exactly
// these; tests/win/driver.cpp checks the windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PenDialog.h"
#include "ui/Controls.h"
#include "ui/MemoryBackend.h"

namespace {

// Display scales Windows offers, from 100 % to 500 % in steps of 25 %.
std::vector<int> OfferedDpis() {
    std::vector<int> dpis;
    for (int dpi = 96; dpi <= 480; dpi += 24) dpis.push_back(dpi);
    return dpis;
}

TEST(ScaleToDpi, KeepsTheDesignAt96AndRoundsDownElsewhere) {
    for (int value : {-1000, -13, -1, 0, 1, 13, 26, 412, 1000000})
        EXPECT_EQ(ui::ScaleToDpi(value, ui::kDesignDpi), value) << value;
    struct Case {
        int value, dpi, scaled;
    };
    const std::vector<Case> cases = {
        {26, 120, 32},    // 32.5
        {13, 120, 16},    // 16.25
        {13, 144, 19},    // 19.5
        {123, 144, 184},  // 184.5
        {412, 144, 618},  // exact
        {13, 168, 22},    // 22.75
        {13, 192, 26},    // exact
        {-13, 144, -20},  // -19.5: down is away from zero below it
        {1, 95, 0},      {1000000, 480, 5000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::ScaleToDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

// A form with controls side by side and one above another, touching, as
// designs place them.
class TouchingControls : public ui::Form {
  public:
    TouchingControls() {
        label.SetBounds(8, 8, 26, 13);
        box.SetBounds(34, 8, 129, 21);
        button.SetBounds(34, 29, 75, 25);
    }
    ui::Label label{*this};
    ui::ComboBox box{*this};
    ui::Button button{*this};
};

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(BoundsAt, AreTheDesignAt96AndNeverOverlapAtAnyScale) {
    TouchingControls form;
    EXPECT_EQ(form.label.BoundsAt(96), (ui::Rect{8, 8, 34, 21}));
    EXPECT_EQ(form.box.BoundsAt(144), (ui::Rect{51, 12, 51 + 193, 12 + 31}));
    for (int dpi = 96; dpi <= 480; ++dpi) {
        SCOPED_TRACE(dpi);
        const auto& controls = form.Controls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i]->BoundsAt(dpi), controls[j]->BoundsAt(dpi)))
                    << i << " and " << j;
    }
}

// How wide a Shift-JIS text is in halves of the font's height: a double-byte
// (full-width) character is as wide as the font is high, a single-byte one
// half as wide.
int HalfWidths(const std::string& text) {
    int halves = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        halves += lead ? 2 : 1;
        if (lead) ++i;
    }
    return halves;
}

// The pen dialog's labels at every scale hold their captions in the dialog's
// font as the backend scales it. At 96 DPI the two full-width characters fill
// a label exactly, so a font rounded up, a label rounded down, a larger font or
// a longer caption shows here.
TEST(PenDialog, LabelsHoldTheirCaptionsInTheScaledFontAtEveryDpi) {
    const app::PenDialog dialog("", "", false);
    for (const ui::Label* label : {&dialog.ColorLabel, &dialog.LineTypeLabel, &dialog.WidthLabel}) {
        const int halves = HalfWidths(label->Caption);
        ASSERT_GT(halves, 0);
        for (int dpi = 96; dpi <= 480; ++dpi) {
            SCOPED_TRACE(dpi);
            const int font = dialog.FontHeightAt(dpi);
            const ui::Rect bounds = label->BoundsAt(dpi);
            EXPECT_LE((halves * font + 1) / 2, bounds.Width());
            EXPECT_LE(font, bounds.Height());
        }
    }
}

TEST(MemoryBackend, KeepsTheScaledWindowOnTheWorkArea) {
    // One 3840 x 2160 display whose task bar takes the bottom 40 pixels.
    const std::vector<ui::Monitor> screen = {{{0, 0, 3840, 2160}, {0, 0, 3840, 2120}}};
    for (int dpi : OfferedDpis()) {
        SCOPED_TRACE(dpi);
        ui::Application app(ui::MakeMemoryBackend(screen, dpi));
        ui::Form form;
        form.ClientWidth = 412;
        form.ClientHeight = 123;
        form.Left = 5000;
        form.Top = 5000;
        app.Run(form);
        const ui::Rect placed = app.GetBackend().WindowRect(form);
        EXPECT_EQ(placed.Width(), ui::ScaleToDpi(412, dpi));
        EXPECT_EQ(placed.Right, 3840);
        EXPECT_EQ(placed.Bottom, 2120);
    }
}

}  // namespace
