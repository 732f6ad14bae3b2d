// Streams the lines of a text file through one fixed buffer.
//
// A line ends at LF; a CR right before the LF belongs to the line end, and a
// CR anywhere else is dropped from the line. A byte 0x1A (Ctrl+Z) ends the
// file. Lines have no length limit: only a line that runs across buffer
// boundaries is copied, so a large selection is read with no allocation per line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "FileIO.h"

namespace files {

class LineReader {
  public:
    // Size of one read from the file: large enough to amortise the system
    // call, small enough to stay in cache and to cost no page faults of note.
    static constexpr std::size_t kChunkBytes = 128 * 1024;

    explicit LineReader(InputFile& file);

    // The next line without its line end; false when no line is left.
    bool Next(std::string_view& line);
    // The next line as Next gives it, except that CRs before its last byte
    // are still in it (the CR right before the LF is always gone). DropCrs
    // then gives what Next would have given: a reader that refuses every line
    // with a CR can leave the search for them to the lines it does not refuse.
    bool NextKeepingCrs(std::string_view& line);
    // The line that NextKeepingCrs gave last, every CR dropped (in place).
    std::string_view DropCrs();
    // True when the file could not be read to its end.
    bool Failed() const { return failed_; }

  private:
    bool Refill();
    // Makes [begin, begin + len) the current line, without a final CR, and
    // gives it out as line; always true, so that NextKeepingCrs returns it.
    bool SetCurrentLine(char* begin, std::size_t len, std::string_view& line);

    InputFile& file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string carry_;
    char* line_ = nullptr;  // the current line, in the buffer or in carry_
    std::size_t lineLength_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

}  // namespace files
