// The command list that goes back to the host: attribute commands written only
// when they change and only before a segment they govern, segments in the
// host's number format, and the file that replaces JWC_TEMP.TXT in one step. A
// run owns one and hands it to its construction. Whatever belongs to a result
// (pen commands, z flags, the echo of "bz" of a drawing) waits in the list
// for a segment that is written: a construction that draws nothing leaves
// the list as it was, and the host reads "hq".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../files/FileIO.h"
#include "Document.h"

namespace interchange {

// Longest line of the command list.
inline constexpr std::size_t kMaxCommandBytes = 255;

class CommandList;

// Sees what enters the list and what a construction hands over before any
// formatting; the fuzz targets compare it with what the host reads back.
class CommandWatcher {
  public:
    virtual ~CommandWatcher() = default;
    // A line entered the list; list.Pen() already holds what the line set.
    virtual void Added(const CommandList& list, std::string_view line) = 0;
    // A segment handed over, and whether it was written or dropped.
    virtual void SegmentGiven(const CommandList& list, double x1, double y1, double x2, double y2,
                              bool written) = 0;
    // z flags handed over.
    virtual void FlagsGiven(std::uint8_t flags) = 0;
};

// The attribute values the list last wrote; before any, the host's defaults
// (layer group 0, layer 0, colour 1, line type 1, width 0).
struct WrittenPen {
    std::int32_t LayerGroup, Layer, Color, LineType, Width;
};

// A segment from (X1, Y1) to (X2, Y2): what a construction draws and the list
// writes.
struct Segment {
    double X1, Y1, X2, Y2;
};

// A segment shorter than this in both coordinates has no length the host
// could draw: it is the noise of a construction, not a result. A fixed length
// on purpose: it is the host's own resolution, whatever the drawing's scale.
inline constexpr double kMinSegmentLength = 1e-8;

// True when the segment is at least kMinSegmentLength long in one coordinate.
bool SegmentHasLength(const Segment& s);

// True when every coordinate is a number whose text the host reads back.
bool SegmentIsWritable(const Segment& s);

// True when the list writes the segment: it can be written and has length.
bool IsDrawn(const Segment& s);

class CommandList {
  public:
    // The host's own pen stands for the dialog's "current" colour and line
    // type and for a blank width.
    explicit CommandList(const HostPen& hostPen) : hostPen_(hostPen) {}

    // Appends a command line, cut to kMaxCommandBytes.
    void Add(std::string_view command);

    // Attribute commands, due when the value differs from the one last
    // written or nothing of the kind was written since the list was armed.
    // Due commands wait for the next segment that is written and go into the
    // list just before it: no pen command reaches the host without a segment.
    void UseLayerGroup(std::int32_t group);
    void UseLayer(std::int32_t layer);
    void UseColorCode(std::int32_t code);
    void UseLineTypeCode(std::int32_t code);
    // A position in the dialog's colour or line-type list (PenCodes.h).
    void UseDialogColor(std::int32_t listIndex) { UseColorCode(ColorCodeOf(listIndex)); }
    void UseDialogLineType(std::int32_t listIndex) { UseLineTypeCode(LineTypeCodeOf(listIndex)); }
    // pens::kHostWidth gives the host's own width.
    void UseWidth(std::int32_t width);
    // "z1" to "z5" for bits 0 to 4; "z5" supersedes "z4". They wait for the
    // next segment as the attribute commands do.
    void AddFlags(std::uint8_t flags);
    // "bz", the echo of the host's own, held as the attribute commands are for
    // the next segment that is written.
    void HoldBzEcho();
    // A segment, unless it cannot be written or has no length.
    void AddSegment(const Segment& s);

    // The host's code for a position in the dialog's colour or line-type list;
    // no choice (0 or less) or a position beyond the list gives the host's own.
    std::int32_t ColorCodeOf(std::int32_t listIndex) const;
    std::int32_t LineTypeCodeOf(std::int32_t listIndex) const;

    const std::vector<std::string>& Entries() const { return entries_; }
    WrittenPen Pen() const {
        return {layerGroup_.Value, layer_.Value, color_.Value, lineType_.Value, width_.Value};
    }

    // The bytes of the file: "hq" alone when the list is empty.
    std::string Render() const;
    // Replaces the file at path with the list, atomically; on failure no
    // partial list and no stale input remain, and the result is false.
    bool WriteTo(const std::string& path, files::WriteBudget* budget = nullptr) const;

    void Watch(CommandWatcher* watcher) { watcher_ = watcher; }

  private:
    // The value of an attribute last written, and whether the next use must
    // write it whatever its value.
    struct Written {
        std::int32_t Value;
        bool Pending = true;
    };

    // Holds command + text of value for the next segment when due; true when due.
    bool Emit(const char* command, std::string (*text)(std::int32_t), std::int32_t value,
              Written& written);
    // Keeps a line until a segment is written.
    void Hold(std::string line);

    HostPen hostPen_;
    Written layerGroup_{0}, layer_{0}, color_{1}, lineType_{1}, width_{0};
    std::vector<std::string> entries_;
    // Lines waiting for the next segment that is written.
    std::vector<std::string> held_;
    CommandWatcher* watcher_ = nullptr;
};

}  // namespace interchange
