// The floor for reading a selection: the plainest loop that still reads
// every line's numbers and keeps them. It reads the file in 128 KiB chunks,
// finds each line end with memchr, parses the first four blank-separated
// fields of each line with fast_float::from_chars into one preallocated array
// (a field that is no number, such as "ci", is passed over) and sums them.
// No grammar of the host's file, no entity records: what Kesto does beyond
// this loop is what the ratio of the two times shows.
//
// Usage: parse_floor FILE   (prints the count of numbers and their sum)

#include <fast_float/fast_float.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr std::size_t kChunkBytes = 128 * 1024;

// Fields of a line that are read: the four numbers of a straight line.
constexpr int kFieldsPerLine = 4;

// An open file descriptor, closed on every path out.
class Descriptor {
  public:
    explicit Descriptor(const char* path) : fd_(::open(path, O_RDONLY)) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// Parses up to four fields of [p, end) into out; returns how many numbers were stored.
std::size_t ParseLine(const char* p, const char* end, double* out) {
    std::size_t stored = 0;
    for (int field = 0; field < kFieldsPerLine; ++field) {
        while (p != end && (*p == ' ' || *p == '\r')) ++p;
        if (p == end) break;
        const char* fieldEnd = p;
        while (fieldEnd != end && *fieldEnd != ' ' && *fieldEnd != '\r') ++fieldEnd;
        double value;
        const auto result = fast_float::from_chars(p, fieldEnd, value);
        if (result.ec == std::errc() && result.ptr == fieldEnd) out[stored++] = value;
        p = fieldEnd;
    }
    return stored;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parse_floor FILE\n");
        return 2;
    }
    Descriptor file(argv[1]);
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    // A number takes at least one byte and a separator, so the file holds at
    // most half its size in numbers. Pages of the array are touched only as
    // numbers land in them.
    const std::size_t capacity = static_cast<std::size_t>(info.st_size) / 2 + kFieldsPerLine;
    const auto numbers = std::make_unique_for_overwrite<double[]>(capacity);
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunkBytes);

    std::size_t count = 0;
    std::size_t held = 0;  // bytes of an unfinished line at the buffer's start
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer.get() + held, kChunkBytes - held);
        if (n < 0) {
            std::perror(argv[1]);
            return 1;
        }
        const char* p = buffer.get();
        const char* end = buffer.get() + held + static_cast<std::size_t>(n);
        if (n == 0) {
            // The last line need not end with a line break.
            if (p != end) count += ParseLine(p, end, numbers.get() + count);
            break;
        }
        while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            const char* lineEnd = static_cast<const char*>(lf);
            count += ParseLine(p, lineEnd, numbers.get() + count);
            p = lineEnd + 1;
        }
        held = static_cast<std::size_t>(end - p);
        if (held == kChunkBytes) {
            std::fprintf(stderr, "a line longer than %zu bytes\n", kChunkBytes);
            return 1;
        }
        std::memmove(buffer.get(), p, held);
    }
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += numbers[i];
    std::printf("%zu numbers, sum %.17g\n", count, sum);
    return 0;
}
