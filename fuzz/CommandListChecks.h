// The reader fuzz target's checks of a run's command list as the host reads
// it: what the list took in (seen through its watcher), the forms of its
// lines, the bytes it must become, and the segments read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/CommandList.h"

namespace reader_fuzz {

// Longest line the host accepts.
inline constexpr std::size_t kMaxLineBytes = 255;

// A segment as a construction handed it to the command list, with the
// attribute state that the host must attach to it.
struct SegmentCall {
    double X1, Y1, X2, Y2;
    interchange::WrittenPen Pen;
    std::int32_t Flags;
};

// What one batch run's command list took in, as the list saw it.
class ListRecord : public interchange::CommandWatcher {
  public:
    std::vector<std::string> Entries;
    std::vector<SegmentCall> Segments;
    // The list's attribute state after its last line: the defaults before any.
    interchange::WrittenPen FinalPen{0, 0, 1, 1, 0};

    void Added(const interchange::CommandList& list, std::string_view line) override {
        Entries.emplace_back(line);
        FinalPen = list.Pen();
    }
    void SegmentGiven(const interchange::CommandList& list, double x1, double y1, double x2,
                      double y2, bool written) override {
        // A dropped segment leaves its z flags to the next one, as the host reads them.
        if (!written) return;
        Segments.push_back({x1, y1, x2, y2, list.Pen(), pendingFlags_});
        pendingFlags_ = 0;
    }
    void FlagsGiven(std::uint8_t flags) override {
        // z1 to z5 stand for the bits 0x01 to 0x10; z5 supersedes z4.
        std::int32_t meant = flags & 0x1F;
        if (meant & 0x10) meant &= ~0x08;
        pendingFlags_ |= meant;
    }

  private:
    std::int32_t pendingFlags_ = 0;
};

// Four numbers in the writer's format, separated by single blanks.
bool IsSegmentLine(std::string_view line);

// A command the writer may send.
bool IsCommandLine(std::string_view line);

// The bytes that the command list must become in the file: CR LF after
// every entry, an entry ending in a double quote joined with the next one.
std::string Rendered(const std::vector<std::string>& entries);

// The command list read back by our reader: the same segments, attributes
// and final state that the list meant.
void CheckReadBack(const std::string& path, const ListRecord& record);

}  // namespace reader_fuzz
