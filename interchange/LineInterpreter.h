// What one line of the host's file does to the document and the reading
// state: the reader's line interpreter, shared by its sources. Reader.cpp
// holds the order of tests and every command but those of texts
// (TextCommands.cpp) and of solids (SolidCommands.cpp). Only the reader's
// sources include this header.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "../primitives/NumberText.h"
#include "Document.h"
#include "LineSplitter.h"
#include "Reader.h"

namespace interchange::reading {

// ---- Small token helpers ----

// Token bytes from 0-based position pos to the end; empty when it is shorter.
inline std::string_view From(std::string_view token, std::size_t pos) {
    return pos < token.size() ? token.substr(pos) : std::string_view();
}

// True when token begins with prefix (case counts).
inline bool StartsWith(std::string_view token, std::string_view prefix) {
    return token.substr(0, prefix.size()) == prefix;
}

// Token i read as a real, and as an integer.
inline double Real(const Tokens& t, int i) {
    return numbers::ParseReal(t[i]);
}
inline std::int32_t Int(const Tokens& t, int i) {
    return numbers::ParseInt(t[i]);
}

// Most numbers that a line of plain numbers carries: those of an arc.
inline constexpr int kMostPlainNumbers = 7;

// One corner of a solid.
struct Corner {
    double x, y;
};

// What one line does to the document and the reading state.
class LineInterpreter {
  public:
    LineInterpreter(Document& doc, ReadingState& state) : d_(doc), s_(state) {}

    // The commonest lines of a large selection, read without splitting them:
    // four numbers (a line) and "ci" with three or seven numbers (a circle,
    // an arc), separated by spaces. Such a line holds nothing but the command,
    // digits, signs, points, exponents and spaces, so its tokens are exactly
    // its numbers and it means what Interpret makes of them. False, with
    // nothing done, for any other line; Interpret then reads it.
    bool InterpretCommon(std::string_view line);

    // Interprets the tokens of one line.
    void Interpret(const Tokens& t);

  private:
    // ---- Appending entities ----

    // Entity order entry first, then the record (zero-filled unless given)
    // carrying the current attributes. The commonest entities hand over a
    // record with every field set, so their memory is written only once.
    template <class T>
    T& AppendEntity(memory::BlockList<T>& list, EntityKind kind, T record = T{}) {
        return AppendEntity(list, kind, s_.Current, std::move(record));
    }
    // The same with attributes of its own (a text or a point takes its own colour).
    template <class T>
    T& AppendEntity(memory::BlockList<T>& list, EntityKind kind, const Attributes& attributes,
                    T record) {
        d_.EntityOrder.Append(kind);
        record.Attr = d_.AddAttributes(attributes);
        return list.Append(std::move(record));
    }

    // Every entity other than a line ends the z flags, a polyline and a dimension.
    void EndEntity() {
        s_.Current.Flags = 0;
        s_.InPolyline = false;
        s_.InDimension = false;
    }

    // The current attributes in the point colour.
    Attributes PointAttributes() const;

    // ---- Header commands ----

    // "file=": the name is the rest of token 0 after its fifth byte, blanks included.
    void SetFileName(std::string_view token);

    // "hp<n>[suffix] x y": fills pick slot n; the suffix gives the point's
    // kind, and of several suffixes the one tested last wins.
    void ParsePickPoint(const Tokens& t);

    // "hhp<n>[suffix]": the pick number carried by every later entity.
    void ParsePickNumber(std::string_view c);

    // Entries "hk" to "hn" and the pick points; false when the line goes on down the list.
    bool ParseHeaderCommand(const Tokens& t);

    // ---- Layer and attribute commands ----

    // Index of the current layer in the layer tables.
    std::size_t LayerIndex() const;

    // "lgn" ... "lw": layer names, layer, colour, line type, width.
    bool ParseLayerCommand(const Tokens& t);

    // ---- Entities ----

    // "ci x y r".
    void AddCircle(double x, double y, double r);

    // "ci x y r start sweep flatness tilt": an arc of a circle or an ellipse.
    void AddArc(const std::array<double, kMostPlainNumbers>& v);

    // "pt x y": a point in the point colour.
    void AddPoint(const Tokens& t);

    // "pt x y v3 v4 v5": a point with further values.
    void AddExtendedPoint(const Tokens& t);

    // "BL x y name": a block insertion.
    void AddBlockInsert(const Tokens& t);

    // A four-number line: stored, or held for the next dimension.
    void AddLine(double x1, double y1, double x2, double y2);

    // ---- Texts (TextCommands.cpp) ----

    // The current attributes in the colour of a text of the style in force.
    Attributes TextAttributes() const;

    // The numbered text style in force, or none for the free size.
    const TextStyle* NumberedTextStyle() const;

    // Size of a text: from its numbered style, or the free size.
    void ApplyTextSize(Text& text) const;

    // The fields of a text after its attributes: command, settings, numbers, font and text.
    void FillText(Text& text, int command, const Tokens& t) const;

    // "hcw", "hch", "hcd", "hcc": one value for each of the ten text styles.
    void ReadTextStyles(const Tokens& t, char which);

    // "cn$name": the font of the texts that follow.
    void SetFontName(std::string_view name);

    // "cn<n> [w h s colour]": text style, and the free text size with style 0.
    void ParseTextStyle(const Tokens& t);

    // "cc<digit>": the digit that the texts that follow carry.
    void SetCcDigit(std::string_view c);

    // "ch" ... "c2" with four numbers and the text: a text, or the label that
    // completes a dimension; false when the line is no text command.
    bool ParseTextCommand(const Tokens& t);

    // A text command with four numbers and the text.
    void AddText(const Tokens& t, int command);

    // A dimension: the held line and this text, stored as one entity.
    void AddDimension(const Tokens& t);

    // ---- Solids (SolidCommands.cpp) ----

    // Solids of two, three and four corners, carrying the extra colour value.
    void AddTwoPointSolid(Corner p1, Corner p2);

    void AddTriangleSolid(Corner p1, Corner p2, Corner p3);

    void AddQuadSolid(Corner p1, Corner p2, Corner p3, Corner p4);

    // Three corners, of which two may coincide: a two-point solid or a triangle.
    void AddThreeCornerSolid(Corner p1, Corner p2, Corner p3);

    // Four corners, reduced by their coincidences to the simplest solid.
    void AddFourCornerSolid(Corner p1, Corner p2, Corner p3, Corner p4);

    // "sc" and "se": seven reals and an integer; "so" and "sg": eight reals.
    template <class Solid>
    void AddValueSolid(memory::BlockList<Solid>& list, EntityKind kind, const Tokens& t);

    // "sl", "sc", "se", "so", "sg"; false when the count fits none of them.
    bool ParseSolid(const Tokens& t);

    // ---- The order of tests: commands that begin with "c", "p" and "z" ----

    // "cn$", "cn", "cc", circles, arcs, texts and dimensions.
    bool ParseCCommand(const Tokens& t);

    // "pn", "pl" and the points.
    bool ParsePCommand(const Tokens& t);

    // "z1" to "z5": one bit each, kept until the next entity.
    bool ParseZFlag(std::string_view c);

    // Every command of the file except "file=" and the four-number line, by its
    // first byte; false when the line goes on down the order of tests.
    bool ParseCommand(const Tokens& t);

    Document& d_;
    ReadingState& s_;
};

}  // namespace interchange::reading
