#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace files {

namespace {

constexpr char kCtrlZ = '\x1a';

// Drops every CR of a line, in place: before the LF it belongs to the line
// end, and a CR anywhere else is no part of the line either. Dropping it here,
// before the line is split, keeps it from pairing with a double-byte lead byte.
std::string_view WithoutCrs(char* begin, std::size_t len) {
    // Nearly every line ends in CR LF: that CR goes by shortening the line,
    // and only a CR before it moves bytes.
    const std::size_t before = len > 0 && begin[len - 1] == '\r' ? len - 1 : len;
    char* cr = static_cast<char*>(std::memchr(begin, '\r', before));
    if (!cr) return std::string_view(begin, before);
    char* end = std::remove(cr, begin + before, '\r');
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

// The buffer is not zero-filled: only what a read put there is looked at, so
// a small file touches only the buffer's first pages.
LineReader::LineReader(InputFile& file)
    : file_(file), buffer_(std::make_unique_for_overwrite<char[]>(kChunkBytes)) {}

bool LineReader::Refill() {
    if (atEnd_) return false;
    std::ptrdiff_t n = file_.Read(buffer_.get(), kChunkBytes);
    if (n <= 0) {
        failed_ = n < 0;
        atEnd_ = true;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    // Ctrl+Z ends the file: nothing after it is ever looked at.
    if (const void* z = std::memchr(buffer_.get(), kCtrlZ, end_)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.get());
        atEnd_ = true;
    }
    return true;
}

bool LineReader::Next(std::string_view& line) {
    carry_.clear();
    bool haveBytes = false;
    for (;;) {
        if (pos_ < end_) {
            char* start = buffer_.get() + pos_;
            std::size_t avail = end_ - pos_;
            const void* lf = std::memchr(start, '\n', avail);
            if (lf) {
                std::size_t len = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
                pos_ += len + 1;
                if (carry_.empty()) {
                    line = WithoutCrs(start, len);
                } else {
                    carry_.append(start, len);
                    line = WithoutCrs(carry_.data(), carry_.size());
                }
                return true;
            }
            carry_.append(start, avail);
            pos_ = end_;
            haveBytes = true;
        }
        if (!Refill()) {
            // A line cut short by a read error is not handed on: its last
            // number may be cut short too.
            if (!haveBytes || failed_) return false;
            // The last line of a file need not end with a line break.
            line = WithoutCrs(carry_.data(), carry_.size());
            return true;
        }
    }
}

}  // namespace files
