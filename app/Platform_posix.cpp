/*
 * Finds the running program's own file through the /proc link.
 */
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "Platform.h"

namespace platform {

std::string ProgramPath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path silently, so a full buffer means retrying larger.
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
