// The interchange document: what the host wrote into JWC_TEMP.TXT, the attribute
// state that the reader tracks and the writer reuses, and the command list that
// goes back to the host.
//
// Texts are Shift-JIS byte strings, kept as std::string. Paths are the
// platform's file names (UTF-8 on Windows, converted at the file layer).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BlockList.h"

namespace JwwGaibu {

// Longest text kept in a text record, and longest line of the command list.
inline constexpr std::size_t kMaxTextBytes = 255;
inline constexpr std::size_t kMaxOutLineBytes = 255;

inline constexpr int kLayerGroups = 16;
inline constexpr int kLayersPerGroup = 16;
inline constexpr int kPickPointSlots = 100;

struct TJwwAttr {
    std::int32_t PickNo;
    std::int32_t LayerGroup;
    std::int32_t Layer;
    std::int32_t Color;
    std::int32_t LineType;
    std::int32_t Width;
    std::int32_t ZFlags;
};

struct TJwwLine {
    TJwwAttr Attr;
    std::int32_t PolylineNo;
    double X1, Y1, X2, Y2;
};

struct TJwwCircle {
    TJwwAttr Attr;
    double CenterX, CenterY, Radius;
};

struct TJwwArc {
    TJwwAttr Attr;
    double CenterX, CenterY, Radius, ArcParam1, ArcParam2, Flatness, Tilt;
};

struct TJwwText {
    TJwwAttr Attr;
    std::int32_t TextKind;
    std::int32_t Cc;
    std::int32_t TextType;
    double Width, Height, Spacing;
    double Value1, Value2, Value3, Value4;
    std::string FontName;  // at most kMaxTextBytes
    std::string Text;      // at most kMaxTextBytes
};

struct TJwwPoint {
    TJwwAttr Attr;
    double X, Y;
};

struct TJwwExtPoint {
    TJwwAttr Attr;
    double X, Y, Value3, Value4;
    std::int32_t Value5;
};

struct TJwwDimension {
    TJwwAttr Attr;
    TJwwLine Line;
    TJwwText Text;
};

struct TJwwEntBlk {
    TJwwAttr Attr;
    double X, Y;
    std::string Name;
};

struct TJwwSolid2 {
    TJwwAttr Attr;
    std::int32_t ExtColor;
    double X1, Y1, X2, Y2;
};

struct TJwwSolid3 {
    TJwwAttr Attr;
    std::int32_t ExtColor;
    double X1, Y1, X2, Y2, X3, Y3;
};

struct TJwwSolid4 {
    TJwwAttr Attr;
    std::int32_t ExtColor;
    double X1, Y1, X2, Y2, X3, Y3, X4, Y4;
};

struct TJwwSolidSc {
    TJwwAttr Attr;
    std::int32_t ExtColor;
    std::array<double, 7> Values;
    std::int32_t Value8;
};

struct TJwwSolidSo {
    TJwwAttr Attr;
    std::int32_t ExtColor;
    std::array<double, 8> Values;
};

struct TJwwTextType {
    double Width, Height, Spacing;
    std::int32_t Color;
};

struct TJwwPickPoint {
    bool Used;
    double X, Y;
    std::int32_t Kind;  // 0 plain, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// Entity kinds, as recorded in EntityOrder.
enum EntityKind : std::int32_t {
    kKindLine = 1,
    kKindCircle = 2,
    kKindArc = 3,
    kKindText = 4,
    kKindPoint = 5,
    kKindExtPoint = 6,
    kKindDimension = 7,
    kKindBlock = 8,
    kKindSolid2 = 9,
    kKindSolid3 = 10,
    kKindSolid4 = 11,
    kKindSolidSc = 12,
    kKindSolidSe = 13,
    kKindSolidSo = 14,
    kKindSolidSg = 15,
};

struct TJwwOrderEntry {
    std::int32_t Kind;
    std::int32_t Index;
};

struct TJwwDocument {
    // Header values.
    std::string FileName;
    double BaseAngle;
    std::array<double, 16> HsValues;
    std::array<double, 2> PaperSize;
    std::array<TJwwTextType, 10> TextTypes;  // entry n-1 is text type n
    bool HasBz;
    std::array<double, 4> HnValues;

    // Layer tables.
    std::array<std::string, kLayerGroups> LayerGroupNames;
    std::array<std::int32_t, kLayerGroups> LayerGroupStates;
    std::array<std::string, kLayerGroups * kLayersPerGroup> LayerNames;
    std::array<std::int32_t, kLayerGroups * kLayersPerGroup> LayerStates;

    // Current attribute state: tracked by the reader, then the writer's record
    // of what it last emitted.
    std::int32_t CurPickNo;
    std::int32_t CurLg, CurLy, CurLc, CurLt, CurLw;
    std::int32_t CurZFlags;

    // Current text and point settings.
    std::int32_t CurCn;
    double CurCnWidth, CurCnHeight, CurCnSpacing;
    std::int32_t CurCnColor;
    std::int32_t CurCc;
    std::string CurFontName;
    std::int32_t CurPn;
    std::int32_t CurLcExtra;

    // First values of each kind of command.
    std::int32_t FirstLg, FirstLy, FirstLc, FirstLt, FirstLw;
    std::int32_t FirstCn;
    double FirstCnWidth, FirstCnHeight, FirstCnSpacing;
    std::int32_t FirstCnColor;
    std::string FirstFontName;

    // Pending flags.
    bool PendLg, PendLy, PendLc, PendLt, PendLw, PendCn;

    // Grouping state.
    std::int32_t PolylineCount;
    bool InPolyline;
    bool InDimension;
    TJwwLine PendingDimLine;

    // Pick points.
    std::array<TJwwPickPoint, kPickPointSlots> PickPoints;
    std::int32_t PickPointCount;

    // Entity lists.
    BlockList<TJwwLine> Lines;
    BlockList<TJwwCircle> Circles;
    BlockList<TJwwArc> Arcs;
    BlockList<TJwwText> Texts;
    BlockList<TJwwPoint> Points;
    BlockList<TJwwExtPoint> ExtPoints;
    BlockList<TJwwDimension> Dimensions;
    BlockList<TJwwEntBlk> Blocks;
    BlockList<TJwwSolid2> TwoPointSolids;
    BlockList<TJwwSolid3> TriangleSolids;
    BlockList<TJwwSolid4> QuadSolids;
    BlockList<TJwwSolidSc> ScSolids;
    BlockList<TJwwSolidSc> SeSolids;
    BlockList<TJwwSolidSo> SoSolids;
    BlockList<TJwwSolidSo> SgSolids;
    BlockList<TJwwOrderEntry> EntityOrder;
};

// The command list of one run; each entry at most kMaxOutLineBytes bytes.
using TOutBuffer = BlockList<std::string>;

// Module state: one document and one command list per process.
extern TJwwDocument JwwDoc;
extern TOutBuffer OutBuffer;

// ---- Document (JwwDoc.cpp) ----

// Resets every value of JwwDoc to its default and empties every list and OutBuffer.
void JwwInit();
// Releases the storage of every list and of OutBuffer.
void JwwFree();
// Appends (kind, index) to EntityOrder.
void RecordEntity(std::int32_t kind, std::int32_t index);
// Copies the current attribute state into attr.
void FillAttr(TJwwAttr& attr);
// Number of records in the list of an entity kind (0 for an unknown kind).
std::size_t EntityCount(const TJwwDocument& doc, std::int32_t kind);

// ---- Reader (JwwReader.cpp) ----

// The tokens of one line: at most kMaxTokens, token 0 the command. Views point
// into the line itself or into the splitter's storage, and stay valid while
// both are left alone.
inline constexpr int kMaxTokens = 32;
struct TTokens {
    std::array<std::string_view, kMaxTokens> Items;
    int Count = 0;  // final token index + 1, so an all-blank line has Count 1
    std::string_view operator[](int i) const { return Items[static_cast<std::size_t>(i)]; }
};

// Splits a line into tokens by the byte rules of the file (double-byte lead
// ranges, quote and equals switch splitting off). When bytes must be dropped
// from a token, `storage` receives the token bytes and the views point into it.
TTokens SplitLine(std::string_view line, std::string& storage);

// Interprets one line (without its line end) and updates JwwDoc.
void ParseLine(std::string_view line);

// Reads the whole file at path line by line into JwwDoc; false when missing or unreadable.
bool ReadInput(const std::string& path);

// ---- Writer (JwwWriter.cpp) ----

void OutAdd(std::string_view text);
void OutLayerGroup(std::int32_t value);
void OutLayer(std::int32_t value);
void OutColor(std::int32_t value, std::int32_t map);
void OutLineType(std::int32_t value, std::int32_t map);
void OutWidth(std::int32_t value);
void OutFlags(std::uint8_t flags);
void OutSegment(double x1, double y1, double x2, double y2);
// True when every coordinate is a number whose text the host reads back:
// finite, and not so close to the largest double that its text overflows.
bool SegmentIsWritable(double x1, double y1, double x2, double y2);
std::int32_t MapColorCode(std::int32_t index);
std::int32_t MapLineTypeCode(std::int32_t index);
void ResetOutputState();
// Formats one coordinate as OutSegment writes it (15 significant digits, full stop).
std::string FormatReal(double value);
// The bytes that WriteOutput puts into the file.
std::string RenderOutput();
// Replaces the file at path with the command list, atomically; on failure no
// partial list and no stale input remain, and the result is false.
bool WriteOutput(const std::string& path);

}  // namespace JwwGaibu
