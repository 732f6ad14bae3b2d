#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "FileIO.h"

namespace files {

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    // The mode bits, not access(): a run as root may write any file, but the
    // owner's wish shows in the bits.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

struct InputFile::Impl {
    int fd = -1;
};

InputFile::InputFile() : impl_(std::make_unique<Impl>()) {}

InputFile::~InputFile() {
    if (impl_->fd >= 0) ::close(impl_->fd);
}

bool InputFile::Open(const std::string& path) {
    if (impl_->fd >= 0) ::close(impl_->fd);
    impl_->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (impl_->fd < 0) return false;
    // A directory opens fine on POSIX but is no input file.
    struct stat st {};
    if (::fstat(impl_->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(impl_->fd);
        impl_->fd = -1;
        return false;
    }
    return true;
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size) {
    if (impl_->fd < 0) return -1;
    for (;;) {
        ssize_t n = ::read(impl_->fd, buffer, size);
        if (n >= 0) return n;
        if (errno != EINTR) return -1;
    }
}

namespace {

// Writes all of content to fd; false on any error, a short write included.
bool WriteAll(int fd, std::string_view content, WriteBudget* budget) {
    while (!content.empty()) {
        const std::size_t allowed = budget ? budget->Grant(content.size()) : content.size();
        if (allowed == 0) {
            errno = ENOSPC;
            return false;
        }
        ssize_t n = ::write(fd, content.data(), allowed);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view content, WriteBudget* budget) {
    // mkstemp keeps the temporary name unique, so two runs never share one.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const std::string tempPath(name.data());
    // mkstemp creates the file 0600; the result should carry the usual mode.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    bool ok = WriteAll(fd, content, budget) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace files
