#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace files {

namespace {

constexpr char kCtrlZ = '\x1a';

// Length of a line without the CR that ends it, if one does: nearly every
// line ends in CR LF, and that CR goes without a search.
std::size_t WithoutFinalCr(const char* begin, std::size_t len) {
    return len > 0 && begin[len - 1] == '\r' ? len - 1 : len;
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

bool LineReader::SetCurrentLine(char* begin, std::size_t len, std::string_view& line) {
    line_ = begin;
    lineLength_ = WithoutFinalCr(begin, len);
    line = std::string_view(line_, lineLength_);
    return true;
}

bool LineReader::Next(std::string_view& line) {
    if (!NextKeepingCrs(line)) return false;
    line = DropCrs();
    return true;
}

// Dropping a CR here, before the line is split, keeps it from pairing with a
// double-byte lead byte.
std::string_view LineReader::DropCrs() {
    char* cr = static_cast<char*>(std::memchr(line_, '\r', lineLength_));
    if (cr)
        lineLength_ = static_cast<std::size_t>(std::remove(cr, line_ + lineLength_, '\r') - line_);
    return std::string_view(line_, lineLength_);
}

bool LineReader::NextKeepingCrs(std::string_view& line) {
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
                if (carry_.empty()) return SetCurrentLine(start, len, line);
                carry_.append(start, len);
                return SetCurrentLine(carry_.data(), carry_.size(), line);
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
            return SetCurrentLine(carry_.data(), carry_.size(), line);
        }
    }
}

}  // namespace files
