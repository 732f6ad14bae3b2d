// The pens that the dialog offers and the codes by which the host knows them.
//
// The dialog stores a colour and a line type as positions in its two lists;
// the command list turns a position into the host's code. Both lists begin
// with the host's own current pen, then follow the host's code ranges in order.
#pragma once

#include <cstdint>

namespace pens {

// Colour list: "現在線色" (the host's current colour), the host's standard
// colours 1 to 9 (codes 1 to 9), then the SXF colours 1 to 256 (codes 101 to 356).
inline constexpr std::int32_t kStandardColors = 9;
inline constexpr std::int32_t kSxfColors = 256;
inline constexpr std::int32_t kSxfColorCodeBase = 100;
inline constexpr std::int32_t kColorItems = 1 + kStandardColors + kSxfColors;

// Line-type list: "現在線種" (the host's current line type), the standard line
// types 1 to 9 (codes 1 to 9), the random lines 1 to 5 (codes 11 to 15), the
// double-length line types 1 to 4 (codes 16 to 19), then the SXF line types 1
// to 32 (codes 31 to 62).
inline constexpr std::int32_t kStandardLineTypes = 9;
inline constexpr std::int32_t kRandomLines = 5;
inline constexpr std::int32_t kRandomLineCodeBase = 10;
inline constexpr std::int32_t kDoubleLengthLineTypes = 4;
inline constexpr std::int32_t kDoubleLengthCodeBase = 15;
inline constexpr std::int32_t kSxfLineTypes = 32;
inline constexpr std::int32_t kSxfLineTypeCodeBase = 30;
inline constexpr std::int32_t kLineTypeItems =
    1 + kStandardLineTypes + kRandomLines + kDoubleLengthLineTypes + kSxfLineTypes;

// A width the user leaves blank in the dialog: the host's current width.
inline constexpr std::int32_t kHostWidth = -1;

// The pen the user chose in the dialog, with which the tangent modes draw.
struct DialogPen {
    std::int32_t ColorIndex = 0;     // position in the colour list
    std::int32_t LineTypeIndex = 0;  // position in the line-type list
    std::int32_t Width = kHostWidth;
};

}  // namespace pens
