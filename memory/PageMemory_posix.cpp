#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#include "PageMemory.h"

namespace memory {

namespace {

std::size_t RoundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

}  // namespace

PageMemory::PageMemory(std::size_t bytes) {
    if (bytes == 0) return;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t size = RoundUp(bytes, page);
    // A large page must start on its own boundary: map one large page more
    // than asked, keep the aligned part and give back the rest.
    const std::size_t span = size + kLargePageBytes;
    void* mapped =
        ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, kLargePageBytes);
    if (aligned > start) ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + span - (aligned + size); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    data_ = reinterpret_cast<void*>(aligned);
    size_ = size;
#ifdef MADV_HUGEPAGE
    // Only a hint: where the kernel has no large pages for us, small ones serve.
    if (size >= kLargePageBytes) ::madvise(data_, size, MADV_HUGEPAGE);
#endif
}

void PageMemory::Release() noexcept {
    if (data_) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace memory
