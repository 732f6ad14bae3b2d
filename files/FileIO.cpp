// The part of the file layer that is the same on every platform.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FileIO.h"

namespace files {

bool EmptyFile(const std::string& path) {
    namespace fs = std::filesystem;
    // Paths are UTF-8 on Windows and bytes as they are elsewhere; both pass
    // through a UTF-8 path unchanged.
    const fs::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    // A link can be removed, so it never needs emptying; nor does anything
    // but a regular file, and where nothing is, nothing is made.
    if (!fs::is_regular_file(fs::symlink_status(file, error))) return false;
    fs::resize_file(file, 0, error);
    return !error;
}

std::size_t WriteBudget::Grant(std::size_t wanted) {
    const std::size_t granted = std::min(wanted, left_);
    left_ -= granted;
    return granted;
}

}  // namespace files
