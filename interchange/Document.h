// The interchange document: what the host wrote into JWC_TEMP.TXT about the
// user's selection, picked points and drawing, as one value. The reader
// (Reader.h) builds it; the constructions read it; nothing changes it after.
//
// Texts are Shift-JIS byte strings, kept as std::string.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "../memory/BlockList.h"
#include "../primitives/Geometry.h"

namespace interchange {

// Longest text kept in a text record.
inline constexpr std::size_t kMaxTextBytes = 255;

// The paper size of a file without "hzs": the largest sheet the host offers,
// across and down, in millimetres.
inline constexpr std::array<double, 2> kMissingPaperSize = {1189.0, 841.0};

inline constexpr int kLayerGroups = 16;
inline constexpr int kLayersPerGroup = 16;
// Pick points are numbered 1 to 99; slot 0 stays empty.
inline constexpr int kPickPointSlots = 100;

// What every entity carries from the commands read before it.
struct Attributes {
    std::int32_t PickNumber;  // of the last "hhp" command
    std::int32_t LayerGroup;  // 0 to 15
    std::int32_t Layer;       // 0 to 15 within the group
    std::int32_t Color;       // host colour code; texts and points carry their own colour
    std::int32_t LineType;    // host line-type code
    std::int32_t Width;
    std::int32_t Flags;  // "z1" to "z5" read since the entity before: bits 0 to 4

    bool operator==(const Attributes&) const = default;
};

// Which attributes an entity carries: a position in the document's
// AttributeSets. Long runs of entities share their attributes, so each set is
// stored once and a record holds four bytes instead of seven numbers.
using AttributeSetId = std::uint32_t;

// A straight line: four numbers that no command claims.
struct Line {
    AttributeSetId Attr;
    std::int32_t Polyline;  // number of the "pl" in force, 0 outside a polyline
    double X1, Y1, X2, Y2;
};

// "ci x y r".
struct Circle {
    AttributeSetId Attr;
    double CenterX, CenterY, Radius;
};

// "ci x y r start sweep flatness tilt": an arc of a circle (flatness 1) or of
// an ellipse whose second semi-axis is Radius * Flatness and whose first axis
// is turned by Tilt degrees. Start and sweep are degrees of the curve's own
// parameter; no construction reads them.
struct Arc {
    AttributeSetId Attr;
    double CenterX, CenterY, Radius, ArcStart, ArcSweep, Flatness, Tilt;
};

// One of the ten text commands ("ch" ... "c2") with its four numbers and text.
struct Text {
    AttributeSetId Attr;  // its Color is the text's colour
    std::int32_t
        Command;  // 0 "ch", 1 "cv", 2 "cs", 3 "cr", 4 "co", 5 "cp", 6 "ct", 7 "ck", 8 "cz", 9 "c2"
    std::int32_t CcDigit;  // of the last "cc" command, 0 to 8
    std::int32_t Style;    // text style number of the last "cn" command
    double Width, Height, Spacing;
    std::array<double, 4> Numbers;
    std::string FontName;  // at most kMaxTextBytes
    std::string Content;   // at most kMaxTextBytes
};

// "pt x y", in the point colour.
struct Point {
    AttributeSetId Attr;
    double X, Y;
};

// "pt x y v3 v4 v5".
struct ExtendedPoint {
    AttributeSetId Attr;
    double X, Y, Value3, Value4;
    std::int32_t Value5;
};

// A dimension: the line held since "msg" and the "cs" text that follows it.
struct Dimension {
    AttributeSetId Attr;
    Line DimensionLine;
    Text Label;
};

// "BL x y name": a block insertion.
struct BlockInsert {
    AttributeSetId Attr;
    double X, Y;
    std::string Name;
};

// Solids carry the extra value of colour 10 ("lc10 value") in force.
struct TwoPointSolid {
    AttributeSetId Attr;
    std::int32_t ExtraColor;
    double X1, Y1, X2, Y2;
};

struct TriangleSolid {
    AttributeSetId Attr;
    std::int32_t ExtraColor;
    double X1, Y1, X2, Y2, X3, Y3;
};

struct QuadSolid {
    AttributeSetId Attr;
    std::int32_t ExtraColor;
    double X1, Y1, X2, Y2, X3, Y3, X4, Y4;
};

// "sc" and "se": seven reals and an integer.
struct ScSolid {
    AttributeSetId Attr;
    std::int32_t ExtraColor;
    std::array<double, 7> Values;
    std::int32_t Value8;
};

// "so" and "sg": eight reals.
struct SoSolid {
    AttributeSetId Attr;
    std::int32_t ExtraColor;
    std::array<double, 8> Values;
};

// Size and colour of a numbered text style ("hcw", "hch", "hcd", "hcc").
struct TextStyle {
    double Width, Height, Spacing;
    std::int32_t Color;
};

// A slot of the pick points ("hp<n>[suffix] x y").
struct PickPoint {
    bool Used;
    double X, Y;
    std::int32_t Suffix;  // 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// The host's own pen: the first layer group, layer, colour, line type and
// width commands of the file. The dialog's "current" colour and line type
// stand for these, and the tangent modes draw on this layer.
struct HostPen {
    std::int32_t LayerGroup = 0;
    std::int32_t Layer = 0;
    std::int32_t Color = 1;
    std::int32_t LineType = 1;
    std::int32_t Width = 0;
};

// The text settings of the first "cn" and "cn$" commands.
struct FirstTextSettings {
    std::int32_t Style = 1;
    double Width = 2.0, Height = 2.0, Spacing = 0.0;  // of style 0, the free size
    std::int32_t Color = 1;
    std::string FontName;
};

// Entity kinds, as the entity order records them.
enum class EntityKind : std::uint8_t {
    Line = 1,
    Circle = 2,
    Arc = 3,
    Text = 4,
    Point = 5,
    ExtendedPoint = 6,
    Dimension = 7,
    BlockInsert = 8,
    TwoPointSolid = 9,
    TriangleSolid = 10,
    QuadSolid = 11,
    ScSolid = 12,
    SeSolid = 13,
    SoSolid = 14,
    SgSolid = 15,
};
// The largest kind's value: kinds index arrays of kEntityKinds + 1 entries.
inline constexpr std::size_t kEntityKinds = static_cast<std::size_t>(EntityKind::SgSolid);

// One entity of the selection in reading order: its kind and its position in
// the list of that kind.
struct EntityRef {
    EntityKind Kind;
    std::int32_t Index;
};

struct Document {
    Document();

    // Header values.
    std::string FileName;               // "file="
    double BaseAngle = 0;               // "hk": degrees that mode 2 adds; NaN when not read
    std::array<double, 16> HsValues{};  // "hs"
    std::array<double, 2> PaperSize =
        kMissingPaperSize;                 // "hzs": their sum is the half-length of tangents
    std::array<TextStyle, 10> TextStyles;  // entry n-1 is text style n
    bool EchoBz = false;                   // "bz": the constructions write "bz" back
    std::array<double, 4> HnValues{};      // "hn"

    // Layer tables: group names and states by group, layer names and states
    // by group * 16 + layer.
    std::array<std::string, kLayerGroups> LayerGroupNames;
    std::array<std::int32_t, kLayerGroups> LayerGroupStates{};
    std::array<std::string, kLayerGroups * kLayersPerGroup> LayerNames;
    std::array<std::int32_t, kLayerGroups * kLayersPerGroup> LayerStates{};

    HostPen FirstPen;
    FirstTextSettings FirstText;

    std::array<PickPoint, kPickPointSlots> PickPoints{};
    std::int32_t PickPointCount = 0;  // "hp" commands taken, a refilled slot counting again
    // The pick point in a slot, when the host passed one there.
    std::optional<geometry::Point> PickAt(int slot) const;

    // Entity lists, and every entity once in reading order. Every kind the
    // host writes is stored, also those that no mode reads (the modes read
    // lines, circles and arcs): the picture tool tools/kesto-view draws the
    // points too, modes to come will read more, and the reader interprets
    // these lines anyway (each ends the z flags, a polyline and a dimension),
    // so keeping them costs no more than their records.
    memory::BlockList<Line> Lines;
    memory::BlockList<Circle> Circles;
    memory::BlockList<Arc> Arcs;
    memory::BlockList<Text> Texts;
    memory::BlockList<Point> Points;
    memory::BlockList<ExtendedPoint> ExtendedPoints;
    memory::BlockList<Dimension> Dimensions;
    memory::BlockList<BlockInsert> BlockInserts;
    memory::BlockList<TwoPointSolid> TwoPointSolids;
    memory::BlockList<TriangleSolid> TriangleSolids;
    memory::BlockList<QuadSolid> QuadSolids;
    memory::BlockList<ScSolid> ScSolids;
    memory::BlockList<ScSolid> SeSolids;
    memory::BlockList<SoSolid> SoSolids;
    memory::BlockList<SoSolid> SgSolids;
    // The kind of every entity in reading order; the n-th entity of a kind
    // is the n-th of its list, so one byte says where each one is.
    memory::BlockList<EntityKind> EntityOrder;
    // The attribute sets that records point at, each differing from the one before.
    memory::BlockList<Attributes> AttributeSets;

    // The attributes an entity carries.
    template <class Record>
    const Attributes& AttributesOf(const Record& record) const {
        return AttributeSets[record.Attr];
    }
    // The id of attributes for a new entity: the last set when it is equal,
    // since entities read one after the other mostly share theirs.
    AttributeSetId AddAttributes(const Attributes& attributes);
    // Calls f(EntityRef) for every entity in reading order.
    template <class F>
    void ForEachInOrder(F&& f) const {
        std::array<std::int32_t, kEntityKinds + 1> seen{};
        EntityOrder.ForEach([&](EntityKind kind) {
            f(EntityRef{kind, seen[static_cast<std::size_t>(kind)]++});
        });
    }

    // Calls f(kind, name, list) for every entity list, in the order of kinds;
    // name is the kind's short name in dumps and messages. The table of kinds:
    // whatever walks every list (the constructor, Count, the dumpers of the
    // tests and of the fuzz target) walks it here, so that a new kind is
    // added to it alone.
    template <class F>
    void ForEachList(F&& f) {
        ListTable(*this, f);
    }
    template <class F>
    void ForEachList(F&& f) const {
        ListTable(*this, f);
    }

    // Number of entities of a kind.
    std::size_t Count(EntityKind kind) const;
    // Circles and arcs together: the curves the tangent modes can touch.
    std::size_t CurveCount() const { return Circles.Count() + Arcs.Count(); }

  private:
    // One body for both ForEachList: Self is Document or const Document.
    template <class Self, class F>
    static void ListTable(Self& d, F& f) {
        f(EntityKind::Line, "line", d.Lines);
        f(EntityKind::Circle, "circle", d.Circles);
        f(EntityKind::Arc, "arc", d.Arcs);
        f(EntityKind::Text, "text", d.Texts);
        f(EntityKind::Point, "point", d.Points);
        f(EntityKind::ExtendedPoint, "extpoint", d.ExtendedPoints);
        f(EntityKind::Dimension, "dim", d.Dimensions);
        f(EntityKind::BlockInsert, "block", d.BlockInserts);
        f(EntityKind::TwoPointSolid, "solid2", d.TwoPointSolids);
        f(EntityKind::TriangleSolid, "solid3", d.TriangleSolids);
        f(EntityKind::QuadSolid, "solid4", d.QuadSolids);
        f(EntityKind::ScSolid, "sc", d.ScSolids);
        f(EntityKind::SeSolid, "se", d.SeSolids);
        f(EntityKind::SoSolid, "so", d.SoSolids);
        f(EntityKind::SgSolid, "sg", d.SgSolids);
    }
};

}  // namespace interchange
