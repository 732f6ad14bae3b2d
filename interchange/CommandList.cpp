#include "CommandList.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "CoordinateText.h"
#include "PenCodes.h"

namespace interchange {

namespace {

// Widest line the host accepts; anything outside 0..kMaxWidth is written as 0.
constexpr std::int32_t kMaxWidth = 30000;

constexpr char kQuote = '"';
constexpr const char* kLineBreak = "\r\n";

// std::to_string as one function that Emit can take.
std::string DecimalText(std::int32_t value) {
    return std::to_string(value);
}

// Upper-case hexadecimal digits without leading zeros; a negative value gives
// the eight digits of its 32-bit two's complement.
std::string HexText(std::int32_t value) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(value), 16);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

bool SegmentHasLength(const Segment& s) {
    return !(std::fabs(s.X2 - s.X1) < kMinSegmentLength &&
             std::fabs(s.Y2 - s.Y1) < kMinSegmentLength);
}

bool SegmentIsWritable(const Segment& s) {
    return IsWritableCoordinate(s.X1) && IsWritableCoordinate(s.Y1) && IsWritableCoordinate(s.X2) &&
           IsWritableCoordinate(s.Y2);
}

bool IsDrawn(const Segment& s) {
    return SegmentIsWritable(s) && SegmentHasLength(s);
}

void CommandList::Add(std::string_view command) {
    entries_.emplace_back(command.substr(0, kMaxCommandBytes));
    if (watcher_) watcher_->Added(*this, entries_.back());
}

bool CommandList::Emit(const char* command, std::string (*text)(std::int32_t), std::int32_t value,
                       Written& written) {
    if (!written.Pending && value == written.Value) return false;
    written = {value, false};
    Hold(command + text(value));
    return true;
}

void CommandList::Hold(std::string line) {
    held_.push_back(std::move(line));
}

void CommandList::UseLayerGroup(std::int32_t group) {
    // A new group makes the layer ambiguous again: the host must be told it.
    if (Emit("lg", HexText, group, layerGroup_)) layer_.Pending = true;
}

void CommandList::UseLayer(std::int32_t layer) {
    Emit("ly", HexText, layer, layer_);
}

void CommandList::UseColorCode(std::int32_t code) {
    Emit("lc", DecimalText, code, color_);
}

void CommandList::UseLineTypeCode(std::int32_t code) {
    Emit("lt", DecimalText, code, lineType_);
}

void CommandList::UseWidth(std::int32_t width) {
    if (width == pens::kHostWidth) width = hostPen_.Width;
    if (width < 0 || width > kMaxWidth) width = 0;
    Emit("lw", DecimalText, width, width_);
}

void CommandList::AddFlags(std::uint8_t flags) {
    if (watcher_) watcher_->FlagsGiven(flags);
    if (flags & 0x01) Hold("z1");
    if (flags & 0x02) Hold("z2");
    if (flags & 0x04) Hold("z3");
    if ((flags & 0x08) && !(flags & 0x10)) Hold("z4");
    if (flags & 0x10) Hold("z5");
}

void CommandList::HoldBzEcho() {
    Hold("bz");
}

void CommandList::AddSegment(const Segment& s) {
    // NaN, infinity or a number whose text overflows would reach the host as
    // text it cannot read, or as a line to nowhere: such a segment is no
    // result. Nor is one of no length, which draws nothing.
    const bool written = IsDrawn(s);
    if (written) {
        for (const std::string& line : held_) Add(line);
        held_.clear();
        Add(FormatCoordinate(s.X1) + " " + FormatCoordinate(s.Y1) + " " + FormatCoordinate(s.X2) +
            " " + FormatCoordinate(s.Y2));
    }
    if (watcher_) watcher_->SegmentGiven(*this, s.X1, s.Y1, s.X2, s.Y2, written);
}

std::int32_t CommandList::ColorCodeOf(std::int32_t listIndex) const {
    // No choice, or one beyond the list (a damaged settings file): the host's own.
    if (listIndex <= 0 || listIndex >= pens::kColorItems) return hostPen_.Color;
    if (listIndex <= pens::kStandardColors) return listIndex;
    return pens::kSxfColorCodeBase + (listIndex - pens::kStandardColors);
}

std::int32_t CommandList::LineTypeCodeOf(std::int32_t listIndex) const {
    // No choice, or one beyond the list (a damaged settings file): the host's own.
    if (listIndex <= 0 || listIndex >= pens::kLineTypeItems) return hostPen_.LineType;
    std::int32_t n = listIndex;
    if (n <= pens::kStandardLineTypes) return n;
    n -= pens::kStandardLineTypes;
    if (n <= pens::kRandomLines) return pens::kRandomLineCodeBase + n;
    n -= pens::kRandomLines;
    if (n <= pens::kDoubleLengthLineTypes) return pens::kDoubleLengthCodeBase + n;
    n -= pens::kDoubleLengthLineTypes;
    return pens::kSxfLineTypeCodeBase + n;
}

// An entry ending in a double quote is joined with the next one into one
// line (only pairs); a list ending in such an entry has no final line break.
std::string CommandList::Render() const {
    if (entries_.empty()) return std::string("hq") + kLineBreak;
    std::string out;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& entry = entries_[i];
        out += entry;
        if (!entry.empty() && entry.back() == kQuote) {
            if (++i == n) break;
            out += entries_[i];
        }
        out += kLineBreak;
    }
    return out;
}

bool CommandList::WriteTo(const std::string& path, files::WriteBudget* budget) const {
    if (files::ReplaceFile(path, Render(), budget)) return true;
    // The host would read its own input back as commands: leave no file, or,
    // where the folder keeps it from being removed, an empty one.
    if (!files::RemoveFile(path)) files::EmptyFile(path);
    return false;
}

}  // namespace interchange
