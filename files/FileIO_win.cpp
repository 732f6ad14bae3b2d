#include <windows.h>

#include <climits>

// <windows.h> maps ReplaceFile to its own ReplaceFileW; ours is files::ReplaceFile.
#undef ReplaceFile

#include "FileIO.h"
#include "WideText.h"

namespace files {

namespace {

std::wstring WidePath(const std::string& path) {
    return Utf16FromBytes(path, kUtf8);
}

// Temporary names tried before giving up: two runs at once need two, and
// anything left behind by a crash takes another.
constexpr int kTemporaryNameTries = 100;

// Creates a file beside path that did not exist before; INVALID_HANDLE_VALUE
// when none could be made. Its name goes to tempPath.
HANDLE CreateTemporaryBeside(const std::wstring& path, std::wstring& tempPath) {
    const std::wstring stem = path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        tempPath = stem + std::to_wstring(i);
        HANDLE h = CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return h;
        // Only a name that is taken is worth another try.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

// Writes all of content; false on any error, a short write included.
bool WriteAll(HANDLE h, std::string_view content, WriteBudget* budget) {
    while (!content.empty()) {
        std::size_t allowed = budget ? budget->Grant(content.size()) : content.size();
        // The budget is spent: the disk is full.
        if (allowed == 0) return false;
        if (allowed > static_cast<std::size_t>(INT_MAX)) allowed = INT_MAX;
        const DWORD chunk = static_cast<DWORD>(allowed);
        DWORD written = 0;
        if (!WriteFile(h, content.data(), chunk, &written, nullptr) || written == 0) return false;
        content.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

bool RemoveFile(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (!DeleteFileW(wide.c_str())) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    // Wine reports success where the folder forbids the removal and the file
    // stays: only a file no longer there counts. A file that another program
    // still holds open is gone for good when that program closes it; until
    // then it cannot be looked at, which counts as gone too.
    return GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES;
}

struct InputFile::Impl {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

InputFile::InputFile() : impl_(std::make_unique<Impl>()) {}

InputFile::~InputFile() {
    if (impl_->handle != INVALID_HANDLE_VALUE) CloseHandle(impl_->handle);
}

bool InputFile::Open(const std::string& path) {
    if (impl_->handle != INVALID_HANDLE_VALUE) CloseHandle(impl_->handle);
    // Others may go on reading and writing: the host may still hold the file.
    impl_->handle = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    return impl_->handle != INVALID_HANDLE_VALUE;
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size) {
    if (impl_->handle == INVALID_HANDLE_VALUE) return -1;
    const DWORD chunk =
        size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(impl_->handle, buffer, chunk, &got, nullptr)) return -1;
    return static_cast<std::ptrdiff_t>(got);
}

bool ReplaceFile(const std::string& path, std::string_view content, WriteBudget* budget) {
    const std::wstring target = WidePath(path);
    std::wstring tempPath;
    HANDLE h = CreateTemporaryBeside(target, tempPath);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = WriteAll(h, content, budget) && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    if (ok) {
        ok = MoveFileExW(tempPath.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (!ok) DeleteFileW(tempPath.c_str());
    return ok;
}

std::string DirectoryOf(const std::string& path) {
    auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace files
