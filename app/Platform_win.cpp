#include <windows.h>

#include <vector>

#include "../files/WideText.h"
#include "Platform.h"

namespace platform {

std::string ProgramPath() {
    // The path may exceed MAX_PATH: grow until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return files::BytesFromUtf16({buffer.data(), n}, files::kUtf8);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
