// The text commands of the host's file: the ten text styles of the header,
// the font, style and digit that the texts after them carry, and the texts
// themselves, of which a "cs" after "msg" completes a dimension.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "LineInterpreter.h"

namespace interchange::reading {

namespace {

// The first kMaxTextBytes bytes of a text.
std::string_view Capped(std::string_view text) {
    return text.substr(0, kMaxTextBytes);
}

// One byte of token 0 read as a decimal number.
std::int32_t DigitAt(std::string_view token, std::size_t pos) {
    return numbers::ParseInt(token.substr(std::min(pos, token.size()), 1));
}

// Command number of a text command ("ch" 0 ... "c2" 9), or -1.
int TextCommandOf(std::string_view command) {
    static constexpr std::string_view kTextCommands[] = {"ch", "cv", "cs", "cr", "co",
                                                         "cp", "ct", "ck", "cz", "c2"};
    for (int k = 0; k < 10; ++k) {
        if (command == kTextCommands[k]) return k;
    }
    return -1;
}

// The text command that, after "msg", completes a dimension: "cs".
constexpr int kDimensionTextCommand = 2;

// The free text size and colour of "cn0 w h s colour", into the four fields given.
void ReadFreeSize(const Tokens& t, double& width, double& height, double& spacing,
                  std::int32_t& color) {
    width = Real(t, 1);
    height = Real(t, 2);
    spacing = Real(t, 3);
    color = Int(t, 4);
}

}  // namespace

Attributes LineInterpreter::TextAttributes() const {
    Attributes a = s_.Current;
    const TextStyle* style = NumberedTextStyle();
    a.Color = style ? style->Color : s_.FreeTextColor;
    return a;
}

const TextStyle* LineInterpreter::NumberedTextStyle() const {
    if (s_.TextStyle < 1 || s_.TextStyle > 10) return nullptr;
    return &d_.TextStyles[static_cast<std::size_t>(s_.TextStyle - 1)];
}

void LineInterpreter::ApplyTextSize(Text& text) const {
    if (const TextStyle* style = NumberedTextStyle()) {
        text.Width = style->Width;
        text.Height = style->Height;
        text.Spacing = style->Spacing;
    } else {
        text.Width = s_.FreeTextWidth;
        text.Height = s_.FreeTextHeight;
        text.Spacing = s_.FreeTextSpacing;
    }
}

void LineInterpreter::FillText(Text& text, int command, const Tokens& t) const {
    text.Command = command;
    text.CcDigit = s_.CcDigit;
    text.Style = s_.TextStyle;
    ApplyTextSize(text);
    text.Numbers = {Real(t, 1), Real(t, 2), Real(t, 3), Real(t, 4)};
    text.FontName.assign(Capped(s_.FontName));
    text.Content.assign(Capped(t[5]));
}

void LineInterpreter::ReadTextStyles(const Tokens& t, char which) {
    for (int n = 1; n <= 10; ++n) {
        TextStyle& style = d_.TextStyles[static_cast<std::size_t>(n - 1)];
        switch (which) {
            case 'w':
                style.Width = Real(t, n);
                break;
            case 'h':
                style.Height = Real(t, n);
                break;
            case 'd':
                style.Spacing = Real(t, n);
                break;
            default:
                style.Color = Int(t, n);
                break;
        }
    }
}

void LineInterpreter::SetFontName(std::string_view name) {
    if (d_.FirstText.FontName.empty()) d_.FirstText.FontName.assign(name);
    s_.FontName.assign(name);
}

void LineInterpreter::ParseTextStyle(const Tokens& t) {
    const std::int32_t n = numbers::ParseInt(From(t[0], 2));
    // Only style 0 carries a free size, and only with all four values.
    const bool freeSize = n == 0 && t.Count >= 5;
    if (s_.AwaitingFirst.TextStyle) {
        FirstTextSettings& first = d_.FirstText;
        first.Style = n;
        if (freeSize) ReadFreeSize(t, first.Width, first.Height, first.Spacing, first.Color);
        s_.AwaitingFirst.TextStyle = false;
    }
    s_.TextStyle = n;
    if (freeSize)
        ReadFreeSize(t, s_.FreeTextWidth, s_.FreeTextHeight, s_.FreeTextSpacing, s_.FreeTextColor);
}

void LineInterpreter::SetCcDigit(std::string_view c) {
    const std::int32_t digit = DigitAt(c, 2);
    s_.CcDigit = digit >= 0 && digit <= 8 ? digit : 0;
}

bool LineInterpreter::ParseTextCommand(const Tokens& t) {
    const int command = TextCommandOf(t[0]);
    if (command < 0 || t.Count < 6) return false;
    if (s_.InDimension && command == kDimensionTextCommand) {
        AddDimension(t);
    } else {
        AddText(t, command);
    }
    return true;
}

void LineInterpreter::AddText(const Tokens& t, int command) {
    Text& e = AppendEntity(d_.Texts, EntityKind::Text, TextAttributes(), Text{});
    FillText(e, command, t);
    EndEntity();
}

void LineInterpreter::AddDimension(const Tokens& t) {
    Dimension& e = AppendEntity(d_.Dimensions, EntityKind::Dimension);
    const HeldLine& held = s_.HeldDimensionLine;
    e.DimensionLine = Line{d_.AddAttributes(held.Attr), 0, held.X1, held.Y1, held.X2, held.Y2};
    e.Label.Attr = d_.AddAttributes(TextAttributes());
    FillText(e.Label, kDimensionTextCommand, t);
    EndEntity();
}

}  // namespace interchange::reading
