#include "LineReader.h"

#include <cstring>

namespace JwwGaibu {

namespace {

constexpr char kCtrlZ = '\x1a';

// Drops the CR that stands right before the LF of a line end.
std::string_view WithoutFinalCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

LineReader::LineReader(FileIO::InputFile& file) : file_(file), buffer_(kChunkBytes) {}

bool LineReader::Refill() {
    if (atEnd_) return false;
    std::ptrdiff_t n = file_.Read(buffer_.data(), buffer_.size());
    if (n <= 0) {
        failed_ = n < 0;
        atEnd_ = true;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    // Ctrl+Z ends the file: nothing after it is ever looked at.
    if (const void* z = std::memchr(buffer_.data(), kCtrlZ, end_)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.data());
        atEnd_ = true;
    }
    return true;
}

bool LineReader::Next(std::string_view& line) {
    carry_.clear();
    bool haveBytes = false;
    for (;;) {
        if (pos_ < end_) {
            const char* start = buffer_.data() + pos_;
            std::size_t avail = end_ - pos_;
            const void* lf = std::memchr(start, '\n', avail);
            if (lf) {
                std::size_t len = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
                pos_ += len + 1;
                if (carry_.empty()) {
                    line = WithoutFinalCr(std::string_view(start, len));
                } else {
                    carry_.append(start, len);
                    line = WithoutFinalCr(carry_);
                }
                return true;
            }
            carry_.append(start, avail);
            pos_ = end_;
            haveBytes = true;
        }
        if (!Refill()) {
            // The last line of a file need not end with a line break.
            if (!haveBytes) return false;
            line = WithoutFinalCr(carry_);
            return true;
        }
    }
}

}  // namespace JwwGaibu
