// Reader of JWC_TEMP.TXT: builds the document line by line. Each line is split
// into tokens (LineSplitter.h) and its first token decides what it means, in a
// fixed order of tests; what a line sets stays in force for the lines after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Document.h"
#include "LineSplitter.h"

namespace interchange {

// "<ＭＳ ゴシック>": the font that texts use until a "cn$" command names another.
inline constexpr const char* kDefaultFontName =
    "<\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e>";

// A line held for a dimension, with the attributes it was read under.
struct HeldLine {
    Attributes Attr;
    double X1, Y1, X2, Y2;
};

// What the reader carries from one line to the next besides the document.
struct ReadingState {
    // The attributes the next entity takes.
    Attributes Current{0, 0, 0, 1, 1, 0, 0};

    // Text and point settings in force.
    std::int32_t TextStyle = 1;  // of the last "cn"; 0 is the free size below
    double FreeTextWidth = 2.0, FreeTextHeight = 2.0, FreeTextSpacing = 0.0;
    std::int32_t FreeTextColor = 1;
    std::int32_t CcDigit = 0;
    std::string FontName = kDefaultFontName;
    std::int32_t PointColor = 1;
    std::int32_t SolidExtraColor = 0;  // the value after colour 10 in "lc10 value"

    // First commands of each kind still to come: they give the document's first values.
    struct {
        bool LayerGroup = true, Layer = true, Color = true, LineType = true, Width = true,
             TextStyle = true;
    } AwaitingFirst;

    // Grouping: "pl" numbers the lines that follow; after "msg" four-number
    // lines are held for the dimension that a "cs" text completes.
    std::int32_t PolylineCount = 0;
    bool InPolyline = false;
    bool InDimension = false;
    HeldLine HeldDimensionLine{{0, 0, 0, 1, 1, 0, 0}, 0.0, 0.0, 1.0, 0.0};
};

class Reader {
  public:
    // Interprets one line, without its line end, always the general way:
    // split into tokens, then the order of tests. A UTF-8 byte-order mark
    // before the first line's first record is skipped, here as in ReadFile.
    void ParseLine(std::string_view line);
    // Reads every line of the file at path. False when there is no such file
    // or it could not be read to its end; what was read stays. Lines of
    // plain numbers (a line, a circle, an arc) take a shortcut that reads
    // them without splitting; every line means what ParseLine makes of it.
    bool ReadFile(const std::string& path);

    const Document& Doc() const { return doc_; }
    Document TakeDocument() { return std::move(doc_); }
    const ReadingState& State() const { return state_; }

  private:
    Document doc_;
    ReadingState state_;
    // Reused from line to line: a line costs no allocation.
    std::string storage_;
    Tokens tokens_;
    // True until the first line is taken: only it may start with a byte-order mark.
    bool atStart_ = true;
};

// The document in the file at path, as far as it could be read; the empty
// document when there is no such file.
Document ReadDocument(const std::string& path);

}  // namespace interchange
