// Heap memory that holds something before it is written: while a
// FilledArrays lives, every array that new[] hands out comes filled with
// kArrayFill, so that a test can show that code gives its values to memory
// that it did not write first. The test program's own operator new[]
// (FilledArrays.cpp) does it.
#pragma once

#include <cstddef>

namespace testing_support {

inline constexpr unsigned char kArrayFill = 0x77;

class FilledArrays {
  public:
    FilledArrays();
    ~FilledArrays();
    FilledArrays(const FilledArrays&) = delete;
    FilledArrays& operator=(const FilledArrays&) = delete;

    // Arrays filled since this object was made.
    std::size_t Count() const;
};

}  // namespace testing_support
