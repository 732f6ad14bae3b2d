#include <windows.h>

#include <new>

#include "PageMemory.h"

namespace memory {

// Large pages on Windows need a privilege that a user's program does not
// hold, so the block takes ordinary committed pages.
PageMemory::PageMemory(std::size_t bytes) {
    if (bytes == 0) return;
    data_ = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!data_) throw std::bad_alloc();
    size_ = bytes;
}

void PageMemory::Release() noexcept {
    if (data_) VirtualFree(data_, 0, MEM_RELEASE);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace memory
