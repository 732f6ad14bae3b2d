// The narrow file layer between the portable code and the operating system,
// used by the reader, the writer, the settings and the UI alike.
//
// Paths are the platform's file names as byte strings: on POSIX the bytes as
// they are, on Windows UTF-8 that the layer turns into UTF-16 for the W API.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace files {

// True when a regular file exists at path.
bool FileExists(const std::string& path);

// True when a regular file exists at path and its owner made it read-only
// (no write permission for anyone on POSIX, the read-only attribute on Windows).
bool IsReadOnlyFile(const std::string& path);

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

// A number of bytes that writes may put on disk before they fail as they do
// on a full disk. A test seam: the program itself never limits its writes.
class WriteBudget {
  public:
    explicit WriteBudget(std::size_t bytes) : left_(bytes) {}
    // How many of `wanted` bytes the next write may put on disk; they are spent.
    std::size_t Grant(std::size_t wanted);

  private:
    std::size_t left_;
};

// Replaces the file at path with content: written to a temporary file in the
// same folder, flushed to disk, then renamed over path. On failure the
// temporary file is removed, the old file stays as it was, and the result is
// false. A budget, when given, limits what the writes may put on disk.
bool ReplaceFile(const std::string& path, std::string_view content, WriteBudget* budget = nullptr);

// Empties the regular file at path in place (nothing when there is none);
// true when it is empty afterwards. For a file that cannot be removed.
bool EmptyFile(const std::string& path);

// Folder part of a path, separator included ("" when there is none).
std::string DirectoryOf(const std::string& path);

}  // namespace files
