// The narrow file layer between the portable code and the operating system.
//
// Paths are the platform's file names as byte strings: on POSIX the bytes as
// they are, on Windows UTF-8 that the layer turns into UTF-16 for the W API.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace FileIO {

// True when a regular file exists at path.
bool FileExists(const std::string& path);

// Deletes the file at path; true when it is gone afterwards.
bool RemoveFile(const std::string& path);

// A file opened for sequential reading, closed when it goes out of scope.
class InputFile {
  public:
    InputFile();
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens path for reading only; false when it cannot be opened.
    bool Open(const std::string& path);
    // Reads up to size bytes; returns the count, 0 at the end, -1 on an error.
    std::ptrdiff_t Read(char* buffer, std::size_t size);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Replaces the file at path with content: written to a temporary file in the
// same folder, flushed to disk, then renamed over path. On failure the
// temporary file is removed, the old file stays as it was, and the result is false.
bool ReplaceFile(const std::string& path, std::string_view content);

// Empties the regular file at path in place (nothing when there is none);
// true when it is empty afterwards. For a file that cannot be removed.
bool EmptyFile(const std::string& path);

// Test seam, set only by tests in-process: from now on ReplaceFile puts at
// most `bytes` more bytes on disk and then fails as a full disk does;
// std::nullopt lifts the limit.
void LimitWritesForTest(std::optional<std::size_t> bytes);
// How many of `wanted` bytes the next write may put on disk under that limit
// (all of them when no test set one); the platform files call it before each write.
std::size_t WritableBytes(std::size_t wanted);

// Folder part of a path, separator included ("" when there is none).
std::string DirectoryOf(const std::string& path);

}  // namespace FileIO
